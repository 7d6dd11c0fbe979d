// The memory manager in both allocation types, the kernel-backed path with its error
// region, the size limits, the bound allocator's statistics and the new-handler's reserve.

#include "foundation/memory_test_support.h"

#include <VELTBase/VELTErrorEvent.h>
#include <VELTBase/VELTMemoryBound.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTMutex.h>
#include <VELTBase/VELTNevoKernel.h>
#include <VELTBase/VELTNewHandler.h>
#include <VELTBase/VELTObject.h>
#include <VELTBase/VELTReadersWritersLock.h>
#include <VELTBase/VELTUnrecoverableError.h>

#include "foundation/VELTBlockHeader.h"

#include <nevo/nevo.h>
#include <nevo/nevo_diagnostics.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <memory>
#include <new>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {

using velt_test::AllocTypeGuard;
using velt_test::KernelAllocatorSwap;
using velt_test::KernelScope;
using velt_test::RecordingAllocatorScope;
using velt_test::RecordingSystemAllocator;
using Type = VELTMemoryManager::AllocationType;

// Header word of a block that came from the system allocator; the kernel path records the
// requested size plus 4 instead, as the tests below check.
constexpr std::uint32_t kSystemWord = 0xFFFFFFFFu;
constexpr std::size_t kHeader = VELTBlockHeader::kSize;
constexpr std::uint32_t kLargest = VELTBlockHeader::kLargestRequest;

// Live block count from the kernel's own statistics; tests compare it before and after to show a
// block went back to the kernel.
std::size_t LiveKernelBlocks() { return nevo_memory_stats().live_blocks; }

// The three ways a block can be made: system mode, kernel mode before the kernel is ready,
// kernel mode with the kernel running.
enum class Mode { System, KernelNotReady, KernelReady };
// Each mode test loops over all three, so one body covers each allocation path.
const Mode kModes[] = {Mode::System, Mode::KernelNotReady, Mode::KernelReady};

const char* Name(Mode mode) {
  switch (mode) {
    case Mode::System: return "system";
    case Mode::KernelNotReady: return "kernel mode, kernel not ready";
    case Mode::KernelReady: return "kernel mode, kernel ready";
  }
  // Reached only for a value outside the enum.
  return "";
}

// Puts the memory manager into `mode` for the scope (starting the kernel when needed).
class ModeScope {
public:
  // Members are built in declaration order, so the kernel scope exists before the allocation type
  // changes, and the kernel is started last, in the body; teardown restores the allocation type
  // before the kernel scope ends.
  explicit ModeScope(Mode mode)
      : m_type(mode == Mode::System ? VELTMemoryManager::SystemAllocation : VELTMemoryManager::KernelAllocation) {
    if (mode == Mode::KernelReady) VELTNevoKernel::StartMainThread();
  }

private:
  KernelScope m_kernel;
  AllocTypeGuard m_type;
};

TEST(VELTMemoryManagerTest, SystemModeHandsOutPlainBlocksWithoutHeader) {
  AllocTypeGuard type(VELTMemoryManager::SystemAllocation);
  RecordingAllocatorScope recording;
  const unsigned int sizes[] = {1, 24, 1000};
  for (unsigned int size : sizes) {
    void* block = VELTMemoryManager::Allocate(size);
    // In system mode the allocator is asked for exactly the requested size, with no header added.
    ASSERT_EQ(RecordingSystemAllocator::sizes.back(), size);
    VELTMemoryManager::Deallocate(block);
    EXPECT_EQ(RecordingSystemAllocator::discarded.back(), block) << "the block is the system block itself";
  }
  // Size 0 still gets a block of its own.
  void* empty = VELTMemoryManager::Allocate(0);
  // A request of 0 reaches the system allocator as 1 byte.
  EXPECT_EQ(RecordingSystemAllocator::sizes.back(), 1u);
  VELTMemoryManager::Deallocate(empty);
  VELTMemoryManager::Deallocate(nullptr);
  // Three sized blocks plus the empty one; deallocating null gives nothing to the allocator.
  EXPECT_EQ(RecordingSystemAllocator::discarded.size(), 4u);
}

