#ifndef VELTBASE_VELTENDPOSTPROCESSDOCUMENTEVENT_H
#define VELTBASE_VELTENDPOSTPROCESSDOCUMENTEVENT_H

// Closes the postprocessing of the target document (event and task name "Target
// Document Postprocessing", level Info); described as the result between two lines of
// dashes.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTEndTaskEvent.h>

class VELTBASE_EXPORT VELTEndPostprocessDocumentEvent : public VELTEndTaskEvent {
public:
  explicit VELTEndPostprocessDocumentEvent(const VELTResult& result);
  VELTEndPostprocessDocumentEvent(const VELTEndPostprocessDocumentEvent& other) = default;
  VELTEndPostprocessDocumentEvent& operator=(const VELTEndPostprocessDocumentEvent& other) =
      default;
  ~VELTEndPostprocessDocumentEvent() override;

  VELCEvent* Clone() const override;

  VELT_DECLARE_MEMORY_OPERATORS
};

#endif
