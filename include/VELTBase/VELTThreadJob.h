#ifndef VELTBASE_VELTTHREADJOB_H
#define VELTBASE_VELTTHREADJOB_H

// A piece of work that the thread pool runs on a worker thread: Run is called once for
// each time the job was queued, with the data given then. The caller owns the job; it must
// live until the runs that use it are done (VELTSingletonThreadPool::WaitForAllCurrentJobs).

#include <VELTBase/VELTBaseExport.h>

class VELTBASE_EXPORT VELTThreadJob {
public:
  virtual ~VELTThreadJob();
  // A failure is reported by throwing: VELTAllocException (memory exhausted: the jobs
  // still queued are skipped), VELTAbortException, a kernel error or any other exception.
  // The pool raises it on the thread that waits for the jobs.
  virtual void Run(void* data) = 0;
};

#endif
