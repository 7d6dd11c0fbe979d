// Threading support: per-thread copies behind safe_base, the tolerance values, the spline
// refresh hooks, worker threads with an item queue, and the recursive mutex.

#include "nevo_internal.h"

#include <nevo/nevo_threads.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <functional>
#include <thread>
#include <unordered_map>
#include <utility>
#include <vector>

// ---- per-thread copies ----

namespace {

std::atomic<std::uint64_t> g_next_key{1};

// The calling thread's copies, keyed by the safe_base's key. Copies of variables that no
// longer exist stay until the thread ends.
struct ThreadCopies {
  std::unordered_map<std::uint64_t, void*, std::hash<std::uint64_t>, std::equal_to<std::uint64_t>,
                     nevo_detail::SysAllocator<std::pair<const std::uint64_t, void*>>>
      copies;
  ~ThreadCopies() {
    for (auto& entry : copies) std::free(entry.second);
  }
};

thread_local ThreadCopies* t_copies = nullptr;
thread_local bool t_torn_down = false;

// Frees the thread's copies when the thread ends.
struct ThreadCopiesOwner {
  bool armed = false;
  ~ThreadCopiesOwner() {
    if (t_copies) {
      t_copies->~ThreadCopies();
      std::free(t_copies);
      t_copies = nullptr;
    }
    t_torn_down = true;
  }
};
thread_local ThreadCopiesOwner t_owner;

}  // namespace

safe_base_core::safe_base_core(const void* initial, std::size_t size)
    : m_key(g_next_key.fetch_add(1, std::memory_order_relaxed)), m_initial(initial), m_size(size) {}

safe_base_core::~safe_base_core() {
  if (!t_copies) return;
  auto found = t_copies->copies.find(m_key);
  if (found == t_copies->copies.end()) return;
  std::free(found->second);
  t_copies->copies.erase(found);
}

void* safe_base_core::thread_copy() const {
  if (t_torn_down) return const_cast<void*>(m_initial);
  if (!t_copies) {
    t_owner.armed = true;  // first use builds the owner, whose destructor runs at thread exit
    void* memory = std::malloc(sizeof(ThreadCopies));
    if (!memory) return nullptr;
    t_copies = new (memory) ThreadCopies();
  }
  auto found = t_copies->copies.find(m_key);
  if (found != t_copies->copies.end()) return found->second;
  void* copy = std::malloc(m_size ? m_size : 1);
  if (!copy) return nullptr;
  std::memcpy(copy, m_initial, m_size);
  try {
    t_copies->copies.emplace(m_key, copy);
  } catch (const std::bad_alloc&) {
    std::free(copy);
    return nullptr;
  }
  return copy;
}

safe_base<double> VELresabs(1e-6);
safe_base<double> VELresnor(1e-10);
safe_base<double> VELresfit(1e-3);

// The spline layers keep no tolerance-derived state of their own yet; the calls are recorded.
void bs2_curve_init() { nevo_detail::enter(nevo_detail::Entry::bs2_curve_init); }
void bs3_curve_init() { nevo_detail::enter(nevo_detail::Entry::bs3_curve_init); }
void bs3_surface_init() { nevo_detail::enter(nevo_detail::Entry::bs3_surface_init); }

// ---- worker threads ----

struct thread_work_base::workers {
  std::mutex mutex;
  std::mutex start_end;  // start and end functions run one worker at a time
  std::condition_variable work_ready;  // an item was queued, or the workers are to stop
  std::condition_variable idle;        // the queue is empty and no item is being processed
  std::condition_variable started;     // a worker has finished its start function
  std::deque<void*, nevo_detail::SysAllocator<void*>> queue;
  std::vector<std::thread> threads;  // touched only by the controlling thread
  int count = 0;                     // workers running, 0 when none
  int ready = 0;                     // workers past their start function
  int busy = 0;                      // items being processed
  bool running = false;
  bool stopping = false;
  bool drain = true;  // process the queue before stopping
  thread_fn init = nullptr;
  thread_fn term = nullptr;
};