TEST(VELTMemoryManagerTest, BlockFromBeforeTheKernelStartedIsFreedBySystemAfterwards) {
  KernelScope kernel;
  AllocTypeGuard type(VELTMemoryManager::KernelAllocation);
  RecordingAllocatorScope recording;

  void* early = VELTMemoryManager::Allocate(24);
  // Before the kernel is ready, a kernel-mode request goes to the system allocator with room for
  // the header (24 + kHeader here), and its header is marked as a system block.
  EXPECT_EQ(RecordingSystemAllocator::sizes.back(), 24 + kHeader);
  EXPECT_EQ(VELTBlockHeader::Word(early), kSystemWord);

  VELTNevoKernel::StartMainThread();
  ASSERT_TRUE(VELTNevoKernel::IsReadyForUse());
  const std::size_t liveBefore = LiveKernelBlocks();
  // Deallocation follows the header word, not the current mode: the system mark sends this block
  // back to the system allocator at its base, and the kernel count does not move.
  VELTMemoryManager::Deallocate(early);
  ASSERT_EQ(RecordingSystemAllocator::discarded.size(), 1u);
  EXPECT_EQ(RecordingSystemAllocator::discarded.back(), VELTBlockHeader::Base(early));
  EXPECT_EQ(LiveKernelBlocks(), liveBefore);

  // Now blocks come from the kernel and carry their size + 4.
  void* late = VELTMemoryManager::Allocate(24);
  EXPECT_EQ(RecordingSystemAllocator::sizes.size(), 1u) << "the system allocator is not asked";
  // 24 requested bytes are recorded as 28.
  EXPECT_EQ(VELTBlockHeader::Word(late), 28u);
  EXPECT_EQ(LiveKernelBlocks(), liveBefore + 1);
  VELTMemoryManager::Deallocate(late);
  EXPECT_EQ(LiveKernelBlocks(), liveBefore);
  EXPECT_EQ(RecordingSystemAllocator::discarded.size(), 1u);

  // A kernel block outlives the kernel's stop and is still given back to the kernel.
  void* survivor = VELTMemoryManager::Allocate(0);
  // Size 0 is recorded as 0 + 4 = 4 here, unlike the 1 byte asked of the system allocator.
  EXPECT_EQ(VELTBlockHeader::Word(survivor), 4u);
  VELTNevoKernel::StopMainThread();
  // Stopping the kernel does not change where the block goes: the kernel's live count still drops
  // back.
  VELTMemoryManager::Deallocate(survivor);
  EXPECT_EQ(LiveKernelBlocks(), liveBefore);
}

TEST(VELTMemoryManagerTest, BlocksAreAlignedUsableAndDistinctInEveryMode) {
  const unsigned int sizes[] = {0, 1, 7, 16, 33, 100, 4096, 70000};
  for (Mode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    ModeScope scope(mode);
    std::vector<void*> blocks;
    for (unsigned int size : sizes) {
      void* block = VELTMemoryManager::Allocate(size);
      // Aligned to max_align_t even with a header in front of the block.
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
      // Writing the whole requested range shows each byte is usable; size 0 writes nothing.
      std::memset(block, 0x5A, size);
      blocks.push_back(block);
    }
    // All blocks, the zero-sized one included, must have different addresses.
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
    for (void* block : blocks) VELTMemoryManager::Deallocate(block);
  }
}

struct Empty {
  // Declares the class-level operators the test calls as Empty::operator new and delete.
  VELT_DECLARE_MEMORY_OPERATORS
};

