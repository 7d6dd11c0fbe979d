/*
 * Builds events that own a heap copy of their text, either formatted printf-style into a fixed
 * stack buffer or taken as given. Every path that stores text goes through SetText. SetText
 * allocates a fresh copy from the memory manager and frees the old one, so a copied or assigned
 * event never shares storage with its source.
 */
#include <VELTBase/VELTTextEvent.h>

#include <cstdio>
#include <cstring>

void VELTTextEvent::FormatText(char* buffer, const char* format, va_list args) {
  // Zeroing first means a null format leaves an empty string in the buffer.
  std::memset(buffer, 0, kTextBufferSize);
  if (format == nullptr) return;
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
  // vsnprintf cuts the text at 1023 characters and terminates it.
  if (std::vsnprintf(buffer, kTextBufferSize, format, args) < 0) buffer[0] = '\0';
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
}

// The variadic form only packages its arguments for the va_list overload.
void VELTTextEvent::FormatText(char* buffer, const char* format, ...) {
  va_list args;
  va_start(args, format);
  FormatText(buffer, format, args);
  va_end(args);
}

VELTTextEvent::VELTTextEvent(const char* eventName, VELTEventLevel level, va_list args, const char* format)
    : VELCEvent(eventName, level) {
  char buffer[kTextBufferSize];
  FormatText(buffer, format, args);
  SetText(buffer);
}

VELTTextEvent::VELTTextEvent(const char* eventName, VELTEventLevel level, const char* text)
    : VELCEvent(eventName, level) {
  SetText(text);
}

VELTTextEvent::VELTTextEvent(const VELTTextEvent& other) : VELCEvent(other) { SetText(other.m_text); }

VELTTextEvent& VELTTextEvent::operator=(const VELTTextEvent& other) {
  if (this != &other) {
    VELCEvent::operator=(other);
    SetText(other.m_text);
  }
  return *this;
}

VELTTextEvent::~VELTTextEvent() { VELTMemoryManager::Deallocate(m_text); }

// Null or empty text, or a failed allocation, leaves m_text null.
void VELTTextEvent::SetText(const char* text) {
  char* copy = nullptr;
  if (text != nullptr && *text != '\0') {
    const std::size_t size = std::strlen(text) + 1;
    try {
      copy = static_cast<char*>(VELTMemoryManager::AllocateBytes(size));
      std::memcpy(copy, text, size);
    } catch (...) {
      // An event without its text rather than no event.
      copy = nullptr;
    }
  }
  // The old text is freed only after the copy exists, so the text passed in may be the text being
  // replaced.
  VELTMemoryManager::Deallocate(m_text);
  m_text = copy;
}
