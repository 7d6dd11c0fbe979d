// Kernel errors: reference-counted error information, nevo_exception, error regions and
// marks, the interrupt flag, and the protocol a caller uses to keep and re-raise an error.

#include <nevo/nevo.h>
#include <nevo/nevo_diagnostics.h>

#include <gtest/gtest.h>

#include <thread>

namespace {

// Error information that tells when it is deleted.
class TracedInfo : public error_info_base {
 public:
  explicit TracedInfo(int* deletions) : m_deletions(deletions) {}
  ~TracedInfo() override { ++*m_deletions; }

 private:
  int* m_deletions;
};

TEST(NevoErrors, ErrorInfoIsDeletedWithItsLastReference) {
  int deletions = 0;
  auto* info = new TracedInfo(&deletions);
  EXPECT_EQ(info->use_count(), 0);
  info->add();
  info->add();
  EXPECT_EQ(info->use_count(), 2);
  info->remove();
  EXPECT_EQ(deletions, 0);
  info->remove();
  EXPECT_EQ(deletions, 1);

  auto* unshared = new TracedInfo(&deletions);
  unshared->remove();  // never added: one remove frees it
  EXPECT_EQ(deletions, 2);
}

TEST(NevoErrors, ExceptionCopiesShareTheInformation) {
  int deletions = 0;
  auto* info = new TracedInfo(&deletions);
  {
    nevo_exception first(42, info);
    EXPECT_EQ(info->use_count(), 1);
    nevo_exception copy(first);
    EXPECT_EQ(info->use_count(), 2);
    nevo_exception assigned(0, nullptr);
    assigned = copy;
    const nevo_exception& alias = assigned;
    assigned = alias;  // self-assignment keeps the reference
    EXPECT_EQ(info->use_count(), 3);
    EXPECT_EQ(assigned.error_number(), 42);
    EXPECT_EQ(assigned.get_error_info(), info);
  }
  EXPECT_EQ(deletions, 1);
}

TEST(NevoErrors, SysErrorThrowsTheNumberAndInformation) {
  int deletions = 0;
  auto* info = new TracedInfo(&deletions);
  try {
    sys_error(NEVO_ERR_NO_MEMORY, info);
    FAIL() << "sys_error returned";
  } catch (nevo_exception e) {
    EXPECT_EQ(e.error_number(), NEVO_ERR_NO_MEMORY);
    EXPECT_EQ(e.get_error_info(), info);
    EXPECT_EQ(deletions, 0);
  }
  EXPECT_EQ(deletions, 1);  // the exception held the only reference

  try {
    sys_error(NEVO_ERR_INTERRUPTED);
  } catch (const nevo_exception& e) {
    EXPECT_EQ(e.error_number(), NEVO_ERR_INTERRUPTED);
    EXPECT_EQ(e.get_error_info(), nullptr);
  }
}

TEST(NevoErrors, ErrorMarkBelongsToItsThreadAndNotesErrors) {
  const error_mark saved = get_error_mark();
  get_error_mark().active = 1;
  EXPECT_THROW(sys_error(17), nevo_exception);
  EXPECT_EQ(get_error_mark().last_error, 17);

  error_mark other_thread;
  std::thread([&other_thread] { other_thread = get_error_mark(); }).join();
  EXPECT_EQ(other_thread.active, 0);
  EXPECT_EQ(other_thread.last_error, 0);

  get_error_mark() = saved;
  EXPECT_EQ(get_error_mark().active, saved.active);
  EXPECT_THROW(sys_error(18), nevo_exception);
  EXPECT_EQ(get_error_mark().last_error, saved.last_error);  // inactive mark: not noted
}

TEST(NevoErrors, ErrorRegionsNestPerThread) {
  const int depth = nevo_error_region_depth();
  error_begin();
  error_begin();
  EXPECT_EQ(nevo_error_region_depth(), depth + 2);
  int seen = -1;
  std::thread([&seen] { seen = nevo_error_region_depth(); }).join();
  EXPECT_EQ(seen, 0);
  error_end();
  error_end();
  EXPECT_EQ(nevo_error_region_depth(), depth);
  std::thread([&seen] {
    error_end();  // unmatched: ignored
    seen = nevo_error_region_depth();
  }).join();
  EXPECT_EQ(seen, 0);
}

TEST(NevoErrors, InterruptFlagIsProcessWideAndSticky) {
  EXPECT_EQ(nevo_interrupted(), 0);
  std::thread([] { nevo_set_interrupted(1); }).join();
  EXPECT_NE(nevo_interrupted(), 0);
  EXPECT_NE(nevo_interrupted(), 0);
  nevo_set_interrupted(0);
  EXPECT_EQ(nevo_interrupted(), 0);
}

int g_info_deletions = 0;

void* raising_allocate(std::size_t, NevoMemType, NevoMemCall, const char*, int, int*) {
  sys_error(NEVO_ERR_NO_MEMORY, new TracedInfo(&g_info_deletions));
}

// Drops the caller's kept reference when the scope unwinds.
struct KeptInfo {
  error_info_base* info = nullptr;
  ~KeptInfo() {
    if (info) info->remove();
  }
};

// What a caller of the kernel does: catch a kernel error inside a region with the mark set,
// restore the mark, close the region, then raise the kept error again.
void* guarded_allocate(std::size_t size) {
  int error = 0;
  KeptInfo kept;
  void* block = nullptr;
  error_begin();
  const error_mark saved = get_error_mark();
  get_error_mark().active = 1;
  try {
    static int tag = 0;
    block = nevo_allocate(size, NEVO_MEM_STANDARD, NEVO_CALL_STD_ARRAY_NEW, "errors_test", __LINE__, &tag);
  } catch (const nevo_exception& e) {
    error = e.error_number();
    kept.info = e.get_error_info();
    if (kept.info) kept.info->add();
  }
  get_error_mark() = saved;
  error_end();
  if (error != 0 || nevo_interrupted()) {
    // A block that did come back is given back before the error leaves, or it would be lost.
    NEVO_STD_TYPE_OBJECT::operator delete[](block);
    sys_error(error, kept.info);
  }
  return block;
}

TEST(NevoErrors, KeptErrorIsRaisedAgainAfterTheRegionCloses) {
  const int depth = nevo_error_region_depth();
  const error_mark before = get_error_mark();

  void* block = guarded_allocate(8);
  ASSERT_NE(block, nullptr);
  NEVO_STD_TYPE_OBJECT::operator delete[](block);

  const nevo_allocate_fn saved = nevo_allocate;
  nevo_allocate = &raising_allocate;
  g_info_deletions = 0;
  try {
    guarded_allocate(8);
    ADD_FAILURE() << "no error raised";
  } catch (const nevo_exception& e) {
    EXPECT_EQ(e.error_number(), NEVO_ERR_NO_MEMORY);
    ASSERT_NE(e.get_error_info(), nullptr);
    EXPECT_EQ(e.get_error_info()->use_count(), 1);  // only the exception's: the caller's kept one is gone
  }
  nevo_allocate = saved;
  EXPECT_EQ(g_info_deletions, 1);
  EXPECT_EQ(nevo_error_region_depth(), depth);
  EXPECT_EQ(get_error_mark().active, before.active);

  nevo_set_interrupted(1);
  const std::size_t live = nevo_memory_stats().live_blocks;
  try {
    guarded_allocate(8);  // the allocation itself succeeds; the interruption is raised
    ADD_FAILURE() << "interruption not raised";
  } catch (const nevo_exception& e) {
    EXPECT_EQ(e.error_number(), 0);
  }
  nevo_set_interrupted(0);
  EXPECT_EQ(nevo_memory_stats().live_blocks, live);
}

}  // namespace
