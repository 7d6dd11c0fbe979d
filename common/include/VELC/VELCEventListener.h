#ifndef VELC_EVENTLISTENER_H
#define VELC_EVENTLISTENER_H

// Receives the events of a bus it is added to. Listeners keep nothing of an event
// beyond the call: the event is destroyed when the send returns.

#include <VELC/VELCExport.h>

class VELCEvent;

class VELC_EXPORT VELCEventListener {
public:
  VELCEventListener() = default;
  virtual void HandleEvent(VELCEvent& event) = 0;
  virtual ~VELCEventListener();

  VELCEventListener(const VELCEventListener&) = default;
  VELCEventListener& operator=(const VELCEventListener&) = default;
};

#endif