TEST(VELTMemoryManagerTest, OperatorNewOfZeroGivesDistinctBlocks) {
  for (Mode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    ModeScope scope(mode);
    void* a = Empty::operator new(0);
    void* b = Empty::operator new(0);
    EXPECT_NE(a, nullptr);
    EXPECT_NE(a, b);
    Empty::operator delete(a);
    Empty::operator delete(b);
    std::unique_ptr<Empty> c(new Empty);
    // An array of zero elements still gets a block of its own, distinct from c's.
    std::unique_ptr<Empty[]> d(new Empty[0]);
    EXPECT_NE(static_cast<void*>(c.get()), static_cast<void*>(d.get()));
    Empty::operator delete(nullptr);
  }
}

// Records how the kernel is asked for memory and what the calling thread's error state is
// during the call.
struct KernelCall {
  std::size_t size = 0;
  int type = 0;
  int call = 0;
  std::string source;
  int line = 0;
  int* tag = nullptr;
  // Depth of the kernel's error regions and the error mark as the allocator sees them during the
  // call.
  int regionDepth = 0;
  error_mark mark;
};
std::vector<KernelCall> g_kernelCalls;

void* RecordingKernelAllocate(std::size_t size, NevoMemType type, NevoMemCall call, const char* source, int line,
                              int* tag) {
  // Records the call, then hands it to the default allocator so the block is real and can be freed
  // normally.
  g_kernelCalls.push_back(
      KernelCall{size, type, call, source ? source : "", line, tag, nevo_error_region_depth(), get_error_mark()});
  return nevo_default_allocate(size, type, call, source, line, tag);
}

TEST(VELTMemoryManagerTest, KernelIsAskedInsideAnErrorRegionWithTheLibrarySource) {
  ModeScope scope(Mode::KernelReady);
  KernelAllocatorSwap swap(&RecordingKernelAllocate);
  g_kernelCalls.clear();
  const error_mark saved = get_error_mark();
  // A recognisable caller mark (inactive, last error 5) shows afterwards that the manager restored
  // it.
  get_error_mark() = error_mark{0, 5};

  void* first = VELTMemoryManager::Allocate(10);
  void* second = VELTMemoryManager::Allocate(300);
  ASSERT_EQ(g_kernelCalls.size(), 2u);
  for (const KernelCall& call : g_kernelCalls) {
    EXPECT_EQ(call.type, 1);
    EXPECT_EQ(call.call, 10);
    EXPECT_EQ(call.source, "VELTBase/VELTUtilities.m/src/VELTNevoMemoryManager");
    EXPECT_EQ(call.line, 42);
    // One error region deeper than the caller and with an active mark: the manager opens the
    // region around the kernel call.
    EXPECT_EQ(call.regionDepth, nevo_error_region_depth() + 1);
    EXPECT_EQ(call.mark.active, 1);
  }
  // The kernel is asked for the request plus the header.
  EXPECT_EQ(g_kernelCalls[0].size, 10 + kHeader);
  EXPECT_EQ(g_kernelCalls[1].size, 300 + kHeader);
  EXPECT_NE(g_kernelCalls[0].tag, nullptr);
  EXPECT_EQ(g_kernelCalls[0].tag, g_kernelCalls[1].tag) << "one tag integer for the library's source";
  // 10 and 300 requested bytes are recorded as 14 and 304.
  EXPECT_EQ(VELTBlockHeader::Word(first), 14u);
  EXPECT_EQ(VELTBlockHeader::Word(second), 304u);
  // The caller's mark is back as it was.
  EXPECT_EQ(get_error_mark().active, 0);
  EXPECT_EQ(get_error_mark().last_error, 5);
  EXPECT_EQ(nevo_error_region_depth(), 0);

  VELTMemoryManager::Deallocate(first);
  VELTMemoryManager::Deallocate(second);
  // Puts back the mark the test found, for the tests after it.
  get_error_mark() = saved;
}

// Error information that tells when it is deleted.
class CountedInfo : public error_info_base {
public:
  explicit CountedInfo(int* deleted) : m_deleted(deleted) {}
  ~CountedInfo() override { ++*m_deleted; }

private:
  int* m_deleted;
};
int g_infoDeleted = 0;
error_info_base* g_raisedInfo = nullptr;

