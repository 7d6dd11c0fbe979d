#include <VELTBase/VELTRGBColor.h>
#include <VELTBase/VELTStreamFormatter.h>

#include "math/VELTAsciiText.h"
#include "strings/VELTNumberText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>

namespace {

constexpr float kUnsetAlpha = -1.0f;
// Two components closer than this are the same colour.
constexpr double kSameComponent = 0.0001;

// A byte value (0-255) as a component, in single precision.
float FromByte(short value) { return static_cast<float>(value) / 255.0f; }

bool InUnitRange(float v) { return v >= 0.0f && v <= 1.0f; }

bool SameComponent(float a, float b) {
  return std::fabs(static_cast<double>(a) - static_cast<double>(b)) < kSameComponent;
}

// `value` truncated towards zero; the nearest end of the type's range beyond it, 0 for
// NaN (a plain conversion would be undefined there).
template <class Int>
Int TruncateTo(double value) {
  if (std::isnan(value)) return 0;
  if (value <= static_cast<double>(std::numeric_limits<Int>::min())) return std::numeric_limits<Int>::min();
  if (value >= static_cast<double>(std::numeric_limits<Int>::max())) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

// The integer hash the library uses for values: arithmetic modulo 2^32 on the bits of
// the signed key, right shifts arithmetic.
unsigned int IntegerHash(int32_t key) {
  uint32_t k = static_cast<uint32_t>(key);
  const auto shiftRight = [](uint32_t v, int n) { return static_cast<uint32_t>(static_cast<int32_t>(v) >> n); };
  k = k + ~(k << 15);
  k = k ^ shiftRight(k, 10);
  k = k * 9u;
  k = k ^ shiftRight(k, 6);
  k = k + ~(k << 11);
  k = k ^ shiftRight(k, 16);
  return k;
}

int HexDigit(unsigned short c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Reads the units [begin, end) of `text` as the C library's strtol reads them in base 16
// behind a "0X" prefix: the leading hexadecimal digits make the number (0 without any; a
// number beyond a long stops at the largest long), which is then cut to 16 bits. Only
// US-ASCII digits and letters count, whatever the locale. True when the piece is one or
// more digits and nothing else, and its number fits 16 bits.
bool ReadHexPiece(const VELTString& text, int begin, int end, unsigned short& out) {
  constexpr unsigned long kLargest = static_cast<unsigned long>(std::numeric_limits<long>::max());
  unsigned long value = 0;
  int i = begin;
  for (; i < end; ++i) {
    const int digit = HexDigit(text.charAt(i));
    if (digit < 0) break;
    value = value > (kLargest - static_cast<unsigned long>(digit)) / 16u
                ? kLargest
                : value * 16u + static_cast<unsigned long>(digit);
  }
  out = static_cast<unsigned short>(value & 0xFFFFu);
  return i > begin && i == end && value <= 0xFFFFu;
}

// One component with two decimals and a full stop.
void WriteComponent(VELTStreamFormatter& f, float value) {
  char text[velt::strings::kNumberTextSize];
  int n = std::snprintf(text, sizeof(text), "%.2f", static_cast<double>(value));
  if (n < 0 || n >= static_cast<int>(sizeof(text))) return;
  velt::strings::NormalizeDecimalPoint(text, n);
  f << static_cast<const char*>(text);
}

}  // namespace

VELTRGBColor::VELTRGBColor()
    : m_red(kUnsetAlpha), m_green(kUnsetAlpha), m_blue(kUnsetAlpha), m_alpha(kUnsetAlpha), m_valid(false) {}

VELTRGBColor::VELTRGBColor(short r, short g, short b, short a)
    : m_red(FromByte(r)),
      m_green(FromByte(g)),
      m_blue(FromByte(b)),
      m_alpha(a >= 0 ? FromByte(a) : kUnsetAlpha),
      m_valid(false) {
  SetValidity();
}

VELTRGBColor::VELTRGBColor(float r, float g, float b, float a)
    : m_red(r), m_green(g), m_blue(b), m_alpha(a >= 0.0f ? a : kUnsetAlpha), m_valid(false) {
  SetValidity();
}

VELTRGBColor::~VELTRGBColor() = default;

void VELTRGBColor::SetValidity() {
  m_valid = InUnitRange(m_red) && InUnitRange(m_green) && InUnitRange(m_blue) &&
            (InUnitRange(m_alpha) || m_alpha == kUnsetAlpha);
}

void VELTRGBColor::SetRGB(short r, short g, short b, short a) {
  m_red = FromByte(r);
  m_green = FromByte(g);
  m_blue = FromByte(b);
  if (a >= 0) m_alpha = FromByte(a);
  SetValidity();
}

void VELTRGBColor::SetRGBA(const short rgba[4]) {
  float* components[4] = {&m_red, &m_green, &m_blue, &m_alpha};
  for (int i = 0; i < 4; ++i) {
    if (rgba[i] >= 0) *components[i] = FromByte(rgba[i]);
  }
  SetValidity();
}

void VELTRGBColor::SetRGBA(const float rgba[4]) {
  m_red = rgba[0];
  m_green = rgba[1];
  m_blue = rgba[2];
  if (rgba[3] >= 0.0f) m_alpha = rgba[3];
  SetValidity();
}

void VELTRGBColor::GetRGB(float rgb[3]) const {
  rgb[0] = m_red;
  rgb[1] = m_green;
  rgb[2] = m_blue;
}

void VELTRGBColor::GetRGBA(float rgba[4]) const {
  GetRGB(rgba);
  rgba[3] = m_alpha;
}

void VELTRGBColor::GetRGBA(float& r, float& g, float& b, float& a) const {
  r = m_red;
  g = m_green;
  b = m_blue;
  a = m_alpha;
}

void VELTRGBColor::GetRGBA(short rgba[4]) const {
  const float components[4] = {m_red, m_green, m_blue, m_alpha};
  for (int i = 0; i < 4; ++i) rgba[i] = TruncateTo<short>(static_cast<double>(components[i]) * 255.0);
}

bool VELTRGBColor::operator==(const VELTRGBColor& other) const {
  return SameComponent(m_red, other.m_red) && SameComponent(m_green, other.m_green) &&
         SameComponent(m_blue, other.m_blue) && SameComponent(m_alpha, other.m_alpha);
}

bool VELTRGBColor::operator!=(const VELTRGBColor& other) const {
  return m_valid != other.m_valid || !(*this == other);
}

unsigned int VELTRGBColor::hashCode() const {
  const float sum = (m_green * 7.0f + m_red) + m_blue * 13.0f + m_alpha * 17.0f;
  return IntegerHash(TruncateTo<int32_t>(static_cast<double>(sum)));
}

void VELTRGBColor::GetOffset(const VELTString& hex, int& offset) { offset = hex.length() == 8 ? 2 : 0; }

bool VELTRGBColor::GetShortValues(const VELTString& hex, int offset, unsigned short& r, unsigned short& g,
                                  unsigned short& b) {
  const int length = hex.length() > 0 ? hex.length() : 0;
  const auto at = [length](int i) { return i < length ? i : length; };
  bool wellFormed = ReadHexPiece(hex, at(offset), at(offset + 2), r);
  wellFormed = ReadHexPiece(hex, at(offset + 2), at(offset + 4), g) && wellFormed;
  wellFormed = ReadHexPiece(hex, at(offset + 4), length, b) && wellFormed;
  return wellFormed;
}

VELTResult VELTRGBColor::ConvertRGBToShort(const VELTString& hex, unsigned short& r, unsigned short& g,
                                           unsigned short& b) {
  int offset = 0;
  GetOffset(hex, offset);
  return GetShortValues(hex, offset, r, g, b) ? VELTResult::Success : VELTResult::Failure;
}

VELTResult VELTRGBColor::ConvertRGBToFloat(const VELTString& hex, float& r, float& g, float& b) {
  unsigned short values[3] = {0, 0, 0};
  const VELTResult result = ConvertRGBToShort(hex, values[0], values[1], values[2]);
  r = static_cast<float>(values[0] / 255.0);
  g = static_cast<float>(values[1] / 255.0);
  b = static_cast<float>(values[2] / 255.0);
  return result;
}

VELTString VELTRGBColor::ConvertToHexString(unsigned short r, unsigned short g, unsigned short b) {
  char text[16];
  std::snprintf(text, sizeof(text), "%02X%02X%02X", static_cast<unsigned>(r), static_cast<unsigned>(g),
                static_cast<unsigned>(b));
  return velt::math::AsciiString(text);
}

VELTStreamFormatter& operator<<(VELTStreamFormatter& f, const VELTRGBColor& color) {
  // Two decimals as they are ("1.00", "0.50"): the colour's fixed text form, so the
  // formatter's trailing-zero rule for doubles does not apply.
  float r = 0.0f;
  float g = 0.0f;
  float b = 0.0f;
  float a = 0.0f;
  color.GetRGBA(r, g, b, a);
  f << "Color[";
  WriteComponent(f, r);
  f << ";";
  WriteComponent(f, g);
  f << ";";
  WriteComponent(f, b);
  if (a != kUnsetAlpha) {
    f << ";";
    WriteComponent(f, a);
  }
  f << "]";
  return f;
}
