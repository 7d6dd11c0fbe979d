// Small-block allocation: the memory manager backed by the running kernel (free lists on),
// the memory manager in system mode and in kernel mode before the kernel is ready, beside
// malloc/free. Each iteration allocates a batch of blocks of one size, then frees them all;
// an item is one allocation with its release.

#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTNevoKernel.h>

#include <benchmark/benchmark.h>

#include <cstdlib>

namespace {

constexpr int kBatch = 64;

// Sets the memory manager's allocation type for one benchmark and puts it back.
class AllocTypeScope {
public:
  explicit AllocTypeScope(VELTMemoryManager::AllocationType type) : m_saved(VELTMemoryManager::GetAllocType()) {
    VELTMemoryManager::SetAllocType(type);
  }
  ~AllocTypeScope() { VELTMemoryManager::SetAllocType(m_saved); }
  AllocTypeScope(const AllocTypeScope&) = delete;
  AllocTypeScope& operator=(const AllocTypeScope&) = delete;

private:
  VELTMemoryManager::AllocationType m_saved;
};

// Keeps the kernel started for one benchmark.
class KernelRunning {
public:
  KernelRunning() { VELTNevoKernel::StartMainThread(); }
  ~KernelRunning() { VELTNevoKernel::StopMainThread(); }
  KernelRunning(const KernelRunning&) = delete;
  KernelRunning& operator=(const KernelRunning&) = delete;
};

template <class Allocate, class Release>
void AllocateAndRelease(benchmark::State& state, Allocate allocate, Release release) {
  const auto size = static_cast<unsigned int>(state.range(0));
  void* blocks[kBatch];
  for (auto _ : state) {
    for (void*& block : blocks) {
      block = allocate(size);
      benchmark::DoNotOptimize(block);
    }
    for (void* block : blocks) release(block);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * kBatch);
}

void VeltAllocate(benchmark::State& state) {
  AllocateAndRelease(
      state, [](unsigned int size) { return VELTMemoryManager::Allocate(size); },
      [](void* block) { VELTMemoryManager::Deallocate(block); });
}

void BM_VeltKernelBacked(benchmark::State& state) {
  AllocTypeScope type(VELTMemoryManager::KernelAllocation);
  KernelRunning kernel;
  VeltAllocate(state);
}

void BM_VeltKernelModeNotStarted(benchmark::State& state) {
  AllocTypeScope type(VELTMemoryManager::KernelAllocation);
  VeltAllocate(state);
}

void BM_VeltSystem(benchmark::State& state) {
  AllocTypeScope type(VELTMemoryManager::SystemAllocation);
  VeltAllocate(state);
}

void BM_StdMalloc(benchmark::State& state) {
  AllocateAndRelease(
      state, [](unsigned int size) { return std::malloc(size); }, [](void* block) { std::free(block); });
}

BENCHMARK(BM_VeltKernelBacked)->Arg(16)->Arg(64)->Arg(256);
BENCHMARK(BM_VeltKernelModeNotStarted)->Arg(16)->Arg(64)->Arg(256);
BENCHMARK(BM_VeltSystem)->Arg(16)->Arg(64)->Arg(256);
BENCHMARK(BM_StdMalloc)->Arg(16)->Arg(64)->Arg(256);

}  // namespace
