#ifndef VELTBASE_VELTNEVOKERNEL_H
#define VELTBASE_VELTNEVOKERNEL_H

// Counted start and stop of the modelling kernel. The first StartMainThread starts the
// kernel with the library's fixed configuration (unless the application had started it
// already); the matching last StopMainThread stops it again, but only when this library
// started it. While the kernel is ready, kernel-mode memory comes from the kernel.
//
// Thread safety: locks itself. Start and stop may be called from several threads;
// IsReadyForUse, asked by every kernel-mode allocation, takes no lock.

#include <VELTBase/VELTBaseExport.h>

class VELTBASE_EXPORT VELTNevoKernel {
public:
  // Starts the kernel on the first call not yet matched by a stop; later calls only
  // count. The base configuration comes from DRV_FORCE_NO_FREELISTS (free lists and leak
  // detection off) and VELT_ENABLE_LEAKDETECTION (exactly "1": leak detection on).
  static void StartMainThread();
  // Counts one start back; the last one clears the ready flag and, when this library
  // started the kernel, stops it. A stop without a start does nothing.
  static void StopMainThread();

  // True between the first start and the matching last stop.
  static bool IsReadyForUse();
  // True when the kernel was already running when this library first started it; such a
  // kernel is never stopped by this library.
  static bool IsStartedByApplication();

  // The kernel's absolute tolerance divided by its normal tolerance, as seen by the thread
  // that last called StartMainThread; refreshed on every start.
  static double _dynamicRangeHigh;

private:
  // The counted state: ready flag, start count and who started the kernel.
  struct State;

  VELTNevoKernel() = delete;
  // The state, made fresh when it does not exist.
  static State* Get();
  // Stops the kernel when this library started it, then drops the state.
  static void Destroy();
  // The kernel's start-up and shut-down sequences; true when the last step succeeded.
  static bool StartKernel();
  static bool StopKernel();
  // Sets the kernel option "r14_checks" to 1 when the kernel knows it.
  static void SetKernelOptions();

  static State _state;
};

#endif
