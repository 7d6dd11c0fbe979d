// The thread pool: sizing from the environment, thread indices, failures raised once on
// the waiting thread (with and without workers), skipping after a memory failure,
// counted set-up and kernel start, initialiser callbacks and cached tolerances.

#include <VELTBase/VELTSingletonThreadPool.h>
#include <VELTBase/VELTSystem.h>
#include <VELTBase/VELTUnrecoverableError.h>

#include <nevo/nevo_errors.h>
#include <nevo/nevo_threads.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "support/event_capture.h"
#include "support/scoped_env.h"

namespace {

using velt_test::ScopedEnv;

// A job running a function.
class FunctionJob : public VELTThreadJob {
public:
  explicit FunctionJob(std::function<void(void*)> run) : m_run(std::move(run)) {}
  // Run passes on the pointer given to Enqueue, so one job object can serve many enqueues and tell
  // them apart by that pointer, as the stress test does with job indices.
  void Run(void* data) override { m_run(data); }

private:
  std::function<void(void*)> m_run;
};

// The pool set up for one test, with `threads` workers (0: multi-threading off).
class PoolScope {
public:
  // A count of 0 sets DRV_NUM_THREADS to 1 and DRV_FORCE_NO_NEVO_THREADS to yes, so Initialize
  // sets up the pool with multi-threading off. A positive count passes nullptr for the force
  // variable instead of a value.
  explicit PoolScope(int threads)
      : m_threads(threads > 0 ? std::to_string(threads).c_str() : "1"),
        m_force("DRV_FORCE_NO_NEVO_THREADS", threads > 0 ? nullptr : "yes") {
    VELTSingletonThreadPool::Initialize(true);
  }
  // Shutdown runs in the destructor body, so it runs before the members restore the environment.
  ~PoolScope() { VELTSingletonThreadPool::Shutdown(); }

private:
  // Members are built in declaration order: the count variable is set, then the force variable,
  // and both are set before Initialize runs in the constructor body.
  struct Threads {
    explicit Threads(const char* value) : env("DRV_NUM_THREADS", value) {}
    ScopedEnv env;
  } m_threads;
  ScopedEnv m_force;
};

// Waits until `count` parties have arrived (or two seconds have passed).
class Latch {
public:
  explicit Latch(int count) : m_count(count) {}
  // Each arrival lowers the count under the mutex, and the one that reaches zero wakes the others.
  // The two-second bound means jobs that can never all be in flight together return after the
  // timeout, so the test's later checks fail rather than the test hanging.
  void ArriveAndWait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    // The test is <= rather than ==, so extra arrivals beyond the count also pass straight
    // through.
    if (--m_count <= 0) m_changed.notify_all();
    m_changed.wait_for(lock, std::chrono::seconds(2), [this] { return m_count <= 0; });
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  int m_count;
};

TEST(ThreadPool, SizedFromTheEnvironmentWithAnIndexPerWorker) {
  PoolScope pool(3);
  ASSERT_TRUE(VELTSingletonThreadPool::IsReadyForUse());
  EXPECT_TRUE(VELTSingletonThreadPool::IsMTEnabled());
  EXPECT_EQ(VELTSingletonThreadPool::GetThreadCount(), 3);
  // The main thread reports index 0, and the workers report 1 to 3.
  EXPECT_EQ(VELTSingletonThreadPool::GetCurrentThreadID(), 0);
  // Three jobs that wait for each other run on three different workers.
  Latch latch(3);
  std::mutex mutex;
  std::set<int> seen;
  // Each job holds its worker on the latch until all three have started, so no worker can take a
  // second job. The set must therefore hold three distinct indices.
  FunctionJob job([&](void*) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      seen.insert(VELTSingletonThreadPool::GetCurrentThreadID());
    }
    latch.ArriveAndWait();
  });
  for (int i = 0; i < 3; ++i) VELTSingletonThreadPool::Enqueue(&job, nullptr);
  VELTSingletonThreadPool::WaitForAllCurrentJobs();
  EXPECT_EQ(seen, (std::set<int>{1, 2, 3}));
}

