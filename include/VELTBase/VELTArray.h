#ifndef VELTBASE_VELTARRAY_H
#define VELTBASE_VELTARRAY_H

// The storage behind every sequence of the library: a reference-counted block of
// equal-sized, untyped slots behind a small header, handled by the veltArray... functions.
// They move bytes only; VELTDynamicArray<T> runs the constructors and destructors.
//
// Thread safety: only the reference count is atomic. A header may be shared across
// threads for reading and releasing; changes to its slots are not synchronised.

#include <VELTBase/VELTAtomicCounter.h>
#include <VELTBase/VELTBaseExport.h>

#include <cstdint>

// One storage block. The header never moves while it lives; growth replaces `data` only,
// so every handle sharing the header sees the new block.
struct VELTArrayHeader {
  int32_t capacity;             // slots in the data block
  int32_t count;                // slots in use: the first `count`, in insertion order
  int32_t elementSize;          // bytes per slot, fixed at allocation
  VELTAtomicCounter references; // handles sharing this header
  unsigned char* data;          // capacity x elementSize bytes
};

// Told when the last reference to a header goes, before its blocks are freed, so that
// typed elements can be destroyed.
class VELTBASE_EXPORT VELTArrayFreeCallback {
public:
  virtual ~VELTArrayFreeCallback() = default;
  virtual void Callback() = 0;
};

// Integer results are 1 for success and 0 for failure. Every function accepts a null
// header (a missing array) and then fails or does nothing. Storage comes from
// VELTMemoryManager; a request the allocator cannot serve, or whose byte count does not
// fit 32 bits, throws VELTAllocException and leaves the array as it was.
//
// Growth: new capacity = trunc(capacity x 1.5 + 1), giving 2, 4, 7, 11, 17, 26... from 1.

// A header with count 0, the given capacity and element size, zero-filled data and one
// reference; null when either argument is below 1.
VELTBASE_EXPORT VELTArrayHeader* veltArrayAllocate(int capacity, int elementSize);

// One more slot at the end (growing once when count >= capacity), count + 1. The element
// is not read: the caller fills the slot.
VELTBASE_EXPORT int veltArrayAdd(VELTArrayHeader*& header, const void* element);

// index > count: as veltArrayAdd. 0 <= index <= count: grows when count + 1 >= capacity,
// moves slots index..count-1 up one slot, count + 1; the element is not read.
// A negative index is out of range: 0, nothing changes.
VELTBASE_EXPORT int veltArrayInsertAt(VELTArrayHeader*& header, int index, const void* element);

// Copies elementSize bytes from `element` into slot `index`; 0 unless 0 <= index < count.
VELTBASE_EXPORT int veltArraySetAt(VELTArrayHeader*& header, int index, const void* element);

// Moves slots index+1..count-1 down one slot, count - 1, capacity unchanged;
// 0 unless 0 <= index < count.
VELTBASE_EXPORT int veltArrayRemoveAt(VELTArrayHeader*& header, int index);

// Copies the used slots of `source` behind those of `destination`, growing by the rule
// until they fit. 0 when either is null or their element sizes differ. A header appended
// to itself gets its slots twice.
VELTBASE_EXPORT int veltArrayAppend(VELTArrayHeader*& destination, VELTArrayHeader* source);

// Count 0; capacity and bytes stay.
VELTBASE_EXPORT int veltArrayClear(VELTArrayHeader*& header);

// The count; 0 for a null header.
VELTBASE_EXPORT int veltArrayCount(VELTArrayHeader* header);

// 1 when the header pointer is not null.
VELTBASE_EXPORT int veltArrayCheck(VELTArrayHeader*& header);

// Shares the header: one more reference, the same pointer back (null stays null).
VELTBASE_EXPORT VELTArrayHeader* veltArrayCopy(VELTArrayHeader* header);

// Drops one reference. At 0: calls `callback->Callback()` (when given), frees the blocks
// and nulls the caller's pointer; while references remain the pointer is left as it was.
VELTBASE_EXPORT void veltArrayFree(VELTArrayHeader*& header, VELTArrayFreeCallback* callback);

// veltArrayReallocSize with the grown capacity.
VELTBASE_EXPORT int veltArrayRealloc(VELTArrayHeader*& header);

// Moves the slots into a new zero-filled block of `capacity` slots; count unchanged.
// 0 (nothing changes) when `capacity` is below 1 or below the count: slots in use are
// never dropped here, since only the typed layer can destroy their contents.
VELTBASE_EXPORT int veltArrayReallocSize(VELTArrayHeader*& header, int capacity);

#endif
