#ifndef VELC_EVENTBUS_H
#define VELC_EVENTBUS_H

// The process event bus: events sent to it are handed to every listener in the order
// the listeners were added. A derived bus registered with RegisterEventBus replaces
// the built-in one as the process bus.
//
// Thread safety: locks itself. A listener may add or remove listeners (itself
// included) while it handles an event; a removed listener gets no further events,
// an added one gets the next event sent.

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
