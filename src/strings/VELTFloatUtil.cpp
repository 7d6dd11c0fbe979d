#include <VELTBase/VELTFloatUtil.h>
#include <VELTBase/VELTMemoryManager.h>

#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <system_error>

// The grammar is scanned here, by hand, so that the accepted text and the end pointer
// do not depend on the locale. The value of the accepted text is computed exactly in
// the common case (a mantissa of at most 2^53 and a decimal exponent of at most 22:
// one correctly rounded multiplication or division of two exact doubles) and left to
// std::from_chars otherwise, which is locale-independent and correctly rounded in
// every range.

namespace {

// The "C" locale's classes, so that the user's locale never changes what is read.
inline bool IsDigit(unsigned char c) { return static_cast<unsigned>(c - '0') < 10u; }
inline bool IsSpace(unsigned char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
inline bool IsPunct(unsigned char c) {
  return (c >= '!' && c <= '/') || (c >= ':' && c <= '@') || (c >= '[' && c <= '`') ||
         (c >= '{' && c <= '~');
}
inline bool IsExponentLetter(unsigned char c) {
  const unsigned char lower = static_cast<unsigned char>(c | 0x20);
  return lower == 'e' || lower == 'd';
}

// For a text std::from_chars found out of range: true when its magnitude is too large
// for a double, false when it is too small. The decimal position of the first non-zero
// mantissa digit plus the exponent decides it (saturated, so any length is fine).
bool IsTooLarge(const char* first, const char* mantissaEnd, const char* exponentFirst,
                const char* exponentEnd, bool exponentNegative) {
  int64_t position = 0;  // decimal exponent of the leading non-zero digit
  bool found = false;
  bool inFraction = false;
  int64_t integerDigits = 0;
  int64_t fractionZeros = 0;
  for (const char* p = first; p != mantissaEnd; ++p) {
    if (*p == '.') {
      inFraction = true;
      continue;
    }
    if (!found && *p == '0') {
      if (inFraction) ++fractionZeros;
      continue;
    }
    if (!found) {
      found = true;
      if (inFraction) break;
    }
    if (!inFraction) ++integerDigits;
  }
  if (!found) return false;
  position = integerDigits > 0 ? integerDigits - 1 : -fractionZeros - 1;
  int64_t exponent = 0;
  for (const char* p = exponentFirst; p != exponentEnd; ++p) {
    if (exponent < 1000000000) exponent = exponent * 10 + (*p - '0');
  }
  return position + (exponentNegative ? -exponent : exponent) > 0;
}

// Holds a copy of the text when an exponent letter "d"/"D" must be read as "e".
class ScratchText {
 public:
  explicit ScratchText(std::size_t n)
      : m_heap(n > sizeof(m_local) ? static_cast<char*>(VELTMemoryManager::AllocateBytes(n))
                                   : nullptr) {}
  ~ScratchText() { VELTMemoryManager::Deallocate(m_heap); }
  ScratchText(const ScratchText&) = delete;
  ScratchText& operator=(const ScratchText&) = delete;
  char* data() { return m_heap != nullptr ? m_heap : m_local; }

 private:
  char m_local[128];
  char* m_heap;
};

// The powers of ten that a double holds exactly.
constexpr double kExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                        1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                        1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr uint64_t kExactMantissaLimit = uint64_t(1) << 53;

// The exact shortcut needs each double operation rounded once, to double precision.
#if defined(FLT_EVAL_METHOD) && FLT_EVAL_METHOD == 0
constexpr bool kExactShortcut = true;
#else
constexpr bool kExactShortcut = false;
#endif

}  // namespace

int VELTFloatUtil::checkSign(const unsigned char* c) {
  if (c == nullptr || *c == '+') return 1;
  if (*c == '-') return -1;
  return 0;
}

double VELTFloatUtil::veltstrtod(const char* text, char** end) {
  if (end != nullptr) *end = const_cast<char*>(text);
  if (text == nullptr) return 0.0;

  const unsigned char* p = reinterpret_cast<const unsigned char*>(text);
  if (!(IsSpace(*p) || IsDigit(*p) || *p == '+' || *p == '-' || *p == '.')) return 0.0;
  while (IsSpace(*p)) ++p;

  bool negative = false;
  if (IsPunct(*p)) {
    negative = checkSign(p) < 0;
    if (*p != '.') ++p;
  }

  // Mantissa: digits, optionally a full stop and more digits; at least one digit.
  // The first 19 digits are gathered in `mantissa` on the way; `significant` counts the
  // digits from the first non-zero one on (up to 20, enough to know that they do not
  // fit), `fractionDigits` those after the point.
  const unsigned char* const first = p;
  uint64_t mantissa = 0;
  int significant = 0;
  std::ptrdiff_t fractionDigits = 0;
  for (; IsDigit(*p); ++p) {
    if (significant < 19) mantissa = mantissa * 10 + (*p - '0');
    if (significant < 20 && (significant > 0 || *p != '0')) ++significant;
  }
  bool digitSeen = p != first;
  if (*p == '.') {
    const unsigned char* fraction = ++p;
    for (; IsDigit(*p); ++p) {
      if (significant < 19) mantissa = mantissa * 10 + (*p - '0');
      if (significant < 20 && (significant > 0 || *p != '0')) ++significant;
    }
    fractionDigits = p - fraction;
    digitSeen = digitSeen || p != fraction;
  }
  if (!digitSeen) return 0.0;  // nothing was read: *end stays at the text
  const unsigned char* const mantissaEnd = p;

  // Exponent: a letter, a sign directly after it, digits. A letter without digits is
  // consumed but adds nothing to the value.
  const unsigned char* exponentLetter = nullptr;
  const unsigned char* exponentDigits = nullptr;
  bool exponentNegative = false;
  int exponent = 0;  // saturated; only used by the exact shortcut
  if (IsExponentLetter(*p)) {
    exponentLetter = p++;
    if (*p == '+' || *p == '-') exponentNegative = *p++ == '-';
    exponentDigits = p;
    for (; IsDigit(*p); ++p) {
      if (exponent < 100000) exponent = exponent * 10 + (*p - '0');
    }
    if (p == exponentDigits) exponentLetter = nullptr;
  }
  if (end != nullptr) *end = reinterpret_cast<char*>(const_cast<unsigned char*>(p));

  if (kExactShortcut && significant <= 19 && mantissa <= kExactMantissaLimit &&
      fractionDigits < 100000) {
    // Both operands are exact, so the one rounding of the product or quotient gives the
    // correctly rounded value.
    const int decimalExponent =
        (exponentLetter == nullptr ? 0 : (exponentNegative ? -exponent : exponent)) -
        static_cast<int>(fractionDigits);
    if (decimalExponent >= -22 && decimalExponent <= 22) {
      const double m = static_cast<double>(mantissa);
      const double value = decimalExponent < 0 ? m / kExactPowersOfTen[-decimalExponent]
                                               : m * kExactPowersOfTen[decimalExponent];
      return negative ? -value : value;
    }
  }

  const char* valueFirst = reinterpret_cast<const char*>(first);
  const char* valueEnd = reinterpret_cast<const char*>(exponentLetter != nullptr ? p : mantissaEnd);
  double value = 0.0;
  std::from_chars_result parsed;
  if (exponentLetter != nullptr && (*exponentLetter | 0x20) == 'd') {
    const std::size_t n = static_cast<std::size_t>(valueEnd - valueFirst);
    ScratchText scratch(n);
    char* copy = scratch.data();
    std::memcpy(copy, valueFirst, n);
    copy[exponentLetter - first] = 'e';
    parsed = std::from_chars(copy, copy + n, value);
  } else {
    parsed = std::from_chars(valueFirst, valueEnd, value);
  }
  if (parsed.ec == std::errc::result_out_of_range) {
    const bool huge = IsTooLarge(
        valueFirst, reinterpret_cast<const char*>(mantissaEnd),
        reinterpret_cast<const char*>(exponentLetter != nullptr ? exponentDigits : mantissaEnd),
        valueEnd, exponentNegative);
    value = huge ? HUGE_VAL : 0.0;
  }
  return negative ? -value : value;
}

double VELTFloatUtil::veltatof(const char* text) { return veltstrtod(text, nullptr); }
