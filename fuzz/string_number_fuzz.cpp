// The number and boolean readers of VELTStringUtil on arbitrary text, and the double
// writer read back. The bytes up to the first NUL become two strings, decoded as UTF-8
// and as Latin-1, and each is given to every reader. Checked:
//  - a reader that fails leaves its output as it was;
//  - on US-ASCII texts, the readers agree with std::from_chars on the number that starts
//    after the leading white space and sign, including which texts they refuse;
//  - VELTStringToBool accepts exactly yes/true/on/no/false/off in any letter case;
//  - a finite double made of the first 8 bytes is written by VELTStringFromDouble as
//    "%#.15G" with trailing zeros removed, and that text reads back to the double within
//    15 significant digits (an infinity for the doubles whose text rounds up beyond the
//    range).

#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringUtil.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// The "C" locale's white space, which the readers skip whatever the user's locale.
bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::size_t SkipSpace(const std::string& t) {
  std::size_t p = 0;
  while (p < t.size() && IsSpace(t[p])) ++p;
  return p;
}

// The byte at `i`, or NUL past the end (the text as a C string).
char At(const std::string& t, std::size_t i) { return i < t.size() ? t[i] : '\0'; }

// VELTStringToInteger / VELTStringToLongLong. `ascii` is the text when it is US-ASCII.
template <class T>
void CheckSigned(VELTResult (*read)(const VELTString&, T&), const VELTString& s, const std::string* ascii) {
  const T sentinel = static_cast<T>(0x5A5A5A5A);
  T value = sentinel;
  const bool ok = read(s, value).IsSuccess();
  if (!ok) Check(value == sentinel);
  if (ascii == nullptr) return;

  const std::string& t = *ascii;
  const std::size_t signAt = SkipSpace(t);
  std::size_t p = signAt;
  if (At(t, p) == '+' || At(t, p) == '-') ++p;
  if (!IsDigit(At(t, p))) {
    Check(!ok);
    return;
  }
  // from_chars reads a '-' but no '+'.
  const char* from = t.data() + (At(t, signAt) == '-' ? signAt : p);
  T expected = 0;
  const std::from_chars_result r = std::from_chars(from, t.data() + t.size(), expected);
  if (r.ec != std::errc()) {  // beyond the type's range
    Check(!ok);
    return;
  }
  // A 0 is taken only from a text that starts with the digit itself.
  Check(ok == (expected != 0 || t[0] == '0'));
  if (ok) Check(value == expected);
}

void CheckUnsigned(const VELTString& s, const std::string* ascii) {
  const unsigned long long sentinel = 0x5A5A5A5A5A5A5A5Aull;
  unsigned long long value = sentinel;
  const bool ok = VELTStringToULongLong(s, value).IsSuccess();
  if (!ok) Check(value == sentinel);
  if (ascii == nullptr) return;

  const std::string& t = *ascii;
  std::size_t p = SkipSpace(t);
  if (At(t, p) == '+') ++p;
  if (!IsDigit(At(t, p))) {  // also every '-' sign
    Check(!ok);
    return;
  }
  unsigned long long expected = 0;
  const std::from_chars_result r = std::from_chars(t.data() + p, t.data() + t.size(), expected);
  Check(ok == (r.ec == std::errc()));
  if (ok) Check(value == expected);
}

void CheckDouble(const VELTString& s, const std::string* ascii) {
  const double sentinel = -1234.5;
  double value = sentinel;
  const bool ok = VELTStringToDouble(s, value).IsSuccess();
  if (!ok) Check(SameBits(value, sentinel));
  if (ascii == nullptr) return;

  const std::string& t = *ascii;
  if (ok && value == 0.0) Check(VELTStringCheckIsZero(t.c_str()));
  const std::size_t signAt = SkipSpace(t);
  std::size_t p = signAt;
  if (At(t, p) == '+' || At(t, p) == '-') ++p;
  if (!IsDigit(At(t, p)) && !(At(t, p) == '.' && IsDigit(At(t, p + 1)))) {
    Check(!ok);
    return;
  }
  // The number as from_chars reads it: a '-' kept, a '+' dropped, "d" and "D" exponent
  // letters read as "e". An exponent letter without digits after it is not read by
  // from_chars either.
  std::string body = t.substr(At(t, signAt) == '-' ? signAt : p);
  for (char& c : body) {
    if (c == 'd' || c == 'D') c = 'e';
  }
  double expected = 0.0;
  const std::from_chars_result r = std::from_chars(body.data(), body.data() + body.size(), expected);
  if (r.ec == std::errc::result_out_of_range) {
    // Beyond the range of a double: an overflow reads as an infinity; an underflow may
    // give a tiny value or be refused as a zero that is not spelt as one.
    if (ok) Check(std::isinf(value) || std::fabs(value) < DBL_MIN);
    return;
  }
  Check(r.ec == std::errc());
  Check(ok == (expected != 0.0 || VELTStringCheckIsZero(t.c_str())));
  if (ok) Check(SameBits(value, expected));
}

