#ifndef VELC_EVENTBUS_H
#define VELC_EVENTBUS_H

// The process event bus: events sent to it are handed to every listener in the order
// the listeners were added. A derived bus registered with RegisterEventBus replaces
// the built-in one as the process bus.
//
// Thread safety: locks itself, but never while a listener runs, so a listener may wait
// for another thread that sends events. One thread delivers at a time: an event sent from
// another thread meanwhile is cloned and delivered by the delivering thread after the
// event in hand (its Send returns before that); an event a listener sends is delivered at
// once. So each listener gets one event at a time, all listeners in the same order.
// A listener may add or remove listeners (itself included) while it handles an event; a
// removed listener gets no further events, an added one gets the next event sent.
// RemoveListener from another thread waits while the listener is being called, so the
// listener may be destroyed once it returns.

#include <VELC/VELCEventLevel.h>
#include <VELC/VELCExport.h>

#include <cstddef>
#include <memory>

class VELCEvent;
class VELCEventListener;

class VELC_EXPORT VELCEventBus {
public:
  // Stamps a timed event with the clock and the time now, then calls HandleEvent of
  // each listener.
  virtual void Send(VELCEvent& event);
  // Adds a listener (not owned) at the end; a listener already present is not added twice.
  virtual void AddListener(VELCEventListener* listener);
  // Removes a listener; unknown or null listeners are ignored.
  virtual void RemoveListener(VELCEventListener* listener);
  virtual ~VELCEventBus();

  VELCEventBus(const VELCEventBus&) = delete;
  VELCEventBus& operator=(const VELCEventBus&) = delete;

  // Makes `bus` the process bus (null returns to the built-in bus). Not owned.
  static void RegisterEventBus(VELCEventBus* bus);
  // The process bus: the registered one, else the built-in one.
  static VELCEventBus& GetEventBus();
  // GetEventBus().Send(event).
  static void Fire(VELCEvent& event);

  // Number of listeners now registered.
  std::size_t GetListenerCount() const;
  // True when some listener's threshold lets an event of `level` through (false with no
  // listener). A bus that queues events for later delivery answers for the listeners it
  // will deliver to.
  virtual bool MayDeliver(VELTEventLevel level) const;

protected:
  VELCEventBus();
  // Calls HandleEvent of every listener in order, without stamping the event. For a
  // derived bus that delivers events it has queued.
  void DeliverToListeners(VELCEvent& event);
  // Puts the clock and time stamps of now on a timed event.
  static void StampEvent(VELCEvent& event);

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};

#endif
