// The thread pool against a plain std::thread pool of the same size (a mutex-protected
// queue and a condition variable), on 100,000 tiny jobs; and events sent in parallel mode
// and replayed against the same events delivered directly in single-threaded mode.

#include <VELTBase/VELTMTEventBus.h>
#include <VELTBase/VELTSingletonThreadPool.h>

#include <VELC/VELCEvent.h>
#include <VELC/VELCEventListener.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

namespace {

constexpr int kJobs = 100000;

// The tiny job: a few arithmetic steps on its data and one atomic add.
std::atomic<uint64_t> g_sink{0};
// The data pointer carries an integer index, not an address; each job adds one bit to the shared
// atomic, and relaxed order is enough because nothing reads it during the run.
inline void TinyWork(void* data) {
  uint64_t x = reinterpret_cast<uintptr_t>(data);
  for (int i = 0; i < 8; ++i) x = x * 6364136223846793005ull + 1442695040888963407ull;
  g_sink.fetch_add(x & 1, std::memory_order_relaxed);
}

class TinyJob : public VELTThreadJob {
public:
  void Run(void* data) override { TinyWork(data); }
};

// Each iteration enqueues 100,000 jobs that share one TinyJob and then waits for all of them; real
// time is measured because the work runs on other threads.
void BM_VeltThreadPoolTinyJobs(benchmark::State& state) {
  VELTSingletonThreadPool::Initialize(true);
  TinyJob job;
  for (auto _ : state) {
    for (intptr_t i = 0; i < kJobs; ++i) VELTSingletonThreadPool::Enqueue(&job, reinterpret_cast<void*>(i));
    VELTSingletonThreadPool::WaitForAllCurrentJobs();
  }
  state.counters["threads"] = VELTSingletonThreadPool::GetThreadCount();
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kJobs);
  VELTSingletonThreadPool::Shutdown();
}
BENCHMARK(BM_VeltThreadPoolTinyJobs)->Unit(benchmark::kMillisecond)->UseRealTime();

// What a user would write: workers taking (job, data) pairs from a locked queue.
class PlainPool {
public:
  // Threads start in the body, after every member is constructed, so a worker never sees an
  // unbuilt mutex or queue.
  explicit PlainPool(int count) {
    for (int i = 0; i < count; ++i) m_threads.emplace_back([this] { Work(); });
  }
  ~PlainPool() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      // Set under the lock so that a worker cannot miss it between its predicate check and its
      // wait; workers still drain queued items before returning.
      m_stopping = true;
    }
    m_ready.notify_all();
    for (std::thread& t : m_threads) t.join();
  }
  void Enqueue(VELTThreadJob* job, void* data) {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      m_queue.push_back({job, data});
      // m_outstanding counts items enqueued but not yet finished, so Wait returns only after the
      // jobs have run, not merely after they have been taken.
      ++m_outstanding;
    }
    m_ready.notify_one();
  }
  void Wait() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_idle.wait(lock, [this] { return m_outstanding == 0; });
  }

private:
  struct Item {
    VELTThreadJob* job;
    void* data;
  };
  void Work() {
    for (;;) {
      std::unique_lock<std::mutex> lock(m_mutex);
      m_ready.wait(lock, [this] { return m_stopping || !m_queue.empty(); });
      // The queue is empty here only once stopping is set, so a worker exits only after the queue
      // drains.
      if (m_queue.empty()) return;
      const Item item = m_queue.front();
      m_queue.pop_front();
      // The job runs unlocked so that other workers can dequeue meanwhile; the lock is taken again
      // before the count drops.
      lock.unlock();
      item.job->Run(item.data);
      lock.lock();
      if (--m_outstanding == 0) m_idle.notify_all();
    }
  }
  std::mutex m_mutex;
  std::condition_variable m_ready, m_idle;
  std::deque<Item> m_queue;
  int m_outstanding = 0;
  bool m_stopping = false;
  std::vector<std::thread> m_threads;
};

void BM_PlainStdThreadPoolTinyJobs(benchmark::State& state) {
  // The same size as the library's pool.
  VELTSingletonThreadPool::Initialize(true);
  // The library pool is started only to read its thread count, and it is shut down before the
  // plain pool starts, so its threads do not compete.
  const int count = VELTSingletonThreadPool::GetThreadCount();
  VELTSingletonThreadPool::Shutdown();
  PlainPool pool(count);
  TinyJob job;
  for (auto _ : state) {
    for (intptr_t i = 0; i < kJobs; ++i) pool.Enqueue(&job, reinterpret_cast<void*>(i));
    pool.Wait();
  }
  state.counters["threads"] = count;
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kJobs);
}
BENCHMARK(BM_PlainStdThreadPoolTinyJobs)->Unit(benchmark::kMillisecond)->UseRealTime();

// ---- events ----

constexpr int kEvents = 20000;

class CountingListener : public VELCEventListener {
public:
  // A plain counter is enough because the bus hands each listener one event at a time.
  void HandleEvent(VELCEvent&) override { ++count; }
  uint64_t count = 0;
};

class SendingJob : public VELTThreadJob {
public:
  void Run(void* data) override {
    // data points to the shared per-job count, which the job only reads.
    const int n = *static_cast<int*>(data);
    for (int i = 0; i < n; ++i) {
      VELCEvent event("Bench", VELTEventLevelInfo);
      VELCEventBus::Fire(event);
    }
  }
};

// kEvents events sent by the workers in parallel mode, then replayed on this thread.
void BM_EventsQueuedInParallelAndReplayed(benchmark::State& state) {
  CountingListener listener;
  VELCEventBus::GetEventBus().AddListener(&listener);
  VELTSingletonThreadPool::Initialize(true);
  const int threads = VELTSingletonThreadPool::GetThreadCount();
  // Integer division: with 6 threads each job sends 3,333 events, 19,998 in all, which is why
  // items processed uses perJob × threads rather than kEvents.
  int perJob = kEvents / threads;
  SendingJob job;
  for (auto _ : state) {
    // The mode is switched back inside the timed loop, so whatever that switch does with the
    // queued events is counted.
    VELTMTEventBus::SetParallelMode();
    for (int t = 0; t < threads; ++t) VELTSingletonThreadPool::Enqueue(&job, &perJob);
    VELTSingletonThreadPool::WaitForAllCurrentJobs();
    VELTMTEventBus::SetSingleThreadedMode();
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * perJob * threads);
  VELTSingletonThreadPool::Shutdown();
  // The listener lives on this stack and the bus does not own it, so it is removed before the
  // function returns; the pool is shut down first.
  VELCEventBus::GetEventBus().RemoveListener(&listener);
  benchmark::DoNotOptimize(listener.count);
}
BENCHMARK(BM_EventsQueuedInParallelAndReplayed)->Unit(benchmark::kMillisecond)->UseRealTime();

// The same events sent and delivered directly on one thread.
void BM_EventsDeliveredDirectly(benchmark::State& state) {
  CountingListener listener;
  VELCEventBus::GetEventBus().AddListener(&listener);
  for (auto _ : state) {
    for (int i = 0; i < kEvents; ++i) {
      VELCEvent event("Bench", VELTEventLevelInfo);
      VELCEventBus::Fire(event);
    }
  }
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kEvents);
  VELCEventBus::GetEventBus().RemoveListener(&listener);
  benchmark::DoNotOptimize(listener.count);
}
BENCHMARK(BM_EventsDeliveredDirectly)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
