#ifndef VELTBASE_VELTASSERTEVENT_H
#define VELTBASE_VELTASSERTEVENT_H

// A failed assertion (name "VELTAssertEvent"), described as "Assert : " and its text.

#include <VELTBase/VELTTextEvent.h>

class VELTBASE_EXPORT VELTAssertEvent : public VELTTextEvent {
public:
  // printf-style text; level 90.
  explicit VELTAssertEvent(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  VELTAssertEvent(const VELTAssertEvent& other) = default;
  VELTAssertEvent& operator=(const VELTAssertEvent& other) = default;
  ~VELTAssertEvent() override;

  // "Assert : ", the text and a line end.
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
  VELTAssertEvent(va_list args, const char* format);
};

#endif
