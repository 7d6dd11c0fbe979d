#ifndef VELTBASE_VELTSTRINGCODEPAGECONVERTER_H
#define VELTBASE_VELTSTRINGCODEPAGECONVERTER_H

// The process-wide cache of code-page converters behind every narrow-string conversion of
// VELTString: each code page is opened once, on first request, and kept until exit.
// Locks itself; safe on any thread.

#include <VELTBase/VELTBaseExport.h>

struct UConverter;  // a converter of the Unicode library

class VELTBASE_EXPORT VELTStringCodepageConverter {
  struct Entry_t;  // one cached code page: its converter and its spare copies

public:
  // The one instance, built on first call; its converters are closed at process exit.
  static VELTStringCodepageConverter& Instance();

  // The cached converter of `codepage` (null: the default narrow code page), opened on
  // first request and reset on every later one; null when the name cannot be opened
  // (nothing is cached then, so a later call tries again), and after process exit began.
  // The converter is shared by every caller and is itself not thread-safe: convert with
  // a Lease_t, or use it only where no other thread can convert in the meantime.
  UConverter* Open(const char* codepage);
  // Open(codepage), or the default converter when that gives null.
  UConverter* GetBestCodepageConverter(const char* codepage);

  // A converter of one code page for the sole use of its holder while the lease lives:
  // a reset copy of the cached converter, taken from a pool of spares and given back to
  // it on destruction, so that threads converting with one code page never share a
  // converter. Not synchronised itself; keep it on one thread.
  class VELTBASE_EXPORT Lease_t {
  public:
    // With `fallBack` a name that cannot be opened gives the default converter instead
    // (NamedFailed() then tells so); without it such a lease holds no converter.
    explicit Lease_t(const char* codepage, bool fallBack = true);
    ~Lease_t();
    Lease_t(const Lease_t&) = delete;
    Lease_t& operator=(const Lease_t&) = delete;

    // The leased converter in its reset state, or null when none is to be had.
    UConverter* Get();
    // True when a named code page could not be opened (a null or empty name never fails).
    bool NamedFailed() const { return m_namedFailed; }
    // True when the code page is UTF-8, so that callers may use the direct UTF-8 routines
    // and skip Get() (the results are the same).
    bool IsUTF8() const { return m_isUTF8; }
    // False when no converter is to be had at all.
    bool IsValid() const { return m_entry != nullptr; }

  private:
    Entry_t* m_entry;         // the cache entry; null when nothing could be opened
    UConverter* m_converter;  // the leased copy, made on first Get()
    bool m_namedFailed;
    bool m_isUTF8;
    friend class VELTStringCodepageConverter;
  };

  VELTStringCodepageConverter(const VELTStringCodepageConverter&) = delete;
  VELTStringCodepageConverter& operator=(const VELTStringCodepageConverter&) = delete;

private:
  VELTStringCodepageConverter();
  ~VELTStringCodepageConverter();  // never runs: the converters are closed at exit instead
  struct State_t;
  State_t* m_state;  // owned; lives until the process ends
};

#endif
