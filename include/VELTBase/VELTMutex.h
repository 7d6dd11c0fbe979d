#ifndef VELTBASE_VELTMUTEX_H
#define VELTBASE_VELTMUTEX_H

// A mutual-exclusion lock on the modelling kernel's mutex resource, with a scoped guard.
// A small handle to heap state, so that it can be a static or a member without exposing
// the lock type. The same thread may acquire it again (release once per acquire).
// Thread safety: locks itself; the object must outlive every thread that uses it.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

class mutex_resource;

class VELTBASE_EXPORT VELTMutex {
public:
  // Allocates the kernel mutex; throws VELTAllocException when that fails, so a VELTMutex
  // that exists always excludes.
  VELTMutex();
  ~VELTMutex();
  VELTMutex(const VELTMutex&) = delete;
  VELTMutex& operator=(const VELTMutex&) = delete;

  // Waits without time limit.
  void Acquire();
  // Only the thread that acquired releases.
  void Release();

  // Holds the mutex for its own life.
  class LockGuard_t {
  public:
    explicit LockGuard_t(VELTMutex& mutex) : m_mutex(&mutex) { m_mutex->Acquire(); }
    ~LockGuard_t() { m_mutex->Release(); }
    LockGuard_t(const LockGuard_t&) = delete;
    LockGuard_t& operator=(const LockGuard_t&) = delete;

  private:
    VELTMutex* m_mutex;
  };

  VELT_DECLARE_MEMORY_OPERATORS

private:
  mutex_resource* m_mutex;  // owned
};

#endif