TEST(ThreadPool, ThreadCountsBelowOneOrNotNumbersGiveTheProcessorCount) {
  const int processors = static_cast<int>(std::thread::hardware_concurrency());
  for (const char* value : {"-2", "0", "abc", ""}) {
    SCOPED_TRACE(value);
    ScopedEnv count("DRV_NUM_THREADS", value);
    VELTSingletonThreadPool::Initialize(true);
    // hardware_concurrency may return 0, in which case the expected count falls back to 1.
    EXPECT_EQ(VELTSingletonThreadPool::GetThreadCount(), processors > 0 ? processors : 1);
    VELTSingletonThreadPool::Shutdown();
  }
}

// The count is read like a C integer prefix; requests beyond the limit get the limit
// (before, "99999999999" overflowed the conversion and the status table's size).
TEST(ThreadPool, CountTextsAreReadAsNumbersUpToTheLimit) {
  // With workers forced off, counts as large as 1024 are only read and not started as threads.
  ScopedEnv force("DRV_FORCE_NO_NEVO_THREADS", "yes");  // the count alone, no workers
  const struct {
    const char* text;
    int count;
  } cases[] = {{" 3", 3}, {"+2", 2}, {"5 workers", 5}, {"1024", 1024}, {"1025", 1024},
               {"99999999999", 1024}, {"4294967298", 1024}};
  // Leading space, a plus sign and trailing text are accepted, as in a C integer prefix.
  // 4294967298 is 2^32 + 2, so a conversion cut to 32 bits would give 2 rather than the limit of
  // 1024.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    ScopedEnv count("DRV_NUM_THREADS", c.text);
    // Initialize and Shutdown are paired in each pass, so every pass reads the variable afresh.
    VELTSingletonThreadPool::Initialize(true);
    EXPECT_EQ(VELTSingletonThreadPool::GetThreadCount(), c.count);
    VELTSingletonThreadPool::Shutdown();
  }
}

TEST(ThreadPool, ForcedOffRunsJobsOnTheQueueingThread) {
  PoolScope pool(0);
  EXPECT_FALSE(VELTSingletonThreadPool::IsMTEnabled());
  std::thread::id ranOn;
  FunctionJob job([&](void*) { ranOn = std::this_thread::get_id(); });
  // With workers off, Enqueue runs the job before it returns, so ranOn is already set when it is
  // checked.
  VELTSingletonThreadPool::Enqueue(&job, nullptr);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
  VELTSingletonThreadPool::WaitForAllCurrentJobs();
}

// How a failure inside a job reaches the waiting thread, with workers and without.
TEST(ThreadPool, FailuresAreRaisedOnceOnTheWaitingThread) {
  enum class Raised { Alloc, Abort };
  // outside is the exception the wait throws normally. inside is the nevo error number expected
  // when the waiting thread is in a kernel error block. Memory failures map to Alloc and
  // NEVO_ERR_NO_MEMORY, and every other failure maps to Abort and NEVO_ERR_INTERRUPTED.
  struct Case {
    const char* name;
    std::function<void()> fail;
    Raised outside;
    int inside;  // kernel error number raised inside a kernel error block
  };
  const std::vector<Case> cases = {
      {"alloc", [] { throw VELTAllocException(); }, Raised::Alloc, NEVO_ERR_NO_MEMORY},
      {"abort", [] { throw VELTAbortException(); }, Raised::Abort, NEVO_ERR_INTERRUPTED},
      {"kernel 7008", [] { sys_error(NEVO_ERR_NO_MEMORY); }, Raised::Alloc, NEVO_ERR_NO_MEMORY},
      {"kernel 2015", [] { sys_error(NEVO_ERR_INTERRUPTED); }, Raised::Abort, NEVO_ERR_INTERRUPTED},
      {"other kernel error", [] { sys_error(NEVO_ERR_BAD_ARGUMENT); }, Raised::Abort, NEVO_ERR_INTERRUPTED},
      {"std exception", [] { throw std::runtime_error("x"); }, Raised::Abort, NEVO_ERR_INTERRUPTED},
  };
  // Each failure is checked with two workers and again with workers off, and must surface the same
  // way both times.
  for (int threads : {2, 0}) {
    PoolScope pool(threads);
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (threads > 0 ? " with workers" : " without workers"));
      // c is captured by reference. It stays valid because the vector outlives every enqueue of
      // this job.
      FunctionJob job([&c](void*) { c.fail(); });
      VELTSingletonThreadPool::Enqueue(&job, nullptr);
      if (c.outside == Raised::Alloc) {
        EXPECT_THROW(VELTSingletonThreadPool::WaitForAllCurrentJobs(), VELTAllocException);
      } else {
        EXPECT_THROW(VELTSingletonThreadPool::WaitForAllCurrentJobs(), VELTAbortException);
      }
      // A second wait with no new jobs must not throw. This shows the stored failure is cleared
      // once it has been raised.
      EXPECT_NO_THROW(VELTSingletonThreadPool::WaitForAllCurrentJobs());  // once only

      // Inside a kernel error block the failure is a kernel error.
      VELTSingletonThreadPool::Enqueue(&job, nullptr);
      // Setting active on the error mark simulates a kernel error block. The saved copy is written
      // back after the wait.
      error_mark& mark = get_error_mark();
      const error_mark saved = mark;
      mark.active = 1;
      // raised stays 0 when no nevo_exception arrives, so the check below fails in that case.
      int raised = 0;
      try {
        VELTSingletonThreadPool::WaitForAllCurrentJobs();
      } catch (const nevo_exception& e) {
        raised = e.error_number();
      }
      get_error_mark() = saved;
      EXPECT_EQ(raised, c.inside);
    }
  }
}

