#include <VELC/VELCEvent.h>
#include <VELC/VELCEventBus.h>
#include <VELC/VELCEventListener.h>

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <atomic>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

VELCEventListener::~VELCEventListener() = default;

// Listeners are kept in insertion order. Listeners are called without the lock held, so
// that a listener may wait for another thread that is itself sending an event. One thread
// at a time delivers (the deliverer): events sent meanwhile from other threads are cloned
// and handed to it, and it delivers them after the event in hand, in the order they came;
// a listener's own sends on the deliverer thread are delivered at once (nested). So every
// listener still gets one event at a time, in one order.
//
// While a delivery runs, a removed listener's slot is set to null instead of being erased,
// so that the running loop's indices stay valid; the holes are compacted when the
// deliverer is done. A listener removed from another thread while it is being called is
// waited for, so that it may be destroyed once RemoveListener returns.
struct VELCEventBus::Impl {
  mutable std::mutex mutex;
  std::condition_variable changed;  // a listener call ended, or the deliverer left
  std::vector<VELCEventListener*> listeners;
  bool hasHoles = false;
  std::thread::id deliverer;                  // the delivering thread; none when idle
  std::vector<VELCEventListener*> inCall;     // listeners being called, nested calls included
  std::deque<std::unique_ptr<VELCEvent>> handedOver;  // events of other threads, in order
  int waiters = 0;                            // threads waiting on `changed`

  bool Delivering() const { return deliverer != std::thread::id(); }

  void Compact() {
    listeners.erase(std::remove(listeners.begin(), listeners.end(), nullptr), listeners.end());
    hasHoles = false;
  }

  void Notify() {
    if (waiters > 0) changed.notify_all();
  }

  // Calls every listener present now (listeners added meanwhile wait for the next event);
  // `lock` is held on entry and on return, released around each call.
  void DeliverOne(std::unique_lock<std::mutex>& lock, VELCEvent& event) {
    const std::size_t count = listeners.size();
    for (std::size_t i = 0; i < count && i < listeners.size(); ++i) {
      VELCEventListener* listener = listeners[i];
      if (listener == nullptr) continue;
      inCall.push_back(listener);
      struct CallScope {
        Impl& impl;
        std::unique_lock<std::mutex>& lock;
        CallScope(Impl& i, std::unique_lock<std::mutex>& l) : impl(i), lock(l) { lock.unlock(); }
        ~CallScope() {
          lock.lock();
          impl.inCall.pop_back();
          impl.Notify();
        }
      } scope(*this, lock);
      listener->HandleEvent(event);
    }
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
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  auto& list = m_impl->listeners;
  if (std::find(list.begin(), list.end(), listener) == list.end()) list.push_back(listener);
}

void VELCEventBus::RemoveListener(VELCEventListener* listener) {
  if (listener == nullptr) return;
  std::unique_lock<std::mutex> lock(m_impl->mutex);
  Impl& impl = *m_impl;
  auto& list = impl.listeners;
  auto it = std::find(list.begin(), list.end(), listener);
  if (it == list.end()) return;
  if (impl.Delivering()) {
    *it = nullptr;
    impl.hasHoles = true;
  } else {
    list.erase(it);
  }
  // Another thread may be calling it right now: wait until that call is over.
  if (impl.Delivering() && impl.deliverer != std::this_thread::get_id()) {
    ++impl.waiters;
    impl.changed.wait(lock, [&impl, listener] {
      return std::find(impl.inCall.begin(), impl.inCall.end(), listener) == impl.inCall.end();
    });
    --impl.waiters;
  }
}

std::size_t VELCEventBus::GetListenerCount() const {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  const auto& list = m_impl->listeners;
  return static_cast<std::size_t>(
      std::count_if(list.begin(), list.end(), [](VELCEventListener* l) { return l != nullptr; }));
}

bool VELCEventBus::MayDeliver(VELTEventLevel level) const {
  std::lock_guard<std::mutex> lock(m_impl->mutex);
  for (const VELCEventListener* listener : m_impl->listeners) {
    if (listener != nullptr && level >= listener->GetLevelThreshold()) return true;
  }
  return false;
}

void VELCEventBus::DeliverToListeners(VELCEvent& event) {
  Impl& impl = *m_impl;
  std::unique_lock<std::mutex> lock(impl.mutex);
  const std::thread::id self = std::this_thread::get_id();
  if (impl.deliverer == self) {
    impl.DeliverOne(lock, event);  // sent by a listener: delivered at once
    return;
  }
  if (impl.Delivering()) {
    // Another thread is delivering: it takes a copy and delivers it after its own.
    std::unique_ptr<VELCEvent> copy(event.Clone());
    if (copy) {
      impl.handedOver.push_back(std::move(copy));
      return;
    }
    // An event that cannot be copied waits for its turn.
    ++impl.waiters;
    impl.changed.wait(lock, [&impl] { return !impl.Delivering(); });
    --impl.waiters;
  }
  impl.deliverer = self;
  struct DelivererScope {
    Impl& impl;
    std::unique_lock<std::mutex>& lock;
    ~DelivererScope() {
      // Events handed over but not delivered (a listener threw) wait for the next one.
      impl.deliverer = std::thread::id();
      if (impl.hasHoles) impl.Compact();
      impl.Notify();
    }
  } scope{impl, lock};
  impl.DeliverOne(lock, event);
  while (!impl.handedOver.empty()) {
    std::unique_ptr<VELCEvent> next = std::move(impl.handedOver.front());
    impl.handedOver.pop_front();
    impl.DeliverOne(lock, *next);
    lock.unlock();
    next.reset();  // destroyed outside the lock
    lock.lock();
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
