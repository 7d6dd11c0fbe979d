#ifndef VELTBASE_VELTWRITER_H
#define VELTBASE_VELTWRITER_H

// Writes a model file through its format writer: the header sections, the file-information
// sections and the data sections, each list once and in order, entity by entity.
// Not synchronised: one writer is used by one thread at a time.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTEntityWriter.h>
#include <VELTBase/VELTFormatWriter.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTSectionWriter.h>

#include <cstdint>

class VELTBASE_EXPORT VELTWriter {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Results of the writing operations (they have no text of their own).
  enum : int32_t {
    NoFormatWriter = 0x01000091,            // the writer has no format writer
    NoHeaderSection = 0x01000092,           // there is no header section
    NoDataSection = 0x01000093,             // there is no data section
    NoEntity = VELTSectionWriter::NoEntity, // a section has no entity (0x01000094)
    NoFileInfoSection = 0x01000095          // there is no file-information section
  };

  // Writes through `formatWriter` (shared; a null handle gives NoFormatWriter).
  explicit VELTWriter(const VELTFormatWriterHandle& formatWriter = VELTFormatWriterHandle());
  virtual ~VELTWriter();

  // Write() of every entity of every header section, in order (the sections' own
  // PreProcess, Write and PostProcess are not called); each section starts from NoEntity.
  // The last entity's result, earlier ones overwritten; NoHeaderSection when there is none.
  virtual VELTResult WriteHeaderSection();
  // As WriteHeaderSection over the file-information sections, stopping at once when an
  // entity answers FileVersionNotSupported; NoFileInfoSection when there is none.
  virtual VELTResult WriteFileInfoSection();
  // PreprocessData() of the format writer (its result unused), then PreProcess, Write and
  // PostProcess of each data section: the last section's Write() result; NoDataSection
  // when there is none.
  virtual VELTResult WriteDataSection();
  // The format writer's Resolve() and ReleaseEntityWriters() results (NoFormatWriter
  // without a format writer).
  virtual VELTResult Resolve();
  virtual VELTResult ReleaseEntityWriters();

  // The format writer's entity lists (empty without a format writer).
  VELTDynamicArray<VELTEntityWriter*> GetHeaderEntityList() const;
  VELTDynamicArray<VELTEntityWriter*> GetFileInfoEntityList() const;
  VELTDynamicArray<VELTEntityWriter*> GetDataEntityList() const;

  const VELTFormatWriterHandle& GetFormatWriter() const { return m_formatWriter; }
  void SetFormatWriter(const VELTFormatWriterHandle& formatWriter) { m_formatWriter = formatWriter; }

private:
  VELTFormatWriterHandle m_formatWriter;
};

#endif
