// The untyped slot storage behind VELTDynamicArray and the other containers.
#include <VELTBase/VELTArray.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTUnrecoverableError.h>

#include <cstdint>
#include <cstring>
#include <new>

namespace {

// Byte count of `capacity` slots, refused with VELTAllocException when it does not fit
// the allocator's 32-bit size (it must never wrap into a small block).
unsigned int BlockBytes(int64_t capacity, int64_t elementSize) {
  const int64_t bytes = capacity * elementSize;  // both at most 2^31: no overflow
  // A negative product is refused as well; for example, 2^20 slots of 4096 bytes make 2^32 bytes,
  // one more than UINT32_MAX, so the call throws.
  if (capacity < 0 || elementSize < 1 || bytes > static_cast<int64_t>(UINT32_MAX)) {
    throw VELTAllocException();
  }
  return static_cast<unsigned int>(bytes);
}

// trunc(capacity x 1.5 + 1) in double precision; a capacity beyond the 32-bit count
// field is refused.
int GrownCapacity(int capacity) {
  // For example, capacity 10 gives 16.0 and so 16, capacity 1 gives 2.5 and so 2, and capacity 0
  // gives 1.
  const double grown = static_cast<double>(capacity) * 1.5 + 1.0;
  if (grown > static_cast<double>(INT32_MAX)) throw VELTAllocException();
  return static_cast<int>(grown);
}

// A block of `capacity` slots holding a copy of the first `keep` slots of `header`,
// zero over the rest. Throws before anything changes.
unsigned char* NewBlock(const VELTArrayHeader* header, int capacity, int keep) {
  const unsigned int bytes = BlockBytes(capacity, header->elementSize);
  auto* block = static_cast<unsigned char*>(VELTMemoryManager::Allocate(bytes));
  const std::size_t kept = static_cast<std::size_t>(keep) * static_cast<std::size_t>(header->elementSize);
  if (kept > 0) std::memcpy(block, header->data, kept);
  std::memset(block + kept, 0, bytes - kept);
  return block;
}

void ReplaceBlock(VELTArrayHeader* header, int capacity) {
  // Only the slots that fit in both blocks are copied, so shrinking from 16 to 10 keeps 10 slots.
  const int keep = header->capacity < capacity ? header->capacity : capacity;
  // The new block is built before the old one is released, so a throw leaves the header untouched.
  unsigned char* block = NewBlock(header, capacity, keep);
  VELTMemoryManager::Deallocate(header->data);
  header->data = block;
  header->capacity = capacity;
}

std::size_t SlotOffset(const VELTArrayHeader* header, int index) {
  // Both values are widened before multiplying, so the product cannot overflow int.
  return static_cast<std::size_t>(index) * static_cast<std::size_t>(header->elementSize);
}

}  // namespace

VELTArrayHeader* veltArrayAllocate(int capacity, int elementSize) {
  // A zero or negative size gives null rather than an exception.
  if (capacity < 1 || elementSize < 1) return nullptr;
  const unsigned int bytes = BlockBytes(capacity, elementSize);
  void* place = VELTMemoryManager::Allocate(sizeof(VELTArrayHeader));
  unsigned char* data;
  try {
    // If the data block cannot be had, the header's raw memory is released and the exception is
    // rethrown.
    data = static_cast<unsigned char*>(VELTMemoryManager::Allocate(bytes));
  } catch (...) {
    VELTMemoryManager::Deallocate(place);
    throw;
  }
  std::memset(data, 0, bytes);
  // The reference count starts at 1 for the caller, and no slots are in use yet.
  auto* header = new (place) VELTArrayHeader{capacity, 0, elementSize, VELTAtomicCounter(1), data};
  return header;
}

int veltArrayAdd(VELTArrayHeader*& header, const void* /*element*/) {
  if (header == nullptr) return 0;
  // A full array grows one step, for example from capacity 4 to 7.
  if (header->count >= header->capacity) ReplaceBlock(header, GrownCapacity(header->capacity));
  ++header->count;
  return 1;
}

