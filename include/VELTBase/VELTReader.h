#ifndef VELTBASE_VELTREADER_H
#define VELTBASE_VELTREADER_H

// Reads a model file through its format reader: the header sections, the file-information
// sections and the data sections, each list once and in order, entity by entity.
// Not synchronised: one reader is used by one thread at a time.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTEntityReader.h>
#include <VELTBase/VELTFormatReader.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTSectionReader.h>

#include <cstdint>

class VELTBASE_EXPORT VELTReader {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Results of the reading operations (they have no text of their own).
  enum : int32_t {
    NoFormatReader = 0x01000091,            // the reader has no format reader
    NoHeaderSection = 0x01000092,           // there is no header section
    NoDataSection = 0x01000093,             // there is no data section
    NoEntity = VELTSectionReader::NoEntity, // a section has no entity (0x01000094)
    NoFileInfoSection = 0x01000095          // there is no file-information section
  };

  // Reads through `formatReader` (shared; a null handle gives NoFormatReader).
  explicit VELTReader(const VELTFormatReaderHandle& formatReader = VELTFormatReaderHandle());
  virtual ~VELTReader();

  // Read() of every entity of every header section, in order (the sections' own
  // PreProcess, Read and PostProcess are not called); each section starts from NoEntity.
  // The last entity's result, earlier ones overwritten; NoHeaderSection when there is none.
  virtual VELTResult ReadHeaderSection();
  // As ReadHeaderSection over the file-information sections, stopping at once when an
  // entity answers FileVersionNotSupported; NoFileInfoSection when there is none.
  virtual VELTResult ReadFileInfoSection();
  // PreprocessData() of the format reader (its result unused), then PreProcess, Read and
  // PostProcess of each data section: the last section's Read() result; NoDataSection
  // when there is none.
  virtual VELTResult ReadDataSection();
  // The format reader's Resolve() and ReleaseEntityReaders() results (NoFormatReader
  // without a format reader).
  virtual VELTResult Resolve();
  virtual VELTResult ReleaseEntityReaders();

  // The format reader's entity lists (empty without a format reader).
  VELTDynamicArray<VELTEntityReader*> GetHeaderEntityList() const;
  VELTDynamicArray<VELTEntityReader*> GetFileInfoEntityList() const;
  VELTDynamicArray<VELTEntityReader*> GetDataEntityList() const;

  const VELTFormatReaderHandle& GetFormatReader() const { return m_formatReader; }
  void SetFormatReader(const VELTFormatReaderHandle& formatReader) { m_formatReader = formatReader; }

private:
  VELTFormatReaderHandle m_formatReader;
};

#endif
