#ifndef VELTBASE_VELTENDWRITEFILETASKEVENT_H
#define VELTBASE_VELTENDWRITEFILETASKEVENT_H

// Closes the writing of an output file (event and task name "File Write", level Info)
// with the file's name; described as one line telling whether the file was written.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTEndTaskEvent.h>
#include <VELTBase/VELTString.h>

class VELTBASE_EXPORT VELTEndWriteFileTaskEvent : public VELTEndTaskEvent {
public:
  // Keeps a copy of the name.
  VELTEndWriteFileTaskEvent(const VELTString& fileName, const VELTResult& result);
  VELTEndWriteFileTaskEvent(const VELTEndWriteFileTaskEvent& other) = default;
  VELTEndWriteFileTaskEvent& operator=(const VELTEndWriteFileTaskEvent& other) = default;
  ~VELTEndWriteFileTaskEvent() override;

  // "Output File \"name\" " ("Output File " for an empty name; characters outside
  // US-ASCII written as '*'), then by result "is Successfully Written", "Writing is
  // Aborted" or "Writing has Failed with code " + the code, a line end, 80 dashes and a
  // line end. The stream is used only during the call: the event keeps no reference to
  // it, so a listener may describe the event (or a clone) into a short-lived stream.
  void GetFormattedDescription(VELTOutputStream* stream) override;
  VELCEvent* Clone() const override;

  const VELTString& GetFileName() const { return m_fileName; }

  VELT_DECLARE_MEMORY_OPERATORS

private:
  VELTString m_fileName;
};

#endif
