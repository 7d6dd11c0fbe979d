#ifndef VELTBASE_VELTFLOATUTIL_H
#define VELTBASE_VELTFLOATUTIL_H

// Reads decimal numbers from model files and property lists: the full stop is always
// the decimal separator, whatever the process's locale, and the value is the correctly
// rounded double of the text. All static; stateless, safe from any thread.

#include <VELTBase/VELTBaseExport.h>

class VELTBASE_EXPORT VELTFloatUtil {
 public:
  VELTFloatUtil() = delete;

  // Reads [white space][sign] digits [. digits] [e|E|d|D [+|-] digits] from `text`
  // ("d" and "D" are exponent letters as in old Fortran output). At least one mantissa
  // digit is needed; after white space any punctuation other than "-" counts as "+".
  // An exponent letter without digits is consumed and ignored ("1e" reads as 1).
  // `*end` (when `end` is not null) is set just past the number, or to `text` itself
  // when no number was read (the result is then 0.0). Out of range: +-HUGE_VAL, or the
  // nearest subnormal / +-0 for tiny values. A null text gives 0.0.
  static double veltstrtod(const char* text, char** end);
  // veltstrtod without the end pointer; 0.0 for a null text.
  static double veltatof(const char* text);

 private:
  // 1 for a null pointer or "+", -1 for "-", 0 for anything else.
  static int checkSign(const unsigned char* c);
};

#endif
