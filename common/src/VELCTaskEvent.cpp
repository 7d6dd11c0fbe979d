/*
 * Adds an owned task name and an optional owned identifier to the event, and both are deep-copied
 * on copy and on assignment. IsTimed answers true, so a bus sending one of these events stamps its
 * clock and time. Each class overrides Clone so that a copy keeps its dynamic type. GetKind tells
 * a start event apart from the end kind of the base task event.
 */
#include <VELC/VELCStartTaskEvent.h>
#include <VELC/VELCTaskEvent.h>

#include "VELCText.h"

VELCTaskEvent::VELCTaskEvent(const char* eventName, const char* taskName, VELTEventLevel level)
    : VELCEvent(eventName, level), m_taskName(velc::CopyText(taskName)) {}

VELCTaskEvent::VELCTaskEvent(const VELCTaskEvent& other)
    : VELCEvent(other),
      m_taskName(velc::CopyText(other.m_taskName.get())),
      m_identifier(velc::CopyText(other.m_identifier.get())) {}

VELCTaskEvent& VELCTaskEvent::operator=(const VELCTaskEvent& other) {
  if (this != &other) {
    VELCEvent::operator=(other);
    m_taskName = velc::CopyText(other.m_taskName.get());
    m_identifier = velc::CopyText(other.m_identifier.get());
  }
  return *this;
}

VELCTaskEvent::~VELCTaskEvent() = default;

bool VELCTaskEvent::IsTimed() const { return true; }

VELCEvent* VELCTaskEvent::Clone() const { return new VELCTaskEvent(*this); }

uint32_t VELCTaskEvent::GetTaskIdentifier(char*& identifier) {
  // Without an identifier, the task name serves as the identifier; the pointer refers into this
  // event's own buffer.
  identifier = m_identifier ? m_identifier.get() : m_taskName.get();
  return 0;
}

VELCTaskEvent::VELTTaskEventKind VELCTaskEvent::GetKind() const { return End; }

void VELCTaskEvent::SetTaskName(const char* taskName) { m_taskName = velc::CopyText(taskName); }

void VELCTaskEvent::SetTaskIdentifier(const char* identifier) {
  m_identifier = velc::CopyText(identifier);
}

VELCStartTaskEvent::VELCStartTaskEvent(const char* eventName, const char* taskName,
                                       VELTEventLevel level)
    : VELCTaskEvent(eventName, taskName, level) {}

VELCStartTaskEvent::~VELCStartTaskEvent() = default;

VELCEvent* VELCStartTaskEvent::Clone() const { return new VELCStartTaskEvent(*this); }

VELCTaskEvent::VELTTaskEventKind VELCStartTaskEvent::GetKind() const { return Start; }
