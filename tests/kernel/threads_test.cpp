// Per-thread variables, tolerances, spline refresh hooks, worker threads and the mutex.

#include <nevo/nevo.h>
#include <nevo/nevo_diagnostics.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(NevoSafeBase, EachThreadHasItsOwnCopy) {
  // Each thread keeps its own copy of the value, and every copy starts from the constructor
  // argument.
  safe_base<int> counter(5);
  EXPECT_EQ(*counter, 5);
  *counter.address() = 9;
  // Within one thread, address() always gives the same copy.
  EXPECT_EQ(counter.address(), counter.address());

  int seen = 0;
  int* other_address = nullptr;
  // The new thread reads before it writes, so seen shows its fresh copy. Its write of 100 never
  // reaches the main thread's 9.
  std::thread([&] {
    seen = *counter;
    *counter.address() = 100;
    other_address = counter.address();
  }).join();
  EXPECT_EQ(seen, 5);  // a new thread starts from the initial value
  EXPECT_NE(other_address, counter.address());
  EXPECT_EQ(*counter, 9);
  // initial_value stays 5 even after copies have been written.
  EXPECT_EQ(counter.initial_value(), 5);

  safe_base<int> second(5);  // another variable has copies of its own
  EXPECT_EQ(*second, 5);
}

TEST(NevoSafeBase, HoldsPlainStructs) {
  struct Pair {
    double a;
    int b;
  };
  // A plain struct is held by value per thread: the other thread sees {1.5, 2}, although the main
  // thread set b to 3.
  safe_base<Pair> pair(Pair{1.5, 2});
  pair.address()->b = 3;
  Pair seen{};
  std::thread([&] { seen = *pair; }).join();
  EXPECT_EQ(seen.a, 1.5);
  EXPECT_EQ(seen.b, 2);
  EXPECT_EQ(pair.address()->b, 3);
}

TEST(NevoSafeBase, TolerancesHaveDefaultsPerThread) {
  double defaults[3] = {};
  // The defaults are read in a fresh thread, because the main thread's copies may have been
  // changed by earlier tests.
  std::thread([&] {
    defaults[0] = *VELresabs;
    defaults[1] = *VELresnor;
    defaults[2] = *VELresfit;
    *VELresabs.address() = 0.5;  // stays in this thread
  }).join();
  EXPECT_EQ(defaults[0], 1e-6);
  EXPECT_EQ(defaults[1], 1e-10);
  EXPECT_EQ(defaults[2], 1e-3);
  EXPECT_EQ(VELresabs.initial_value(), 1e-6);
  double seen = 0.0;
  // A second fresh thread still sees 1e-6, so the 0.5 written by the first thread stayed in that
  // thread.
  std::thread([&] { seen = *VELresabs; }).join();
  EXPECT_EQ(seen, 1e-6);
}

TEST(NevoSafeBase, SplineRefreshHooksAreCounted) {
  // The counters are global and keep counting across tests, so each one is compared against a
  // snapshot taken first.
  const int bs2 = nevo_call_count("bs2_curve_init");
  const int bs3 = nevo_call_count("bs3_curve_init");
  const int surface = nevo_call_count("bs3_surface_init");
  bs2_curve_init();
  bs3_curve_init();
  bs3_curve_init();
  bs3_surface_init();
  EXPECT_EQ(nevo_call_count("bs2_curve_init"), bs2 + 1);
  EXPECT_EQ(nevo_call_count("bs3_curve_init"), bs3 + 2);
  EXPECT_EQ(nevo_call_count("bs3_surface_init"), surface + 1);
}

// An item of the test pool: a function to call, and where it ran.
struct Item {
  std::function<void()> body;
  // Left default-constructed, which names no thread, until process records the worker that ran the
  // item.
  std::thread::id ran_on;
};

// process is the hook that thread_work_base calls for each queued item. Items are passed as void*,
// so each must be an Item that stays alive until it has been processed.
class TestPool : public thread_work_base {
 public:
  // Terminating here stops the workers while the TestPool part still exists, so no worker can call
  // process on a partly destroyed object.
  ~TestPool() override { terminate(); }

 protected:
  void process(void* item) override {
    auto* job = static_cast<Item*>(item);
    // The thread is recorded before the body runs, so ran_on is set even when the body throws.
    job->ran_on = std::this_thread::get_id();
    if (job->body) job->body();
  }
};

std::atomic<int> g_starts{0};
std::atomic<int> g_ends{0};
std::mutex g_start_threads_mutex;
// Start functions run on the worker threads, so the set is only touched under
// g_start_threads_mutex.
std::set<std::thread::id> g_start_threads;

