// Counted start and stop of the modelling kernel, its start-up configuration, the depth
// counter and the choices the library reads from the environment when it loads.

#include "foundation/memory_test_support.h"

#include <VELTBase/VELTDrvNevoDepthCounter.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTNevoKernel.h>

#include <nevo/nevo.h>
#include <nevo/nevo_diagnostics.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <future>
#include <string>
#include <thread>
#include <vector>

namespace {

using velt_test::KernelScope;
using velt_test::ScopedEnv;
using Log = std::vector<std::string>;

// These are the calls of the start that brings the kernel up, in order, and TakeLog must match the
// list exactly. Changing a step changes several tests.
const Log kStartUp = {"initialize_base",
                      "api_start_modeller",
                      "api_initialize_spline",
                      "api_initialize_kernel",
                      "api_initialize_intersectors",
                      "api_initialize_euler_ops",
                      "api_initialize_constructors",
                      "api_initialize_generic_attributes",
                      "api_initialize_booleans",
                      "api_initialize_covering",
                      "api_initialize_faceter",
                      "collapse_all_free_lists",
                      "api_set_file_info"};
// These are the calls of the stop that takes the count back to zero: the component terminations in
// reverse start-up order, then the modeller stop, then the base layer. The free-list collapse and
// the file-info step have no counterpart here.
const Log kShutDown = {"api_terminate_faceter",
                       "api_terminate_covering",
                       "api_terminate_booleans",
                       "api_terminate_generic_attributes",
                       "api_terminate_constructors",
                       "api_terminate_euler_ops",
                       "api_terminate_intersectors",
                       "api_terminate_kernel",
                       "api_terminate_spline",
                       "api_stop_modeller",
                       "terminate_base"};

// Takes the call log and starts a new one.
Log TakeLog() {
  // Reading and clearing together lets a test check the start-up and the shut-down separately.
  Log log = nevo_call_log();
  nevo_clear_call_log();
  return log;
}

// The tests rely on this reading 0 before the first start and 1 after it; KernelScope resets it.
int R14Checks() { return find_option("r14_checks")->value(); }

TEST(VELTNevoKernelTest, StartsAndStopsAreCounted) {
  KernelScope kernel;
  EXPECT_FALSE(VELTNevoKernel::IsReadyForUse());
  VELTNevoKernel::StartMainThread();
  EXPECT_TRUE(VELTNevoKernel::IsReadyForUse());
  EXPECT_FALSE(VELTNevoKernel::IsStartedByApplication());
  EXPECT_NE(intersct_context(), nullptr);
  EXPECT_EQ(TakeLog(), kStartUp);

  // With the count already at one, this start and stop only move the count, so no kernel call is
  // logged.
  VELTNevoKernel::StartMainThread();
  VELTNevoKernel::StopMainThread();
  EXPECT_TRUE(VELTNevoKernel::IsReadyForUse()) << "one start is still unmatched";
  EXPECT_TRUE(TakeLog().empty()) << "the second start and first stop only count";

  VELTNevoKernel::StopMainThread();
  EXPECT_FALSE(VELTNevoKernel::IsReadyForUse());
  EXPECT_EQ(intersct_context(), nullptr);
  EXPECT_EQ(TakeLog(), kShutDown);
  EXPECT_EQ(nevo_memory_stats().base_level, 0);
}

TEST(VELTNevoKernelTest, StopWithoutStartDoesNotUnbalanceTheCount) {
  KernelScope kernel;
  // With the count at zero this stop logs nothing and must leave no negative count, or the start
  // and stop that follow would not bring the kernel up and down once.
  VELTNevoKernel::StopMainThread();
  EXPECT_TRUE(TakeLog().empty());
  VELTNevoKernel::StartMainThread();
  EXPECT_TRUE(VELTNevoKernel::IsReadyForUse());
  VELTNevoKernel::StopMainThread();
  EXPECT_FALSE(VELTNevoKernel::IsReadyForUse());
  EXPECT_EQ(nevo_call_count("terminate_base"), 1) << "the start was matched by the one stop";
}

// The application's own start of the kernel, undone when the scope ends.
class ApplicationKernel {
public:
  // Brings the kernel up directly, outside VELTNevoKernel, so the library finds it already
  // running; the destructor stops it in reverse order.
  ApplicationKernel() {
    initialize_base(nullptr);
    api_start_modeller(0);
  }
  ~ApplicationKernel() {
    api_stop_modeller();
    terminate_base();
  }
  ApplicationKernel(const ApplicationKernel&) = delete;
  ApplicationKernel& operator=(const ApplicationKernel&) = delete;
};

TEST(VELTNevoKernelTest, KernelStartedByTheApplicationIsNeverStopped) {
  KernelScope kernel;
  {
    ApplicationKernel application;
    // Drops the application's own calls so the log holds only the library's calls.
    nevo_clear_call_log();
    VELTNevoKernel::StartMainThread();
    EXPECT_TRUE(VELTNevoKernel::IsReadyForUse());
    EXPECT_TRUE(VELTNevoKernel::IsStartedByApplication());
    // The start turns r14_checks on even when the application owns the kernel.
    EXPECT_EQ(R14Checks(), 1);
    VELTNevoKernel::StartMainThread();
    VELTNevoKernel::StopMainThread();
    VELTNevoKernel::StopMainThread();
    // The two starts and two stops balance, so the library reports not ready while the
    // application's kernel keeps running.
    EXPECT_FALSE(VELTNevoKernel::IsReadyForUse());
    EXPECT_NE(intersct_context(), nullptr) << "the application's kernel still runs";
    EXPECT_TRUE(TakeLog().empty()) << "nothing was started or stopped";
    // The state was dropped with the last stop: who started the kernel is not known now.
    EXPECT_FALSE(VELTNevoKernel::IsStartedByApplication());
  }
}

// A failing start-up step ends the sequence; the kernel is ready all the same. A failing
// shut-down step does not end it, but a failed modeller stop keeps the base layer up.
TEST(VELTNevoKernelTest, FailedStepsOfStartUpAndShutDown) {
  const struct {
    const char* failing;
    std::size_t startSteps;  // entries of kStartUp before the free-list collapse
    bool baseTerminated;     // false: the modeller stop failed, so the base layer stays up
  } cases[] = {
      {"api_start_modeller", 2, false},
      {"api_initialize_euler_ops", 6, true},
      {"api_initialize_faceter", 11, true},
      {"api_terminate_booleans", 11, true},
      {"api_stop_modeller", 11, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.failing);
    KernelScope kernel;
    // The named step fails with 77 until nevo_clear_failures.
    ASSERT_TRUE(nevo_set_failure(c.failing, 77));
    VELTNevoKernel::StartMainThread();
    EXPECT_TRUE(VELTNevoKernel::IsReadyForUse());
    // The expected log is the first startSteps entries, ending with the failing step, then the
    // last two entries, which run even after a failure. For example, api_initialize_euler_ops
    // gives 6 entries from initialize_base through api_initialize_euler_ops, then
    // collapse_all_free_lists and api_set_file_info.
    Log expected(kStartUp.begin(), kStartUp.begin() + static_cast<std::ptrdiff_t>(c.startSteps));
    expected.insert(expected.end(), kStartUp.end() - 2, kStartUp.end());
    EXPECT_EQ(TakeLog(), expected);

    VELTNevoKernel::StopMainThread();
    EXPECT_FALSE(VELTNevoKernel::IsReadyForUse());
    Log shutDown = kShutDown;
    // When baseTerminated is false, terminate_base, the last entry, is missing from the log.
    if (!c.baseTerminated) shutDown.pop_back();
    EXPECT_EQ(TakeLog(), shutDown);
    // Undo what the forced failures left behind.
    nevo_clear_failures();
    // The failed termination left booleans up, so the test terminates them again once failures are
    // cleared.
    if (std::string(c.failing) == "api_terminate_booleans") api_terminate_booleans();
    if (!c.baseTerminated) {
      // The base layer is still up, so the test stops it here so that base_level reads 0 and the
      // next case starts clean.
      api_stop_modeller();
      terminate_base();
    }
    EXPECT_EQ(nevo_memory_stats().base_level, 0);
  }
}

TEST(VELTNevoKernelTest, ProductIdentificationUnitsOptionAndToleranceRange) {
  const struct {
    int major, minor, point;
    const char* productId;
  } cases[] = {
      {3, 1, 4, "KORVANE - DRAVLIN Version - 3.1.4"},
      {5, 2, 0, "KORVANE - DRAVLIN Version - 5.2"},
      {12, 0, -1, "KORVANE - DRAVLIN Version - 12.0"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.productId);
    KernelScope kernel;
    // KernelScope's destructor puts the real version back. The cases show that the point number is
    // appended only when it is positive: 4 is kept, while 0 and -1 leave major.minor.
    nevo_override_versions(c.major, c.minor, c.point);
    ASSERT_EQ(R14Checks(), 0);
    // This start is left unmatched; KernelScope's destructor stops it.
    VELTNevoKernel::StartMainThread();
    FileInfo info;
    ASSERT_TRUE(api_get_file_info(info).ok());
    EXPECT_STREQ(info.product_id(), c.productId);
    EXPECT_EQ(info.units(), 1.0);
    EXPECT_EQ(R14Checks(), 1);
  }

  KernelScope kernel;
  // The value is written in place and restored at the end because it outlives the test.
  double& absolute = *VELresabs.address();
  const double saved = absolute;
  absolute = 1e-5;
  VELTNevoKernel::StartMainThread();
  // _dynamicRangeHigh is VELresabs divided by VELresnor, here 1e-5 over whatever VELresnor holds.
  EXPECT_DOUBLE_EQ(VELTNevoKernel::_dynamicRangeHigh, 1e-5 / *VELresnor.address());
  absolute = 1e-6;
  VELTNevoKernel::StartMainThread();  // refreshed on every start, counted or not
  EXPECT_DOUBLE_EQ(VELTNevoKernel::_dynamicRangeHigh, 1e-6 / *VELresnor.address());
  absolute = saved;
}

TEST(VELTNevoKernelTest, BaseConfigurationComesFromTheEnvironment) {
  const struct {
    const char* noFreeLists;
    const char* leakDetection;
    bool freeLists;
    bool leaks;
  } cases[] = {
      {nullptr, nullptr, true, false}, {"1", "1", false, true},  {"yes", nullptr, false, false},
      {"T", "0", false, false},        {"no", "1", true, true},  {"0", nullptr, true, false},
      {"", "", true, false},           {nullptr, "11", true, false}, {nullptr, "true", true, false},
  };
  // The variables are read at each start, so they can change from case to case in one process.
  // "1", "yes" and "T" turn free lists off, while "no", "0", empty and unset leave them on. Leak
  // detection is on only for exactly "1", not for "11", "true", "0" or empty.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.noFreeLists ? c.noFreeLists : "(unset)") + " / " +
                 (c.leakDetection ? c.leakDetection : "(unset)"));
    // Declared before KernelScope, so the kernel is stopped before the variables are restored.
    ScopedEnv noFreeLists("DRV_FORCE_NO_FREELISTS", c.noFreeLists);
    ScopedEnv leakDetection("VELT_ENABLE_LEAKDETECTION", c.leakDetection);
    KernelScope kernel;
    VELTNevoKernel::StartMainThread();
    const NevoMemoryStats stats = nevo_memory_stats();
    EXPECT_EQ(stats.free_lists, c.freeLists);
    EXPECT_EQ(stats.leak_detection, c.leaks);
  }
}