int veltArrayInsertAt(VELTArrayHeader*& header, int index, const void* element) {
  if (header == nullptr || index < 0) return 0;
  // An index past the end goes through veltArrayAdd.
  if (index > header->count) return veltArrayAdd(header, element);
  // This grows while one slot is still free: count 3 with capacity 4 grows to 7.
  if (header->count + 1 >= header->capacity) ReplaceBlock(header, GrownCapacity(header->capacity));
  unsigned char* slot = header->data + SlotOffset(header, index);
  // Slots from index to count-1 move up one; memmove is used because the ranges overlap.
  std::memmove(slot + header->elementSize, slot, SlotOffset(header, header->count - index));
  ++header->count;
  return 1;
}

int veltArraySetAt(VELTArrayHeader*& header, int index, const void* element) {
  // Only slots already in use can be set.
  if (header == nullptr || index < 0 || index >= header->count || element == nullptr) return 0;
  std::memmove(header->data + SlotOffset(header, index), element, static_cast<std::size_t>(header->elementSize));
  return 1;
}

int veltArrayRemoveAt(VELTArrayHeader*& header, int index) {
  if (header == nullptr || index < 0 || index >= header->count) return 0;
  unsigned char* slot = header->data + SlotOffset(header, index);
  // The count-index-1 slots after index move down one; removing the last slot moves zero bytes.
  std::memmove(slot, slot + header->elementSize, SlotOffset(header, header->count - index - 1));
  --header->count;
  return 1;
}

int veltArrayAppend(VELTArrayHeader*& destination, VELTArrayHeader* source) {
  if (destination == nullptr || source == nullptr) return 0;
  if (destination->elementSize != source->elementSize) return 0;
  const int added = source->count;  // read first: source may be the destination
  const int64_t needed = static_cast<int64_t>(destination->count) + added;
  // The sum is taken in 64 bits, so two large counts cannot wrap.
  if (needed > INT32_MAX) throw VELTAllocException();
  // The growth rule applied until the slots fit, then one reallocation to that size.
  int capacity = destination->capacity;
  while (capacity < needed) capacity = GrownCapacity(capacity);
  // For example, capacity 4 and needed 12 give 4, 7, 11, 17, then one reallocation to 17.
  if (capacity != destination->capacity) ReplaceBlock(destination, capacity);
  // When source is destination, ReplaceBlock has already copied its slots into the new block, and
  // source->data now points there.
  std::memmove(destination->data + SlotOffset(destination, destination->count), source->data,
               SlotOffset(source, added));
  destination->count += added;
  return 1;
}

int veltArrayClear(VELTArrayHeader*& header) {
  if (header == nullptr) return 0;
  // Capacity and block are kept, and the slot bytes are not cleared.
  header->count = 0;
  return 1;
}

int veltArrayCount(VELTArrayHeader* header) { return header == nullptr ? 0 : header->count; }

int veltArrayCheck(VELTArrayHeader*& header) { return header != nullptr ? 1 : 0; }

VELTArrayHeader* veltArrayCopy(VELTArrayHeader* header) {
  // The header is shared, not duplicated: each holder needs its own veltArrayFree.
  if (header != nullptr) header->references.AtomicIncrement();
  return header;
}

void veltArrayFree(VELTArrayHeader*& header, VELTArrayFreeCallback* callback) {
  if (header == nullptr) return;
  // Nothing is released while the decremented count is still above zero.
  if (header->references.AtomicDecrement() > 0) return;
  // The callback runs before the data block is released.
  if (callback != nullptr) callback->Callback();
  VELTMemoryManager::Deallocate(header->data);
  // The header was built with placement new, so it is destroyed explicitly and its raw memory is
  // then released.
  header->~VELTArrayHeader();
  VELTMemoryManager::Deallocate(header);
  header = nullptr;
}

int veltArrayRealloc(VELTArrayHeader*& header) {
  if (header == nullptr) return 0;
  return veltArrayReallocSize(header, GrownCapacity(header->capacity));
}

int veltArrayReallocSize(VELTArrayHeader*& header, int capacity) {
  // A capacity below count is refused, so no slot in use is dropped.
  if (header == nullptr || capacity < 1 || capacity < header->count) return 0;
  ReplaceBlock(header, capacity);
  return 1;
}
