#ifndef VELTBASE_VELTFORMATWRITER_H
#define VELTBASE_VELTFORMATWRITER_H

// The writing side of one model-file format: three ordered lists of sections (header, file
// information, data) over one buffer, each list handed out once by its own cursor. The
// deriving format fills the lists; it keeps the sections alive (they are not owned here).
// Shared through VELTFormatWriterHandle. Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTBuffer.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTEntityWriter.h>
#include <VELTBase/VELTFile.h>
#include <VELTBase/VELTReferenceCount.h>
#include <VELTBase/VELTReferenceHandle.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTSectionWriter.h>

class VELTBASE_EXPORT VELTFormatWriter : public VELTReferenceCount {
public:
  // The model file and the buffer writing it (both shared; either may be null).
  explicit VELTFormatWriter(const VELTFileHandle& file = VELTFileHandle(),
                            const VELTBufferHandle& buffer = VELTBufferHandle());
  VELTFormatWriter(const VELTFormatWriter&) = delete;
  VELTFormatWriter& operator=(const VELTFormatWriter&) = delete;
  ~VELTFormatWriter() override;

  // The next section of the list, advancing its cursor; null when the list is exhausted
  // or when there is no buffer (the cursor then stays).
  virtual VELTSectionWriter* GetNextHeaderSection();
  virtual VELTSectionWriter* GetNextFileInfoSection();
  virtual VELTSectionWriter* GetNextDataSection();
  // Work before the data sections are written; NotImplemented in the base.
  virtual VELTResult PreprocessData();
  // Frees what the entity writers hold; NotImplemented in the base.
  virtual VELTResult ReleaseEntityWriters();
  // Resolves the references between entities after writing; NotImplemented in the base.
  virtual VELTResult Resolve();
  // Moves the buffer's offset to `position`: the buffer's SetOffset result (Failure
  // without a buffer).
  virtual VELTResult ResetBufferToPosition(unsigned long position);

  // The entity writers of all sections of one list, in section order (a new array).
  VELTDynamicArray<VELTEntityWriter*> GetHeaderEntityList() const;
  VELTDynamicArray<VELTEntityWriter*> GetFileInfoEntityList() const;
  VELTDynamicArray<VELTEntityWriter*> GetDataEntityList() const;

  const VELTFileHandle& GetFile() const { return m_file; }

protected:
  const VELTBufferHandle& GetBuffer() const { return m_buffer; }
  // Append a section to one list (not owned: the deriving code keeps it alive); a null
  // section is not added, as it would end the list early.
  void AddHeaderSection(VELTSectionWriter* section) {
    if (section != nullptr) m_headerSections.add(section);
  }
  void AddFileInfoSection(VELTSectionWriter* section) {
    if (section != nullptr) m_fileInfoSections.add(section);
  }
  void AddDataSection(VELTSectionWriter* section) {
    if (section != nullptr) m_dataSections.add(section);
  }

  // The three lists (not owned) and the index of the next section of each.
  VELTDynamicArray<VELTSectionWriter*> m_headerSections;
  VELTDynamicArray<VELTSectionWriter*> m_fileInfoSections;
  VELTDynamicArray<VELTSectionWriter*> m_dataSections;
  int m_headerCursor = 0;
  int m_fileInfoCursor = 0;
  int m_dataCursor = 0;

private:
  VELTFileHandle m_file;
  VELTBufferHandle m_buffer;
};

typedef VELTTypedHandle<VELTFormatWriter> VELTFormatWriterHandle;

#endif
