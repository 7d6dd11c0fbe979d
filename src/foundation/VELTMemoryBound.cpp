// The counted allocator: system blocks behind a header holding the requested size.

#include <VELTBase/VELTMemoryBound.h>
#include <VELTBase/VELTMemoryManager.h>

#include "foundation/VELTBlockHeader.h"

// Running totals of the counted allocator, updated with relaxed order because they order no other
// memory. They are unsigned 32-bit, so they wrap rather than overflow.
std::atomic<std::uint32_t> VELTHeapSizeAllocated{0};
std::atomic<std::uint32_t> VELTHeapAllocCounter{0};
std::atomic<std::uint32_t> VELTHeapSizeDeallocated{0};
std::atomic<std::uint32_t> VELTHeapDeallocCounter{0};
std::atomic<std::uint32_t> VELTHeapSizeCurrent{0};
std::atomic<std::uint32_t> VELTHeapSizeMax{0};

void* VELTMemoryBoundAllocate(unsigned int size) {
  // A larger request would wrap the header arithmetic into a block smaller than asked for.
  if (size > VELTBlockHeader::kLargestRequest) return nullptr;
  // The header is padded to kSize bytes in front of the block handed out.
  void* base = VELTMemoryAllocate(static_cast<std::size_t>(size) + VELTBlockHeader::kSize);
  if (base == nullptr) return nullptr;

  VELTHeapAllocCounter.fetch_add(1, std::memory_order_relaxed);
  VELTHeapSizeAllocated.fetch_add(size, std::memory_order_relaxed);
  // fetch_add returns the old total, so adding size gives the new one. For example, 100 plus a
  // 50-byte request gives 150.
  const std::uint32_t current = VELTHeapSizeCurrent.fetch_add(size, std::memory_order_relaxed) + size;
  std::uint32_t highest = VELTHeapSizeMax.load(std::memory_order_relaxed);
  // A failed exchange reloads highest. The loop stops once the stored peak is at least current.
  while (current > highest &&
         !VELTHeapSizeMax.compare_exchange_weak(highest, current, std::memory_order_relaxed)) {
  }
  return VELTBlockHeader::Place(base, size);
}

void VELTMemoryBoundFree(void* p) {
  if (p == nullptr) return;
  // The header holds the size requested, so freeing subtracts exactly what allocation added.
  const std::uint32_t size = VELTBlockHeader::Word(p);
  VELTHeapDeallocCounter.fetch_add(1, std::memory_order_relaxed);
  VELTHeapSizeDeallocated.fetch_add(size, std::memory_order_relaxed);
  VELTHeapSizeCurrent.fetch_sub(size, std::memory_order_relaxed);
  VELTMemoryDiscard(VELTBlockHeader::Base(p));
}
