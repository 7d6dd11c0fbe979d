#ifndef VELTBASE_VELTTEXTEVENT_H
#define VELTBASE_VELTTEXTEVENT_H

// The common part of the message events (error, warning, message, verbose, debug, test,
// assert): an event carrying one owned text, formatted printf-style into a 1024-byte
// buffer (at most 1023 characters are kept) or taken as it is.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

#include <VELC/VELCEvent.h>

#include <cstdarg>

class VELTBASE_EXPORT VELTTextEvent : public VELCEvent {
public:
  VELTTextEvent(const VELTTextEvent& other);
  VELTTextEvent& operator=(const VELTTextEvent& other);
  ~VELTTextEvent() override;

  // The text, or null when it is empty.
  const char* GetText() const { return m_text; }

  // Formats into `buffer` (kTextBufferSize bytes, zeroed first): at most 1023 characters
  // are kept, the rest is cut.
  static const int kTextBufferSize = 1024;
  static void FormatText(char* buffer, const char* format, va_list args);
  static void FormatText(char* buffer, const char* format, ...);

  VELT_DECLARE_MEMORY_OPERATORS

protected:
  // Formats the arguments with `format` (nothing for a null format).
  VELTTextEvent(const char* eventName, VELTEventLevel level, va_list args, const char* format);
  // Takes `text` as it is (copied; null or empty keeps no text).
  VELTTextEvent(const char* eventName, VELTEventLevel level, const char* text);
  // Copies `text` (null or empty clears it).
  void SetText(const char* text);

private:
  char* m_text = nullptr;  // owned, from the memory manager
};

#endif
