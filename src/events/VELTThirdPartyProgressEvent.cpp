/*
 * Wraps a progress value in an info-level event. Fire builds one on the stack for the event bus,
 * and Clone gives the bus its own heap copy.
 */
#include <VELTBase/VELTThirdPartyProgressEvent.h>

#include <VELC/VELCEventBus.h>

VELTThirdPartyProgressEvent::VELTThirdPartyProgressEvent(double progress)
    : VELCEvent("VELTThirdPartyProgressEvent", VELTEventLevelInfo), m_progress(progress) {}

VELTThirdPartyProgressEvent::~VELTThirdPartyProgressEvent() = default;

VELCEvent* VELTThirdPartyProgressEvent::Clone() const {
  return new VELTThirdPartyProgressEvent(*this);
}

void VELTThirdPartyProgressEvent::Fire(double progress) {
  VELTThirdPartyProgressEvent event(progress);
  VELCEventBus::Fire(event);
}
