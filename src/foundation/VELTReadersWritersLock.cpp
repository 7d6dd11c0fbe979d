// The readers-writers lock: the first reader takes the room for all readers, the last one
// gives it back; a writer takes it alone. The room is a semaphore, so any thread may give
// back what another took.

#include <VELTBase/VELTMutex.h>
#include <VELTBase/VELTReadersWritersLock.h>

#include "foundation/VELTSemaphore.h"

#include <cstdint>

struct VELTReadersWritersLock::State {
  VELTMutex countGuard;    // guards `readers`; always taken before `room`
  VELTSemaphore room{1, 1};  // held by the writer, or by the readers as a group
  std::int32_t readers = 0;  // readers currently inside

  VELT_DECLARE_MEMORY_OPERATORS
};

VELTReadersWritersLock::VELTReadersWritersLock() : m_state(new State()) {}

VELTReadersWritersLock::~VELTReadersWritersLock() { delete m_state; }

void VELTReadersWritersLock::AcquireReadLock() {
  // A first reader waiting for a writer to leave holds the guard, so later readers queue
  // behind it on the guard.
  VELTMutex::LockGuard_t guard(m_state->countGuard);
  if (m_state->readers == 0) m_state->room.Acquire();
  ++m_state->readers;
}

void VELTReadersWritersLock::ReleaseReadLock() {
  VELTMutex::LockGuard_t guard(m_state->countGuard);
  // A release without a reader inside would drive the count below 0, after which readers
  // would enter without the room, beside a writer.
  if (m_state->readers == 0) return;
  if (--m_state->readers == 0) m_state->room.Release();
}

void VELTReadersWritersLock::AcquireWriteLock() { m_state->room.Acquire(); }

void VELTReadersWritersLock::ReleaseWriteLock() { m_state->room.Release(); }
