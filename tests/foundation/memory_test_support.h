#ifndef VELTBASE_TESTS_FOUNDATION_MEMORY_TEST_SUPPORT_H
#define VELTBASE_TESTS_FOUNDATION_MEMORY_TEST_SUPPORT_H

// Scoped changes of process-wide state for the memory, kernel and lock tests: environment
// variables, the memory manager's allocation type, the system allocation functions and the
// modelling kernel's start count. Each guard puts back what it found.

#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTNevoKernel.h>

#include <nevo/nevo.h>
#include <nevo/nevo_diagnostics.h>

#include <gtest/gtest.h>

#include "support/scoped_env.h"

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace velt_test {

// Sets the memory manager's allocation type for the scope. No block of the scope may
// outlive it.
class AllocTypeGuard {
public:
  explicit AllocTypeGuard(VELTMemoryManager::AllocationType type)
      : m_saved(VELTMemoryManager::GetAllocType()) {
    VELTMemoryManager::SetAllocType(type);
  }
  ~AllocTypeGuard() { VELTMemoryManager::SetAllocType(m_saved); }
  AllocTypeGuard(const AllocTypeGuard&) = delete;
  AllocTypeGuard& operator=(const AllocTypeGuard&) = delete;

private:
  VELTMemoryManager::AllocationType m_saved;
};

// A system allocator that records what it is asked and can be told to fail: the first
// `successes` calls go to malloc, later ones fail (a negative budget never fails).
struct RecordingSystemAllocator {
  static inline std::vector<std::size_t> sizes;
  static inline std::vector<void*> discarded;
  static inline long successes = -1;

  static void* Allocate(std::size_t size) {
    sizes.push_back(size);
    if (successes == 0) return nullptr;
    if (successes > 0) --successes;
    return std::malloc(size);
  }
  static void Discard(void* block) {
    discarded.push_back(block);
    std::free(block);
  }
};

// Puts the recording allocator behind VELTMemoryAllocate/VELTMemoryDiscard for the scope.
class RecordingAllocatorScope {
public:
  explicit RecordingAllocatorScope(long successes = -1)
      : m_allocate(VELTMemoryAllocate), m_discard(VELTMemoryDiscard) {
    RecordingSystemAllocator::sizes.clear();
    RecordingSystemAllocator::discarded.clear();
    RecordingSystemAllocator::successes = successes;
    VELTMemoryAllocate = &RecordingSystemAllocator::Allocate;
    VELTMemoryDiscard = &RecordingSystemAllocator::Discard;
  }
  ~RecordingAllocatorScope() {
    VELTMemoryAllocate = m_allocate;
    VELTMemoryDiscard = m_discard;
  }
  RecordingAllocatorScope(const RecordingAllocatorScope&) = delete;
  RecordingAllocatorScope& operator=(const RecordingAllocatorScope&) = delete;

private:
  void* (*m_allocate)(std::size_t);
  void (*m_discard)(void*);
};

// Puts nevo_allocate back when the scope ends.
class KernelAllocatorSwap {
public:
  explicit KernelAllocatorSwap(nevo_allocate_fn replacement) : m_saved(nevo_allocate) {
    nevo_allocate = replacement;
  }
  ~KernelAllocatorSwap() { nevo_allocate = m_saved; }
  KernelAllocatorSwap(const KernelAllocatorSwap&) = delete;
  KernelAllocatorSwap& operator=(const KernelAllocatorSwap&) = delete;

private:
  nevo_allocate_fn m_saved;
};

// A test's use of the kernel: it starts with the kernel down and an empty call log, and
// ends with every start of the library matched, the kernel down and the kernel's test
// switches back at their defaults.
class KernelScope {
public:
  KernelScope() {
    EXPECT_FALSE(VELTNevoKernel::IsReadyForUse()) << "a previous test left the kernel started";
    nevo_clear_failures();
    nevo_clear_call_log();
  }
  ~KernelScope() {
    for (int i = 0; i < 100 && VELTNevoKernel::IsReadyForUse(); ++i) VELTNevoKernel::StopMainThread();
    nevo_clear_failures();
    nevo_restore_versions();
    if (option_header* option = find_option("r14_checks")) option->reset();
    nevo_set_interrupted(0);
    EXPECT_EQ(intersct_context(), nullptr) << "the kernel is still running";
  }
  KernelScope(const KernelScope&) = delete;
  KernelScope& operator=(const KernelScope&) = delete;
};

}  // namespace velt_test

#endif
