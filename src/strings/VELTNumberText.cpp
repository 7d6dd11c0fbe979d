/*
 * Writes integers and doubles into kNumberTextSize-byte buffers with std::to_chars, without
 * consulting the locale, and repairs text that printf wrote under one. DefaultDoubleText rebuilds
 * printf's %#.15G layout from the 15-digit scientific form that to_chars gives.
 * NormalizeDecimalPoint and RemoveTrailingZeros edit a terminated text in place and return its new
 * length. The point is normalised first because the zero rule looks for a full stop.
 */
#include "strings/VELTNumberText.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace velt {
namespace strings {

int IntegerText(char* out, long long value) {
  const std::to_chars_result r = std::to_chars(out, out + kNumberTextSize - 1, value);
  *r.ptr = '\0';
  return static_cast<int>(r.ptr - out);
}

int UnsignedText(char* out, unsigned long long value) {
  const std::to_chars_result r = std::to_chars(out, out + kNumberTextSize - 1, value);
  *r.ptr = '\0';
  return static_cast<int>(r.ptr - out);
}

int DefaultDoubleText(char* out, double value, bool trimZeros) {
  if (!std::isfinite(value)) {
    // "INF", "-INF", "NAN", "-NAN": the C library's spelling, which has no digits to trim.
    const int n = std::snprintf(out, kNumberTextSize, "%#.15G", value);
    return n < 0 ? 0 : n;
  }
  // The 15 significant digits and the decimal exponent, correctly rounded as printf
  // rounds them: "d.dddddddddddddde+XX".
  char scientific[40];
  // Precision 14 gives 15 significant digits. The exponent is taken from this rounded text, so
  // 999999999999999.9, which rounds to 1.00000000000000e+15, takes the exponent form just as
  // printf would.
  const std::to_chars_result r =
      std::to_chars(scientific, scientific + sizeof(scientific), value, std::chars_format::scientific, 14);
  const char* p = scientific;
  char* o = out;
  if (*p == '-') {
    *o++ = '-';
    ++p;
  }
  char digits[15];
  digits[0] = p[0];
  std::memcpy(digits + 1, p + 2, 14);
  const char* e = p + 16;  // the 'e'
  int exponent = 0;
  // from_chars accepts no '+' sign, so it is skipped.
  std::from_chars(e[1] == '+' ? e + 2 : e + 1, r.ptr, exponent);

  // Example: 123.5 reads as 1.23500000000000e+02, and exponent 2 puts three digits before the
  // point and twelve after it.
  if (exponent < -4 || exponent >= 15) {
    *o++ = digits[0];
    *o++ = '.';
    std::memcpy(o, digits + 1, 14);
    o += 14;
  } else if (exponent >= 0) {
    std::memcpy(o, digits, static_cast<std::size_t>(exponent) + 1);
    o += exponent + 1;
    *o++ = '.';
    std::memcpy(o, digits + exponent + 1, static_cast<std::size_t>(14 - exponent));
    o += 14 - exponent;
  } else {
    *o++ = '0';
    *o++ = '.';
    // Example: 0.00125 has exponent -3 and becomes 0.00125000000000000.
    for (int i = -1; i > exponent; --i) *o++ = '0';
    std::memcpy(o, digits, 15);
    o += 15;
  }
  if (trimZeros) {
    // Trimming runs before the exponent is added and keeps one digit after the point: 100 gives
    // 100.0, and 1e20 gives 1.0E+20.
    const char* point = static_cast<const char*>(std::memchr(out, '.', static_cast<std::size_t>(o - out)));
    while (o - point > 2 && o[-1] == '0') --o;
  }
  if (exponent < -4 || exponent >= 15) {
    *o++ = 'E';
    *o++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) *o++ = '0';
    o = std::to_chars(o, out + kNumberTextSize - 1, magnitude).ptr;
  }
  *o = '\0';
  return static_cast<int>(o - out);
}

int NormalizeDecimalPoint(char* text, int n) {
  const char* point = std::localeconv()->decimal_point;
  if (point == nullptr || point[0] == '\0' || (point[0] == '.' && point[1] == '\0')) return n;
  char* at = std::strstr(text, point);
  if (at == nullptr) return n;
  const int width = static_cast<int>(std::strlen(point));
  *at = '.';
  if (width > 1) {
    // The move carries the terminator along. Example: "1", a two-byte point, "5" (n = 4) leaves
    // "1.5" with length 3.
    std::memmove(at + 1, at + width, static_cast<std::size_t>(n - (at - text) - width) + 1);
    n -= width - 1;
  }
  return n;
}

int RemoveTrailingZeros(char* text, int n, const char* exponentMarker) {
  // The base ends at the exponent marker; when the marker is absent, at the first
  // character after the fraction digits (so an 'e' exponent of a "%e" format is kept
  // rather than read as fraction digits).
  int baseEnd = n;
  if (exponentMarker != nullptr && exponentMarker[0] != '\0') {
    const char* marker = std::strstr(text, exponentMarker);
    if (marker != nullptr) baseEnd = static_cast<int>(marker - text);
  }
  const char* point = static_cast<const char*>(std::memchr(text, '.', static_cast<std::size_t>(baseEnd)));
  if (point == nullptr) return n;
  const int fractionStart = static_cast<int>(point - text) + 1;
  int fractionEnd = fractionStart;
  while (fractionEnd < baseEnd && text[fractionEnd] >= '0' && text[fractionEnd] <= '9') ++fractionEnd;
  int end = fractionEnd;
  while (end - fractionStart > 1 && text[end - 1] == '0') --end;
  if (end == fractionEnd) return n;
  // Example: "1.2500e+03" with a null marker loses two zeros and becomes "1.25e+03", length 8.
  std::memmove(text + end, text + fractionEnd, static_cast<std::size_t>(n - fractionEnd) + 1);
  return n - (fractionEnd - end);
}

}  // namespace strings
}  // namespace velt
