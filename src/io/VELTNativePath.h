#ifndef VELTBASE_IO_VELTNATIVEPATH_H
#define VELTBASE_IO_VELTNATIVEPATH_H

// Conversions between the stored path text (a VELTString with "\" separators) and the
// native UTF-8 path that the platform layer takes. Internal to the io sources.

#include <VELTBase/VELTString.h>

#include <string>

namespace velt {
namespace io {

// The longest stored path, in UTF-16 units with the terminator, that may be handed to
// the system.
constexpr int MaxPathUnits = 5000;

// The native path of `stored`; false when it needs more than MaxPathUnits units or is
// not valid UTF-16 (a lone surrogate).
bool NativeFromStored(const VELTString& stored, std::string& native);
// A UTF-16 literal as text, without a trip through the code-page converter.
inline VELTString Text(const char16_t* text) {
  return VELTString(reinterpret_cast<const unsigned short*>(text));
}
// UTF-8 bytes as text (undecodable bytes become U+FFFD).
VELTString TextFromUtf8(const std::string& utf8);
// The UTF-8 bytes of `text`; false for text that is not valid UTF-16.
bool Utf8FromText(const VELTString& text, std::string& utf8);

}  // namespace io
}  // namespace velt

#endif
