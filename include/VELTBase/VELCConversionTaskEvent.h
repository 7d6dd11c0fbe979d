#ifndef VELTBASE_VELCCONVERSIONTASKEVENT_H
#define VELTBASE_VELCCONVERSIONTASKEVENT_H

// Opens the task that spans a whole conversion (name "VELCConversionTaskEvent", task
// "Conversion", level Info). It writes no description; the timing logger pairs it with
// the end event of the task "Conversion".

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

#include <VELC/VELCStartTaskEvent.h>

class VELTBASE_EXPORT VELCConversionTaskEvent : public VELCStartTaskEvent {
public:
  VELCConversionTaskEvent();
  VELCConversionTaskEvent(const VELCConversionTaskEvent& other) = default;
  VELCConversionTaskEvent& operator=(const VELCConversionTaskEvent& other) = default;
  ~VELCConversionTaskEvent() override;

  VELCEvent* Clone() const override;

  // Builds the event and sends it on the process event bus.
  static void Fire();

  VELT_DECLARE_MEMORY_OPERATORS
};

#endif
