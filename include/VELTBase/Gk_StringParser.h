#ifndef VELTBASE_GK_STRINGPARSER_H
#define VELTBASE_GK_STRINGPARSER_H

// Recognises and converts one number held in a byte text (a field of an ASCII model or
// configuration file). The text is copied; the conversions remember where they stopped.
// Not synchronised.

#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTBaseExport.h>

class VELTString;

class VELTBASE_EXPORT Gk_StringParser : public Gk_String {
 public:
  Gk_StringParser();
  explicit Gk_StringParser(const Gk_String& text);
  // The string converted to US-ASCII.
  explicit Gk_StringParser(const VELTString& text);
  // The `n` bytes; when n > 1 the last of them is replaced by the terminator.
  Gk_StringParser(const char* bytes, int n);
  Gk_StringParser(const Gk_StringParser& other);
  Gk_StringParser& operator=(const Gk_StringParser& other);

  void initialize(const Gk_String& text);
  void initialize(const VELTString& text);
  void initialize(const char* bytes, int n);
  // Empties the text and forgets the last conversion.
  void clear();

  // Recognisers, from byte `from` of the text to its terminator (false when `from` is
  // outside the text). An integer: optional sign, then "0x" and hexadecimal digits
  // ("0x" alone included) or at least one decimal digit.
  bool isInteger(int from) const;
  bool isUnsignedInteger(int from) const;
  // Optional sign, digits, optionally "." and digits (at least one digit in all), then
  // the end or "E"/"e" followed by an integer as isInteger reads it.
  bool isReal(int from) const;
  // The text equals `s` (false for null).
  bool isString(const char* s) const;

  // The number of decimal / hexadecimal digits from `from`; the end position is left at
  // the first other byte.
  int countDigits(int from);
  int countHexDigits(int from);

  // Conversions of the whole text. Each is an abort point (Gk_ErrMgr::checkAbort),
  // stores the end position and sets the finished flag; text left over after the number
  // is reported as a failed internal check and otherwise ignored.
  // strtol with base 0 ("0x" hexadecimal, leading 0 octal), saturated to 32 bits.
  int intValue();
  // strtoul with base 0 as on a 32-bit long: a negative value wraps, a too large
  // magnitude gives 4294967295.
  unsigned int uIntValue();
  // VELTFloatUtil::veltstrtod; when it stops at a full stop, the value of the text from
  // that full stop on is added.
  double realValue();

  // The first byte, 0 for an empty text.
  char firstChar() const;
  // Where the last conversion or count stopped (null before the first one).
  const char* endPosition() const { return m_end; }
  // True once a conversion has finished.
  bool isFinished() const { return m_finished; }

 private:
  const char* text() const;
  int textLen() const;

  const char* m_end;
  bool m_finished;
};

#endif
