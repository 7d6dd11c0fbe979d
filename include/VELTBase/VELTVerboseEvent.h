#ifndef VELTBASE_VELTVERBOSEEVENT_H
#define VELTBASE_VELTVERBOSEEVENT_H

// A verbose message (name "VELTVerboseEvent", level 30), described as its text.

#include <VELTBase/VELTTextEvent.h>

class VELTBASE_EXPORT VELTVerboseEvent : public VELTTextEvent {
public:
  // printf-style text; level 30.
  explicit VELTVerboseEvent(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  VELTVerboseEvent(const VELTVerboseEvent& other) = default;
  VELTVerboseEvent& operator=(const VELTVerboseEvent& other) = default;
  ~VELTVerboseEvent() override;

  // The text and a line end.
  void GetFormattedDescription(VELTOutputStream* stream) override;
  VELCEvent* Clone() const override;

  // Builds the event (level 30) and sends it on the process event bus.
  static void Fire(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 1, 2)))
#endif
      ;

  VELT_DECLARE_MEMORY_OPERATORS

protected:
  // Level 30.
  VELTVerboseEvent(va_list args, const char* format);
};

#endif
