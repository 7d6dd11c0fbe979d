#ifndef VELTBASE_VELTSECTIONREADER_H
#define VELTBASE_VELTSECTIONREADER_H

// One section of a model file being read: an ordered list of entity readers over the
// format's buffer, handed out once each by GetNextKey(). The deriving format fills the
// list; the section does not own the entity readers. Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTBuffer.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTEntityReader.h>
#include <VELTBase/VELTReferenceCount.h>
#include <VELTBase/VELTResult.h>

#include <cstdint>

class VELTFormatReader;

class VELTBASE_EXPORT VELTSectionReader : public VELTReferenceCount {
public:
  // The result of a section without entity (no text of its own).
  enum : int32_t { NoEntity = 0x01000094 };

  // Reads from `buffer` (shared); no entity readers yet.
  explicit VELTSectionReader(const VELTBufferHandle& buffer = VELTBufferHandle());
  VELTSectionReader(const VELTSectionReader&) = delete;
  VELTSectionReader& operator=(const VELTSectionReader&) = delete;
  ~VELTSectionReader() override;

  // The next entity reader, advancing the cursor; null when there is none or all were
  // handed out. The cursor is never reset, so the list is handed out once.
  virtual VELTEntityReader* GetNextKey();
  // Work before Read(); Success and no effect in the base.
  virtual VELTResult PreProcess(VELTFormatReader* formatReader);
  // Read() of each entity reader that GetNextKey() hands out, in order: the last one's
  // result (earlier results are overwritten, not combined); NoEntity when there is none.
  virtual VELTResult Read();
  // Work after Read(); Success and no effect in the base.
  virtual VELTResult PostProcess();

  // All entity readers of the section in order, whatever the cursor.
  const VELTDynamicArray<VELTEntityReader*>& GetEntityList() const { return m_entities; }
  int GetEntityReaderCount() const { return m_entities.size(); }

protected:
  const VELTBufferHandle& GetBuffer() const { return m_buffer; }
  // Appends an entity reader (not owned: the deriving code keeps it alive); null is
  // not added.
  void AddEntityReader(VELTEntityReader* entity) {
    if (entity != nullptr) m_entities.add(entity);
  }

  VELTDynamicArray<VELTEntityReader*> m_entities;  // not owned
  int m_cursor = 0;                                // index of the next entity to hand out

private:
  VELTBufferHandle m_buffer;
};

#endif
