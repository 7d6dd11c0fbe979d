#ifndef VELTBASE_VELTENDOPTIONSTASKEVENT_H
#define VELTBASE_VELTENDOPTIONSTASKEVENT_H

// Closes the logging of a translator's options (name "Options logging", task "Options",
// level Info). Abstract: a translator derives from it and writes its own options as the
// description, and clones its own class.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTEndTaskEvent.h>

class VELTBASE_EXPORT VELTEndOptionsTaskEvent : public VELTEndTaskEvent {
public:
  explicit VELTEndOptionsTaskEvent(const VELTResult& result);
  VELTEndOptionsTaskEvent(const VELTEndOptionsTaskEvent& other) = default;
  VELTEndOptionsTaskEvent& operator=(const VELTEndOptionsTaskEvent& other) = default;
  ~VELTEndOptionsTaskEvent() override;

  // The derived class writes the options.
  void GetFormattedDescription(VELTOutputStream* stream) override = 0;
  // The derived class copies itself: a copy of this base would lose the options.
  VELCEvent* Clone() const override = 0;
};

#endif
