#ifndef VELTBASE_VELTTESTEVENT_H
#define VELTBASE_VELTTESTEVENT_H

// A test message (name "VELTTestEvent", level 20), described as its text.

#include <VELTBase/VELTTextEvent.h>

class VELTBASE_EXPORT VELTTestEvent : public VELTTextEvent {
public:
  // printf-style text; level 20.
  explicit VELTTestEvent(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  VELTTestEvent(const VELTTestEvent& other) = default;
  VELTTestEvent& operator=(const VELTTestEvent& other) = default;
  ~VELTTestEvent() override;

  // The text and a line end.
  void GetFormattedDescription(VELTOutputStream* stream) override;
  VELCEvent* Clone() const override;

  // Builds the event (level 20) and sends it on the process event bus.
  static void Fire(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 1, 2)))
#endif
      ;

  VELT_DECLARE_MEMORY_OPERATORS

protected:
  // Level 20.
  VELTTestEvent(va_list args, const char* format);
};

#endif