void worker_start() {
  ++g_starts;
  std::lock_guard<std::mutex> lock(g_start_threads_mutex);
  g_start_threads.insert(std::this_thread::get_id());
}

void worker_end() { ++g_ends; }

class NevoWorkers : public ::testing::Test {
 protected:
  // Resetting the globals means each test sees only the starts and ends of its own pool.
  void SetUp() override {
    g_starts = 0;
    g_ends = 0;
    std::lock_guard<std::mutex> lock(g_start_threads_mutex);
    g_start_threads.clear();
  }
};

TEST_F(NevoWorkers, WorkersStartProcessAndEnd) {
  TestPool pool;
  EXPECT_EQ(pool.thread_count(), 0);
  ASSERT_TRUE(pool.initialize(4, worker_start, worker_end));
  EXPECT_EQ(g_starts.load(), 4);  // every start function has run when initialize returns
  EXPECT_EQ(pool.thread_count(), 4);
  {
    std::lock_guard<std::mutex> lock(g_start_threads_mutex);
    EXPECT_EQ(g_start_threads.size(), 4u);
    // The four start calls ran on four distinct threads, none of them the test's own thread.
    EXPECT_EQ(g_start_threads.count(std::this_thread::get_id()), 0u);
  }
  std::atomic<int> done{0};
  std::vector<Item> items(300);
  for (Item& item : items) {
    // The pool keeps only pointers, so items must stay alive and unmoved until sync returns. The
    // vector is not resized while items are queued.
    item.body = [&done] { ++done; };
    pool.run(&item);
  }
  pool.sync();
  EXPECT_EQ(done.load(), 300);
  for (const Item& item : items) {
    std::lock_guard<std::mutex> lock(g_start_threads_mutex);
    // Every item ran on one of the four threads that ran worker_start.
    EXPECT_EQ(g_start_threads.count(item.ran_on), 1u);
  }
  EXPECT_FALSE(pool.initialize(2, nullptr, nullptr));  // already running

  pool.terminate();
  // terminate ran the end function once on each of the four workers before returning.
  EXPECT_EQ(g_ends.load(), 4);
  EXPECT_EQ(pool.thread_count(), 0);

  Item after;  // no workers: runs on the calling thread
  pool.run(&after);
  EXPECT_EQ(after.ran_on, std::this_thread::get_id());
}

std::atomic<int> g_inside{0};
std::atomic<int> g_most_inside{0};

// Start and end function that notes how many workers are inside it at once.
void crowded_start_end() {
  const int inside = ++g_inside;
  int most = g_most_inside.load();
  // On failure, compare_exchange_weak reloads most. The loop stops once the stored maximum is at
  // least inside, so the largest count seen is kept, even when several threads race.
  while (inside > most && !g_most_inside.compare_exchange_weak(most, inside)) {
  }
  // The pause widens the window in which two workers would overlap if the pool ran start or end
  // functions concurrently.
  std::this_thread::sleep_for(std::chrono::milliseconds(2));
  --g_inside;
}

TEST_F(NevoWorkers, StartAndEndFunctionsRunOneAtATime) {
  g_most_inside = 0;
  TestPool pool;
  ASSERT_TRUE(pool.initialize(4, crowded_start_end, crowded_start_end));
  pool.terminate();
  // A maximum of 1 means no two workers were ever inside a start or end function together.
  EXPECT_EQ(g_most_inside.load(), 1);
}

TEST_F(NevoWorkers, WithoutWorkersItemsRunOnTheCaller) {
  TestPool pool;
  // Zero and negative counts are refused and start no worker.
  EXPECT_FALSE(pool.initialize(0, worker_start, worker_end));
  EXPECT_FALSE(pool.initialize(-3, worker_start, worker_end));
  EXPECT_EQ(g_starts.load(), 0);
  Item item;
  pool.run(&item);
  EXPECT_EQ(item.ran_on, std::this_thread::get_id());
  pool.sync();       // nothing queued: returns at once
  pool.terminate();  // nothing running: no effect
  EXPECT_EQ(g_ends.load(), 0);
}

TEST_F(NevoWorkers, TerminateProcessesWhatIsQueued) {
  TestPool pool;
  ASSERT_TRUE(pool.initialize(2, worker_start, worker_end));
  std::atomic<int> done{0};
  std::vector<Item> items(20);
  for (Item& item : items) {
    item.body = [&done] {
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ++done;
    };
    pool.run(&item);
  }
  // There are 20 items of about 1 ms each on 2 workers. terminate returns only after all of them
  // have run and both end functions are done, so queued work is drained, not dropped.
  pool.terminate();
  EXPECT_EQ(done.load(), 20);
  EXPECT_EQ(g_ends.load(), 2);
}

