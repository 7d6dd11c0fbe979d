#ifndef VELTBASE_MATH_VELTASCIITEXT_H
#define VELTBASE_MATH_VELTASCIITEXT_H

// Short US-ASCII texts of the library's own (unit names, month names, numbers) as
// strings. They are widened unit by unit instead of going through the narrow code page,
// which would need a converter and could read some bytes differently.

#include <VELTBase/VELTString.h>

#include <cstddef>

namespace velt {
namespace math {

// `text` must be US-ASCII and shorter than 64 characters (a longer one is cut there).
inline VELTString AsciiString(const char* text) {
  constexpr std::size_t kCapacity = 64;
  unsigned short units[kCapacity];
  std::size_t n = 0;
  if (text != nullptr) {
    for (; n + 1 < kCapacity && text[n] != '\0'; ++n) units[n] = static_cast<unsigned char>(text[n]);
  }
  units[n] = 0;
  return VELTString(units);
}

}  // namespace math
}  // namespace velt

#endif
