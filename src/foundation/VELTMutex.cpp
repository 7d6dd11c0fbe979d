// The mutex on the kernel's mutex resource.

#include <VELTBase/VELTMutex.h>

#include <nevo/nevo_threads.h>

#include <new>

// The mutex_resource is built by placement new in a block from VELTMemoryManager, so it must never
// be freed with delete.
VELTMutex::VELTMutex() : m_mutex(nullptr) {
  void* block = VELTMemoryManager::Allocate(sizeof(mutex_resource));
  // If the mutex_resource constructor throws, the block is given back first and the exception is
  // then passed on to the caller.
  try {
    m_mutex = new (block) mutex_resource(1);
  } catch (...) {
    VELTMemoryManager::Deallocate(block);
    throw;
  }
}

VELTMutex::~VELTMutex() {
  // This is the reverse of the constructor: an explicit destructor call, then the block goes back
  // to the memory manager.
  m_mutex->~mutex_resource();
  VELTMemoryManager::Deallocate(m_mutex);
}

void VELTMutex::Acquire() { m_mutex->acquire(); }

void VELTMutex::Release() { m_mutex->release(); }
