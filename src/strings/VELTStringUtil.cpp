/*
 * Text helpers over VELTString: code-page and UTF-16 buffers allocated with VELTMemoryManager,
 * numbers and booleans written as text and read back, trimming, case mapping and quote removal.
 * The number readers first make a US-ASCII copy with AsciiCopy and then parse it with character
 * tests that ignore the locale. The writers format into a char array and widen it with FromAscii.
 * New strings are built from UTF-16 units through VELTStringAccess::FromUnits, and MapUnits serves
 * the helpers that change one unit at a time.
 */
#include <VELTBase/VELTFloatUtil.h>
#include <VELTBase/VELTStringUtil.h>

#include "strings/VELTNumberText.h"
#include "strings/VELTStringText.h"

#include <climits>
#include <cstdint>
#include <cstring>
#include <cwctype>

#include <unicode/utf16.h>
#include <limits>

namespace {

const char kUsAscii[] = "US-ASCII";

// The units of a string and their count; null for an uninitialised string.
const UChar* UnitsOf(const VELTString& s, int32_t& count) {
  const icu::UnicodeString* units = VELTStringAccess::Units(s);
  if (units == nullptr) {
    count = 0;
    return nullptr;
  }
  // The count comes from length() rather than from the stored units, so the U+0000 kept after them
  // is left out.
  count = s.length();
  return units->getBuffer();
}

bool IsAscii(const UChar* units, int32_t count) {
  // ORing every unit leaves a bit at 0x80 or above as soon as one unit is not ASCII: 0x41 | 0xE9 =
  // 0xE9 fails. An empty run counts as ASCII.
  UChar any = 0;
  for (int32_t i = 0; i < count; ++i) any |= units[i];
  return any < 0x80;
}

// A string made of ASCII bytes: widened directly, which is what the default code page
// gives for them.
VELTString FromAscii(const char* text, int n) {
  UChar units[160];
  // Longer input goes to the char constructor, which gets only the pointer, so n is then unused
  // and the bytes are decoded with the default code page.
  if (n > static_cast<int>(sizeof(units) / sizeof(units[0]))) return VELTString(text);
  for (int i = 0; i < n; ++i) units[i] = static_cast<unsigned char>(text[i]);
  return VELTStringAccess::FromUnits(units, n);
}

// The US-ASCII copy of a string that the number readers parse. An all-ASCII text is
// copied directly; anything else goes through the converter (characters outside ASCII
// become 0x1A, a failed conversion leaves an empty copy).
class AsciiCopy {
public:
  explicit AsciiCopy(const VELTString& s) {
    int32_t count = 0;
    const UChar* units = UnitsOf(s, count);
    if (units == nullptr) return;
    if (IsAscii(units, count)) {
      char* target = Reserve(count + 1);
      for (int32_t i = 0; i < count; ++i) target[i] = static_cast<char>(units[i]);
      target[count] = '\0';
      m_text = target;
      return;
    }
    // Below 1 no copy is made and text() stays null, which each number reader reports as failure.
    const int size = s.getConvertToMBCSSize(kUsAscii);
    if (size < 1) return;
    char* target = Reserve(size);
    // A failed conversion leaves an empty text, which each number reader then rejects.
    if (s.convertToMBCS(target, size, kUsAscii, false, '_').IsFailure()) target[0] = '\0';
    m_text = target;
  }
  ~AsciiCopy() { VELTMemoryManager::Deallocate(m_heap); }
  AsciiCopy(const AsciiCopy&) = delete;
  AsciiCopy& operator=(const AsciiCopy&) = delete;

  // Null when no copy could be made.
  const char* text() const { return m_text; }

private:
  char* Reserve(int32_t n) {
    // Up to 96 bytes, terminator included, fit in m_local; anything larger takes one heap block
    // that the destructor frees.
    if (n <= static_cast<int32_t>(sizeof(m_local))) return m_local;
    m_heap = static_cast<char*>(VELTMemoryManager::AllocateBytes(static_cast<std::size_t>(n)));
    return m_heap;
  }

