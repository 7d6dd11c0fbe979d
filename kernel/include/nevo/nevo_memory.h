#ifndef NEVO_MEMORY_H
#define NEVO_MEMORY_H

// The kernel's memory system: one allocation entry point and the matching release.
// Blocks are aligned to alignof(std::max_align_t); every function here locks itself.

#include <nevo/nevo_export.h>

#include <cstddef>

// Memory type of a kernel allocation. Accepted as given; the allocator treats all types alike.
enum NevoMemType : int {
  NEVO_MEM_STANDARD = 1  // ordinary heap memory of the kernel session
};

// Kind of call that asks for the memory. Accepted as given; the allocator treats all kinds alike.
enum NevoMemCall : int {
  NEVO_CALL_STD_ARRAY_NEW = 10  // array of a standard type, released by NEVO_STD_TYPE_OBJECT's delete[]
};

// Signature of the allocation entry point: size in bytes, memory type, call kind, source name,
// source line, and a pointer to an integer of the caller that the kernel fills with a tag for the
// source name (pass the same integer on every call from one source; 0 before the first call).
// Returns a block of at least `size` bytes (size 0 gives a distinct block) or null when no memory is left.
using nevo_allocate_fn = void* (*)(std::size_t size, NevoMemType type, NevoMemCall call,
                                   const char* source, int line, int* source_tag);

// The allocation entry point. Holds the kernel's allocator at load; a host or a test may
// replace it with its own function (for instance one that fails) and put it back afterwards.
NEVO_EXPORT extern nevo_allocate_fn nevo_allocate;

// The kernel's allocator itself, the initial value of nevo_allocate.
NEVO_EXPORT void* nevo_default_allocate(std::size_t size, NevoMemType type, NevoMemCall call,
                                        const char* source, int line, int* source_tag);

// Owner of the release function for blocks that came from nevo_allocate.
class NEVO_EXPORT NEVO_STD_TYPE_OBJECT {
 public:
  // Allocates through nevo_allocate; throws std::bad_alloc when no memory is left.
  static void* operator new[](std::size_t size);
  // Frees a block of nevo_allocate (null does nothing). A block that is not live
  // (freed twice, or never allocated here) is reported on stderr and the process aborts.
  static void operator delete[](void* block);
};

// Brings the memory system up at load and down at exit; calls nest by count. The allocator
// works outside these calls too; the last terminate gives every cached free-list block back.
NEVO_EXPORT void initialize_mmgr_system();
NEVO_EXPORT void terminate_mmgr_system();

// Gives every block cached on a size-class free list back to the system allocator.
NEVO_EXPORT void collapse_all_free_lists();

#endif  // NEVO_MEMORY_H
