#ifndef VELTBASE_VELTCALLBACKSHARED_H
#define VELTBASE_VELTCALLBACKSHARED_H

// The host's abort callback: told before an abort pending on the flag of Gk_ErrMgr is
// thrown from IsAborted().

#include <VELTBase/VELTBaseExport.h>

#include <atomic>

class VELTBASE_EXPORT VELTCallbackShared {
public:
  // Set by the host; null until then. Its result is not used. Atomic, so that a host may
  // set it while workers check for aborts (assign and compare it like a plain pointer).
  static std::atomic<bool (*)()> _abortCallback;

  // When an abort is pending and a callback is set: calls the callback, then throws
  // VELTAbortException, leaving the flag set. Otherwise returns false; never true.
  static bool IsAborted();

private:
  VELTCallbackShared();
  ~VELTCallbackShared();
};

#endif
