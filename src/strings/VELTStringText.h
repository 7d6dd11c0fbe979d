#ifndef VELTBASE_SRC_STRINGS_VELTSTRINGTEXT_H
#define VELTBASE_SRC_STRINGS_VELTSTRINGTEXT_H

// The ICU side of VELTString, shared by the string sources of the library: the storage
// behind a string and the few entry points that build strings from ICU text directly.

#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringCodepageConverter.h>

#include <unicode/unistr.h>
#include <unicode/utypes.h>

#include <cstdint>

// The units of the text followed by exactly one U+0000.
struct VELTString::Text_t {
  VELT_DECLARE_MEMORY_OPERATORS
  icu::UnicodeString units;
};

struct VELTStringAccess {
  // A new empty storage, or null when no memory is to be had.
  static VELTString::Text_t* NewText();
  // The same with room for `units` code units in the same block, at `storage`: the
  // caller fills it and makes the ICU string a writable alias of it (setTo with a
  // buffer), which saves the second allocation. The ICU string never grows in place
  // afterwards: strings are not changed once built.
  static VELTString::Text_t* NewText(int32_t units, UChar*& storage);
  // Cuts the units at their first U+0000 (when `mayHoldNul`) and appends the terminator.
  // Gives `text` back, or null (having deleted it) when ICU ran out of memory.
  static VELTString::Text_t* Seal(VELTString::Text_t* text, bool mayHoldNul);
  // The stored units (terminator included), or null for an uninitialised string.
  static const icu::UnicodeString* Units(const VELTString& s) {
    return s.m_text != nullptr ? &s.m_text->units : nullptr;
  }

  // A string holding `text` up to its first U+0000; `text` is taken over (left empty).
  // An ICU string that ran out of memory gives an uninitialised string.
  static VELTString Adopt(icu::UnicodeString& text, bool badConversion = false);

  // A string of `length` UTF-16 units (cut at the first U+0000).
  static VELTString FromUnits(const UChar* units, int32_t length);

  // Appends `length` bytes, decoded with the leased converter, to `out` (undecodable
  // bytes become substitution characters). False, with nothing appended, when the lease
  // has no converter or the conversion failed. Used by the string constructor and by
  // readers that assemble a text from pieces.
  static bool AppendDecoded(icu::UnicodeString& out, VELTStringCodepageConverter::Lease_t& lease,
                            const char* bytes, int32_t length);
};

#endif
