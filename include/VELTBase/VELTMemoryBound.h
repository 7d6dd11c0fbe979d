#ifndef VELTBASE_VELTMEMORYBOUND_H
#define VELTBASE_VELTMEMORYBOUND_H

// A separately counted system allocator for callers that want heap statistics: every
// block carries its requested size, and the exported counters below follow what is
// handed out and given back.
// Thread safety: the counters are atomic; both functions may be called from any thread.

#include <VELTBase/VELTBaseExport.h>

#include <atomic>
#include <cstdint>

// Bytes ever handed out by VELTMemoryBoundAllocate, and the number of its successful calls.
extern VELTBASE_EXPORT std::atomic<std::uint32_t> VELTHeapSizeAllocated;
extern VELTBASE_EXPORT std::atomic<std::uint32_t> VELTHeapAllocCounter;
// Bytes ever given back through VELTMemoryBoundFree, and the number of non-null frees.
extern VELTBASE_EXPORT std::atomic<std::uint32_t> VELTHeapSizeDeallocated;
extern VELTBASE_EXPORT std::atomic<std::uint32_t> VELTHeapDeallocCounter;
// Bytes currently held through the bound allocator, and the highest value it reached.
extern VELTBASE_EXPORT std::atomic<std::uint32_t> VELTHeapSizeCurrent;
extern VELTBASE_EXPORT std::atomic<std::uint32_t> VELTHeapSizeMax;

// A block of `size` bytes from VELTMemoryAllocate, aligned for any type, counted in the
// statistics. Null, with no statistic changed, when the system allocator fails or `size`
// is too large to carry the block header. Free it only with VELTMemoryBoundFree.
[[nodiscard]] VELTBASE_EXPORT void* VELTMemoryBoundAllocate(unsigned int size);
// Gives back a block of VELTMemoryBoundAllocate and counts it; null does nothing.
VELTBASE_EXPORT void VELTMemoryBoundFree(void* p);

#endif
