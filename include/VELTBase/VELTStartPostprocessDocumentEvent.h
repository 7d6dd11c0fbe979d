#ifndef VELTBASE_VELTSTARTPOSTPROCESSDOCUMENTEVENT_H
#define VELTBASE_VELTSTARTPOSTPROCESSDOCUMENTEVENT_H

// Opens the postprocessing of the target document (name "Start Target Document
// Postprocessing", task "Target Document Postprocessing", level Info). It writes no
// description.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

#include <VELC/VELCStartTaskEvent.h>

class VELTBASE_EXPORT VELTStartPostprocessDocumentEvent : public VELCStartTaskEvent {
public:
  VELTStartPostprocessDocumentEvent();
  VELTStartPostprocessDocumentEvent(const VELTStartPostprocessDocumentEvent& other) = default;
  VELTStartPostprocessDocumentEvent& operator=(const VELTStartPostprocessDocumentEvent& other) =
      default;
  ~VELTStartPostprocessDocumentEvent() override;

  VELCEvent* Clone() const override;

  VELT_DECLARE_MEMORY_OPERATORS
};

#endif
