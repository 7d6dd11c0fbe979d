#ifndef VELTBASE_SRC_EVENTS_VELTMESSAGETEXT_H
#define VELTBASE_SRC_EVENTS_VELTMESSAGETEXT_H

// The fixed-size text buffer of the printf-style reporters.

#include <VELC/VELCEventBus.h>

#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <memory>

namespace velt {
namespace events {

// A reporter's message: at most 1023 characters, always terminated.
constexpr int kMessageBufferSize = 1024;

inline void FormatMessage(char (&buffer)[kMessageBufferSize], const char* format, va_list args) {
  buffer[0] = '\0';
  if (format == nullptr) return;
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
  // vsnprintf cuts the text at 1023 characters and terminates it.
  if (std::vsnprintf(buffer, kMessageBufferSize, format, args) < 0) buffer[0] = '\0';
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
}

// A heap copy of an event's text; an empty text is kept as null.
inline std::unique_ptr<char[]> CopyMessage(const char* text) {
  if (text == nullptr || *text == '\0') return nullptr;
  const std::size_t size = std::strlen(text) + 1;
  std::unique_ptr<char[]> copy(new char[size]);
  std::memcpy(copy.get(), text, size);
  return copy;
}

// Formats a reporter's arguments into the fixed buffer and sends the text as one event
// of type Event (built from the text) on the process event bus.
template <class Event>
void SendMessage(const char* format, va_list args) {
  char text[kMessageBufferSize];
  FormatMessage(text, format, args);
  Event event(text);
  VELCEventBus::Fire(event);
}

}  // namespace events
}  // namespace velt

#endif