// Raises the no-memory error through sys_error with a CountedInfo attached, so the test can see
// when that information is deleted.
void* FailingKernelAllocate(std::size_t, NevoMemType, NevoMemCall, const char*, int, int*) {
  g_raisedInfo = new CountedInfo(&g_infoDeleted);
  sys_error(NEVO_ERR_NO_MEMORY, g_raisedInfo);
}

// Acts as a kernel with no memory left.
void* NullKernelAllocate(std::size_t, NevoMemType, NevoMemCall, const char*, int, int*) { return nullptr; }

TEST(VELTMemoryManagerTest, KernelErrorIsRaisedAgainAfterTheRegionCloses) {
  ModeScope scope(Mode::KernelReady);
  const error_mark saved = get_error_mark();
  // The caller itself catches kernel errors: the raised error is noted in its mark.
  get_error_mark() = error_mark{1, 0};
  g_infoDeleted = 0;
  {
    KernelAllocatorSwap swap(&FailingKernelAllocate);
    try {
      VELTMemoryManager::Allocate(64);
      ADD_FAILURE() << "no error raised";
    } catch (const nevo_exception& error) {
      EXPECT_EQ(error.error_number(), NEVO_ERR_NO_MEMORY);
      EXPECT_EQ(error.get_error_info(), g_raisedInfo) << "the error keeps its information";
      EXPECT_EQ(g_infoDeleted, 0);
    }
  }
  EXPECT_EQ(g_infoDeleted, 1) << "the kept information is released once the error is handled";
  // After the region closes, the caller's mark still catches errors and now notes the no-memory
  // error.
  EXPECT_EQ(get_error_mark().active, 1);
  EXPECT_EQ(get_error_mark().last_error, NEVO_ERR_NO_MEMORY);
  EXPECT_EQ(nevo_error_region_depth(), 0);
  get_error_mark() = saved;
}

TEST(VELTMemoryManagerTest, InterruptionIsRaisedAndTheBlockGivenBack) {
  ModeScope scope(Mode::KernelReady);
  const std::size_t liveBefore = LiveKernelBlocks();
  // With the interrupt flag set, the allocation is expected to fail with an interruption that
  // carries no error information.
  nevo_set_interrupted(1);
  try {
    VELTMemoryManager::Allocate(64);
    ADD_FAILURE() << "no error raised";
  } catch (const nevo_exception& error) {
    EXPECT_EQ(error.error_number(), NEVO_ERR_INTERRUPTED);
    EXPECT_EQ(error.get_error_info(), nullptr);
  }
  // Cleared before the checks so no later allocation sees the interrupt.
  nevo_set_interrupted(0);
  // The kernel's live count is unchanged, so the block made before the interruption was given
  // back.
  EXPECT_EQ(LiveKernelBlocks(), liveBefore);
  EXPECT_EQ(nevo_error_region_depth(), 0);
}

TEST(VELTMemoryManagerTest, NoMemoryThrowsAllocExceptionInEveryMode) {
  for (Mode mode : kModes) {
    SCOPED_TRACE(Name(mode));
    ModeScope scope(mode);
    // Both allocators fail at once, the system side with a budget of 0 and the kernel by returning
    // null, so whichever path the mode takes runs dry.
    RecordingAllocatorScope failing(0);
    KernelAllocatorSwap swap(&NullKernelAllocate);
    EXPECT_THROW(VELTMemoryManager::Allocate(16), VELTAllocException);
    // The class operator new reports the failure the same way as Allocate.
    EXPECT_THROW(Empty::operator new(16), VELTAllocException);
  }
}

// Requests too large for the 32-bit sizes are refused before any allocator is asked; the
// largest accepted request reaches the allocator with its full size.
struct SizeCase {
  Mode mode;
  std::size_t size;
  bool viaBytes;                 // AllocateBytes instead of Allocate
  std::size_t expectedRequest;   // what the allocator is asked for; 0: refused beforehand
};
std::vector<std::size_t> g_kernelRequests;
void* RecordingNullKernelAllocate(std::size_t size, NevoMemType, NevoMemCall, const char*, int, int*) {
  // Records the size of each kernel request, then fails it, so the test sees requests without
  // holding memory.
  g_kernelRequests.push_back(size);
  return nullptr;
}

