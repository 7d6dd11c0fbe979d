#ifndef VELTBASE_VELTSINGLETONTHREADPOOL_H
#define VELTBASE_VELTSINGLETONTHREADPOOL_H

// The one process-wide pool of worker threads on which translators run independent pieces
// of work (one body or one part each). It sizes itself from the processor count and the
// environment ("DRV_NUM_THREADS", "DRV_FORCE_NO_NEVO_THREADS"), starts the modelling
// kernel in every worker, gives every thread a small index (0 for the main thread and for
// any thread the pool did not start, 1.. for the workers in the order they start), runs
// queued jobs and per-thread initialiser callbacks, and raises a failure inside a job on
// the thread that waits for the jobs.
//
// Thread safety: Enqueue and the queries may be called from any thread. Initialize,
// Shutdown and the callback changes belong to phases when no job is queued; Initialize
// and Shutdown nest by count and are serialised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTThreadJob.h>

class VELTBASE_EXPORT VELTSingletonThreadPool {
public:
  // Called in the worker threads: ThreadStart when a worker starts (for a callback added
  // later: before that worker's next job), ThreadEnd when it ends.
  class VELTBASE_EXPORT ThreadInitializerCallback_t {
  public:
    virtual ~ThreadInitializerCallback_t();
    virtual void ThreadStart() = 0;
    virtual void ThreadEnd() = 0;
  };

  // The first call not yet matched by a Shutdown sets the pool up: the kernel's main
  // thread, the cached tolerances, the thread count and, when `multiThreaded` (and not
  // forced off by "DRV_FORCE_NO_NEVO_THREADS"), the workers. The thread count is
  // "DRV_NUM_THREADS" when that reads as a number of 1 or more (at most 1024 are taken),
  // else the processor count. Later calls count; every call returns once the set-up is
  // done.
  static void Initialize(bool multiThreaded);
  // The call matching the first Initialize stops the workers (they run their end
  // callbacks) and the kernel's main thread. A call without a matching Initialize does
  // nothing.
  static void Shutdown();

  static bool IsReadyForUse();
  // False when no worker threads are used: jobs then run on the thread that queues them.
  static bool IsMTEnabled();
  // Number of worker threads (0 before Initialize).
  static int GetThreadCount();
  // The calling thread's index: 0 for the main thread and any thread the pool did not
  // start, 1.. for the workers.
  static int GetCurrentThreadID();
  static bool HasKernelBeenInitialized();

  // Counted start of the kernel's main thread. Throws VELTAbortException once the count
  // has fallen back to 0 (the kernel cannot be started again in this process).
  static void InitializeKernel();
  // Counted stop; the last one stops the kernel for good. A call without a matching
  // InitializeKernel does nothing.
  static void ShutdownKernel();

  // Tolerances applied to the kernel of the main thread at set-up and of every worker when
  // it starts; a value of 0 or less is not stored.
  static void CacheSessionValues(double resabs, double resfit);

  // Queues one run of `job` with `data` (not owned). Without workers the job runs now, on
  // the calling thread.
  static void Enqueue(VELTThreadJob* job, void* data);
  // Returns when every queued job is done. When a job failed, the failure is raised here,
  // once: outside a kernel error block as VELTAllocException (memory) or
  // VELTAbortException (anything else), inside one as kernel error 7008 or 2015. The jobs
  // skipped after a memory failure run again once it has been raised.
  static void WaitForAllCurrentJobs();

  // Adds a callback: workers already running call its ThreadStart before their next job,
  // workers started later when they start. Waits for the queued jobs first.
  static void AddInitializerCallback(ThreadInitializerCallback_t* callback);
  // Removes a callback (also from the workers that have not called it yet). Waits for the
  // queued jobs first.
  static void RemoveInitializerCallback(ThreadInitializerCallback_t* callback);

private:
  VELTSingletonThreadPool() = delete;
};

#endif
