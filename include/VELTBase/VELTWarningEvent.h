#ifndef VELTBASE_VELTWARNINGEVENT_H
#define VELTBASE_VELTWARNINGEVENT_H

// A warning (name "VELTWarningEvent"), described as "Warning : " and its text.

#include <VELTBase/VELTTextEvent.h>

class VELTBASE_EXPORT VELTWarningEvent : public VELTTextEvent {
public:
  // printf-style text; level 70.
  explicit VELTWarningEvent(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  VELTWarningEvent(const VELTWarningEvent& other) = default;
  VELTWarningEvent& operator=(const VELTWarningEvent& other) = default;
  ~VELTWarningEvent() override;

  // "Warning : ", the text and a line end.
  void GetFormattedDescription(VELTOutputStream* stream) override;
  VELCEvent* Clone() const override;

  // Builds the event (level 50) and sends it on the process event bus.
  static void Fire(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 1, 2)))
#endif
      ;
  // The same, formatted into a block of `size` + 1 bytes instead of the fixed buffer
  // (nothing is sent for a negative size).
  static void Fire(int size, const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;

  VELT_DECLARE_MEMORY_OPERATORS

protected:
  // Level 50.
  VELTWarningEvent(va_list args, const char* format);
};

#endif
