#ifndef VELTBASE_VELTNEWHANDLER_H
#define VELTBASE_VELTNEWHANDLER_H

// The process's out-of-memory handler while an object lives: it keeps a 1 MiB emergency
// reserve, which it gives up when memory runs out so that the failing program has room to
// unwind and report, and then throws VELTAllocException (or calls the registered callback).
// Thread safety: the reserve and the live count are shared and atomic; construct and
// destroy the objects themselves in nested order, as installing a handler is process-wide.

#include <VELTBase/VELTAtomicCounter.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

#include <atomic>
#include <new>

class VELTBASE_EXPORT VELTNewHandler {
public:
  // Called with 0 when memory runs out, before VELTAllocException is thrown; it is
  // expected to throw the host's own exception (when it returns, the allocation fails
  // with VELTAllocException).
  using ThrowCallback_t = void (*)(int);

  // Size of the emergency reserve.
  static constexpr unsigned int ReserveBufferSize = 0x100000;

  // Allocates the reserve when there is none (throws VELTAllocException when that fails)
  // and installs the handler, keeping the one installed before.
  VELTNewHandler();
  // Reset().
  ~VELTNewHandler();
  VELTNewHandler(const VELTNewHandler&) = delete;
  VELTNewHandler& operator=(const VELTNewHandler&) = delete;

  // Puts back the handler installed before this object and, when this was the last live
  // object, frees the reserve. A second call does nothing.
  void Reset();

  // Frees the reserve now (a later object allocates a new one).
  static void ReleaseBuffer();
  // True while the reserve is held.
  static bool HasReserveBuffer();

  // The throw callback of the host-platform system services (VELTHostSystem::Activate
  // sets it); null by default. Safe to set and read from any thread.
  static void SetThrowCallback(ThrowCallback_t callback);
  static ThrowCallback_t GetThrowCallback();

  VELT_DECLARE_MEMORY_OPERATORS

private:
  // Allocates the reserve when missing.
  void ReserveBuffer();
  // Counts this object out; the last one frees the reserve.
  void Clean();
  // Installs the handler, keeping the previous one.
  void SetNewHandler();

  // The handler in the form of a runtime whose handler takes the requested size and
  // returns whether to retry; it gives up the reserve and reports, and returns 0.
  static int NewHandlerFuctionForWindows(unsigned int size);
  // The handler installed with std::set_new_handler.
  static void NewHandlerFunction();

  std::new_handler m_previousHandler;
  // The runtime's new-mode before this object; -1 when none was saved (this runtime's
  // allocator has no new-mode: operator new always calls the handler, malloc never does).
  int m_previousNewMode;
  bool m_installed;

  static std::atomic<void*> _pReserveBuffer;
  static VELTAtomicCounter _refCount;
};

#endif
