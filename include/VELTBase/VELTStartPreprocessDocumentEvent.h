#ifndef VELTBASE_VELTSTARTPREPROCESSDOCUMENTEVENT_H
#define VELTBASE_VELTSTARTPREPROCESSDOCUMENTEVENT_H

// Opens the preprocessing of the source or the target document (level Info). Event and
// task name are "Start Source Document Preprocessing" or "Start Target Document
// Preprocessing"; the task identifier is the name without "Start ", which the matching
// end event carries, so that the timing logger pairs the two. It writes no description.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

#include <VELC/VELCStartTaskEvent.h>

class VELTBASE_EXPORT VELTStartPreprocessDocumentEvent : public VELCStartTaskEvent {
public:
  // `source` true: the source document; false: the target document.
  explicit VELTStartPreprocessDocumentEvent(bool source);
  VELTStartPreprocessDocumentEvent(const VELTStartPreprocessDocumentEvent& other) = default;
  VELTStartPreprocessDocumentEvent& operator=(const VELTStartPreprocessDocumentEvent& other) =
      default;
  ~VELTStartPreprocessDocumentEvent() override;

  VELCEvent* Clone() const override;

  VELT_DECLARE_MEMORY_OPERATORS
};

#endif
