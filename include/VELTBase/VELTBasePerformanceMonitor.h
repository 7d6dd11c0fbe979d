#ifndef VELTBASE_VELTBASEPERFORMANCEMONITOR_H
#define VELTBASE_VELTBASEPERFORMANCEMONITOR_H

// Process resource figures for the timing logger. The base class measures nothing; the
// real monitor is an object derived from it, made by the optional plug-in library
// "VELTPerf", which Instance() loads on demand.
//
// The plug-in exports, with C linkage:
//   VELTBasePerformanceMonitor* InitializePerformanceMonitor();
//       makes the monitor (null when it cannot);
//   void TerminatePerformanceMonitor(VELTBasePerformanceMonitor** monitor);
//       destroys *monitor and sets it to null.
// The plug-in's object keeps the virtual slot order below: destructor, PrintStatistics,
// QueryProcessTimes.
//
// Thread safety: Instance() and Clear() are not synchronised and belong to set-up and
// tear-down; a monitor's own calls are as thread-safe as the plug-in makes them.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>

class VELTBASE_EXPORT VELTBasePerformanceMonitor {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  VELTBasePerformanceMonitor() = default;
  virtual ~VELTBasePerformanceMonitor();
  // Reports the monitor's figures (memory use and the like) in its own words. The base
  // prints nothing and answers Failure.
  virtual VELTResult PrintStatistics();
  // The processor time the process has spent so far, in seconds: in the system (kernel)
  // and in its own code (user). The base leaves both untouched and answers Failure.
  virtual VELTResult QueryProcessTimes(double& kernel, double& user);

  VELTBasePerformanceMonitor(const VELTBasePerformanceMonitor&) = delete;
  VELTBasePerformanceMonitor& operator=(const VELTBasePerformanceMonitor&) = delete;

  // The process-wide monitor. On first use, and again after every failed attempt, loads
  // the library "VELTPerf" (marked unloadable) and calls its
  // "InitializePerformanceMonitor". Null when the library, the function or the monitor
  // is missing. Owned by the plug-in.
  static VELTBasePerformanceMonitor* Instance();
  // When the library was loaded: hands the monitor to its "TerminatePerformanceMonitor"
  // (which destroys it), then releases and unloads the library. Pointers to the old
  // monitor are dangling afterwards.
  static void Clear();
};

// The signatures of the plug-in's two entry points.
extern "C" {
typedef VELTBasePerformanceMonitor* (*VELTInitializePerformanceMonitorFunction)();
typedef void (*VELTTerminatePerformanceMonitorFunction)(VELTBasePerformanceMonitor** monitor);
}

#endif