TEST(VELTNevoKernelTest, StartsAndStopsFromSeveralThreadsStayBalanced) {
  KernelScope kernel;
  constexpr int kThreads = 4;
  constexpr int kRounds = 200;
  VELTNevoKernel::StartMainThread();  // keeps the kernel up while the workers come and go
  std::vector<std::future<void>> workers;
  for (int t = 0; t < kThreads; ++t) {
    // The main thread's start keeps the count above zero, so the workers' starts and stops must
    // never restart the kernel.
    workers.push_back(std::async(std::launch::async, [] {
      for (int i = 0; i < kRounds; ++i) {
        VELTNevoKernel::StartMainThread();
        EXPECT_TRUE(VELTNevoKernel::IsReadyForUse());
        VELTNevoKernel::StopMainThread();
      }
    }));
  }
  for (std::future<void>& worker : workers) {
    ASSERT_EQ(worker.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    // get() rethrows anything the worker threw.
    worker.get();
  }
  EXPECT_TRUE(VELTNevoKernel::IsReadyForUse());
  VELTNevoKernel::StopMainThread();
  EXPECT_FALSE(VELTNevoKernel::IsReadyForUse());
  // One initialize_base and one terminate_base over 800 worker starts show that the count never
  // fell to zero while the threads raced.
  EXPECT_EQ(nevo_call_count("initialize_base"), 1);
  EXPECT_EQ(nevo_call_count("terminate_base"), 1);
}

TEST(VELTNevoKernelTest, KernelMemorySystemIsUpFromLoad) {
  // With no KernelScope and no start, the memory system is already at level 1 or more once the
  // library is loaded.
  EXPECT_GE(nevo_memory_stats().mmgr_level, 1);
}

TEST(VELTDrvNevoDepthCounterTest, CountsNestingPerThread) {
  const int base = VELTDrvNevoDepthCounter::GetCurrentDepthCount();
  EXPECT_EQ(base, 0);
  {
    VELTDrvNevoDepthCounter outer;
    EXPECT_EQ(VELTDrvNevoDepthCounter::GetCurrentDepthCount(), 1);
    {
      VELTDrvNevoDepthCounter inner;
      EXPECT_EQ(VELTDrvNevoDepthCounter::GetCurrentDepthCount(), 2);
      int otherThread = -1;
      // A new thread starts from 0, so its one counter gives 1, not 3. The value is read after
      // join(), so the write is complete.
      std::thread([&otherThread] {
        VELTDrvNevoDepthCounter own;
        otherThread = VELTDrvNevoDepthCounter::GetCurrentDepthCount();
      }).join();
      EXPECT_EQ(otherThread, 1) << "another thread has its own count";
    }
    EXPECT_EQ(VELTDrvNevoDepthCounter::GetCurrentDepthCount(), 1);
  }
  EXPECT_EQ(VELTDrvNevoDepthCounter::GetCurrentDepthCount(), 0);
}

// The allocator choice and the access-violation switch are read when the library loads, so
// each case runs in a fresh process that inherits the variable.
TEST(VELTLoadTimeChoicesTest, AllocatorChoiceIsReadAtLoad) {
  // The threadsafe style re-runs the test binary for each EXPECT_EXIT, so the library loads again
  // in a process that already has the variable set.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* value;
    int type;
  } cases[] = {{nullptr, 1}, {"yes", 0}, {"Y", 0}, {"true", 0}, {"t", 0}, {"1", 1}, {"no", 1}, {"", 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    ScopedEnv env("DRV_USE_SYSTEM_ALLOCATOR", c.value);
    // std::_Exit ends the child at once, without destructors or atexit handlers.
    EXPECT_EXIT(std::_Exit(static_cast<int>(VELTMemoryManager::GetAllocType())), ::testing::ExitedWithCode(c.type),
                "");
  }
}

TEST(VELTLoadTimeChoicesTest, AccessViolationSwitchIsReadAtLoad) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const struct {
    const char* value;
    bool propagate;
  } cases[] = {{nullptr, true}, {"1", false}, {"yes", false}, {"T", false},
               {"0", true},     {"no", true}, {"", true},     {"false", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value ? c.value : "(unset)");
    ScopedEnv env("DRV_DO_NOT_PROPAGATE_ACCESS_VIOLATIONS", c.value);
    // The boolean maps to 3 or 4 so it can leave the child as an exit status. "1", "yes" and "T"
    // stop propagation; "0", "no", "false", empty and unset keep it.
    EXPECT_EXIT(std::_Exit(VELTDrvNevoDepthCounter::ShouldPropagateAccessViolations() ? 3 : 4),
                ::testing::ExitedWithCode(c.propagate ? 3 : 4), "");
  }
}

}  // namespace
