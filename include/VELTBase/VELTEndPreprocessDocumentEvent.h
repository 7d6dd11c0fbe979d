#ifndef VELTBASE_VELTENDPREPROCESSDOCUMENTEVENT_H
#define VELTBASE_VELTENDPREPROCESSDOCUMENTEVENT_H

// Closes the preprocessing of the source or the target document (level Info). Event
// name, task name and identifier are "Source Document Preprocessing" or "Target Document
// Preprocessing", the identifier of the matching start event. Described as the result
// between two lines of dashes.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTEndTaskEvent.h>

class VELTBASE_EXPORT VELTEndPreprocessDocumentEvent : public VELTEndTaskEvent {
public:
  // `source` true: the source document; false: the target document.
  VELTEndPreprocessDocumentEvent(const VELTResult& result, bool source);
  VELTEndPreprocessDocumentEvent(const VELTEndPreprocessDocumentEvent& other) = default;
  VELTEndPreprocessDocumentEvent& operator=(const VELTEndPreprocessDocumentEvent& other) = default;
  ~VELTEndPreprocessDocumentEvent() override;

  VELCEvent* Clone() const override;

  VELT_DECLARE_MEMORY_OPERATORS
};

#endif
