#include <VELTBase/VELTSingletonThreadPool.h>

#include <VELTBase/VELTErrorEvent.h>
#include <VELTBase/VELTNevoKernel.h>
#include <VELTBase/VELTUnrecoverableError.h>

#include <VELC/VELCEventBus.h>

#include "foundation/VELTKernelErrorRegion.h"
#include "foundation/VELTEnvironmentFlag.h"
#include "platform/VELTPlatformEnvironment.h"
#include "runtime/VELTThreadIndex.h"

#include <nevo/nevo_errors.h>
#include <nevo/nevo_threads.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

using velt::foundation::KernelErrorRegion;

VELTThreadJob::~VELTThreadJob() = default;

VELTSingletonThreadPool::ThreadInitializerCallback_t::~ThreadInitializerCallback_t() = default;

namespace {

using Callback = VELTSingletonThreadPool::ThreadInitializerCallback_t;

// What a failed job leaves for the waiting thread.
enum JobStatus : int { kNoFailure = 0, kUnknownFailure = 1, kMemoryFailure = 2, kAborted = 3 };

constexpr int kNoMemoryError = NEVO_ERR_NO_MEMORY;      // 7008
constexpr int kInterruptedError = NEVO_ERR_INTERRUPTED;  // 2015

// One queued run of a job.
struct Item {
  VELTThreadJob* job;
  void* data;
};

// Gives every worker its index as it starts: 1, 2, ... in starting order.
class ThreadIndexCallback final : public Callback {
public:
  void ThreadStart() override { velt::runtime::SetCurrentThreadIndex(++m_counter); }
  void ThreadEnd() override { --m_counter; }

private:
  std::atomic<int> m_counter{0};
};

// The worker count: the processors, or "DRV_NUM_THREADS" when it reads as a number of 1
// or more (values below 1 are taken like text that is no number). A larger request than
// kMaxWorkers gets kMaxWorkers, so that no text can overflow the count or ask for a
// table of billions of entries.
constexpr long kMaxWorkers = 1024;

int DecideThreadCount() {
  const unsigned processors = std::thread::hardware_concurrency();
  int count = processors > 0 ? static_cast<int>(processors) : 1;
  if (count > kMaxWorkers) count = static_cast<int>(kMaxWorkers);
  std::string value;
  if (velt::platform::GetEnvironmentVariable("DRV_NUM_THREADS", value)) {
    // Leading blanks and a sign are read, and the number ends at the first other
    // character, as before; strtol saturates where the old conversion overflowed.
    const long requested = std::strtol(value.c_str(), nullptr, 10);
    if (requested >= 1) count = static_cast<int>(requested < kMaxWorkers ? requested : kMaxWorkers);
  }
  return count;
}

// The pool's implementation: the kernel's workers, the statuses of failed jobs and the
// process-wide state. Made on first use and never destroyed, so that it outlives every
// static object that might still queue work at exit.
class VELTThreadPoolImpl final : public thread_work_base {
public:
  static VELTThreadPoolImpl& Get() {
    static VELTThreadPoolImpl* const pool = new VELTThreadPoolImpl;
    return *pool;
  }

  // ---- set-up and shut-down, serialised by m_setup ----

  void Initialize(bool multiThreaded) {
    std::lock_guard<std::mutex> lock(m_setup);
    if (++m_initCount > 1) return;
    m_mtEnabled.store(multiThreaded);
    VELTNevoKernel::StartMainThread();
    ApplyTolerances();
    if (VELTEnvironmentSwitchIsOn("DRV_FORCE_NO_NEVO_THREADS")) m_mtEnabled.store(false);
    const int count = DecideThreadCount();
    {
      std::lock_guard<std::mutex> callbacks(m_callbackMutex);
      m_pending.assign(static_cast<std::size_t>(count) + 1, {});
      CountPending();
    }
    // One status per thread index, with or without workers: without them the jobs run on
    // the queueing threads, whose failures are kept in the same way.
    m_statuses.reset(new std::atomic<int>[static_cast<std::size_t>(count) + 1]);
    for (int i = 0; i <= count; ++i) m_statuses[static_cast<std::size_t>(i)].store(kNoFailure);
    m_statusCount = count + 1;
    m_threadCount.store(count);
    if (m_mtEnabled.load() && count >= 1 && !initialize(count, &ThreadStart, &ThreadEnd)) {
      // The workers could not be started: the jobs run on the queueing threads.
      m_mtEnabled.store(false);
    }
    m_ready.store(true);
  }

  void Shutdown() {
    std::lock_guard<std::mutex> lock(m_setup);
    if (m_initCount == 0 || --m_initCount > 0) return;
    if (m_mtEnabled.load() && m_threadCount.load() >= 1) terminate();
    VELTNevoKernel::StopMainThread();
    {
      std::lock_guard<std::mutex> callbacks(m_callbackMutex);
      m_pending.clear();
      CountPending();
    }
    m_threadCount.store(0);
    m_mtEnabled.store(false);
    m_ready.store(false);
  }

