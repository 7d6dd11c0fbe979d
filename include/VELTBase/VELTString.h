#ifndef VELTBASE_VELTSTRING_H
#define VELTBASE_VELTSTRING_H

// The library's one text type: UTF-16 text with value semantics, converted to and from
// narrow code pages, UTF-8, UTF-32 and wide characters. Operations other than assignment
// leave the string unchanged and return new strings; lengths and indices count UTF-16
// code units. The text never holds U+0000: inputs are read up to their first NUL.
//
// A string whose storage could not be allocated is "uninitialised"; every operation then
// gives the fixed answer stated beside it instead of failing. No operation throws.
// Not synchronised: distinct strings may be used on distinct threads; the code-page
// conversions share the converter cache, which locks itself.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>

#include <cstddef>

class VELTBASE_EXPORT VELTString {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Empty text.
  VELTString();
  // Deep copy: text and bad-conversion flag.
  VELTString(const VELTString& other);
  // Takes over the other's text; the other is left uninitialised until assigned again.
  VELTString(VELTString&& other) noexcept;
  // The one UTF-16 code unit `c`; empty when `c` is 0.
  VELTString(unsigned short c);
  // The one code point `c` (two code units above U+FFFF); empty when `c` is 0. A value
  // outside 0 to 0x10FFFF gives an empty text with the bad-conversion flag set; a
  // surrogate code point gives the one unit it is.
  VELTString(int c);
  // NUL-terminated UTF-16; empty when `s` is null. Lone surrogates are kept as they are.
  VELTString(const unsigned short* s);
  // NUL-terminated UTF-32; empty when `s` is null. An invalid code point (a surrogate,
  // negative or above 0x10FFFF) gives an empty text with the bad-conversion flag set.
  VELTString(const int* s);
  // NUL-terminated bytes in the named code page. A null or empty name means the process's
  // default narrow code page (not necessarily UTF-8). A name that cannot be opened falls
  // back to the default code page and sets the bad-conversion flag. Undecodable bytes
  // become U+FFFD (or the code page's own substitute) and are not reported.
  VELTString(const char* s, const char* codepage = nullptr);
  virtual ~VELTString();

  VELTString& operator=(const VELTString& other);
  VELTString& operator=(VELTString&& other) noexcept;

  // This text followed by the other; empty when this string is uninitialised.
  VELTString operator+(const VELTString& other) const;

  // Comparison in code point order (supplementary characters sort above U+FFFF); a
  // prefix sorts first. Answers -1, 0 or 1; -1 when this string is uninitialised, 1 when
  // only the other one is.
  int compareTo(const VELTString& other) const;
  // The same after default full case folding.
  int compareToIgnoreCase(const VELTString& other) const;
  // False when either string is uninitialised.
  bool equals(const VELTString& other) const;
  bool equalsIgnoreCase(const VELTString& other) const;
  bool operator==(const VELTString& other) const { return equals(other); }
  bool operator!=(const VELTString& other) const { return !equals(other); }
  // By compareTo; an uninitialised left side is below everything (< and <= true, > false).
  bool operator<(const VELTString& other) const;
  bool operator<=(const VELTString& other) const;
  bool operator>(const VELTString& other) const;
  bool operator>=(const VELTString& other) const;

  // Code units of the text, terminator excluded; -1 when uninitialised.
  int length() const;
  // The code unit at `i`; 0 at length() (the terminator); 0xFFFF outside the text or
  // when uninitialised.
  unsigned short charAt(int i) const;

  // Searches answer a code-unit index, or -1 when absent or uninitialised. A search for
  // the unit 0 finds the terminator at length().
  int indexOf(unsigned short c) const;
  // First `c` at or after `from`.
  int indexOf(unsigned short c, int from) const;
  int lastIndexOf(unsigned short c) const;
  // Last `c` in the range from `from` to the end (not up to `from`).
  int lastIndexOf(unsigned short c, int from) const;
  // First occurrence of `s` at or after `from`. An empty `s` gives length() when `from`
  // is below length(), else -1.
  int indexOf(const VELTString& s, int from = 0) const;
  // Last occurrence of `s` in the range from `from` to the end. An empty `s` gives
  // length() when `from` is not above length(), else -1.
  int lastIndexOf(const VELTString& s, int from = 0) const;
  // False for an empty prefix or suffix, and for one longer than this text.
  bool startsWith(const VELTString& prefix) const;
  bool endsWith(const VELTString& suffix) const;

