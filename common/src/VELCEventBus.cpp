#include <VELC/VELCEvent.h>
#include <VELC/VELCEventBus.h>
#include <VELC/VELCEventListener.h>

#include <algorithm>
#include <atomic>
#include <ctime>
#include <mutex>
#include <vector>

VELCEventListener::~VELCEventListener() = default;

// Listeners are kept in insertion order. While a delivery runs, a removed listener's
// slot is set to null instead of being erased, so that the running loop's indices stay
// valid; the holes are compacted when the outermost delivery ends.
struct VELCEventBus::Impl {
  mutable std::recursive_mutex mutex;
  std::vector<VELCEventListener*> listeners;
  int deliveries = 0;
  bool hasHoles = false;

  void Compact() {
    listeners.erase(std::remove(listeners.begin(), listeners.end(), nullptr), listeners.end());
    hasHoles = false;
  }
};

namespace {

// The bus used until a host registers its own.
class BuiltInEventBus final : public VELCEventBus {};

std::atomic<VELCEventBus*> g_registeredBus{nullptr};

VELCEventBus& BuiltInBus() {
  // Never destroyed: events may still be sent while other static objects are torn down.
  static VELCEventBus* const bus = new BuiltInEventBus;
  return *bus;
}

}  // namespace

VELCEventBus::VELCEventBus() : m_impl(new Impl) {}

VELCEventBus::~VELCEventBus() {
  VELCEventBus* self = this;
  g_registeredBus.compare_exchange_strong(self, nullptr);
}

void VELCEventBus::Send(VELCEvent& event) {
  StampEvent(event);
  DeliverToListeners(event);
}

void VELCEventBus::AddListener(VELCEventListener* listener) {
  if (listener == nullptr) return;
  std::lock_guard<std::recursive_mutex> lock(m_impl->mutex);
  auto& list = m_impl->listeners;
  if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void VELCEventBus::RemoveListener(VELCEventListener* listener) {
  if (listener == nullptr) return;
  std::lock_guard<std::recursive_mutex> lock(m_impl->mutex);
  auto& list = m_impl->listeners;
  auto it = std::find(list.begin(), list.end(), listener);
  if (it == list.end()) return;
  if (m_impl->deliveries > 0) {
    *it = nullptr;
    m_impl->hasHoles = true;
  } else {
    list.erase(it);
  }
}

std::size_t VELCEventBus::GetListenerCount() const {
  std::lock_guard<std::recursive_mutex> lock(m_impl->mutex);
  const auto& list = m_impl->listeners;
  return static_cast<std::size_t>(
      std::count_if(list.begin(), list.end(), [](VELCEventListener* l) { return l != nullptr; }));
}

bool VELCEventBus::MayDeliver(VELTEventLevel level) const {
  std::lock_guard<std::recursive_mutex> lock(m_impl->mutex);
  for (const VELCEventListener* listener : m_impl->listeners) {
    if (listener != nullptr && level >= listener->GetLevelThreshold()) return true;
  }
  return false;
}

void VELCEventBus::DeliverToListeners(VELCEvent& event) {
  std::lock_guard<std::recursive_mutex> lock(m_impl->mutex);
  struct DeliveryScope {
    Impl& impl;
    explicit DeliveryScope(Impl& i) : impl(i) { ++impl.deliveries; }
    ~DeliveryScope() {
      if (--impl.deliveries == 0 && impl.hasHoles) impl.Compact();
    }
  } scope(*m_impl);

  // Listeners added during this delivery wait for the next event.
  const std::size_t count = m_impl->listeners.size();
  for (std::size_t i = 0; i < count; ++i) {
    VELCEventListener* listener = m_impl->listeners[i];
    if (listener != nullptr) listener->HandleEvent(event);
  }
}

void VELCEventBus::StampEvent(VELCEvent& event) {
  if (!event.IsTimed()) return;
  long clockMs = VELCEvent::CurrentClock();
  int64_t seconds = static_cast<int64_t>(std::time(nullptr));
  event.SetClock(clockMs);
  event.SetTime(seconds);
}

void VELCEventBus::RegisterEventBus(VELCEventBus* bus) { g_registeredBus.store(bus); }

VELCEventBus& VELCEventBus::GetEventBus() {
  VELCEventBus* bus = g_registeredBus.load();
  return bus != nullptr ? *bus : BuiltInBus();
}

void VELCEventBus::Fire(VELCEvent& event) { GetEventBus().Send(event); }