  char m_local[96];
  char* m_heap = nullptr;
  const char* m_text = nullptr;
};

// The "C" locale's white space, so that the user's locale never changes what is read.
inline bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
// The subtraction is taken as unsigned, so characters below '0' wrap to large values: '/' gives
// -1, far above 10 as unsigned, and one comparison checks both ends.
inline bool IsDigit(char c) { return static_cast<unsigned>(c - '0') < 10u; }

// Reads leading white space, an optional sign and decimal digits. `digits` tells whether
// one was read; false is returned when the value leaves [minimum, maximum].
template <class T>
bool ReadSigned(const char* p, T& value, bool& digits) {
  while (IsSpace(*p)) ++p;
  // Characters after the digits are not looked at, so "12abc" reads as 12; with no digits at all
  // the value is 0.
  bool negative = false;
  if (*p == '+' || *p == '-') negative = *p++ == '-';
  // Accumulated as a negative number, whose range holds the minimum.
  T accumulated = 0;
  digits = false;
  for (; IsDigit(*p); ++p) {
    digits = true;
    const T digit = static_cast<T>(*p - '0');
    // Stops before accumulated * 10 - digit passes the minimum. For int reading 2147483648: at the
    // last digit accumulated is -214748364 and (INT_MIN + 8) / 10 is also -214748364, so the step
    // is taken and gives INT_MIN.
    if (accumulated < (std::numeric_limits<T>::min() + digit) / 10) return false;
    accumulated = static_cast<T>(accumulated * 10 - digit);
  }
  if (!negative) {
    // A positive value must fit in max: INT_MIN from the example above is below -INT_MAX, so
    // "2147483648" fails while "-2147483648" is read.
    if (accumulated < -std::numeric_limits<T>::max()) return false;
    accumulated = static_cast<T>(-accumulated);
  }
  value = accumulated;
  return true;
}

template <class T>
VELTResult ToSigned(const VELTString& s, T& out) {
  const AsciiCopy copy(s);
  const char* text = copy.text();
  if (text == nullptr) return VELTResult::Failure;
  T value = 0;
  bool digits = false;
  if (!ReadSigned(text, value, digits)) return VELTResult::Failure;
  // A 0 counts only when the text really starts with the digit.
  if (value == 0 && text[0] != '0') return VELTResult::Failure;
  out = value;
  return VELTResult::Success;
}

template <class Map>
VELTString MapUnits(const VELTString& s, Map map) {
  int32_t count = 0;
  const UChar* units = UnitsOf(s, count);
  if (units == nullptr || count <= 0) return VELTString();
  UChar local[128];
  // Up to 128 units are mapped on the stack; longer strings borrow a heap block that is freed once
  // FromUnits has built the result.
  UChar* mapped = count <= 128 ? local
                               : static_cast<UChar*>(VELTMemoryManager::AllocateBytes(
                                     static_cast<std::size_t>(count) * sizeof(UChar)));
  for (int32_t i = 0; i < count; ++i) mapped[i] = map(units[i]);
  VELTString result = VELTStringAccess::FromUnits(mapped, count);
  if (mapped != local) VELTMemoryManager::Deallocate(mapped);
  return result;
}

// iswspace follows the C library's current locale, unlike IsSpace above, and sees one UTF-16 unit
// at a time.
inline bool IsWideSpace(UChar unit) { return std::iswspace(static_cast<wint_t>(unit)) != 0; }

}  // namespace

// ---------------------------------------------------------------------------------------
// Buffer holders and copies

VELTStringAsciiCharUtil::VELTStringAsciiCharUtil(const VELTString& s, bool replace, char replacement)
    : m_buffer(nullptr) {
  int32_t count = 0;
  const UChar* units = UnitsOf(s, count);
  // The same two paths as AsciiCopy, except that the buffer is always on the heap and the caller's
  // replacement settings reach the converter; m_buffer stays null when the size is below 1.
  if (units != nullptr && IsAscii(units, count)) {
    m_buffer = static_cast<char*>(VELTMemoryManager::AllocateBytes(static_cast<std::size_t>(count) + 1));
    for (int32_t i = 0; i < count; ++i) m_buffer[i] = static_cast<char>(units[i]);
    m_buffer[count] = '\0';
    return;
  }
  const int size = s.getConvertToMBCSSize(kUsAscii);
  if (size < 1) return;
  m_buffer = static_cast<char*>(VELTMemoryManager::AllocateBytes(static_cast<std::size_t>(size)));
  // The result is not kept: a failed conversion leaves an empty text.
  (void)s.convertToMBCS(m_buffer, size, kUsAscii, replace, replacement);
}

VELTStringAsciiCharUtil::~VELTStringAsciiCharUtil() { VELTMemoryManager::Deallocate(m_buffer); }

VELTStringUnicodeWCharUtil::VELTStringUnicodeWCharUtil(const VELTString& s) : m_buffer(nullptr) {
  // m_buffer ends null when the size is below 1 or the conversion fails; no other failure signal
  // is kept.
  const int size = s.getConvertToUTF16Size();
  if (size < 1) return;
  m_buffer = static_cast<unsigned short*>(
      VELTMemoryManager::AllocateBytes(static_cast<std::size_t>(size) * sizeof(unsigned short)));
  if (s.convertToUTF16(m_buffer, size).IsFailure()) {
    VELTMemoryManager::Deallocate(m_buffer);
    m_buffer = nullptr;
  }
}

VELTStringUnicodeWCharUtil::~VELTStringUnicodeWCharUtil() { VELTMemoryManager::Deallocate(m_buffer); }

