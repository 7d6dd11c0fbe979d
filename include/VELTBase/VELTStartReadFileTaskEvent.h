#ifndef VELTBASE_VELTSTARTREADFILETASKEVENT_H
#define VELTBASE_VELTSTARTREADFILETASKEVENT_H

// Opens the reading of a model file (name "VELTStartReadFileTaskEvent", task "Read File",
// level Info) and carries the file's name as narrow text. It writes no description.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

#include <VELC/VELCStartTaskEvent.h>

#include <memory>

class VELTString;

class VELTBASE_EXPORT VELTStartReadFileTaskEvent : public VELCStartTaskEvent {
public:
  // The name converted to the process's default narrow code page, every character the
  // code page cannot hold written as '_'. An empty name (or a failed conversion) leaves
  // the file name null.
  explicit VELTStartReadFileTaskEvent(const VELTString& fileName);
  // Copies the text; null or empty leaves the file name null.
  explicit VELTStartReadFileTaskEvent(const char* fileName);
  VELTStartReadFileTaskEvent(const VELTStartReadFileTaskEvent& other);
  VELTStartReadFileTaskEvent& operator=(const VELTStartReadFileTaskEvent& other);
  ~VELTStartReadFileTaskEvent() override;

  VELCEvent* Clone() const override;

  // The file name, or null; owned by the event.
  const char* GetFileName() const { return m_fileName.get(); }

  // Build the event and send it on the process event bus.
  static void Fire(const VELTString& fileName);
  static void Fire(const char* fileName);

  VELT_DECLARE_MEMORY_OPERATORS

private:
  std::unique_ptr<char[]> m_fileName;
};

#endif
