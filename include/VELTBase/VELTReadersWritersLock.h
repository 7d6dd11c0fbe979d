#ifndef VELTBASE_VELTREADERSWRITERSLOCK_H
#define VELTBASE_VELTREADERSWRITERSLOCK_H

// A lock that lets many readers in at once and a writer alone. Readers are favoured: while
// readers keep overlapping, a waiting writer does not get in. No thread owns the lock, so
// a read or write lock taken on one thread may be released on another.
// Thread safety: locks itself; the object must outlive every thread that uses it.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTBASE_EXPORT VELTReadersWritersLock {
public:
  // Allocates the lock's state; throws VELTAllocException when that fails, so a lock that
  // exists always excludes.
  VELTReadersWritersLock();
  ~VELTReadersWritersLock();
  VELTReadersWritersLock(const VELTReadersWritersLock&) = delete;
  VELTReadersWritersLock& operator=(const VELTReadersWritersLock&) = delete;

  // Waits without time limit while a writer holds the lock.
  void AcquireReadLock();
  // The last reader out lets writers in. A release without a reader inside does nothing.
  void ReleaseReadLock();
  // Waits without time limit until no reader and no other writer holds the lock.
  void AcquireWriteLock();
  void ReleaseWriteLock();

  // Holds a read lock for its own life.
  class ReaderGuard_t {
  public:
    explicit ReaderGuard_t(VELTReadersWritersLock& lock) : m_lock(&lock) { m_lock->AcquireReadLock(); }
    ~ReaderGuard_t() { m_lock->ReleaseReadLock(); }
    ReaderGuard_t(const ReaderGuard_t&) = delete;
    ReaderGuard_t& operator=(const ReaderGuard_t&) = delete;

  private:
    VELTReadersWritersLock* m_lock;
  };

  // Holds the write lock for its own life.
  class WriterGuard_t {
  public:
    explicit WriterGuard_t(VELTReadersWritersLock& lock) : m_lock(&lock) { m_lock->AcquireWriteLock(); }
    ~WriterGuard_t() { m_lock->ReleaseWriteLock(); }
    WriterGuard_t(const WriterGuard_t&) = delete;
    WriterGuard_t& operator=(const WriterGuard_t&) = delete;

  private:
    VELTReadersWritersLock* m_lock;
  };

  VELT_DECLARE_MEMORY_OPERATORS

private:
  struct State;
  State* m_state;  // owned
};

#endif
