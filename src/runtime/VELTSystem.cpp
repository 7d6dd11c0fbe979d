/*
 * Scopes the kernel to an object's lifetime: construction starts it through the thread pool,
 * destruction stops it and frees libraries.
 */
#include <VELTBase/VELTSystem.h>

#include <VELTBase/VELTLibraryManager.h>
#include <VELTBase/VELTSingletonThreadPool.h>

VELTSystem::VELTSystem() { Initialize(); }

VELTSystem::~VELTSystem() { Shutdown(); }

void VELTSystem::Initialize() { VELTSingletonThreadPool::InitializeKernel(); }

void VELTSystem::Shutdown() {
  VELTSingletonThreadPool::ShutdownKernel();
  (void)VELTLibraryManager::FreeLibrariesOnTerminate();
}
