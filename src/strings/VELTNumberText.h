#ifndef VELTBASE_SRC_STRINGS_VELTNUMBERTEXT_H
#define VELTBASE_SRC_STRINGS_VELTNUMBERTEXT_H

// Numbers as text, independent of the user's locale: the fast forms of the formatter's
// initial formats, and the clean-up applied to what printf writes.

namespace velt {
namespace strings {

// Room for any text these functions write, terminator included.
constexpr int kNumberTextSize = 128;

// printf "%lld" / "%llu" into `out`; returns the length (the text is NUL-terminated).
int IntegerText(char* out, long long value);
int UnsignedText(char* out, unsigned long long value);

// printf "%#.15G" of `value` into `out` (at least kNumberTextSize bytes), followed, when
// `trimZeros`, by the trailing-zero rule with exponent marker "E"; the decimal point is
// always a full stop. Returns the length.
int DefaultDoubleText(char* out, double value, bool trimZeros);

// Replaces the first occurrence of the C library's current decimal-point text in the `n`
// bytes of `text` (NUL-terminated) by a full stop, closing up a multi-byte point.
// Returns the new length.
int NormalizeDecimalPoint(char* text, int n);

// The trailing-zero rule on a number text of length `n` with a full stop as decimal
// point: the part before the first `exponentMarker` (all of it when the marker is null
// or absent) loses trailing '0' characters while more than one digit would remain after
// the point; the exponent is kept. Returns the new length (the text stays terminated).
int RemoveTrailingZeros(char* text, int n, const char* exponentMarker);

}  // namespace strings
}  // namespace velt

#endif
