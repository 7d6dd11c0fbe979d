#include <VELTBase/VELTMTEventBus.h>

#include <VELTBase/VELTErrorEvent.h>
#include <VELTBase/VELTSingletonThreadPool.h>

#include <VELC/VELCEvent.h>

#include "runtime/VELTThreadIndex.h"

#include <deque>

namespace {

const char kAddDuringParallel[] =
    "LOGIC ERROR: AddListener called during multi-threaded processing. All listener registration should occur "
    "during single-threaded execution.";
const char kRemoveDuringParallel[] =
    "LOGIC ERROR: RemoveListener called during multi-threaded processing. All listener registration should occur "
    "during single-threaded execution.";

}  // namespace

// The events one thread sent in parallel mode, in sending order. Queue 0 (the main thread
// and every thread without a queue of its own) is guarded by its mutex; a worker's queue is
// touched only by that worker while jobs run and by the replaying thread after them.
struct VELTMTEventBus::Queue {
  struct Item {
    uint64_t sequence;
    std::unique_ptr<VELCEvent> event;
  };
  std::mutex mutex;
  std::deque<Item> items;
};

VELTMTEventBus::VELTMTEventBus() { m_queues[0].reset(new Queue); }

VELTMTEventBus::~VELTMTEventBus() = default;

VELTMTEventBus& VELTMTEventBus::Instance() {
  // Never destroyed: events may be sent while other static objects are torn down.
  static VELTMTEventBus* const bus = new VELTMTEventBus;
  return *bus;
}

namespace {
// The bus becomes the process bus when the library is loaded, before any logger joins it.
const bool g_registeredAtLoad = (VELTMTEventBus::GetEventBus(), true);
}  // namespace

void VELTMTEventBus::Initialize() {
  if (m_registered.load(std::memory_order_acquire)) return;
  std::lock_guard<std::mutex> lock(m_mutex);
  if (m_registered.load(std::memory_order_relaxed)) return;
  RegisterEventBus(this);
  m_registered.store(true, std::memory_order_release);
}

VELCEventBus& VELTMTEventBus::GetEventBus() {
  Instance().Initialize();
  return VELCEventBus::GetEventBus();
}

void VELTMTEventBus::SetParallelMode() { Instance().PrivateSetParallelMode(); }
void VELTMTEventBus::SetSingleThreadedMode() { Instance().PrivateSetSingleThreadedMode(); }
bool VELTMTEventBus::IsParallelMode() { return Instance().m_parallel.load(); }

std::size_t VELTMTEventBus::GetQueuedEventCount() {
  VELTMTEventBus& bus = Instance();
  std::size_t count = 0;
  const int queues = bus.m_queueCount.load();
  for (int i = 1; i < queues; ++i) count += bus.m_queues[i]->items.size();
  std::lock_guard<std::mutex> lock(bus.m_queues[0]->mutex);
  return count + bus.m_queues[0]->items.size();
}

void VELTMTEventBus::Send(VELCEvent& event) {
  Initialize();
  if (m_parallel.load(std::memory_order_acquire) && EnqueueEvent(event)) return;
  VELCEventBus::Send(event);
}

bool VELTMTEventBus::IsReplayingThread() const {
  return m_replaying.load() && m_replayThread == std::this_thread::get_id();
}

bool VELTMTEventBus::RefusedWhileParallel(const char* text) {
  if (!m_parallel.load() || IsReplayingThread()) return false;
  VELTErrorEvent error("%s", text);
  return EnqueueEvent(error);
}

void VELTMTEventBus::AddListener(VELCEventListener* listener) {
  std::lock_guard<std::mutex> lock(m_mutex);
  if (!RefusedWhileParallel(kAddDuringParallel)) VELCEventBus::AddListener(listener);
}

void VELTMTEventBus::RemoveListener(VELCEventListener* listener) {
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (RefusedWhileParallel(kRemoveDuringParallel)) return;
  }
  // Outside the lock: the removal waits while the listener is being called on another
  // thread, and that call may itself add listeners or change the mode.
  VELCEventBus::RemoveListener(listener);
}

