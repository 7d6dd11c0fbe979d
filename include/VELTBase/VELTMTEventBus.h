#ifndef VELTBASE_VELTMTEVENTBUS_H
#define VELTBASE_VELTMTEVENTBUS_H

// The process event bus while the thread pool runs jobs in parallel. In single-threaded
// mode it passes each event straight on. In parallel mode it keeps a copy of each event in
// a queue of the sending thread (timed events stamped with the moment of sending),
// numbered by one process-wide sequence counter; when single-threaded mode returns, the
// queued events are delivered on the calling thread in the order they were sent. So
// listeners written for one thread at a time (loggers, the timing logger) never see two
// events at once, and see a task's start before its end.
//
// The bus is made when the library is loaded and registered as the process bus.
//
// Thread safety: workers append to their own queues without a lock; the main thread and
// threads the pool did not start share one locked queue. Change the mode only while no
// job runs (after VELTSingletonThreadPool::WaitForAllCurrentJobs). Listener changes
// during parallel mode are refused with an error event (delivered later).

#include <VELTBase/VELTBaseExport.h>

#include <VELC/VELCEventBus.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <thread>

class VELTBASE_EXPORT VELTMTEventBus : public VELCEventBus {
public:
  // Delivers now (single-threaded mode) or queues a copy (parallel mode).
  void Send(VELCEvent& event) override;
  // In parallel mode the listener list is left alone and a "LOGIC ERROR: ..." error event
  // is queued instead.
  void AddListener(VELCEventListener* listener) override;
  void RemoveListener(VELCEventListener* listener) override;
  ~VELTMTEventBus() override;

  // The process bus, after making sure this bus is registered.
  static VELCEventBus& GetEventBus();
  // Switches to parallel mode. Events already queued stay queued.
  static void SetParallelMode();
  // Delivers every queued event in sending order on the calling thread, then switches to
  // single-threaded mode. Events that listeners send meanwhile follow, in order.
  static void SetSingleThreadedMode();
  // True while in parallel mode.
  static bool IsParallelMode();
  // Number of events waiting in the queues.
  static std::size_t GetQueuedEventCount();

private:
  struct Queue;
  // Queues for thread indices 1.. up to this count; others share queue 0.
  static constexpr int kMaxQueues = 256;

  VELTMTEventBus();
  static VELTMTEventBus& Instance();

  // Registers the bus as the process bus once.
  void Initialize();
  void PrivateSetParallelMode();
  void PrivateSetSingleThreadedMode();
  // Queues a copy of the event; false when it must be delivered now instead (the mode
  // changed meanwhile, or the event cannot be copied).
  bool EnqueueEvent(const VELCEvent& event);
  // The queued event sent first, removed from its queue; null when none is left.
  VELCEvent* TakeOldest();
  void FireEventFromQueue(VELCEvent& event);
  // In parallel mode (and not on the replaying thread) queues the error event `text`
  // instead of a listener change: true when the change is refused. m_mutex is held.
  bool RefusedWhileParallel(const char* text);
  // True when the calling thread is delivering the queued events.
  bool IsReplayingThread() const;

  std::mutex m_mutex;  // registration, mode changes, listener changes
  std::atomic<bool> m_registered{false};
  std::atomic<bool> m_parallel{false};
  std::atomic<int> m_queueCount{0};
  std::atomic<uint64_t> m_sequence{0};
  std::unique_ptr<Queue> m_queues[kMaxQueues];
  std::atomic<bool> m_replaying{false};
  std::thread::id m_replayThread;
};

#endif
