// The kernel's allocator: alignment, free lists, leak report, source tags, concurrency and
// the release checks.

#include <nevo/nevo.h>
#include <nevo/nevo_diagnostics.h>

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <limits>
#include <set>
#include <thread>
#include <vector>

namespace {

// Brings the base layer up with the given flags for one scope.
class BaseLayer {
 public:
  // The base layer is brought up in the constructor and taken down in the destructor, so each
  // test's mode lasts exactly as long as the enclosing scope. Copying is deleted so that one
  // object always means one terminate_base call.
  BaseLayer(int free_lists, int leak_detection) {
    base_configuration config;
    config.enable_freelists = free_lists;
    config.enable_leak_detection = leak_detection;
    initialize_base(&config);
  }
  ~BaseLayer() { terminate_base(); }
  BaseLayer(const BaseLayer&) = delete;
  BaseLayer& operator=(const BaseLayer&) = delete;
};

// Puts nevo_allocate back when the scope ends.
class AllocatorSwap {
 public:
  // The current entry point is saved before the replacement is installed. The destructor puts it
  // back, so the replacement cannot reach later tests, even when an assertion leaves the test
  // early.
  explicit AllocatorSwap(nevo_allocate_fn replacement) : m_saved(nevo_allocate) { nevo_allocate = replacement; }
  ~AllocatorSwap() { nevo_allocate = m_saved; }
  AllocatorSwap(const AllocatorSwap&) = delete;
  AllocatorSwap& operator=(const AllocatorSwap&) = delete;

