#ifndef VELTBASE_VELTSTARTWRITEFILETASKEVENT_H
#define VELTBASE_VELTSTARTWRITEFILETASKEVENT_H

// Opens the writing of an output file (name "Writing File", task "File Write", level
// Info) and carries a copy of the file's path. It writes no description.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTMemoryManager.h>

#include <VELC/VELCStartTaskEvent.h>

class VELTBASE_EXPORT VELTStartWriteFileTaskEvent : public VELCStartTaskEvent {
public:
  // Keeps a copy of the path.
  explicit VELTStartWriteFileTaskEvent(const VELTFilePath& filePath);
  VELTStartWriteFileTaskEvent(const VELTStartWriteFileTaskEvent& other) = default;
  VELTStartWriteFileTaskEvent& operator=(const VELTStartWriteFileTaskEvent& other) = default;
  ~VELTStartWriteFileTaskEvent() override;

  VELCEvent* Clone() const override;

  const VELTFilePath& GetFilePath() const { return m_filePath; }

  VELT_DECLARE_MEMORY_OPERATORS

private:
  VELTFilePath m_filePath;
};

#endif