void CheckBool(const VELTString& s, const std::string* ascii) {
  bool fromTrue = true;
  bool fromFalse = false;
  const bool ok = VELTStringToBool(s, fromTrue).IsSuccess();
  Check(VELTStringToBool(s, fromFalse).IsSuccess() == ok);
  if (!ok) {
    Check(fromTrue && !fromFalse);
  } else {
    Check(fromTrue == fromFalse);
  }
  if (ascii == nullptr) return;

  std::string lower = *ascii;
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  const bool isTrue = lower == "yes" || lower == "true" || lower == "on";
  const bool isFalse = lower == "no" || lower == "false" || lower == "off";
  Check(ok == (isTrue || isFalse));
  if (ok) Check(fromTrue == isTrue);
}

void CheckReaders(const VELTString& s, const std::string* ascii) {
  CheckSigned<int>(&VELTStringToInteger, s, ascii);
  CheckSigned<long long>(&VELTStringToLongLong, s, ascii);
  CheckUnsigned(s, ascii);
  CheckDouble(s, ascii);
  CheckBool(s, ascii);
}

// "%#.15G" with '0' taken off the end of the part before the "E" while more than one
// digit stays after the point.
std::string FifteenDigits(double d) {
  char text[64];
  const int n = std::snprintf(text, sizeof text, "%#.15G", d);
  std::string s(text, static_cast<std::size_t>(n));
  const std::size_t marker = s.find('E');
  const std::size_t baseEnd = marker == std::string::npos ? s.size() : marker;
  const std::size_t point = s.find('.');
  std::size_t end = baseEnd;
  while (end - point > 2 && s[end - 1] == '0') --end;
  return s.erase(end, baseEnd - end);
}

void CheckRoundTrip(double d) {
  if (!std::isfinite(d)) return;
  const VELTString text = VELTStringFromDouble(d);
  const std::string expectedText = FifteenDigits(d);
  Check(text.length() == static_cast<int>(expectedText.size()));
  for (int i = 0; i < text.length(); ++i) Check(text.charAt(i) == static_cast<unsigned char>(expectedText[i]));

  double back = 0.0;
  Check(VELTStringToDouble(text, back).IsSuccess());
  // The few doubles next to the largest one round up, at 15 digits, to a number beyond
  // the range ("1.79769313486232E+308"): that text reads as an infinity of the same sign.
  double rounded = 0.0;
  const char* first = expectedText.data();
  if (std::from_chars(first, first + expectedText.size(), rounded).ec == std::errc::result_out_of_range &&
      std::fabs(d) > 1e308) {
    Check(std::isinf(back) && std::signbit(back) == std::signbit(d));
    return;
  }
  if (d == 0.0) {
    Check(back == 0.0);
  } else {
    Check(std::fabs(back - d) <= 1e-14 * std::fabs(d));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 4096) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  const std::string text = bytes.substr(0, bytes.find('\0'));
  bool isAscii = true;
  for (char c : text) isAscii = isAscii && static_cast<unsigned char>(c) < 0x80;
  const std::string* ascii = isAscii ? &text : nullptr;

  CheckReaders(VELTString(text.c_str(), "UTF-8"), ascii);
  CheckReaders(VELTString(text.c_str(), "ISO-8859-1"), ascii);

  if (size >= 8) {
    double d = 0.0;
    std::memcpy(&d, data, sizeof d);
    CheckRoundTrip(d);
  }
  return 0;
}