 private:
  nevo_allocate_fn m_saved;
};

// The static tag lives across calls and tests. After the first call, the allocator gets back the
// tag it wrote for the "memory_test" source rather than 0 again.
void* allocate(std::size_t size, const char* source = "memory_test", int line = 1) {
  static int tag = 0;
  return nevo_allocate(size, NEVO_MEM_STANDARD, NEVO_CALL_STD_ARRAY_NEW, source, line, &tag);
}

// Blocks are freed through the array delete of NEVO_STD_TYPE_OBJECT, which matches the
// NEVO_CALL_STD_ARRAY_NEW kind used by allocate.
void release(void* block) { NEVO_STD_TYPE_OBJECT::operator delete[](block); }

TEST(NevoMemory, BlocksAreAlignedUsableAndCounted) {
  // The sizes include 0, values on either side of 16 and of 4096, and 1u << 20, so small, boundary
  // and large requests are all covered.
  const std::size_t sizes[] = {0, 1, 15, 16, 17, 100, 4095, 4096, 4097, 1u << 20};
  // The same checks run once with free lists off and once with them on. Each pass builds its own
  // BaseLayer, so the first mode is torn down before the second starts.
  for (int free_lists = 0; free_lists <= 1; ++free_lists) {
    SCOPED_TRACE(free_lists ? "free lists on" : "free lists off");
    BaseLayer base(free_lists, 0);
    // Counts are compared against a snapshot rather than zero, so blocks that were already live
    // when the test starts do not matter.
    const NevoMemoryStats before = nevo_memory_stats();
    std::vector<void*> blocks;
    std::size_t bytes = 0;
    for (std::size_t size : sizes) {
      void* block = allocate(size);
      ASSERT_NE(block, nullptr) << size;
      EXPECT_EQ(reinterpret_cast<std::uintptr_t>(block) % alignof(std::max_align_t), 0u) << size;
      // Writing every requested byte shows that the whole size is usable. For size 0 nothing is
      // written, so the block only has to be non-null and aligned.
      std::memset(block, 0xA5, size);
      blocks.push_back(block);
      bytes += size;
    }
    // The set drops duplicates, so the sizes match only when no two live blocks share an address.
    EXPECT_EQ(std::set<void*>(blocks.begin(), blocks.end()).size(), blocks.size());
    const NevoMemoryStats during = nevo_memory_stats();
    EXPECT_EQ(during.live_blocks, before.live_blocks + blocks.size());
    // live_bytes counts the requested sizes, not rounded ones. Here that is
    // 0+1+15+16+17+100+4095+4096+4097+1048576 = 1061013 bytes more than the snapshot.
    EXPECT_EQ(during.live_bytes, before.live_bytes + bytes);
    for (void* block : blocks) release(block);
    EXPECT_EQ(nevo_memory_stats().live_blocks, before.live_blocks);
    EXPECT_EQ(nevo_memory_stats().live_bytes, before.live_bytes);
  }
}

TEST(NevoMemory, FreeListsReuseBlocksOfTheSameClassUntilCollapsed) {
  BaseLayer base(1, 0);
  // Emptying every list first makes the cached count start at 0, whatever earlier tests left
  // behind.
  collapse_all_free_lists();
  ASSERT_TRUE(nevo_memory_stats().free_lists);
  void* first = allocate(40);
  release(first);
  // The freed 40-byte block is held on a free list instead of going back to the system.
  EXPECT_EQ(nevo_memory_stats().cached_blocks, 1u);
  void* second = allocate(48);  // same size class as 40
  // The cached block is handed out again, which empties its list.
  EXPECT_EQ(second, first);
  EXPECT_EQ(nevo_memory_stats().cached_blocks, 0u);
  release(second);
  void* large = allocate(10000);  // above every class: never cached
  release(large);
  // The count is 1, not 2: second stayed cached from before, while the 10000-byte block went
  // straight back to the system.
  EXPECT_EQ(nevo_memory_stats().cached_blocks, 1u);
  collapse_all_free_lists();
  EXPECT_EQ(nevo_memory_stats().cached_blocks, 0u);
}

TEST(NevoMemory, WithoutFreeListsNothingIsCached) {
  BaseLayer base(0, 0);
  EXPECT_FALSE(nevo_memory_stats().free_lists);
  // With free lists disabled, a freed block goes back at once.
  release(allocate(40));
  EXPECT_EQ(nevo_memory_stats().cached_blocks, 0u);
}

// One block is taken while free lists are on, and one while the layer is down. Releasing both
// under a fresh layer shows that each block is routed by how it was allocated, not by the current
// mode.
TEST(NevoMemory, BlockFromOneModeIsFreedInTheOther) {
  void* cached_class = nullptr;
  {
    BaseLayer base(1, 0);
    cached_class = allocate(64);
  }
  void* exact = allocate(64);  // base layer down: no free lists
  {
    BaseLayer base(1, 0);
    release(exact);  // exact-size block: straight back to the system
    EXPECT_EQ(nevo_memory_stats().cached_blocks, 0u);
    release(cached_class);
    EXPECT_EQ(nevo_memory_stats().cached_blocks, 1u);
  }
  EXPECT_EQ(nevo_memory_stats().cached_blocks, 0u);  // the end of the base layer gave it back
}

TEST(NevoMemory, LeakDetectionReportsWhatIsLiveAtTheEndOfTheBaseLayer) {
  void* kept = nullptr;
  {
    BaseLayer base(1, 1);
    EXPECT_TRUE(nevo_memory_stats().leak_detection);
    int tag = 0;
    // Distinct source names and lines let the report's records be told apart.
    kept = nevo_allocate(24, NEVO_MEM_STANDARD, NEVO_CALL_STD_ARRAY_NEW, "leak_alpha.cpp", 12, &tag);
    void* freed = nevo_allocate(8, NEVO_MEM_STANDARD, NEVO_CALL_STD_ARRAY_NEW, "leak_beta.cpp", 34, &tag);
    release(freed);
  }
  // Detection is off once the layer has ended, but the report it produced can still be read.
  EXPECT_FALSE(nevo_memory_stats().leak_detection);
  int alpha = 0;
  int beta = 0;
  // The report may also hold records from other code, so records are matched by source rather than
  // expecting a fixed count.
  for (const NevoLeakRecord& record : nevo_leak_report()) {
    if (record.source == "leak_alpha.cpp") {
      ++alpha;
      EXPECT_EQ(record.line, 12);
      EXPECT_EQ(record.size, 24u);
    }
    if (record.source == "leak_beta.cpp") ++beta;
  }
  EXPECT_EQ(alpha, 1);
  // The beta block was released before the layer ended, so it must not be reported.
  EXPECT_EQ(beta, 0);
  // kept is freed after the layer has ended, as an ordinary block.
  release(kept);
}

TEST(NevoMemory, WithoutLeakDetectionTheLastReportStays) {
  {
    BaseLayer base(0, 1);
  }
  // The first layer, with leak detection on, leaves a report. Its size is noted so the second
  // layer can be checked against it.
  const std::size_t reported = nevo_leak_report().size();
  void* live = allocate(16);
  {
    BaseLayer base(0, 0);
  }
  // The second layer ends while live is still allocated. Because it had no leak detection, it
  // leaves the earlier report in place.
  EXPECT_EQ(nevo_leak_report().size(), reported);
  release(live);
}

TEST(NevoMemory, SourceTagsNameOneSourceEach) {
  int tag_a = 0;
  int tag_b = 0;
  void* a1 = nevo_allocate(8, NEVO_MEM_STANDARD, NEVO_CALL_STD_ARRAY_NEW, "tag_source_a", 1, &tag_a);
  // A tag of 0 comes back as a positive id chosen by the allocator, and that id is kept here for
  // comparison.
  const int first_a = tag_a;
  void* a2 = nevo_allocate(8, NEVO_MEM_STANDARD, NEVO_CALL_STD_ARRAY_NEW, "tag_source_a", 2, &tag_a);
  void* b = nevo_allocate(8, NEVO_MEM_STANDARD, NEVO_CALL_STD_ARRAY_NEW, "tag_source_b", 3, &tag_b);
  EXPECT_GT(first_a, 0);
  // A second call from the same source keeps the same tag.
  EXPECT_EQ(tag_a, first_a);
  EXPECT_GT(tag_b, 0);
  EXPECT_NE(tag_b, tag_a);
  int wrong = tag_b;  // a tag that names another source is corrected, not trusted
  void* a3 = nevo_allocate(8, NEVO_MEM_STANDARD, NEVO_CALL_STD_ARRAY_NEW, "tag_source_a", 4, &wrong);
  EXPECT_EQ(wrong, tag_a);
  // A null source and a null tag pointer are still accepted and give a block.
  void* untagged = nevo_allocate(8, NEVO_MEM_STANDARD, NEVO_CALL_STD_ARRAY_NEW, nullptr, 0, nullptr);
  EXPECT_NE(untagged, nullptr);
  for (void* block : {a1, a2, b, a3, untagged}) release(block);
}

TEST(NevoMemory, ImpossibleSizeGivesNull) {
  const NevoMemoryStats before = nevo_memory_stats();
  // The largest size_t and a value just below it must both give null, and neither may add to the
  // live count.
  EXPECT_EQ(allocate(std::numeric_limits<std::size_t>::max()), nullptr);
  EXPECT_EQ(allocate(std::numeric_limits<std::size_t>::max() - 8), nullptr);
  EXPECT_EQ(nevo_memory_stats().live_blocks, before.live_blocks);
}

TEST(NevoMemory, ReleaseOfNullDoesNothing) {
  const NevoMemoryStats before = nevo_memory_stats();
  release(nullptr);
  EXPECT_EQ(nevo_memory_stats().live_blocks, before.live_blocks);
}

// Returns null for every request, so any caller sees an allocation failure.
void* failing_allocate(std::size_t, NevoMemType, NevoMemCall, const char*, int, int*) { return nullptr; }

TEST(NevoMemory, ArrayNewGoesThroughTheEntryPoint) {
  const NevoMemoryStats before = nevo_memory_stats();
  void* block = NEVO_STD_TYPE_OBJECT::operator new[](32);
  // The live count rises by one, which shows that operator new[] reaches the counted allocator.
  EXPECT_EQ(nevo_memory_stats().live_blocks, before.live_blocks + 1);
  NEVO_STD_TYPE_OBJECT::operator delete[](block);
  EXPECT_EQ(nevo_memory_stats().live_blocks, before.live_blocks);

  AllocatorSwap swap(&failing_allocate);
  // With the entry point returning null, operator new[] throws std::bad_alloc instead of returning
  // null. The swap object restores the entry point when the test ends.
  EXPECT_THROW(NEVO_STD_TYPE_OBJECT::operator new[](32), std::bad_alloc);
}

TEST(NevoMemory, MemorySystemCallsNest) {
  const int level = nevo_memory_stats().mmgr_level;
  initialize_mmgr_system();
  initialize_mmgr_system();
  // Each initialize adds one level and each terminate removes one, so the calls nest.
  EXPECT_EQ(nevo_memory_stats().mmgr_level, level + 2);
  terminate_mmgr_system();
  terminate_mmgr_system();
  EXPECT_EQ(nevo_memory_stats().mmgr_level, level);
  // An unmatched terminate is tried only when no outer level is held, so other code is not
  // disturbed. The level stays at 0 rather than going below it.
  if (level == 0) {
    terminate_mmgr_system();  // unmatched: ignored
    EXPECT_EQ(nevo_memory_stats().mmgr_level, 0);
  }
}

TEST(NevoMemory, ConcurrentAllocationAndRelease) {
  BaseLayer base(1, 1);
  const NevoMemoryStats before = nevo_memory_stats();
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([t] {
      int tag = 0;
      std::vector<unsigned char*> blocks;
      for (int i = 0; i < 2000; ++i) {
        // Sizes run from 0 to 599 and differ per thread. For example, t = 1 and i = 2 gives (74 +
        // 11) % 600 = 85.
        const std::size_t size = static_cast<std::size_t>((i * 37 + t * 11) % 600);
        auto* block = static_cast<unsigned char*>(
            nevo_allocate(size, NEVO_MEM_STANDARD, NEVO_CALL_STD_ARRAY_NEW, "concurrent", i, &tag));
        ASSERT_NE(block, nullptr);
        // Size 0 is skipped because block[size - 1] would then index before the block.
        if (size > 0) block[0] = block[size - 1] = static_cast<unsigned char>(t);
        blocks.push_back(block);
        // For i = 2, 5, ..., 1997 the oldest block is freed: 666 per thread during the loop. The
        // other 1334 are freed after it, so frees interleave with allocations on all four threads.
        if (i % 3 == 2) {
          release(blocks.front());
          blocks.erase(blocks.begin());
        }
      }
      for (unsigned char* block : blocks) release(block);
    });
  }
  for (std::thread& thread : threads) thread.join();
  // After the joins every block has been released, so both counts are back at the snapshot.
  EXPECT_EQ(nevo_memory_stats().live_blocks, before.live_blocks);
  EXPECT_EQ(nevo_memory_stats().live_bytes, before.live_bytes);
}

TEST(NevoMemoryDeathTest, ReleasingTwiceAborts) {
  // The threadsafe death-test style re-executes the test binary for the death check, so threads
  // started by earlier tests do not affect the child. The block must abort with a message matching
  // "not live".
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_DEATH(
      {
        BaseLayer base(1, 0);  // the freed block stays cached, so its header can be checked
        void* block = allocate(32);
        void* volatile again = block;  // hidden from the compiler's use-after-free check
        release(block);
        release(again);
      },
      "not live");
}

}  // namespace
