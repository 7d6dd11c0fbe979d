#ifndef VELTBASE_VELTSYSTEM_H
#define VELTBASE_VELTSYSTEM_H

// Starts the modelling kernel for the process and stops it again; an object does so for
// its life. Stopping also frees the libraries loaded at run time when the process is to
// unload them ("VELT_FORCE_UNLOAD_DLLS").

#include <VELTBase/VELTBaseExport.h>

class VELTBASE_EXPORT VELTSystem {
public:
  // Initialize().
  VELTSystem();
  // Shutdown().
  ~VELTSystem();
  VELTSystem(const VELTSystem&) = delete;
  VELTSystem& operator=(const VELTSystem&) = delete;

  // Counted start of the kernel (VELTSingletonThreadPool::InitializeKernel; throws
  // VELTAbortException once the kernel has been stopped for good).
  static void Initialize();
  // Counted stop of the kernel, then VELTLibraryManager::FreeLibrariesOnTerminate().
  static void Shutdown();
};

#endif