VELTResult VELTStringToChars(const VELTString& s, char*& out) {
  // The size is raised to at least 1 so there is always a buffer to convert into; on failure
  // VELTReleaseChars frees it and leaves out null.
  int size = s.getConvertToMBCSSize(nullptr);
  if (size < 1) size = 1;
  out = static_cast<char*>(VELTMemoryManager::AllocateBytes(static_cast<std::size_t>(size)));
  const VELTResult result = s.convertToMBCS(out, size, nullptr, false, '_');
  if (result.IsFailure()) VELTReleaseChars(out);
  return result;
}

VELTResult VELTStringToWideChars(const VELTString& s, unsigned short*& out) {
  // 16-bit units are what callers of this function hold; where wchar_t is wider the
  // UTF-16 form is the one that fits.
  int size = s.getConvertToUTF16Size();
  if (size < 1) size = 1;
  out = static_cast<unsigned short*>(
      VELTMemoryManager::AllocateBytes(static_cast<std::size_t>(size) * sizeof(unsigned short)));
  const VELTResult result = s.convertToUTF16(out, size);
  if (result.IsFailure()) VELTReleaseWideChars(out);
  return result;
}

VELTResult VELTReleaseChars(char*& p) {
  if (p != nullptr) VELTMemoryManager::Deallocate(p);
  p = nullptr;
  return VELTResult::Success;
}

VELTResult VELTReleaseWideChars(unsigned short*& p) {
  if (p != nullptr) VELTMemoryManager::Deallocate(p);
  p = nullptr;
  return VELTResult::Success;
}

VELTString VELTStringFromUnicodeWChars(const unsigned short* s) { return VELTString(s); }

// ---------------------------------------------------------------------------------------
// Numbers and booleans to text

VELTString VELTStringFromBool(bool b) { return b ? FromAscii("true", 4) : FromAscii("false", 5); }

VELTString VELTStringFromInteger(int v) {
  char text[velt::strings::kNumberTextSize];
  return FromAscii(text, velt::strings::IntegerText(text, v));
}

VELTString VELTStringFromULong(unsigned long v) {
  char text[velt::strings::kNumberTextSize];
  return FromAscii(text, velt::strings::UnsignedText(text, v));
}

VELTString VELTStringFromULongLong(unsigned long long v) {
  char text[velt::strings::kNumberTextSize];
  return FromAscii(text, velt::strings::UnsignedText(text, v));
}

VELTString VELTStringFromDouble(double v) {
  // The formatter's initial double format written without a formatter round trip.
  char text[velt::strings::kNumberTextSize];
  return FromAscii(text, velt::strings::DefaultDoubleText(text, v, true));
}

// ---------------------------------------------------------------------------------------
// Text to numbers and booleans

VELTResult VELTStringToBool(const VELTString& s, bool& out) {
  // Only whole-string, case-insensitive matches count: "yes" and "OFF" are read, but " yes" and
  // "1" are not. The true words are tried first.
  static const char* const kTrue[] = {"Yes", "True", "On"};
  static const char* const kFalse[] = {"No", "False", "Off"};
  for (const char* word : kTrue) {
    if (s.compareToIgnoreCase(FromAscii(word, static_cast<int>(std::strlen(word)))) == 0) {
      out = true;
      return VELTResult::Success;
    }
  }
  for (const char* word : kFalse) {
    if (s.compareToIgnoreCase(FromAscii(word, static_cast<int>(std::strlen(word)))) == 0) {
      out = false;
      return VELTResult::Success;
    }
  }
  return VELTResult::Failure;
}

VELTResult VELTStringToInteger(const VELTString& s, int& out) { return ToSigned(s, out); }

VELTResult VELTStringToLongLong(const VELTString& s, long long& out) { return ToSigned(s, out); }

VELTResult VELTStringToDouble(const VELTString& s, double& out) {
  const AsciiCopy copy(s);
  const char* text = copy.text();
  if (text == nullptr) return VELTResult::Failure;
  // A number starts, after white space and a sign, with a digit or a point and a digit;
  // anything else ("inf", "!5", ".e0") is not one.
  const char* p = text;
  while (IsSpace(*p)) ++p;
  if (*p == '+' || *p == '-') ++p;
  if (!IsDigit(*p) && !(*p == '.' && IsDigit(p[1]))) return VELTResult::Failure;
  char* end = nullptr;
  const double value = VELTFloatUtil::veltstrtod(text, &end);
  // A 0 result is accepted only when the whole text is a zero literal, which tells "0.0" from "0x"
  // or "0abc". Leading white space also fails this check, so " 0" is rejected.
  if (value == 0.0 && !VELTStringCheckIsZero(text)) return VELTResult::Failure;
  out = value;
  return VELTResult::Success;
}

