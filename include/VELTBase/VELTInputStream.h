#ifndef VELTBASE_VELTINPUTSTREAM_H
#define VELTBASE_VELTINPUTSTREAM_H

// The byte source every reader of the library takes: files, strings and the filters
// stacked on them (packet buffers, line counters) all read through this interface.
// Not synchronised: one stream is used by one thread at a time.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

class Gk_String;

class VELTBASE_EXPORT VELTInputStream {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // A source stream (no underlying stream).
  VELTInputStream() = default;
  // A filter over `underlying` (not owned).
  explicit VELTInputStream(VELTInputStream* underlying) : m_next(underlying) {}
  VELTInputStream(const VELTInputStream&) = default;
  VELTInputStream& operator=(const VELTInputStream&) = default;
  virtual ~VELTInputStream();

  // A new stream reading the same data independently, owned by the caller; null when
  // the stream cannot be duplicated.
  virtual VELTInputStream* duplicate() = 0;
  // The next byte (0..255), or -1 when nothing could be read. The default reads one byte
  // with read().
  virtual int readChar();
  // Up to `n` bytes into `dst`: the count delivered, -1 at the end of the data.
  virtual int read(char* dst, int n) = 0;
  // Reads and discards up to `n` bytes, 8192 at a time, until they are gone or the data
  // ends; returns the count skipped (0 for n <= 0). Safe to call on several streams from
  // several threads at once: the scratch space belongs to the call.
  virtual long skip(long n);
  // The default of the next four raises Gk_IOException ("Gk_IOException") through
  // Gk_ErrMgr::raise: a stream that cannot answer fails loudly.
  // How much can still be read (what "much" means is the stream's to say: 0 at the end).
  virtual int available() const;
  // Push-back: the next read delivers `c` (or the bytes of `s`, s.length() of them)
  // again. True when the whole push-back was done.
  virtual bool add(char c);
  virtual bool add(const Gk_String& s);
  virtual long getCurrentOffset() const;
  virtual void setOffset(long offset);
  // Buffering filters refill their buffer here; the default does nothing.
  virtual void reFill();
  // Buffering filters hand out their buffer here; the default gives null.
  virtual char* getCurrentPacket(int& index, int& size);

  // The underlying stream of a filter; null for a source.
  VELTInputStream* getNext() const { return m_next; }

protected:
  VELTInputStream* m_next = nullptr;  // not owned
};

#endif