TEST(VELTMemoryManagerTest, RequestsBeyondThe32BitSizeAreRefusedNotWrapped) {
  constexpr std::size_t kU32 = UINT32_MAX;
  // From the rows: kLargest plus the header reaches either allocator as exactly UINT32_MAX, one
  // byte more is refused, and system mode, having no header, passes UINT32_MAX itself through
  // AllocateBytes.
  const SizeCase cases[] = {
      {Mode::KernelNotReady, kU32, false, 0},
      {Mode::KernelNotReady, kLargest + 1u, false, 0},
      {Mode::KernelNotReady, kLargest, false, kU32},
      {Mode::KernelNotReady, kU32 + 1, true, 0},
      {Mode::KernelReady, kU32, false, 0},
      {Mode::KernelReady, kU32 - 4, false, 0},  // its recorded size would read as a system block
      {Mode::KernelReady, kLargest + 1u, false, 0},
      {Mode::KernelReady, kLargest, false, kU32},
      {Mode::KernelReady, std::numeric_limits<std::size_t>::max(), true, 0},
      {Mode::System, kU32 + 1, true, 0},
      {Mode::System, std::numeric_limits<std::size_t>::max(), true, 0},
      {Mode::System, kU32, true, kU32},
  };
  for (const SizeCase& c : cases) {
    SCOPED_TRACE(std::string(Name(c.mode)) + ", size " + std::to_string(c.size));
    ModeScope scope(c.mode);
    RecordingAllocatorScope failing(0);
    KernelAllocatorSwap swap(&RecordingNullKernelAllocate);
    g_kernelRequests.clear();
    if (c.viaBytes) {
      EXPECT_THROW(VELTMemoryManager::AllocateBytes(c.size), VELTAllocException);
    } else {
      // Allocate takes an unsigned int, so only rows within 32 bits use it; the others go through
      // AllocateBytes with the full size_t.
      EXPECT_THROW(VELTMemoryManager::Allocate(static_cast<unsigned int>(c.size)), VELTAllocException);
    }
    std::vector<std::size_t> requests = RecordingSystemAllocator::sizes;
    // Requests from both allocators are pooled, since the mode decides which one is asked.
    requests.insert(requests.end(), g_kernelRequests.begin(), g_kernelRequests.end());
    if (c.expectedRequest == 0) {
      // The streamed front() is evaluated only when the expectation fails, that is when the list
      // is not empty.
      EXPECT_TRUE(requests.empty()) << "asked for " << requests.front();
    } else {
      ASSERT_EQ(requests.size(), 1u);
      EXPECT_EQ(requests.front(), c.expectedRequest);
    }
  }
}

// A plain reference-counted object.
class Counted : public VELTReferenceCount {};

