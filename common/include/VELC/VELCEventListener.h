#ifndef VELC_EVENTLISTENER_H
#define VELC_EVENTLISTENER_H

// Receives the events of a bus it is added to. Listeners keep nothing of an event
// beyond the call: the event is destroyed when the send returns.

#include <VELC/VELCEventLevel.h>
#include <VELC/VELCExport.h>

#include <climits>

class VELCEvent;

class VELC_EXPORT VELCEventListener {
public:
  VELCEventListener() = default;
  virtual void HandleEvent(VELCEvent& event) = 0;
  virtual ~VELCEventListener();
  // The lowest level this listener may take now. Senders use it to skip building events
  // that no listener would take; a listener that wants every event keeps the default.
  virtual VELTEventLevel GetLevelThreshold() const { return INT32_MIN; }

  VELCEventListener(const VELCEventListener&) = default;
  VELCEventListener& operator=(const VELCEventListener&) = default;
};

#endif
