// Interim system-only allocator; the kernel-backed mode replaces it.
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTUnrecoverableError.h>

#include <cstdint>
#include <cstdlib>

void* (*VELTMemoryAllocate)(std::size_t) = &std::malloc;
void (*VELTMemoryDiscard)(void*) = &std::free;

VELTMemoryManager::AllocationType VELTMemoryManager::_allocType = VELTMemoryManager::SystemAllocation;

void* VELTMemoryManager::Allocate(unsigned int size) {
  void* p = VELTMemoryAllocate(size == 0 ? 1 : size);
  if (p == nullptr) throw VELTAllocException();
  return p;
}

void VELTMemoryManager::Deallocate(void* p) {
  if (p != nullptr) VELTMemoryDiscard(p);
}

void VELTMemoryManager::Initialize(AllocationType type) { _allocType = type; }
void VELTMemoryManager::SetAllocType(AllocationType type) { _allocType = type; }
void VELTMemoryManager::Shutdown() {}

void* VELTMemoryManager::AllocateBytes(std::size_t size) {
  if (size > UINT32_MAX) throw VELTAllocException();
  return Allocate(size == 0 ? 1u : static_cast<unsigned int>(size));
}