TEST(VELTMemoryManagerTest, LibraryObjectsLiveInMemoryManagerBlocks) {
  {
    AllocTypeGuard type(VELTMemoryManager::SystemAllocation);
    RecordingAllocatorScope recording;
    {
      VELTObject object("Abc");
      ASSERT_EQ(RecordingSystemAllocator::sizes.size(), 1u);
      // "Abc" has 3 characters, so its copy takes 4 bytes; the object itself is on the stack.
      EXPECT_EQ(RecordingSystemAllocator::sizes[0], 4u) << "the type name takes exactly length + 1";
    }
    EXPECT_EQ(RecordingSystemAllocator::discarded.size(), 1u);

    // Only sizes is cleared; discarded keeps the type name's block, which is why one is added
    // below.
    RecordingSystemAllocator::sizes.clear();
    delete new Counted;
    std::unique_ptr<VELCEvent> clone(VELTErrorEvent("text").Clone());
    clone.reset();
    { VELTMutex mutex; }
    { VELTReadersWritersLock lock; }
    // Counted, the event's text ("text", 4 + 1 = 5 bytes), the cloned event, the clone's text, and
    // at least one block each for the mutex and the lock.
    ASSERT_GE(RecordingSystemAllocator::sizes.size(), 6u);
    EXPECT_EQ(RecordingSystemAllocator::sizes[0], sizeof(Counted));
    EXPECT_EQ(RecordingSystemAllocator::sizes[1], 5u) << "the event's text, length + 1";
    EXPECT_EQ(RecordingSystemAllocator::sizes[2], sizeof(VELTErrorEvent));
    EXPECT_EQ(RecordingSystemAllocator::sizes[3], 5u) << "the clone's own text";
    // Each block listed since the clear was given back, plus the type name's block from before it.
    EXPECT_EQ(RecordingSystemAllocator::discarded.size(), 1u + RecordingSystemAllocator::sizes.size());
  }
  {
    ModeScope scope(Mode::KernelReady);
    const std::size_t liveBefore = LiveKernelBlocks();
    auto* counted = new Counted;
    // In kernel-ready mode the same operator new takes its block from the kernel.
    EXPECT_EQ(LiveKernelBlocks(), liveBefore + 1);
    delete counted;
    EXPECT_EQ(LiveKernelBlocks(), liveBefore);
  }
}

TEST(VELTMemoryManagerTest, LocksThatCannotAllocateDoNotExist) {
  AllocTypeGuard type(VELTMemoryManager::SystemAllocation);
  // No memory at all, then memory for the lock's state but not for its inner mutex.
  for (long budget : {0L, 1L}) {
    SCOPED_TRACE(budget);
    RecordingAllocatorScope failing(budget);
    if (budget == 0) {
      EXPECT_THROW(VELTMutex(), VELTAllocException);
    }
    EXPECT_THROW(VELTReadersWritersLock(), VELTAllocException);
    // With budget 1 the single block goes to the lock's state before its inner mutex fails, and
    // that block is given back.
    EXPECT_EQ(RecordingSystemAllocator::discarded.size(), static_cast<std::size_t>(budget))
        << "what was allocated is given back";
  }
}

// ---- bound allocator ----

struct HeapFigures {
  // A snapshot of the bound allocator's global counters, read one at a time.
  std::uint32_t allocated, allocCount, deallocated, deallocCount, current, max;
  static HeapFigures Now() {
    return {VELTHeapSizeAllocated.load(), VELTHeapAllocCounter.load(), VELTHeapSizeDeallocated.load(),
            VELTHeapDeallocCounter.load(), VELTHeapSizeCurrent.load(), VELTHeapSizeMax.load()};
  }
  // All six figures must match; used to show that a failed request changed nothing.
  bool operator==(const HeapFigures& o) const {
    return allocated == o.allocated && allocCount == o.allocCount && deallocated == o.deallocated &&
           deallocCount == o.deallocCount && current == o.current && max == o.max;
  }
};

TEST(VELTMemoryBoundTest, StatisticsFollowAllocateAndFree) {
  const HeapFigures before = HeapFigures::Now();
  void* block = VELTMemoryBoundAllocate(100);
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u);
  std::memset(block, 1, 100);
  // Unlike the kernel path, the bound allocator records the request itself: 100, not 104.
  EXPECT_EQ(VELTBlockHeader::Word(block), 100u) << "the header holds the requested size";
  HeapFigures during = HeapFigures::Now();
  EXPECT_EQ(during.allocCount, before.allocCount + 1);
  EXPECT_EQ(during.allocated, before.allocated + 100);
  EXPECT_EQ(during.current, before.current + 100);
  // The high-water mark is expected at or above the current size.
  EXPECT_GE(during.max, during.current);

  VELTMemoryBoundFree(block);
  // Freeing null is expected to leave every figure alone, so the deltas below count just one free.
  VELTMemoryBoundFree(nullptr);
  const HeapFigures after = HeapFigures::Now();
  EXPECT_EQ(after.deallocCount, before.deallocCount + 1);
  EXPECT_EQ(after.deallocated, before.deallocated + 100);
  EXPECT_EQ(after.current, before.current);
  // The 100 bytes raised the high-water mark at least that far, and it stays there after the free.
  EXPECT_GE(after.max, before.current + 100);
  EXPECT_EQ(after.allocCount, during.allocCount);
}

