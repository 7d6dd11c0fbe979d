#ifndef VELTBASE_VELTFORMATREADER_H
#define VELTBASE_VELTFORMATREADER_H

// The reading side of one model-file format: three ordered lists of sections (header, file
// information, data) over one buffer, each list handed out once by its own cursor. The
// deriving format fills the lists; it keeps the sections alive (they are not owned here).
// Shared through VELTFormatReaderHandle. Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTBuffer.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTEntityReader.h>
#include <VELTBase/VELTFile.h>
#include <VELTBase/VELTReferenceCount.h>
#include <VELTBase/VELTReferenceHandle.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTSectionReader.h>

class VELTBASE_EXPORT VELTFormatReader : public VELTReferenceCount {
public:
  // The model file and the buffer reading it (both shared; either may be null).
  explicit VELTFormatReader(const VELTFileHandle& file = VELTFileHandle(),
                            const VELTBufferHandle& buffer = VELTBufferHandle());
  VELTFormatReader(const VELTFormatReader&) = delete;
  VELTFormatReader& operator=(const VELTFormatReader&) = delete;
  ~VELTFormatReader() override;

  // The next section of the list, advancing its cursor; null when the list is exhausted
  // or when there is no buffer (the cursor then stays).
  virtual VELTSectionReader* GetNextHeaderSection();
  virtual VELTSectionReader* GetNextFileInfoSection();
  virtual VELTSectionReader* GetNextDataSection();
  // Work before the data sections are read; NotImplemented in the base.
  virtual VELTResult PreprocessData();
  // Frees what the entity readers hold; NotImplemented in the base.
  virtual VELTResult ReleaseEntityReaders();
  // Resolves the references between entities after reading; NotImplemented in the base.
  virtual VELTResult Resolve();
  // Moves the buffer's offset to `position`: the buffer's SetOffset result (Failure
  // without a buffer).
  virtual VELTResult ResetBufferToPosition(unsigned long position);

  // The entity readers of all sections of one list, in section order (a new array).
  VELTDynamicArray<VELTEntityReader*> GetHeaderEntityList() const;
  VELTDynamicArray<VELTEntityReader*> GetFileInfoEntityList() const;
  VELTDynamicArray<VELTEntityReader*> GetDataEntityList() const;

  const VELTFileHandle& GetFile() const { return m_file; }

protected:
  const VELTBufferHandle& GetBuffer() const { return m_buffer; }
  // Append a section to one list (not owned: the deriving code keeps it alive); a null
  // section is not added, as it would end the list early.
  void AddHeaderSection(VELTSectionReader* section) {
    if (section != nullptr) m_headerSections.add(section);
  }
  void AddFileInfoSection(VELTSectionReader* section) {
    if (section != nullptr) m_fileInfoSections.add(section);
  }
  void AddDataSection(VELTSectionReader* section) {
    if (section != nullptr) m_dataSections.add(section);
  }

  // The three lists (not owned) and the index of the next section of each.
  VELTDynamicArray<VELTSectionReader*> m_headerSections;
  VELTDynamicArray<VELTSectionReader*> m_fileInfoSections;
  VELTDynamicArray<VELTSectionReader*> m_dataSections;
  int m_headerCursor = 0;
  int m_fileInfoCursor = 0;
  int m_dataCursor = 0;

private:
  VELTFileHandle m_file;
  VELTBufferHandle m_buffer;
};

typedef VELTTypedHandle<VELTFormatReader> VELTFormatReaderHandle;

#endif