TEST(ThreadPool, KernelErrorsOtherThanMemoryAndInterruptAreReported) {
  // The capture is declared before the pool, so it is destroyed after it and still collects
  // anything reported during the pool's shutdown.
  velt_test::EventCapture capture;
  PoolScope pool(1);
  FunctionJob job([](void*) { sys_error(NEVO_ERR_BAD_ARGUMENT); });
  VELTSingletonThreadPool::Enqueue(&job, nullptr);
  EXPECT_THROW(VELTSingletonThreadPool::WaitForAllCurrentJobs(), VELTAbortException);
  bool reported = false;
  // A single event with the message anywhere in its description is enough.
  for (const auto& event : capture.events) {
    reported = reported || event.description.find("Uncaught nevo exception during VELTThreadJob::Run().") !=
                               std::string::npos;
  }
  EXPECT_TRUE(reported);
}

TEST(ThreadPool, JobsAfterAMemoryFailureAreSkippedUntilItIsRaised) {
  // With at most one worker, the jobs run one at a time and the failing job runs first, which the
  // test relies on. With workers off, the failing job runs inside its own Enqueue.
  for (int threads : {1, 0}) {
    SCOPED_TRACE(threads);
    PoolScope pool(threads);
    std::atomic<int> ran{0};
    FunctionJob failing([](void*) { throw VELTAllocException(); });
    FunctionJob counting([&ran](void*) { ++ran; });
    VELTSingletonThreadPool::Enqueue(&failing, nullptr);
    for (int i = 0; i < 5; ++i) VELTSingletonThreadPool::Enqueue(&counting, nullptr);
    // The memory failure makes the five counting jobs be skipped, so ran stays 0. Once the failure
    // is raised, new jobs run normally and ran reaches 5.
    EXPECT_THROW(VELTSingletonThreadPool::WaitForAllCurrentJobs(), VELTAllocException);
    EXPECT_EQ(ran.load(), 0);
    for (int i = 0; i < 5; ++i) VELTSingletonThreadPool::Enqueue(&counting, nullptr);
    EXPECT_NO_THROW(VELTSingletonThreadPool::WaitForAllCurrentJobs());
    EXPECT_EQ(ran.load(), 5);
  }
}

TEST(ThreadPool, InitializeAndShutdownNestAndExtraShutdownsDoNothing) {
  ScopedEnv count("DRV_NUM_THREADS", "2");
  // Initialize and Shutdown calls are counted. Two Initializes need two Shutdowns before the pool
  // is torn down, and after that it reports not ready with 0 threads.
  VELTSingletonThreadPool::Shutdown();  // without an Initialize: nothing
  VELTSingletonThreadPool::Initialize(true);
  VELTSingletonThreadPool::Initialize(true);
  VELTSingletonThreadPool::Shutdown();
  EXPECT_TRUE(VELTSingletonThreadPool::IsReadyForUse());
  EXPECT_EQ(VELTSingletonThreadPool::GetThreadCount(), 2);
  VELTSingletonThreadPool::Shutdown();
  EXPECT_FALSE(VELTSingletonThreadPool::IsReadyForUse());
  EXPECT_EQ(VELTSingletonThreadPool::GetThreadCount(), 0);
  // The extra Shutdown does not push the count below zero, which would otherwise stop the next
  // Initialize from setting up the pool.
  VELTSingletonThreadPool::Shutdown();  // one too many: the next Initialize still sets up
  VELTSingletonThreadPool::Initialize(true);
  EXPECT_TRUE(VELTSingletonThreadPool::IsReadyForUse());
  VELTSingletonThreadPool::Shutdown();
  EXPECT_FALSE(VELTSingletonThreadPool::IsReadyForUse());
}

