#ifndef VELTBASE_VELTDEBUGEVENT_H
#define VELTBASE_VELTDEBUGEVENT_H

// A debug message (name "VELTDebugEvent", level 10), described as its text.

#include <VELTBase/VELTTextEvent.h>

class VELTBASE_EXPORT VELTDebugEvent : public VELTTextEvent {
public:
  // printf-style text; level 10.
  explicit VELTDebugEvent(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  VELTDebugEvent(const VELTDebugEvent& other) = default;
  VELTDebugEvent& operator=(const VELTDebugEvent& other) = default;
  ~VELTDebugEvent() override;

  // The text and a line end.
  void GetFormattedDescription(VELTOutputStream* stream) override;
  VELCEvent* Clone() const override;

  // Builds the event (level 10) and sends it on the process event bus.
  static void Fire(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 1, 2)))
#endif
      ;

  VELT_DECLARE_MEMORY_OPERATORS

protected:
  // Level 10.
  VELTDebugEvent(va_list args, const char* format);
};

#endif