  // Units from `begin` up to, not including, `end`; `begin` below 0 counts as 0, `end`
  // beyond length() as length(); `end` below `begin` gives an empty string.
  VELTString substring(int begin, int end) const;
  VELTString substring(int begin) const;
  // Every `oldChar` replaced by `newChar`. With `oldChar` 0 the terminator counts as one
  // occurrence (the text followed by one `newChar`); with `newChar` 0 the result ends
  // just before the first replaced position.
  VELTString replace(unsigned short oldChar, unsigned short newChar) const;

  // A hash of the code units (with their letter case); strings that are equal have equal
  // hash codes. 0 when uninitialised.
  unsigned int hashCode() const;
  // Set by a constructor that could not convert its input as asked.
  bool getBadConversion() const { return m_badConversion; }

  // Conversions into a caller's buffer of `size` units of the target. Each size query
  // gives the capacity needed, terminator included (0 when uninitialised). A conversion
  // answers Success with the text and its terminator in `buf`; "Invalid Argument" for a
  // null `buf` (nothing written); otherwise "Failure" with `buf[0]` set to 0, except that
  // a `size` below 1 writes nothing. A buffer with room for the text but not for its
  // terminator fails.
  int getConvertToUTF16Size() const;
  [[nodiscard]] VELTResult convertToUTF16(unsigned short* buf, int size) const;
  // UTF-8 bytes. Lone surrogates in the text make the conversion fail.
  int getConvertToUTF8Size() const;
  [[nodiscard]] VELTResult convertToUTF8(char* buf, int size) const;
  // UTF-32 code points. Lone surrogates in the text make the conversion fail.
  int getConvertToUTF32Size() const;
  [[nodiscard]] VELTResult convertToUTF32(int* buf, int size) const;
  // The platform's wchar_t units: UTF-16 where wchar_t has 16 bits, UTF-32 where it has
  // 32 (Linux); sizes count wchar_t units.
  int getConvertToWideCharacterSize() const;
  [[nodiscard]] VELTResult convertToWideCharacter(wchar_t* buf, int size) const;
  // Bytes in the named code page (null: the default narrow code page; a name that cannot
  // be opened falls back to the default). Unconvertible characters become the code
  // page's substitution bytes; with `replace` true every output byte equal to one of
  // those bytes is then replaced by `replacement`. "Unexpected Error" when no converter
  // at all is to be had. The size query gives 0 then, or when uninitialised.
  int getConvertToMBCSSize(const char* codepage) const;
  [[nodiscard]] VELTResult convertToMBCS(char* buf, int size, const char* codepage,
                                         bool replace = false, char replacement = '_') const;
  // US-ASCII restricted to letters, digits, space, control characters other than line
  // feed, and the marks " % & ' ( ) * + , - . / : ; < = > ? _ ; every other character
  // (line feed and non-ASCII characters included) becomes an underscore.
  int getConvertToRestrictedASCIISize() const;
  [[nodiscard]] VELTResult convertToRestrictedASCII(char* buf, int size) const;

private:
  struct Text_t;  // the ICU string behind the text, followed by one U+0000
  explicit VELTString(Text_t* text, bool badConversion = false);
  friend struct VELTStringAccess;

  bool m_badConversion;
  Text_t* m_text;  // owned; null when uninitialised
};

// The defaults of VELTHashMap for VELTString keys: the hash with letter case, the
// equality without (so keys that differ only in case are found only when their probe
// paths meet). For fully case-insensitive keys, give the map a hash of the upper-cased
// key together with this equality.
template <class K>
struct VELTHashMapTraits;

template <>
struct VELTHashMapTraits<VELTString> {
  static unsigned int Hash(const VELTString& key) { return key.hashCode(); }
  static bool Equal(const VELTString& a, const VELTString& b) {
    return a.compareToIgnoreCase(b) == 0;
  }
};

#endif
