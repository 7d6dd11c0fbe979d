// The out-of-memory handler with its emergency reserve.

#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTNewHandler.h>
#include <VELTBase/VELTUnrecoverableError.h>

namespace {

std::atomic<VELTNewHandler::ThrowCallback_t> g_throwCallback{nullptr};

}  // namespace

std::atomic<void*> VELTNewHandler::_pReserveBuffer{nullptr};
VELTAtomicCounter VELTNewHandler::_refCount;

VELTNewHandler::VELTNewHandler() : m_previousHandler(nullptr), m_previousNewMode(-1), m_installed(false) {
  ReserveBuffer();
  _refCount.AtomicIncrement();
  SetNewHandler();
}

VELTNewHandler::~VELTNewHandler() { Reset(); }

void VELTNewHandler::Reset() {
  if (!m_installed) return;
  std::set_new_handler(m_previousHandler);
  // m_previousNewMode stays -1 on this runtime: there is no new-mode to put back.
  m_previousHandler = nullptr;
  m_previousNewMode = -1;
  m_installed = false;
  Clean();
}

void VELTNewHandler::ReleaseBuffer() {
  // Exchanged, so that handlers running on two threads at once free it only once.
  if (void* reserve = _pReserveBuffer.exchange(nullptr)) VELTMemoryManager::Deallocate(reserve);
}

bool VELTNewHandler::HasReserveBuffer() { return _pReserveBuffer.load() != nullptr; }

void VELTNewHandler::SetThrowCallback(ThrowCallback_t callback) { g_throwCallback.store(callback); }

VELTNewHandler::ThrowCallback_t VELTNewHandler::GetThrowCallback() { return g_throwCallback.load(); }

void VELTNewHandler::ReserveBuffer() {
  if (_pReserveBuffer.load() != nullptr) return;
  void* reserve = VELTMemoryManager::AllocateBytes(ReserveBufferSize);
  void* expected = nullptr;
  // Another thread may have made one meanwhile: keep the first.
  if (!_pReserveBuffer.compare_exchange_strong(expected, reserve)) VELTMemoryManager::Deallocate(reserve);
}

void VELTNewHandler::Clean() {
  if (_refCount.AtomicDecrement() == 0) ReleaseBuffer();
}

void VELTNewHandler::SetNewHandler() {
  m_previousHandler = std::set_new_handler(&NewHandlerFunction);
  // The standard runtime has no new-mode: operator new always calls the handler and malloc
  // never does, so there is no mode to set or to keep.
  m_previousNewMode = -1;
  m_installed = true;
}

int VELTNewHandler::NewHandlerFuctionForWindows(unsigned int) {
  NewHandlerFunction();
  return 0;
}

void VELTNewHandler::NewHandlerFunction() {
  ReleaseBuffer();
  // The host's callback is expected to throw its own exception. When it returns instead,
  // the allocation fails here: returning from a new-handler would make operator new try
  // again for ever once the reserve is gone.
  if (ThrowCallback_t callback = GetThrowCallback()) callback(0);
  throw VELTAllocException();
}
