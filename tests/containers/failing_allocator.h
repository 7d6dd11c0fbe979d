#ifndef VELTBASE_TESTS_CONTAINERS_FAILING_ALLOCATOR_H
#define VELTBASE_TESTS_CONTAINERS_FAILING_ALLOCATOR_H

// Test support for out-of-memory paths.
//
// FailingAllocatorGuard routes the memory manager to the system allocator through a
// function that fails on demand and hands out blocks filled with garbage (so that
// zero-filling is really checked). It restores the allocation type and the allocator
// when it goes; every block made while it lives must be freed before then.

#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTUnrecoverableError.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>

class FailingAllocatorGuard {
public:
  FailingAllocatorGuard()
      : m_savedType(VELTMemoryManager::_allocType), m_savedAllocate(VELTMemoryAllocate) {
    VELTMemoryManager::_allocType = VELTMemoryManager::SystemAllocation;
    VELTMemoryAllocate = &Allocate;
    Disarm();
  }
  ~FailingAllocatorGuard() {
    VELTMemoryAllocate = m_savedAllocate;
    VELTMemoryManager::_allocType = m_savedType;
  }
  FailingAllocatorGuard(const FailingAllocatorGuard&) = delete;
  FailingAllocatorGuard& operator=(const FailingAllocatorGuard&) = delete;

  // The next `successes` allocations succeed, every later one fails.
  void Arm(int successes) {
    s_budget = successes;
    s_calls = 0;
  }
  void Disarm() { Arm(-1); }
  // Allocations asked for since the last Arm or Disarm.
  int Calls() const { return s_calls; }

private:
  static void* Allocate(std::size_t size) {
    ++s_calls;
    if (s_budget >= 0 && s_calls > s_budget) return nullptr;
    void* block = std::malloc(size);
    if (block != nullptr) std::memset(block, 0xA5, size);
    return block;
  }

  inline static int s_budget = -1;
  inline static int s_calls = 0;
  VELTMemoryManager::AllocationType m_savedType;
  void* (*m_savedAllocate)(std::size_t);
};

// An element that takes memory from the memory manager whenever it is made, copied or
// assigned (as strings do), so that allocation failures reach it; counts live objects.
struct Boxed {
  explicit Boxed(int v = 0) : value(static_cast<int*>(VELTMemoryManager::Allocate(sizeof(int)))) {
    *value = v;
    ++live;
  }
  Boxed(const Boxed& other) : Boxed(*other.value) {}
  Boxed& operator=(const Boxed& other) {
    int* fresh = static_cast<int*>(VELTMemoryManager::Allocate(sizeof(int)));
    *fresh = *other.value;
    VELTMemoryManager::Deallocate(value);
    value = fresh;
    return *this;
  }
  ~Boxed() {
    VELTMemoryManager::Deallocate(value);
    --live;
  }
  int* value;
  inline static int live = 0;
};

// Builds a fresh state with `make`, then runs `change` on it with the allocator failing
// after 0, 1, 2... allocations until `change` completes. After each failure the state's
// `describe` text must be what it was before the call. Returns the failures met.
template <class Make, class Change, class Describe>
int ExpectUnchangedOnEveryFailure(FailingAllocatorGuard& guard, Make make, Change change,
                                  Describe describe) {
  for (int budget = 0; budget < 1000; ++budget) {
    auto state = make();
    const std::string before = describe(state);
    guard.Arm(budget);
    try {
      change(state);
      guard.Disarm();
      return budget;
    } catch (const VELTAllocException&) {
      guard.Disarm();
    }
    EXPECT_EQ(describe(state), before) << "allocator failing after " << budget << " allocations";
  }
  ADD_FAILURE() << "the change never completed";
  return -1;
}

#endif