TEST_F(NevoWorkers, SyncWaitsForItemsQueuedByItems) {
  TestPool pool;
  ASSERT_TRUE(pool.initialize(3, nullptr, nullptr));
  std::atomic<int> done{0};
  std::vector<Item> children(50);
  std::vector<Item> parents(50);
  for (std::size_t i = 0; i < parents.size(); ++i) {
    Item* child = &children[i];
    child->body = [&done] {
      std::this_thread::sleep_for(std::chrono::microseconds(200));
      ++done;
    };
    // Each parent queues its child from a worker thread, so sync must also wait for work queued
    // while it is already waiting. The child pointer stays valid because children is never
    // resized.
    parents[i].body = [&pool, child] { pool.run(child); };
    pool.run(&parents[i]);
  }
  pool.sync();
  EXPECT_EQ(done.load(), 50);
}

TEST_F(NevoWorkers, AThrowingItemDoesNotStopItsWorker) {
  TestPool pool;
  // With one worker, good runs on the same thread after bad has thrown. A count of 1 done and 1
  // thread shows the worker survived.
  ASSERT_TRUE(pool.initialize(1, nullptr, nullptr));
  Item bad;
  bad.body = [] { throw std::runtime_error("item failed"); };
  std::atomic<int> done{0};
  Item good;
  good.body = [&done] { ++done; };
  pool.run(&bad);
  pool.run(&good);
  pool.sync();
  EXPECT_EQ(done.load(), 1);
  EXPECT_EQ(pool.thread_count(), 1);
}

TEST_F(NevoWorkers, ItemsCanBeQueuedFromManyThreads) {
  TestPool pool;
  ASSERT_TRUE(pool.initialize(2, nullptr, nullptr));
  std::atomic<int> done{0};
  std::vector<Item> items(400);
  for (Item& item : items) item.body = [&done] { ++done; };
  std::vector<std::thread> producers;
  for (int t = 0; t < 4; ++t) {
    producers.emplace_back([&pool, &items, t] {
      // Producer t queues items t, t+4, t+8 and so on, so the 400 items are split into four
      // disjoint sets of 100. Each producer then calls sync while the others are still queuing.
      for (std::size_t i = static_cast<std::size_t>(t); i < items.size(); i += 4) pool.run(&items[i]);
      pool.sync();
    });
  }
  for (std::thread& producer : producers) producer.join();
  // A final sync from the test thread covers anything still running after the producers have
  // joined.
  pool.sync();
  EXPECT_EQ(done.load(), 400);
}

TEST_F(NevoWorkers, PoolCanBeStartedAgainAfterTerminate) {
  TestPool pool;
  for (int round = 1; round <= 2; ++round) {
    ASSERT_TRUE(pool.initialize(2, worker_start, worker_end));
    Item item;
    pool.run(&item);
    pool.sync();
    EXPECT_NE(item.ran_on, std::this_thread::get_id());
    pool.terminate();
    // Each round starts and ends 2 workers, so the counts grow by 2 per round.
    EXPECT_EQ(g_starts.load(), 2 * round);
    EXPECT_EQ(g_ends.load(), 2 * round);
  }
}

TEST(NevoMutex, IsRecursiveAndExcludesOtherThreads) {
  mutex_resource mutex(1);
  mutex.acquire();
  // Two acquires by the owner need two releases before another thread can take the mutex.
  mutex.acquire();
  bool other_got_it = true;
  std::thread([&] { other_got_it = mutex.try_acquire(); }).join();
  EXPECT_FALSE(other_got_it);
  mutex.release();
  std::thread([&] { other_got_it = mutex.try_acquire(); }).join();
  EXPECT_FALSE(other_got_it);  // still held once
  mutex.release();
  std::thread([&] {
    other_got_it = mutex.try_acquire();
    // The other thread releases what it took, so the mutex is not left held by a thread that has
    // ended.
    if (other_got_it) mutex.release();
  }).join();
  EXPECT_TRUE(other_got_it);
}

TEST(NevoMutex, GuardsSharedData) {
  mutex_resource mutex(1);
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&] {
      for (int i = 0; i < 5000; ++i) {
        mutex.acquire();
        ++counter;
        mutex.release();
      }
    });
  }
  for (std::thread& thread : threads) thread.join();
  // Four threads of 5000 increments give 20000 only if no update was lost under the lock.
  EXPECT_EQ(counter, 20000);
}

}  // namespace
