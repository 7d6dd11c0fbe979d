/*
 * Builds warning events that carry a copied message and describe themselves as "Warning : "
 * followed by the text on one line. Construction, copying and assignment each take their own copy
 * through CopyMessage. VELTWarning::Printf formats its arguments through SendMessage with this
 * event type.
 */
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTWarningEvent.h>

#include "events/VELTMessageText.h"


VELTWarningEvent::VELTWarningEvent(const char* text, VELTEventLevel level)
    : VELCEvent("VELTWarningEvent", level), m_text(velt::events::CopyMessage(text)) {}

VELTWarningEvent::VELTWarningEvent(const VELTWarningEvent& other)
    : VELCEvent(other), m_text(velt::events::CopyMessage(other.m_text.get())) {}

VELTWarningEvent& VELTWarningEvent::operator=(const VELTWarningEvent& other) {
  if (this != &other) {
    VELCEvent::operator=(other);
    m_text = velt::events::CopyMessage(other.m_text.get());
  }
  return *this;
}

VELTWarningEvent::~VELTWarningEvent() = default;

void VELTWarningEvent::GetFormattedDescription(VELTOutputStream* stream) {
  VELTStreamFormatter out(stream);
  out << "Warning : " << m_text.get() << out.newline;
}

VELCEvent* VELTWarningEvent::Clone() const { return new VELTWarningEvent(*this); }

void VELTWarning::Printf(const char* format, ...) {
  // A null format sends no event at all.
  if (format == nullptr) return;
  va_list args;
  va_start(args, format);
  velt::events::SendMessage<VELTWarningEvent>(format, args);
  va_end(args);
}
