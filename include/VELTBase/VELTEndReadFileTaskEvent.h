#ifndef VELTBASE_VELTENDREADFILETASKEVENT_H
#define VELTBASE_VELTENDREADFILETASKEVENT_H

// Closes the reading of a model file (name "File Reading", task "Read File", level Info)
// and points to the header read from the file.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTEndTaskEvent.h>

class VELTFileHeader;

class VELTBASE_EXPORT VELTEndReadFileTaskEvent : public VELTEndTaskEvent {
public:
  // The header is not owned and may be null; it must outlive the event and its clones.
  VELTEndReadFileTaskEvent(const VELTResult& result, VELTFileHeader* header);
  VELTEndReadFileTaskEvent(const VELTEndReadFileTaskEvent& other) = default;
  VELTEndReadFileTaskEvent& operator=(const VELTEndReadFileTaskEvent& other) = default;
  ~VELTEndReadFileTaskEvent() override;

  // The header's rows under a title rule ("Model n" before each model when there are
  // several), closed by a rule; nothing when the header is null or has no row. The
  // result lines of the base are not written. Leaves the header's model 0 selected.
  void GetFormattedDescription(VELTOutputStream* stream) override;
  VELCEvent* Clone() const override;

  VELTFileHeader* GetFileHeader() const { return m_header; }

  VELT_DECLARE_MEMORY_OPERATORS

private:
  VELTFileHeader* m_header;  // not owned
};

#endif
