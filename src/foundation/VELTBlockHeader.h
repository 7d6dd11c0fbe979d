#ifndef VELTBASE_SRC_VELTBLOCKHEADER_H
#define VELTBASE_SRC_VELTBLOCKHEADER_H

// The header in front of a memory-manager block (kernel mode) or a bound-allocator block:
// one 32-bit word, stored in the 4 bytes just before the address handed out. The header is
// padded to the fundamental alignment so that the block after it keeps the alignment the
// compiler assumes for heap memory.

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace VELTBlockHeader {

// Bytes in front of the block: the padding and the word.
constexpr std::size_t kSize = alignof(std::max_align_t);
static_assert(kSize >= sizeof(std::uint32_t), "the header holds one 32-bit word");

// Largest request whose block, header included, still has a size that fits 32 bits.
constexpr std::uint32_t kLargestRequest = UINT32_MAX - static_cast<std::uint32_t>(kSize);

// Writes `word` into the header of the raw block `base`; returns the address after it.
inline void* Place(void* base, std::uint32_t word) {
  char* block = static_cast<char*>(base) + kSize;
  std::memcpy(block - sizeof word, &word, sizeof word);
  return block;
}

// The word in front of `block`.
inline std::uint32_t Word(const void* block) {
  std::uint32_t word;
  std::memcpy(&word, static_cast<const char*>(block) - sizeof word, sizeof word);
  return word;
}

// The raw block that `block` was placed in.
inline void* Base(void* block) { return static_cast<char*>(block) - kSize; }

}  // namespace VELTBlockHeader

#endif
