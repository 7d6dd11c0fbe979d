#ifndef NEVO_INTERNAL_H
#define NEVO_INTERNAL_H

// Shared plumbing of the kernel's sources: a system-heap allocator for internal containers,
// process-lifetime singletons, the entry-point table with its call log and forced failures,
// and the hooks by which the base layer configures the memory system.

#include <nevo/nevo_diagnostics.h>

#include <cstddef>
#include <cstdlib>
#include <new>

namespace nevo_detail {

// Internal containers take their memory straight from the system heap. A host may replace
// the global operator new with one that allocates through this kernel; going through it from
// inside the kernel (possibly under the allocator's own lock) would recurse.
template <class T>
struct SysAllocator {
  using value_type = T;
  SysAllocator() = default;
  template <class U>
  SysAllocator(const SysAllocator<U>&) noexcept {}
  T* allocate(std::size_t n) {
    if (n > static_cast<std::size_t>(-1) / sizeof(T)) throw std::bad_alloc();
    void* p = std::malloc(n * sizeof(T));
    if (!p) throw std::bad_alloc();
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t) noexcept { std::free(p); }
  template <class U>
  bool operator==(const SysAllocator<U>&) const noexcept { return true; }
  template <class U>
  bool operator!=(const SysAllocator<U>&) const noexcept { return false; }
};

// A process-wide object that is built on first use and never destroyed, so that it still
// works in exit handlers and static destructors of libraries that use the kernel.
template <class T>
T& immortal() {
  alignas(T) static unsigned char storage[sizeof(T)];
  static T* object = new (storage) T();
  return *object;
}

// Entry points that appear in the call log: name, and whether they return an outcome (only
// those can be made to fail).
#define NEVO_ENTRY_POINTS(X)                     \
  X(initialize_mmgr_system, false)               \
  X(terminate_mmgr_system, false)                \
  X(initialize_base, false)                      \
  X(terminate_base, false)                       \
  X(collapse_all_free_lists, false)              \
  X(api_start_modeller, true)                    \
  X(api_stop_modeller, true)                     \
  X(api_initialize_spline, true)                 \
  X(api_initialize_kernel, true)                 \
  X(api_initialize_intersectors, true)           \
  X(api_initialize_euler_ops, true)              \
  X(api_initialize_constructors, true)           \
  X(api_initialize_generic_attributes, true)     \
  X(api_initialize_booleans, true)               \
  X(api_initialize_covering, true)               \
  X(api_initialize_faceter, true)                \
  X(api_terminate_spline, true)                  \
  X(api_terminate_kernel, true)                  \
  X(api_terminate_intersectors, true)            \
  X(api_terminate_euler_ops, true)               \
  X(api_terminate_constructors, true)            \
  X(api_terminate_generic_attributes, true)      \
  X(api_terminate_booleans, true)                \
  X(api_terminate_covering, true)                \
  X(api_terminate_faceter, true)                 \
  X(api_set_file_info, true)                     \
  X(bs2_curve_init, false)                       \
  X(bs3_curve_init, false)                       \
  X(bs3_surface_init, false)

enum class Entry : int {
#define NEVO_ENTRY_ENUM(name, fallible) name,
  NEVO_ENTRY_POINTS(NEVO_ENTRY_ENUM)
#undef NEVO_ENTRY_ENUM
};

// Records a call of `entry` in the call log and gives the error number it was made to fail
// with (0: run normally).
int enter(Entry entry);

// The base layer starts: set the free-list and leak-detection behaviour of the allocator.
void memory_begin_base(bool free_lists, bool leak_detection);
// The base layer ends: report live blocks when leak detection was on, turn both off and
// give the free lists back.
void memory_end_base();

// Figures of the allocator (every field but base_level).
NevoMemoryStats memory_stats();

}  // namespace nevo_detail

#endif  // NEVO_INTERNAL_H
