/*
 * Holds a file handle and a buffer handle and hands out section readers from three groups (header,
 * file info, data), each walked by its own cursor through velt_io::TakeNext. The entity-list
 * methods gather entity readers from a whole group with velt_io::CollectEntities, apart from the
 * cursors. PreprocessData, ReleaseEntityReaders and Resolve report NotImplemented.
 */
#include <VELTBase/VELTFormatReader.h>

#include "io/VELTReadWriteFramework.h"

VELTFormatReader::VELTFormatReader(const VELTFileHandle& file, const VELTBufferHandle& buffer)
    : m_file(file), m_buffer(buffer) {}

VELTFormatReader::~VELTFormatReader() = default;

// An invalid buffer gives nullptr without calling TakeNext, so the cursor stays where it was.
VELTSectionReader* VELTFormatReader::GetNextHeaderSection() {
  return m_buffer.IsValid() ? velt_io::TakeNext(m_headerSections, m_headerCursor) : nullptr;
}

VELTSectionReader* VELTFormatReader::GetNextFileInfoSection() {
  return m_buffer.IsValid() ? velt_io::TakeNext(m_fileInfoSections, m_fileInfoCursor) : nullptr;
}

VELTSectionReader* VELTFormatReader::GetNextDataSection() {
  return m_buffer.IsValid() ? velt_io::TakeNext(m_dataSections, m_dataCursor) : nullptr;
}

VELTResult VELTFormatReader::PreprocessData() { return VELTResult::NotImplemented; }

VELTResult VELTFormatReader::ReleaseEntityReaders() { return VELTResult::NotImplemented; }

VELTResult VELTFormatReader::Resolve() { return VELTResult::NotImplemented; }

// Fails without a valid buffer; otherwise the buffer's own SetOffset result is passed back.
VELTResult VELTFormatReader::ResetBufferToPosition(unsigned long position) {
  if (!m_buffer.IsValid()) return VELTResult::Failure;
  return m_buffer->SetOffset(position);
}

VELTDynamicArray<VELTEntityReader*> VELTFormatReader::GetHeaderEntityList() const {
  return velt_io::CollectEntities<VELTEntityReader>(m_headerSections);
}

VELTDynamicArray<VELTEntityReader*> VELTFormatReader::GetFileInfoEntityList() const {
  return velt_io::CollectEntities<VELTEntityReader>(m_fileInfoSections);
}

VELTDynamicArray<VELTEntityReader*> VELTFormatReader::GetDataEntityList() const {
  return velt_io::CollectEntities<VELTEntityReader>(m_dataSections);
}