bool VELTMTEventBus::EnqueueEvent(const VELCEvent& event) {
  std::unique_ptr<VELCEvent> copy(event.Clone());
  if (!copy) return false;
  // Timing listeners see the moment of sending, not of delivery.
  StampEvent(*copy);
  const int index = velt::runtime::CurrentThreadIndex();
  if (index > 0 && index < m_queueCount.load(std::memory_order_acquire)) {
    Queue& own = *m_queues[index];
    const uint64_t sequence = m_sequence.fetch_add(1, std::memory_order_relaxed) + 1;
    own.items.push_back(Queue::Item{sequence, std::move(copy)});
    return true;
  }
  // The main thread and threads without a queue of their own share queue 0. The sequence
  // is taken under its lock so that the queue stays in sending order.
  Queue& shared = *m_queues[0];
  std::lock_guard<std::mutex> lock(shared.mutex);
  if (!m_parallel.load(std::memory_order_relaxed)) return false;
  const uint64_t sequence = m_sequence.fetch_add(1, std::memory_order_relaxed) + 1;
  shared.items.push_back(Queue::Item{sequence, std::move(copy)});
  return true;
}

void VELTMTEventBus::PrivateSetParallelMode() {
  Initialize();
  std::lock_guard<std::mutex> lock(m_mutex);
  int needed = VELTSingletonThreadPool::GetThreadCount() + 1;
  if (needed > kMaxQueues) needed = kMaxQueues;
  for (int i = 1; i < needed; ++i) {
    if (!m_queues[i]) m_queues[i].reset(new Queue);
  }
  // Queues only grow while events may wait in them; what is queued stays queued.
  if (needed > m_queueCount.load()) m_queueCount.store(needed, std::memory_order_release);
  std::lock_guard<std::mutex> shared(m_queues[0]->mutex);
  m_parallel.store(true, std::memory_order_release);
}

VELCEvent* VELTMTEventBus::TakeOldest() {
  const int queues = m_queueCount.load();
  int best = -1;
  uint64_t bestSequence = 0;
  for (int i = 1; i < queues; ++i) {
    const Queue& queue = *m_queues[i];
    if (!queue.items.empty() && (best < 0 || queue.items.front().sequence < bestSequence)) {
      best = i;
      bestSequence = queue.items.front().sequence;
    }
  }
  Queue& shared = *m_queues[0];
  std::unique_lock<std::mutex> lock(shared.mutex);
  if (!shared.items.empty() && (best < 0 || shared.items.front().sequence < bestSequence)) best = 0;
  if (best < 0) return nullptr;
  if (best != 0) lock.unlock();
  Queue& queue = *m_queues[best];
  VELCEvent* event = queue.items.front().event.release();
  queue.items.pop_front();
  return event;
}

void VELTMTEventBus::FireEventFromQueue(VELCEvent& event) { DeliverToListeners(event); }

void VELTMTEventBus::PrivateSetSingleThreadedMode() {
  Initialize();
  {
    std::lock_guard<std::mutex> lock(m_mutex);
    // Not parallel, or called again by a listener during the replay: nothing to do.
    if (!m_parallel.load() || m_replaying.load()) return;
    m_replayThread = std::this_thread::get_id();
    m_replaying.store(true);
  }
  // Delivered without a lock held: listeners may send events (they are queued behind the
  // ones waiting, with later numbers) and change listeners.
  for (;;) {
    std::unique_ptr<VELCEvent> event(TakeOldest());
    if (event) {
      FireEventFromQueue(*event);
      continue;
    }
    std::lock_guard<std::mutex> lock(m_mutex);
    std::lock_guard<std::mutex> shared(m_queues[0]->mutex);
    if (!m_queues[0]->items.empty()) continue;  // a thread without a queue sent one meanwhile
    m_parallel.store(false, std::memory_order_release);
    m_queueCount.store(0, std::memory_order_release);
    m_replaying.store(false);
    m_replayThread = std::thread::id();
    break;
  }
}