TEST(ThreadPool, ConcurrentInitializeReturnsOnlyOnceSetUp) {
  ScopedEnv count("DRV_NUM_THREADS", "2");
  std::atomic<int> readyAfterInitialize{0};
  std::vector<std::thread> threads;
  for (int i = 0; i < 4; ++i) {
    // Four threads race into Initialize. Each one must find the pool fully set up with 2 threads
    // as soon as its own call returns, even when another thread is doing the set-up.
    threads.emplace_back([&] {
      VELTSingletonThreadPool::Initialize(true);
      if (VELTSingletonThreadPool::IsReadyForUse() && VELTSingletonThreadPool::GetThreadCount() == 2) {
        ++readyAfterInitialize;
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(readyAfterInitialize.load(), 4);
  // Four Shutdowns balance the four Initializes, and only the last one tears the pool down.
  for (int i = 0; i < 4; ++i) VELTSingletonThreadPool::Shutdown();
  EXPECT_FALSE(VELTSingletonThreadPool::IsReadyForUse());
}

// The kernel's main-thread count: a stop without a start does nothing; once the count has
// gone back to 0 the kernel cannot be started again.
// (A VELTSystem object counts one start for its life.)
TEST(ThreadPool, KernelStartsAreCountedAndTheLastStopIsFinal) {
  // Called with no start counted, this call must do nothing.
  VELTSingletonThreadPool::ShutdownKernel();
  {
    VELTSystem system;
    EXPECT_TRUE(VELTSingletonThreadPool::HasKernelBeenInitialized());
    // While the VELTSystem lives, its start keeps the count above 0, so each extra start and stop
    // pair succeeds.
    EXPECT_NO_THROW(VELTSingletonThreadPool::InitializeKernel());
    VELTSingletonThreadPool::ShutdownKernel();
    EXPECT_NO_THROW(VELTSingletonThreadPool::InitializeKernel());
    VELTSingletonThreadPool::ShutdownKernel();
  }
  // The VELTSystem's destructor brought the count to 0, so a fresh start is refused.
  EXPECT_THROW(VELTSingletonThreadPool::InitializeKernel(), VELTAbortException);
}

// Records the worker indices that called ThreadStart and ThreadEnd. The mutex guards both sets
// because the workers call in concurrently.
class CountingCallback : public VELTSingletonThreadPool::ThreadInitializerCallback_t {
public:
  void ThreadStart() override {
    std::lock_guard<std::mutex> lock(mutex);
    started.insert(VELTSingletonThreadPool::GetCurrentThreadID());
  }
  void ThreadEnd() override {
    std::lock_guard<std::mutex> lock(mutex);
    ended.insert(VELTSingletonThreadPool::GetCurrentThreadID());
  }
  std::mutex mutex;
  std::set<int> started, ended;
};

TEST(ThreadPool, InitializerCallbacksRunInEveryWorker) {
  // early is registered before the pool exists, so each worker calls it at set-up. late is added
  // while the pool runs. removed is added and taken away before any job runs, so it must never be
  // called.
  CountingCallback early, late, removed;
  VELTSingletonThreadPool::AddInitializerCallback(&early);
  {
    PoolScope pool(2);
    {
      std::lock_guard<std::mutex> lock(early.mutex);
      EXPECT_EQ(early.started, (std::set<int>{1, 2}));  // indices are set before it runs
    }
    VELTSingletonThreadPool::AddInitializerCallback(&late);
    VELTSingletonThreadPool::AddInitializerCallback(&removed);
    VELTSingletonThreadPool::RemoveInitializerCallback(&removed);
    // Each worker calls the late callback before its next job.
    Latch latch(2);
    FunctionJob job([&](void*) {
      std::lock_guard<std::mutex> lock(late.mutex);
      EXPECT_EQ(late.started.count(VELTSingletonThreadPool::GetCurrentThreadID()), 1u);
    });
    // Two jobs held on the latch force both workers to take one job each. Each worker therefore
    // passes its pre-job step and calls late's ThreadStart before the checking job runs on either
    // of them.
    FunctionJob meet([&](void*) { latch.ArriveAndWait(); });
    VELTSingletonThreadPool::Enqueue(&meet, nullptr);
    VELTSingletonThreadPool::Enqueue(&meet, nullptr);
    VELTSingletonThreadPool::WaitForAllCurrentJobs();
    VELTSingletonThreadPool::Enqueue(&job, nullptr);
    VELTSingletonThreadPool::WaitForAllCurrentJobs();
  }
  // The ThreadEnd calls happened when the PoolScope was destroyed. The callbacks stay registered
  // past the pool until they are removed below.
  EXPECT_EQ(early.ended, (std::set<int>{1, 2}));
  EXPECT_EQ(late.started, (std::set<int>{1, 2}));
  EXPECT_EQ(late.ended, (std::set<int>{1, 2}));
  EXPECT_TRUE(removed.started.empty());
  VELTSingletonThreadPool::RemoveInitializerCallback(&early);
  VELTSingletonThreadPool::RemoveInitializerCallback(&late);
}

TEST(ThreadPool, CachedTolerancesReachEveryWorker) {
  // The guard saves the global tolerances and writes them back when the test ends, so later tests
  // see the original values.
  struct Restore {
    double resabs = *VELresabs.address(), resfit = *VELresfit.address();
    ~Restore() {
      *VELresabs.address() = resabs;
      *VELresfit.address() = resfit;
    }
  } restore;
  VELTSingletonThreadPool::CacheSessionValues(2e-5, -1.0);  // a value of 0 or less is not stored
  // The first call stores resabs 2e-5 and skips -1.0. The second stores resfit 3e-3 and skips 0.0,
  // so together they set both values.
  VELTSingletonThreadPool::CacheSessionValues(0.0, 3e-3);
  // The pool is created after the values are cached, so each worker takes them at set-up.
  PoolScope pool(2);
  std::mutex mutex;
  std::vector<std::pair<double, double>> seen;
  Latch latch(2);
  // The latch makes the two jobs run on different workers, so both workers' values are sampled.
  FunctionJob job([&](void*) {
    {
      std::lock_guard<std::mutex> lock(mutex);
      seen.emplace_back(*VELresabs.address(), *VELresfit.address());
    }
    latch.ArriveAndWait();
  });
  VELTSingletonThreadPool::Enqueue(&job, nullptr);
  VELTSingletonThreadPool::Enqueue(&job, nullptr);
  VELTSingletonThreadPool::WaitForAllCurrentJobs();
  ASSERT_EQ(seen.size(), 2u);
  for (const auto& values : seen) EXPECT_EQ(values, std::make_pair(2e-5, 3e-3));
  EXPECT_EQ(*VELresabs.address(), 2e-5);  // the main thread's kernel at set-up
}

// Many jobs on all workers, several failing: every job runs once and one failure is
// raised per wait.
TEST(ThreadPool, StressManyJobsOnAllWorkers) {
  PoolScope pool(4);
  // Jobs with indices 4999, 9999, 14999 and 19999 throw, which is four failures in all.
  constexpr int kJobs = 20000;
  std::vector<std::atomic<int>> runs(kJobs);
  FunctionJob job([&runs](void* data) {
    const auto i = reinterpret_cast<std::intptr_t>(data);
    runs[static_cast<std::size_t>(i)].fetch_add(1);
    if (i % 5000 == 4999) throw VELTAbortException();
  });
  for (std::intptr_t i = 0; i < kJobs; ++i) VELTSingletonThreadPool::Enqueue(&job, reinterpret_cast<void*>(i));
  // The first wait throws once although four jobs failed, and the second wait throws nothing.
  // Unlike a memory failure, an abort does not skip the jobs that follow, so every job runs
  // exactly once.
  EXPECT_THROW(VELTSingletonThreadPool::WaitForAllCurrentJobs(), VELTAbortException);
  EXPECT_NO_THROW(VELTSingletonThreadPool::WaitForAllCurrentJobs());
  // ASSERT stops at the first job whose count is not 1 and reports its index.
  for (int i = 0; i < kJobs; ++i) ASSERT_EQ(runs[static_cast<std::size_t>(i)].load(), 1) << i;
}

}  // namespace
