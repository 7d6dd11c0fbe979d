#ifndef VELTBASE_VELTMPROCSYSTEMBASE_H
#define VELTBASE_VELTMPROCSYSTEMBASE_H

// The multi-process settings of a conversion: how many processors to use, whether work
// may be spread over processes, and whether this process is a slave of another.
// Thread safety: plain process-wide values; set them before work starts.

#include <VELTBase/VELTBaseExport.h>

class VELTBASE_EXPORT VELTMProcSystemBase {
public:
  static unsigned int GetNumberOfProcessorsToUseRequested();
  static void SetNumberOfProcessorsToUseRequested(unsigned int count);
  static bool IsMultiProcessAllowed();
  static void SetMultiProcessMode(bool on);
  static bool IsSlaveProcess();
  static void SetAsSlaveProcess();
  static void SetAsMasterProcess();
  static bool IsDebugInSingleProcess();

private:
  VELTMProcSystemBase() = delete;

  static unsigned int _nProcessorsToUseRequested;
  static bool _isMultiProcOn;
  static bool _isSlaveProcess;
  static bool _debugInSingleProcess;
};

#endif
