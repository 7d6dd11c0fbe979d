/*
 * Makes an Error-level event whose text is copied on construction, copy and assignment, so each
 * event holds its own copy; it prints as one "Error : " line.
 */
#include <VELTBase/VELTErrorEvent.h>
#include <VELTBase/VELTStreamFormatter.h>

#include "events/VELTMessageText.h"

VELTErrorEvent::VELTErrorEvent(const char* text)
    : VELCEvent("VELTErrorEvent", VELTEventLevelError), m_text(velt::events::CopyMessage(text)) {}

VELTErrorEvent::VELTErrorEvent(const VELTErrorEvent& other)
    : VELCEvent(other), m_text(velt::events::CopyMessage(other.m_text.get())) {}

VELTErrorEvent& VELTErrorEvent::operator=(const VELTErrorEvent& other) {
  if (this != &other) {
    VELCEvent::operator=(other);
    // The old text is replaced by a fresh copy, not shared with other.
    m_text = velt::events::CopyMessage(other.m_text.get());
  }
  return *this;
}

VELTErrorEvent::~VELTErrorEvent() = default;

// Gives callers a heap copy with its own text.
VELCEvent* VELTErrorEvent::Clone() const { return new VELTErrorEvent(*this); }

void VELTErrorEvent::GetFormattedDescription(VELTOutputStream* stream) {
  VELTStreamFormatter out(stream);
  out << "Error : " << m_text.get() << out.newline;
}