  void InitializeKernel() {
    std::lock_guard<std::mutex> lock(m_setup);
    if (m_kernelStopped) throw VELTAbortException();
    ++m_kernelCount;
    VELTNevoKernel::StartMainThread();
  }

  void ShutdownKernel() {
    std::lock_guard<std::mutex> lock(m_setup);
    if (m_kernelCount == 0) return;
    if (--m_kernelCount < 1) m_kernelStopped = true;
    VELTNevoKernel::StopMainThread();
  }

  void CacheSessionValues(double resabs, double resfit) {
    if (resabs > 0) m_resabs.store(resabs);
    if (resfit > 0) m_resfit.store(resfit);
  }

  bool IsReady() const { return m_ready.load(); }
  bool IsMTEnabled() const { return m_mtEnabled.load(); }
  int ThreadCount() const { return m_threadCount.load(); }

  // ---- jobs ----

  void Enqueue(VELTThreadJob* job, void* data) { run(new Item{job, data}); }

  void WaitForAllCurrentJobs() {
    sync();
    int failure = kNoFailure;
    for (int i = 0; i < m_statusCount; ++i) {
      const int status = m_statuses[static_cast<std::size_t>(i)].exchange(kNoFailure);
      if (status != kNoFailure) failure = status;
    }
    if (failure == kNoFailure) return;
    m_stopJobs.store(false);
    if (get_error_mark().active == 0) {
      if (failure == kMemoryFailure) throw VELTAllocException();
      throw VELTAbortException();
    }
    sys_error(failure == kMemoryFailure ? kNoMemoryError : kInterruptedError);
  }

  // ---- callbacks ----

  void AddCallback(Callback* callback) {
    if (callback == nullptr) return;
    sync();
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    m_callbacks.push_back(callback);
    for (std::size_t i = 1; i < m_pending.size(); ++i) m_pending[i].push_back(callback);
    CountPending();
  }

  void RemoveCallback(Callback* callback) {
    sync();
    std::lock_guard<std::mutex> lock(m_callbackMutex);
    auto drop = [callback](std::vector<Callback*>& list) {
      list.erase(std::remove(list.begin(), list.end(), callback), list.end());
    };
    // The built-in index callback stays: without it the workers would lose their indices.
    if (callback != &m_indexCallback) drop(m_callbacks);
    for (std::vector<Callback*>& pending : m_pending) drop(pending);
    CountPending();
  }

protected:
  void process(void* raw) override {
    const std::unique_ptr<Item> item(static_cast<Item*>(raw));
    if (m_stopJobs.load()) return;  // skipped after a memory failure until it is raised
    const int index = velt::runtime::CurrentThreadIndex();
    RunPendingCallbacks(index);
    const int status = RunJob(*item);
    if (status == kNoFailure) return;
    // Threads the pool did not start (index 0, or any index beyond the table) share the
    // first entry; the exchange in the wait reads it atomically.
    const int slot = index >= 0 && index < m_statusCount ? index : 0;
    m_statuses[static_cast<std::size_t>(slot)].store(status);
  }

private:
  VELTThreadPoolImpl() : m_statuses(new std::atomic<int>[1]), m_statusCount(1) {
    // Before set-up jobs run on the queueing threads: their failures share one entry.
    m_statuses[0].store(kNoFailure);
    m_callbacks.push_back(&m_indexCallback);
  }

  // Runs the job inside a kernel error block; the status of its failure.
  int RunJob(const Item& item) {
    try {
      KernelErrorRegion region;
      try {
        item.job->Run(item.data);
        return kNoFailure;
      } catch (const nevo_exception& error) {
        const int number = error.error_number();
        if (number != NEVO_NO_ERROR) {
          VELTErrorEvent event("%s", "Uncaught nevo exception during VELTThreadJob::Run().");
          VELCEventBus::Fire(event);
        }
        if (number == kNoMemoryError) return kMemoryFailure;
        if (number == kInterruptedError) return kAborted;
        return kUnknownFailure;  // any other kernel error fails the job as well
      }
    } catch (const VELTAllocException&) {
      m_stopJobs.store(true);
      return kMemoryFailure;
    } catch (const VELTAbortException&) {
      return kAborted;
    } catch (...) {
      return kUnknownFailure;
    }
  }

  void RunPendingCallbacks(int index) {
    // Most jobs find nothing pending: then no lock is taken.
    if (m_pendingCallbacks.load(std::memory_order_acquire) == 0) return;
    std::vector<Callback*> due;
    {
      std::lock_guard<std::mutex> lock(m_callbackMutex);
      if (index < 0 || static_cast<std::size_t>(index) >= m_pending.size() ||
          m_pending[static_cast<std::size_t>(index)].empty()) {
        return;
      }
      due.swap(m_pending[static_cast<std::size_t>(index)]);
      CountPending();
    }
    for (Callback* callback : due) callback->ThreadStart();
  }