VELTResult VELTStringToULongLong(const VELTString& s, unsigned long long& out) {
  const AsciiCopy copy(s);
  const char* p = copy.text();
  if (p == nullptr) return VELTResult::Failure;
  while (IsSpace(*p)) ++p;
  if (*p == '+') ++p;
  // A minus sign fails here, so negative text never wraps into a large unsigned value; text after
  // the digits is ignored.
  if (!IsDigit(*p)) return VELTResult::Failure;
  unsigned long long value = 0;
  for (; IsDigit(*p); ++p) {
    const unsigned digit = static_cast<unsigned>(*p - '0');
    // value * 10 + digit must stay within 18446744073709551615: for ...616 the last step finds
    // 1844674407370955161 above (max - 6) / 10 = 1844674407370955160 and fails, while ...615
    // passes.
    if (value > (std::numeric_limits<unsigned long long>::max() - digit) / 10) return VELTResult::Failure;
    value = value * 10 + digit;
  }
  out = value;
  return VELTResult::Success;
}

bool VELTStringCheckIsZero(const char* s) {
  // Accepts text made only of zeros, at most one point, signs at the start or just after an
  // exponent marker, and markers followed by a sign or 0: "-0.00" and "0.0e+0" pass, while "", "-"
  // and "0x0" do not.
  if (s == nullptr || *s == '\0') return false;
  int points = 0;
  for (const char* p = s; *p != '\0'; ++p) {
    const char c = *p;
    switch (c) {
      case '0':
        break;
      case '.':
        if (++points > 1) return false;
        break;
      case '+':
      case '-':
        if (p != s && p[-1] != 'E' && p[-1] != 'e') return false;
        if (p[1] == '\0') return false;
        break;
      case 'E':
      case 'e':
        if (p[1] != '+' && p[1] != '-' && p[1] != '0') return false;
        // An exponent marker takes back one counted point, so the exponent may hold a point of its
        // own.
        if (points > 0) --points;
        break;
      default:
        return false;
    }
  }
  return true;
}

// ---------------------------------------------------------------------------------------
// White space, case and content

VELTString VELTStringGetTrimmedString(const VELTString& s) {
  int32_t count = 0;
  const UChar* units = UnitsOf(s, count);
  if (units == nullptr || count <= 0) return VELTString();
  int32_t first = 0;
  while (first < count && IsWideSpace(units[first])) ++first;
  int32_t last = count;
  while (last > first && IsWideSpace(units[last - 1])) --last;
  if (first == 0 && last == count) return s;
  // An all-space string ends with first and last both at count and gives an empty string.
  return VELTStringAccess::FromUnits(units + first, last - first);
}

bool VELTStringCheckIfWhiteSpace(const VELTString& s) { return VELTStringGetTrimmedString(s).length() <= 0; }

VELTString VELTStringConvertToLowerCase(const VELTString& s) {
  return MapUnits(s, [](UChar unit) {
    // towlower works under the current locale, one unit at a time. Surrogates are kept, so
    // characters outside the BMP are never changed, and the length never changes.
    if (U16_IS_SURROGATE(unit)) return unit;
    return static_cast<UChar>(std::towlower(static_cast<wint_t>(unit)));
  });
}

VELTString VELTStringConvertToUpperCase(const VELTString& s) {
  return MapUnits(s, [](UChar unit) {
    if (U16_IS_SURROGATE(unit)) return unit;
    return static_cast<UChar>(std::towupper(static_cast<wint_t>(unit)));
  });
}

VELTString VELTStringReplaceNonASCIICharsWith(const VELTString& s, unsigned short replacement) {
  int32_t count = 0;
  if (UnitsOf(s, count) == nullptr) return VELTString();
  // An uninitialised string gives a default string, while an empty one is returned as is; MapUnits
  // alone would turn both into a default string.
  if (count == 0) return s;
  // Each surrogate unit is at least 0x80, so one character outside the BMP becomes two
  // replacements.
  return MapUnits(s, [replacement](UChar unit) { return unit >= 0x80 ? static_cast<UChar>(replacement) : unit; });
}

VELTResult RemoveDoubleQuotesAtStartAndEndOf(const VELTString& in, VELTString& out) {
  int32_t count = 0;
  const UChar* units = UnitsOf(in, count);
  if (units == nullptr) {
    out = in;
    return VELTResult::Success;
  }
  int32_t first = 0;
  int32_t last = count;
  // Quotes are peeled from the front first, then from the back, until neither end has one, and
  // they need not pair up: ""a" gives a, and "a"b" gives a"b.
  for (;;) {
    if (first < last && units[first] == u'"') {
      ++first;
    } else if (first < last && units[last - 1] == u'"') {
      --last;
    } else {
      break;
    }
  }
  out = VELTStringAccess::FromUnits(units + first, last - first);
  return VELTResult::Success;
}
