#ifndef VELTBASE_RUNTIME_VELTPOINTERHASH_H
#define VELTBASE_RUNTIME_VELTPOINTERHASH_H

// The hash of entity pointers used by the entity mapping and the selection sets:
// Thomas Wang's 32-bit integer hash with sign-extending right shifts. Internal to the
// library (inline, so that tests can check it).

#include <cstdint>

namespace velt {
namespace runtime {

// An arithmetic (sign-extending) right shift of a 32-bit value, spelt out so that it does
// not depend on how the compiler shifts negative numbers.
inline uint32_t ShiftRightSigned(uint32_t value, int bits) {
  const uint32_t shifted = value >> bits;
  return (value & 0x80000000u) != 0 ? shifted | ~(0xFFFFFFFFu >> bits) : shifted;
}

// Wang's hash of a 32-bit key, in unsigned arithmetic (wrapping as the signed original).
inline unsigned int WangHash32(uint32_t key) {
  key += ~(key << 15);
  key ^= ShiftRightSigned(key, 10);
  key *= 9u;
  key ^= ShiftRightSigned(key, 6);
  key += ~(key << 11);
  key ^= ShiftRightSigned(key, 16);
  return key;
}

// The hash of a pointer. A pointer wider than 32 bits has its upper half folded into the
// key first, so that entities in different 4 GiB regions do not share home slots.
inline unsigned int PointerHash(void* const& entity) {
  const uint64_t bits = static_cast<uint64_t>(reinterpret_cast<std::uintptr_t>(entity));
  return WangHash32(static_cast<uint32_t>(bits ^ (bits >> 32)));
}

inline bool PointerEqual(void* const& a, void* const& b) { return a == b; }

}  // namespace runtime
}  // namespace velt

#endif
