#ifndef VELTBASE_VELTSECTIONWRITER_H
#define VELTBASE_VELTSECTIONWRITER_H

// One section of a model file being written: an ordered list of entity writers over the
// format's buffer, handed out once each by GetNextKey(). The deriving format fills the
// list; the section does not own the entity writers. Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTBuffer.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTEntityWriter.h>
#include <VELTBase/VELTReferenceCount.h>
#include <VELTBase/VELTResult.h>

#include <cstdint>

class VELTFormatWriter;

class VELTBASE_EXPORT VELTSectionWriter : public VELTReferenceCount {
public:
  // The result of a section without entity (no text of its own).
  enum : int32_t { NoEntity = 0x01000094 };

  // Writes to `buffer` (shared); no entity writers yet.
  explicit VELTSectionWriter(const VELTBufferHandle& buffer = VELTBufferHandle());
  VELTSectionWriter(const VELTSectionWriter&) = delete;
  VELTSectionWriter& operator=(const VELTSectionWriter&) = delete;
  ~VELTSectionWriter() override;

  // The next entity writer, advancing the cursor; null when there is none or all were
  // handed out. The cursor is never reset, so the list is handed out once.
  virtual VELTEntityWriter* GetNextKey();
  // Work before Write(); Success and no effect in the base.
  virtual VELTResult PreProcess(VELTFormatWriter* formatWriter);
  // Write() of each entity writer that GetNextKey() hands out, in order: the last one's
  // result (earlier results are overwritten, not combined); NoEntity when there is none.
  virtual VELTResult Write();
  // Work after Write(); Success and no effect in the base.
  virtual VELTResult PostProcess();

  // All entity writers of the section in order, whatever the cursor.
  const VELTDynamicArray<VELTEntityWriter*>& GetEntityList() const { return m_entities; }
  int GetEntityWriterCount() const { return m_entities.size(); }

protected:
  const VELTBufferHandle& GetBuffer() const { return m_buffer; }
  // Appends an entity writer (not owned: the deriving code keeps it alive); null is
  // not added.
  void AddEntityWriter(VELTEntityWriter* entity) {
    if (entity != nullptr) m_entities.add(entity);
  }

  VELTDynamicArray<VELTEntityWriter*> m_entities;  // not owned
  int m_cursor = 0;                                // index of the next entity to hand out

private:
  VELTBufferHandle m_buffer;
};

#endif