  // Recounts the threads with callbacks pending; m_callbackMutex is held.
  void CountPending() {
    int count = 0;
    for (const std::vector<Callback*>& pending : m_pending) count += pending.empty() ? 0 : 1;
    m_pendingCallbacks.store(count, std::memory_order_release);
  }

  // The cached tolerances on the calling thread's kernel.
  void ApplyTolerances() {
    const double resabs = m_resabs.load();
    const double resfit = m_resfit.load();
    if (resabs > 0) *VELresabs.address() = resabs;
    if (resfit > 0) *VELresfit.address() = resfit;
    if (resabs > 0 || resfit > 0) {
      bs2_curve_init();
      bs3_curve_init();
      bs3_surface_init();
    }
  }

  // In each new worker (one at a time): its kernel, tolerances and start callbacks, the
  // built-in index callback first.
  static void ThreadStart() {
    // The kernel keeps its per-thread state by itself on first use.
    VELTThreadPoolImpl& pool = Get();
    pool.ApplyTolerances();
    std::vector<Callback*> callbacks;
    {
      std::lock_guard<std::mutex> lock(pool.m_callbackMutex);
      callbacks = pool.m_callbacks;
    }
    for (Callback* callback : callbacks) callback->ThreadStart();
  }

  // In each ending worker (one at a time): the start callbacks it has not called yet,
  // then every end callback.
  static void ThreadEnd() {
    VELTThreadPoolImpl& pool = Get();
    pool.RunPendingCallbacks(velt::runtime::CurrentThreadIndex());
    std::vector<Callback*> callbacks;
    {
      std::lock_guard<std::mutex> lock(pool.m_callbackMutex);
      callbacks = pool.m_callbacks;
    }
    for (Callback* callback : callbacks) callback->ThreadEnd();
    velt::runtime::SetCurrentThreadIndex(0);
  }

  std::mutex m_setup;          // Initialize, Shutdown and the kernel counts
  int m_initCount = 0;
  int m_kernelCount = 0;
  bool m_kernelStopped = false;
  std::atomic<bool> m_ready{false};
  std::atomic<bool> m_mtEnabled{true};
  std::atomic<int> m_threadCount{0};
  std::atomic<double> m_resabs{0.0};
  std::atomic<double> m_resfit{0.0};
  std::atomic<bool> m_stopJobs{false};

  // One status per thread index 0..thread count; written by the failing job's thread,
  // read and reset by the waiting thread after sync(). Replaced only at set-up.
  std::unique_ptr<std::atomic<int>[]> m_statuses;
  int m_statusCount = 0;

  std::mutex m_callbackMutex;  // the callback lists
  ThreadIndexCallback m_indexCallback;
  std::vector<Callback*> m_callbacks;
  std::vector<std::vector<Callback*>> m_pending;  // per thread index
  std::atomic<int> m_pendingCallbacks{0};        // threads with a pending list that is not empty
};

}  // namespace

void VELTSingletonThreadPool::Initialize(bool multiThreaded) { VELTThreadPoolImpl::Get().Initialize(multiThreaded); }
void VELTSingletonThreadPool::Shutdown() { VELTThreadPoolImpl::Get().Shutdown(); }
bool VELTSingletonThreadPool::IsReadyForUse() { return VELTThreadPoolImpl::Get().IsReady(); }
bool VELTSingletonThreadPool::IsMTEnabled() { return VELTThreadPoolImpl::Get().IsMTEnabled(); }
int VELTSingletonThreadPool::GetThreadCount() { return VELTThreadPoolImpl::Get().ThreadCount(); }
int VELTSingletonThreadPool::GetCurrentThreadID() { return velt::runtime::CurrentThreadIndex(); }
bool VELTSingletonThreadPool::HasKernelBeenInitialized() { return VELTNevoKernel::IsReadyForUse(); }
void VELTSingletonThreadPool::InitializeKernel() { VELTThreadPoolImpl::Get().InitializeKernel(); }
void VELTSingletonThreadPool::ShutdownKernel() { VELTThreadPoolImpl::Get().ShutdownKernel(); }
void VELTSingletonThreadPool::CacheSessionValues(double resabs, double resfit) {
  VELTThreadPoolImpl::Get().CacheSessionValues(resabs, resfit);
}
void VELTSingletonThreadPool::Enqueue(VELTThreadJob* job, void* data) { VELTThreadPoolImpl::Get().Enqueue(job, data); }
void VELTSingletonThreadPool::WaitForAllCurrentJobs() { VELTThreadPoolImpl::Get().WaitForAllCurrentJobs(); }
void VELTSingletonThreadPool::AddInitializerCallback(ThreadInitializerCallback_t* callback) {
  VELTThreadPoolImpl::Get().AddCallback(callback);
}
void VELTSingletonThreadPool::RemoveInitializerCallback(ThreadInitializerCallback_t* callback) {
  VELTThreadPoolImpl::Get().RemoveCallback(callback);
}
