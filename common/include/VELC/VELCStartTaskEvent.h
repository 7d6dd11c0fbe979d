/*
 * A task event that answers Start from GetKind, so that a listener such as the timing logger can
 * tell it from the end event sharing its identifier.
 */
#ifndef VELC_STARTTASKEVENT_H
#define VELC_STARTTASKEVENT_H

// The event that opens a conversion task.

#include <VELC/VELCTaskEvent.h>

class VELC_EXPORT VELCStartTaskEvent : public VELCTaskEvent {
public:
  VELCStartTaskEvent(const char* eventName, const char* taskName, VELTEventLevel level);
  VELCStartTaskEvent(const VELCStartTaskEvent& other) = default;
  ~VELCStartTaskEvent() override;

  VELCEvent* Clone() const override;
  VELTTaskEventKind GetKind() const override;  // Start
};

#endif
