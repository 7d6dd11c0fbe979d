#ifndef VELTBASE_GK_ERRMGR_H
#define VELTBASE_GK_ERRMGR_H

// The process-wide abort flag and the abort point, and the raising of Gk_Exceptions.
// A host calls setAbort() on any thread; long-running code calls checkAbort(), which
// turns a pending abort into a VELTAbortException on the thread that reaches it.
// Thread safety: the flag is atomic; when several threads reach abort points at the
// same moment more than one of them may throw.

#include <VELTBase/Gk_Exception.h>
#include <VELTBase/VELTBaseExport.h>

class VELTBASE_EXPORT Gk_ErrMgr {
public:
  Gk_ErrMgr() = delete;

  static void setAbort();
  static bool shouldAbort();
  // Clears a pending abort and throws VELTAbortException; returns when none is pending.
  static void checkAbort();
  // Publishes the exception's token as an error event on the process bus, then throws
  // a copy of `e`.
  [[noreturn]] static void raise(const Gk_Exception& e);
  // Hooks for failed internal checks; they do nothing and the operation carries on.
  static void doAssert(const char* file, int line);
  static void trap();
};

#endif
