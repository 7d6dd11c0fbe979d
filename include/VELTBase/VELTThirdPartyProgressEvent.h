#ifndef VELTBASE_VELTTHIRDPARTYPROGRESSEVENT_H
#define VELTBASE_VELTTHIRDPARTYPROGRESSEVENT_H

// Tells listeners how far a third-party component called by a translator has got
// (name "VELTThirdPartyProgressEvent", level Info). It has no text of its own: its
// description is the base event's, which writes nothing.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

#include <VELC/VELCEvent.h>

class VELTBASE_EXPORT VELTThirdPartyProgressEvent : public VELCEvent {
public:
  // The progress is kept as given; its scale is the sender's (a fraction or a percentage).
  explicit VELTThirdPartyProgressEvent(double progress);
  VELTThirdPartyProgressEvent(const VELTThirdPartyProgressEvent& other) = default;
  VELTThirdPartyProgressEvent& operator=(const VELTThirdPartyProgressEvent& other) = default;
  ~VELTThirdPartyProgressEvent() override;

  VELCEvent* Clone() const override;

  void GetProgress(double& progress) const { progress = m_progress; }

  // Builds the event and sends it on the process event bus.
  static void Fire(double progress);

  VELT_DECLARE_MEMORY_OPERATORS

private:
  double m_progress;
};

#endif
