#ifndef VELTBASE_SRC_STRINGS_VELTCASEFOLD_H
#define VELTBASE_SRC_STRINGS_VELTCASEFOLD_H

// Names compared without letter case (option tokens, property names): a hash that agrees
// with that comparison, and the comparison of a piece of text with a string, neither of
// which builds a string.

#include <VELTBase/VELTString.h>

#include <unicode/utypes.h>

#include <cstdint>

namespace velt {
namespace strings {

// A hash of the units after full case folding, so that texts equal ignoring case (as
// VELTString::compareToIgnoreCase sees them) hash alike. 0 for an uninitialised string.
unsigned int CaseFoldedHash(const UChar* units, int32_t length);
unsigned int CaseFoldedHash(const VELTString& text);

// True when the `length` units equal `text` ignoring case (full case folding).
bool EqualsIgnoringCase(const UChar* units, int32_t length, const VELTString& text);

}  // namespace strings
}  // namespace velt

#endif
