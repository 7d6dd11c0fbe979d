#ifndef VELTBASE_VELTDRVNEVODEPTHCOUNTER_H
#define VELTBASE_VELTDRVNEVODEPTHCOUNTER_H

// A per-thread nesting count of calls into the modelling kernel: an object counts one
// level for as long as it lives. Also gives the process-wide choice whether access
// violations met in kernel calls are propagated.
// Thread safety: each thread has its own count; create and destroy an object on one thread.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTBASE_EXPORT VELTDrvNevoDepthCounter {
public:
  // Adds one to the calling thread's count; the destructor takes it away again.
  VELTDrvNevoDepthCounter();
  ~VELTDrvNevoDepthCounter();
  VELTDrvNevoDepthCounter(const VELTDrvNevoDepthCounter&) = delete;
  VELTDrvNevoDepthCounter& operator=(const VELTDrvNevoDepthCounter&) = delete;

  // The calling thread's count (0 on a thread that never counted).
  static int GetCurrentDepthCount();
  // Read once at load: false when DRV_DO_NOT_PROPAGATE_ACCESS_VIOLATIONS starts with
  // T, t, Y, y or 1, true otherwise.
  static bool ShouldPropagateAccessViolations();

  VELT_DECLARE_MEMORY_OPERATORS

private:
  bool m_counted;  // false only when the thread's count could not be reached (no memory)
};

#endif