thread_work_base::thread_work_base() : m_workers(new workers()) {}

thread_work_base::~thread_work_base() { stop(false); }

bool thread_work_base::initialize(int count, thread_fn init, thread_fn term) {
  if (count < 1) return false;
  workers& pool = *m_workers;
  {
    std::lock_guard<std::mutex> lock(pool.mutex);
    if (pool.running) return false;
    pool.running = true;
    pool.stopping = false;
    pool.ready = 0;
    pool.init = init;
    pool.term = term;
  }
  try {
    for (int i = 0; i < count; ++i) pool.threads.emplace_back([this, &pool] { work(pool); });
  } catch (...) {
    // Could not start them all: stop those that did start.
    {
      std::lock_guard<std::mutex> lock(pool.mutex);
      pool.count = static_cast<int>(pool.threads.size());
    }
    stop(true);
    return false;
  }
  std::unique_lock<std::mutex> lock(pool.mutex);
  pool.count = count;
  pool.started.wait(lock, [&pool, count] { return pool.ready == count; });
  return true;
}

void thread_work_base::work(workers& pool) {
  if (pool.init) {
    std::lock_guard<std::mutex> one_at_a_time(pool.start_end);
    try {
      pool.init();
    } catch (...) {
    }
  }
  {
    std::lock_guard<std::mutex> lock(pool.mutex);
    ++pool.ready;
  }
  pool.started.notify_all();
  for (;;) {
    std::unique_lock<std::mutex> lock(pool.mutex);
    pool.work_ready.wait(lock, [&pool] { return !pool.queue.empty() || pool.stopping; });
    if (pool.queue.empty() || (pool.stopping && !pool.drain)) break;
    void* item = pool.queue.front();
    pool.queue.pop_front();
    ++pool.busy;
    lock.unlock();
    try {
      process(item);
    } catch (...) {
    }
    lock.lock();
    if (--pool.busy == 0 && pool.queue.empty()) {
      lock.unlock();
      pool.idle.notify_all();
    }
  }
  if (pool.term) {
    std::lock_guard<std::mutex> one_at_a_time(pool.start_end);
    try {
      pool.term();
    } catch (...) {
    }
  }
}

void thread_work_base::run(void* item) {
  workers& pool = *m_workers;
  {
    std::lock_guard<std::mutex> lock(pool.mutex);
    if (pool.running && !pool.stopping) {
      pool.queue.push_back(item);
      pool.work_ready.notify_one();
      return;
    }
  }
  process(item);
}

void thread_work_base::sync() {
  workers& pool = *m_workers;
  std::unique_lock<std::mutex> lock(pool.mutex);
  pool.idle.wait(lock, [&pool] { return pool.queue.empty() && pool.busy == 0; });
}

void thread_work_base::terminate() { stop(true); }

void thread_work_base::stop(bool drain) {
  workers& pool = *m_workers;
  {
    std::lock_guard<std::mutex> lock(pool.mutex);
    if (!pool.running) return;
    pool.stopping = true;
    pool.drain = drain;
  }
  pool.work_ready.notify_all();
  for (std::thread& thread : pool.threads) thread.join();
  pool.threads.clear();
  {
    std::lock_guard<std::mutex> lock(pool.mutex);
    pool.queue.clear();  // only left over when not draining: those items are dropped
    pool.running = false;
    pool.stopping = false;
    pool.drain = true;
    pool.count = 0;
    pool.ready = 0;
  }
  pool.idle.notify_all();
}

int thread_work_base::thread_count() const {
  std::lock_guard<std::mutex> lock(m_workers->mutex);
  return m_workers->count;
}

// ---- mutex ----

mutex_resource::mutex_resource(int) {}

void mutex_resource::acquire() { m_mutex.lock(); }

bool mutex_resource::try_acquire() { return m_mutex.try_lock(); }

void mutex_resource::release() { m_mutex.unlock(); }
