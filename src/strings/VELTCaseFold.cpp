#include "strings/VELTCaseFold.h"
#include "strings/VELTStringText.h"

#include <unicode/stringoptions.h>
#include <unicode/ustring.h>

#include <cstring>
#include <memory>

namespace velt {
namespace strings {

namespace {

inline bool AllAscii(const UChar* units, int32_t length) {
  UChar any = 0;
  for (int32_t i = 0; i < length; ++i) any |= units[i];
  return any < 0x80;
}

// Branch-free: adds 32 to 'A'..'Z' only.
inline UChar AsciiLower(UChar c) {
  return static_cast<UChar>(c | (static_cast<unsigned>(static_cast<unsigned>(c) - u'A' < 26u) << 5));
}

}  // namespace

namespace {

// The hash of folded units, four at a time: one multiply per 64-bit word keeps the chain
// of dependent multiplications short.
inline uint64_t MixWord(uint64_t hash, uint64_t word) {
  hash = (hash ^ word) * 0x9e3779b97f4a7c15ull;
  return hash ^ (hash >> 31);
}

inline uint32_t FinishHash(uint64_t hash) {
  hash ^= hash >> 29;
  hash *= 0xbf58476d1ce4e5b9ull;
  return static_cast<uint32_t>(hash ^ (hash >> 32));
}

// `Fold` maps each unit before it is hashed.
template <class Fold>
uint32_t HashUnits(const UChar* units, int32_t length, Fold fold) {
  uint64_t hash = 0x84222325cbf29ce4ull;
  int32_t i = 0;
  for (; i + 4 <= length; i += 4) {
    const uint64_t word = static_cast<uint64_t>(fold(units[i])) | static_cast<uint64_t>(fold(units[i + 1])) << 16 |
                          static_cast<uint64_t>(fold(units[i + 2])) << 32 |
                          static_cast<uint64_t>(fold(units[i + 3])) << 48;
    hash = MixWord(hash, word);
  }
  if (i < length) {
    uint64_t word = 0;
    for (int shift = 0; i < length; ++i, shift += 16) word |= static_cast<uint64_t>(fold(units[i])) << shift;
    hash = MixWord(hash, word);
  }
  return FinishHash(hash);
}

}  // namespace

unsigned int CaseFoldedHash(const UChar* units, int32_t length) {
  // Full case folding of ASCII is its lower case.
  if (AllAscii(units, length)) return HashUnits(units, length, AsciiLower);
  // Folding may lengthen the text (up to three units per unit).
  UChar local[256];
  std::unique_ptr<UChar[]> heap;
  UChar* folded = local;
  const int32_t capacity = length * 3 + 1;
  if (capacity > 256) {
    heap.reset(new UChar[static_cast<std::size_t>(capacity)]);
    folded = heap.get();
  }
  UErrorCode status = U_ZERO_ERROR;
  const int32_t n = u_strFoldCase(folded, capacity, units, length, U_FOLD_CASE_DEFAULT, &status);
  const auto same = [](UChar c) { return c; };
  if (U_FAILURE(status)) return HashUnits(units, length, same);
  return HashUnits(folded, n, same);
}

unsigned int CaseFoldedHash(const VELTString& text) {
  const icu::UnicodeString* units = VELTStringAccess::Units(text);
  if (units == nullptr) return 0;
  return CaseFoldedHash(units->getBuffer(), text.length());
}

bool EqualsIgnoringCase(const UChar* units, int32_t length, const VELTString& text) {
  const icu::UnicodeString* stored = VELTStringAccess::Units(text);
  if (stored == nullptr) return false;
  const UChar* other = stored->getBuffer();
  const int32_t otherLength = text.length();
  if (length == otherLength) {
    // The common case first: the same units, or the same ASCII text in another case.
    if (std::memcmp(units, other, static_cast<std::size_t>(length) * sizeof(UChar)) == 0) return true;
    int32_t i = 0;
    for (; i < length; ++i) {
      const UChar a = units[i];
      const UChar b = other[i];
      if (a == b) continue;
      if (a >= 0x80 || b >= 0x80 || AsciiLower(a) != AsciiLower(b)) break;
    }
    if (i == length) return true;
    if (units[i] < 0x80 && other[i] < 0x80 && AllAscii(units + i, length - i) && AllAscii(other + i, length - i)) {
      return false;
    }
  } else if (AllAscii(units, length) && AllAscii(other, otherLength)) {
    return false;
  }
  UErrorCode status = U_ZERO_ERROR;
  const int32_t order = u_strCaseCompare(units, length, other, otherLength, U_FOLD_CASE_DEFAULT, &status);
  return U_SUCCESS(status) && order == 0;
}

}  // namespace strings
}  // namespace velt