TEST(VELTMemoryBoundTest, FailedOrOversizedRequestsGiveNullAndCountNothing) {
  const struct {
    unsigned int size;
    bool reachesAllocator;
  } cases[] = {{100, true}, {0, true}, {UINT32_MAX, false}, {kLargest + 1u, false}, {kLargest, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.size);
    RecordingAllocatorScope failing(0);
    const HeapFigures before = HeapFigures::Now();
    EXPECT_EQ(VELTMemoryBoundAllocate(c.size), nullptr);
    // A request that fails in the allocator or is refused before it leaves all six figures
    // untouched.
    EXPECT_TRUE(HeapFigures::Now() == before);
    EXPECT_EQ(RecordingSystemAllocator::sizes.size(), c.reachesAllocator ? 1u : 0u);
  }
}

TEST(VELTMemoryBoundTest, ConcurrentUseKeepsExactCounts) {
  const HeapFigures before = HeapFigures::Now();
  constexpr int kThreads = 4;
  constexpr int kRounds = 2000;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([t] {
      for (int i = 0; i < kRounds; ++i) {
        // Thread t always asks for 8 + t bytes, so the byte totals are exact whatever the
        // interleaving.
        void* block = VELTMemoryBoundAllocate(static_cast<unsigned int>(8 + t));
        // A null block would leave the counts short, so the equalities below fail instead of the
        // free crashing.
        if (block != nullptr) VELTMemoryBoundFree(block);
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  const HeapFigures after = HeapFigures::Now();
  // 2000 rounds each of 8, 9, 10 and 11 bytes: 2000 × 38 = 76000.
  const std::uint32_t bytes = kRounds * (8 + 9 + 10 + 11);
  EXPECT_EQ(after.allocCount - before.allocCount, static_cast<std::uint32_t>(kThreads * kRounds));
  EXPECT_EQ(after.deallocCount - before.deallocCount, static_cast<std::uint32_t>(kThreads * kRounds));
  EXPECT_EQ(after.allocated - before.allocated, bytes);
  EXPECT_EQ(after.deallocated - before.deallocated, bytes);
  EXPECT_EQ(after.current, before.current);
  // At least the smallest block was live at some moment.
  EXPECT_GE(after.max, before.current + 8u);
}

// ---- new handler ----

// Puts the new-handler's callback back when the scope ends.
class ThrowCallbackScope {
public:
  explicit ThrowCallbackScope(VELTNewHandler::ThrowCallback_t callback) : m_saved(VELTNewHandler::GetThrowCallback()) {
    VELTNewHandler::SetThrowCallback(callback);
  }
  ~ThrowCallbackScope() { VELTNewHandler::SetThrowCallback(m_saved); }
  ThrowCallbackScope(const ThrowCallbackScope&) = delete;
  ThrowCallbackScope& operator=(const ThrowCallbackScope&) = delete;

private:
  VELTNewHandler::ThrowCallback_t m_saved;
};

std::vector<int> g_callbackArguments;
// Records each value passed to the throw callback, and returns instead of throwing.
void RecordingThrowCallback(int value) { g_callbackArguments.push_back(value); }

// A distinct handler, so the test can see when the previous one is put back.
void PreviousHandler() {}

TEST(VELTNewHandlerTest, KeepsTheReserveWhileInstancesLive) {
  // Installs PreviousHandler and keeps the process's own handler for the end.
  const std::new_handler outer = std::set_new_handler(&PreviousHandler);
  // No instance may be alive when the test starts, or the reserve would already exist.
  ASSERT_FALSE(VELTNewHandler::HasReserveBuffer());
  {
    VELTNewHandler first;
    EXPECT_TRUE(VELTNewHandler::HasReserveBuffer());
    const std::new_handler installed = std::get_new_handler();
    EXPECT_NE(installed, &PreviousHandler);
    {
      VELTNewHandler second;
      // A second instance leaves the installed handler as it is.
      EXPECT_EQ(std::get_new_handler(), installed);
    }
    EXPECT_TRUE(VELTNewHandler::HasReserveBuffer()) << "the reserve stays while one instance lives";
    EXPECT_EQ(std::get_new_handler(), installed);
    // Reset gives up the reserve and puts back PreviousHandler while first is still in scope.
    first.Reset();
    EXPECT_EQ(std::get_new_handler(), &PreviousHandler);
    EXPECT_FALSE(VELTNewHandler::HasReserveBuffer());
    first.Reset();  // a second reset does nothing
  }
  // Destroying an already reset instance leaves PreviousHandler in place.
  EXPECT_EQ(std::get_new_handler(), &PreviousHandler);

  {
    VELTNewHandler handler;
    // ReleaseBuffer drops the reserve while the instance still lives.
    VELTNewHandler::ReleaseBuffer();
    EXPECT_FALSE(VELTNewHandler::HasReserveBuffer());
  }
  // Puts back the handler the process had before the test.
  std::set_new_handler(outer);
}

TEST(VELTNewHandlerTest, RunningOutOfMemoryGivesUpTheReserveThenReports) {
  VELTNewHandler handler;
  const std::new_handler installed = std::get_new_handler();
  ASSERT_NE(installed, nullptr);
  {
    ThrowCallbackScope noCallback(nullptr);
    // Calling the installed handler directly acts as a failed operator new would: it frees the
    // reserve and, with no callback, throws VELTAllocException.
    EXPECT_THROW(installed(), VELTAllocException);
    EXPECT_FALSE(VELTNewHandler::HasReserveBuffer());
  }
  {
    VELTNewHandler again;  // makes a new reserve
    EXPECT_TRUE(VELTNewHandler::HasReserveBuffer());
    // A callback that returns instead of throwing: the allocation fails all the same
    // (returning from the handler would make operator new try again for ever).
    ThrowCallbackScope callback(&RecordingThrowCallback);
    g_callbackArguments.clear();
    EXPECT_THROW(installed(), VELTAllocException);
    // The callback is called once with 0, and the handler throws all the same.
    EXPECT_EQ(g_callbackArguments, std::vector<int>{0});
    EXPECT_FALSE(VELTNewHandler::HasReserveBuffer());
  }
}

// The sanitizers' allocators end the process on an impossible request instead of failing it.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define VELT_TEST_SANITIZED_ALLOCATOR 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define VELT_TEST_SANITIZED_ALLOCATOR 1
#endif
#endif

#ifndef VELT_TEST_SANITIZED_ALLOCATOR
TEST(VELTNewHandlerTest, ProcessOperatorNewReportsThroughTheHandler) {
  VELTNewHandler handler;
  ThrowCallbackScope noCallback(nullptr);
  // A quarter of the size_t range, a size no allocator can supply.
  const std::size_t impossible = std::numeric_limits<std::size_t>::max() / 4;
  // volatile keeps the assignment; the throw leaves block null, so the delete below gets null.
  void* volatile block = nullptr;
  EXPECT_THROW(block = ::operator new(impossible), VELTAllocException);
  ::operator delete(block);
  // The failure went through the installed handler, which used up the reserve.
  EXPECT_FALSE(VELTNewHandler::HasReserveBuffer());
  // With a host callback that returns, operator new ends with the exception, not a loop.
  ThrowCallbackScope returning(&RecordingThrowCallback);
  g_callbackArguments.clear();
  EXPECT_THROW(block = ::operator new(impossible), VELTAllocException);
  // The handler ran again, called the returning callback once with 0, and still threw.
  EXPECT_EQ(g_callbackArguments, std::vector<int>{0});
}
#endif

}  // namespace
