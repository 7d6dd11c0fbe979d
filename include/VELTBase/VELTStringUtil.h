#ifndef VELTBASE_VELTSTRINGUTIL_H
#define VELTBASE_VELTSTRINGUTIL_H

// Free functions around VELTString: numbers and booleans to text and back, trimming,
// case mapping, quote removal, and narrow or 16-bit copies for callers that need a plain
// character array. Numbers are read and written with a full stop as the decimal
// separator whatever the user's locale.
//
// The "to" functions write their output only on success. Nothing throws. All functions
// may be called from any thread on distinct strings.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

// A NUL-terminated US-ASCII copy of a string, owned by the object.
class VELTBASE_EXPORT VELTStringAsciiCharUtil {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Characters outside US-ASCII become the converter's substitute (0x1A), or
  // `replacement` when `replace` is true. An uninitialised string gives null; a failed
  // conversion an empty text.
  VELTStringAsciiCharUtil(const VELTString& s, bool replace, char replacement);
  virtual ~VELTStringAsciiCharUtil();
  VELTStringAsciiCharUtil(const VELTStringAsciiCharUtil&) = delete;
  VELTStringAsciiCharUtil& operator=(const VELTStringAsciiCharUtil&) = delete;

  // The copy, or null; valid while this object lives.
  operator const char*() const { return m_buffer; }

private:
  char* m_buffer;
};

// A NUL-terminated UTF-16 copy of a string, owned by the object.
class VELTBASE_EXPORT VELTStringUnicodeWCharUtil {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Null when the copy cannot be made.
  explicit VELTStringUnicodeWCharUtil(const VELTString& s);
  virtual ~VELTStringUnicodeWCharUtil();
  VELTStringUnicodeWCharUtil(const VELTStringUnicodeWCharUtil&) = delete;
  VELTStringUnicodeWCharUtil& operator=(const VELTStringUnicodeWCharUtil&) = delete;

  operator const unsigned short*() const { return m_buffer; }

private:
  unsigned short* m_buffer;
};

// Narrow copy in the default code page (unconvertible characters as the code page's
// substitute), allocated by the library; the caller gives it back with VELTReleaseChars.
// On failure `out` is null and the conversion's failure is returned.
VELTBASE_EXPORT VELTResult VELTStringToChars(const VELTString& s, char*& out);
// NUL-terminated UTF-16 copy (16-bit units on every platform, whatever the size of
// wchar_t), given back with VELTReleaseWideChars.
VELTBASE_EXPORT VELTResult VELTStringToWideChars(const VELTString& s, unsigned short*& out);
// Free a copy made above (null is fine) and set the pointer to null; Success.
VELTBASE_EXPORT VELTResult VELTReleaseChars(char*& p);
VELTBASE_EXPORT VELTResult VELTReleaseWideChars(unsigned short*& p);
VELTBASE_EXPORT VELTString VELTStringFromUnicodeWChars(const unsigned short* s);

// "true" or "false".
VELTBASE_EXPORT VELTString VELTStringFromBool(bool b);
// Decimal text.
VELTBASE_EXPORT VELTString VELTStringFromInteger(int v);
VELTBASE_EXPORT VELTString VELTStringFromULong(unsigned long v);
VELTBASE_EXPORT VELTString VELTStringFromULongLong(unsigned long long v);
// What VELTStreamFormatter writes for a double with its initial settings: "%#.15G" with
// trailing zeros removed ("1.5", "2.0", "1.0E+20").
VELTBASE_EXPORT VELTString VELTStringFromDouble(double v);

// "Yes", "True", "On" give true and "No", "False", "Off" false, in any letter case;
// anything else (also "1" and "") gives Failure.
VELTBASE_EXPORT VELTResult VELTStringToBool(const VELTString& s, bool& out);
// Leading white space, an optional sign and decimal digits, read up to the first other
// character ("12abc" gives 12). A 0 is accepted only when the text starts with the digit
// 0 ("-0", " 0" and "abc" fail). A value outside the type's range fails.
VELTBASE_EXPORT VELTResult VELTStringToInteger(const VELTString& s, int& out);
VELTBASE_EXPORT VELTResult VELTStringToLongLong(const VELTString& s, long long& out);
// The library's own decimal grammar (a full stop as decimal point, "e", "E", "d" or "D"
// as exponent letter), read up to the first other character. The text must start, after
// white space and a sign, with a digit or a point and a digit. A value of 0 is accepted
// only when VELTStringCheckIsZero accepts the whole text.
VELTBASE_EXPORT VELTResult VELTStringToDouble(const VELTString& s, double& out);
// Leading white space, an optional "+" and decimal digits. No digit, a "-" sign or a
// value beyond 64 bits fails.
VELTBASE_EXPORT VELTResult VELTStringToULongLong(const VELTString& s, unsigned long long& out);
// True when `s` spells a zero with the characters 0 . + - E e only: a sign first or after
// an exponent letter and never last, an exponent letter followed by a sign or 0, at most
// one point before an exponent. "0", "-0.0", "0E0", "." are zeros; "0..0", "0E" are not.
VELTBASE_EXPORT bool VELTStringCheckIsZero(const char* s);

// The string without the white space (iswspace in the current locale) at both ends.
VELTBASE_EXPORT VELTString VELTStringGetTrimmedString(const VELTString& s);
// True when the trimmed string is empty.
VELTBASE_EXPORT bool VELTStringCheckIfWhiteSpace(const VELTString& s);
// Each UTF-16 unit mapped by towlower / towupper in the current locale (no context, no
// change of length; characters beyond U+FFFF are left as they are).
VELTBASE_EXPORT VELTString VELTStringConvertToLowerCase(const VELTString& s);
VELTBASE_EXPORT VELTString VELTStringConvertToUpperCase(const VELTString& s);
// Every unit of 0x80 or above becomes `replacement` (a character beyond U+FFFF becomes
// two of them). An uninitialised string gives an empty one.
VELTBASE_EXPORT VELTString VELTStringReplaceNonASCIICharsWith(const VELTString& s,
                                                              unsigned short replacement);
// Drops double quotes at either end until neither end has one ("\"\"abc\"\"" -> "abc");
// quotes inside stay. Success.
VELTBASE_EXPORT VELTResult RemoveDoubleQuotesAtStartAndEndOf(const VELTString& in, VELTString& out);

#endif
