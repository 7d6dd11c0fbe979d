#ifndef VELTBASE_VELTMEMORYMANAGER_H
#define VELTBASE_VELTMEMORYMANAGER_H

// The one allocator behind all heap memory of the library. It hands blocks to the
// system allocator or, once the modelling kernel runs, to the kernel's memory manager;
// a header word in front of each kernel-mode block says which one it came from, so that
// blocks allocated before the kernel started can be freed after it started.
//
// Thread safety: Allocate and Deallocate may be called from any thread. The allocation
// type must only be changed while no block is live.

#include <VELTBase/VELTBaseExport.h>

#include <atomic>
#include <cstddef>

class VELTBASE_EXPORT VELTMemoryManager {
public:
  enum AllocationType {
    SystemAllocation = 0,  // plain system blocks, no header
    KernelAllocation = 1   // kernel-backed (system blocks until the kernel is ready)
  };

  // A block of at least `size` bytes, aligned for any type. Never returns null: throws
  // VELTAllocException when no memory is to be had or when `size` is too large to carry
  // the block header. In kernel mode a kernel error met during the allocation is raised
  // again through the kernel's own error mechanism.
  static void* Allocate(unsigned int size);
  // Gives back a block from Allocate, made in the allocation type now in force. Null is
  // ignored.
  static void Deallocate(void* p);

  // Both set the allocation type; only while no block is live.
  static void Initialize(AllocationType type);
  static void SetAllocType(AllocationType type);
  static AllocationType GetAllocType();
  // Called from the library's exit code; the allocator stays as it is.
  static void Shutdown();

  // The size_t entry used by the library's operator new: a size of 0 becomes 1, and a
  // size that does not fit the allocator's 32-bit size is refused with VELTAllocException.
  static void* AllocateBytes(std::size_t size);

  // Chosen when the library loads: SystemAllocation when DRV_USE_SYSTEM_ALLOCATOR starts
  // with Y, y, T or t; KernelAllocation otherwise.
  static std::atomic<AllocationType> _allocType;
};

// The system allocation functions behind the memory manager (its system mode and the
// kernel mode's fall-back before the kernel is ready) and behind VELTMemoryBoundAllocate;
// malloc and free at load. A test may point them at a failing allocator to check
// out-of-memory paths; set them only while no other thread allocates.
extern VELTBASE_EXPORT void* (*VELTMemoryAllocate)(std::size_t size);
extern VELTBASE_EXPORT void (*VELTMemoryDiscard)(void* block);

// Gives a class the library's operator new and delete, so that its objects live in
// memory from VELTMemoryManager. (The library never replaces the global operators:
// in a shared library on some platforms that would take over the host's allocator.)
#define VELT_DECLARE_MEMORY_OPERATORS                                                  \
  static void* operator new(std::size_t size) {                                        \
    return ::VELTMemoryManager::AllocateBytes(size);                                   \
  }                                                                                    \
  static void* operator new[](std::size_t size) {                                      \
    return ::VELTMemoryManager::AllocateBytes(size);                                   \
  }                                                                                    \
  static void operator delete(void* p) noexcept { ::VELTMemoryManager::Deallocate(p); } \
  static void operator delete[](void* p) noexcept {                                    \
    ::VELTMemoryManager::Deallocate(p);                                                \
  }                                                                                    \
  static void* operator new(std::size_t, void* where) noexcept { return where; }       \
  static void operator delete(void*, void*) noexcept {}

#endif
