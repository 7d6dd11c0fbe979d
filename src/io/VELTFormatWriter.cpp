/*
 * Holds a file handle and a buffer handle and hands out section writers from three groups (header,
 * file info, data), each walked by its own cursor through velt_io::TakeNext. The entity-list
 * methods gather entity writers from a whole group with velt_io::CollectEntities, apart from the
 * cursors. PreprocessData, ReleaseEntityWriters and Resolve report NotImplemented.
 */
#include <VELTBase/VELTFormatWriter.h>

#include "io/VELTReadWriteFramework.h"

VELTFormatWriter::VELTFormatWriter(const VELTFileHandle& file, const VELTBufferHandle& buffer)
    : m_file(file), m_buffer(buffer) {}

VELTFormatWriter::~VELTFormatWriter() = default;

// An invalid buffer gives nullptr without calling TakeNext, so the cursor stays where it was.
VELTSectionWriter* VELTFormatWriter::GetNextHeaderSection() {
  return m_buffer.IsValid() ? velt_io::TakeNext(m_headerSections, m_headerCursor) : nullptr;
}

VELTSectionWriter* VELTFormatWriter::GetNextFileInfoSection() {
  return m_buffer.IsValid() ? velt_io::TakeNext(m_fileInfoSections, m_fileInfoCursor) : nullptr;
}

VELTSectionWriter* VELTFormatWriter::GetNextDataSection() {
  return m_buffer.IsValid() ? velt_io::TakeNext(m_dataSections, m_dataCursor) : nullptr;
}

VELTResult VELTFormatWriter::PreprocessData() { return VELTResult::NotImplemented; }

VELTResult VELTFormatWriter::ReleaseEntityWriters() { return VELTResult::NotImplemented; }

VELTResult VELTFormatWriter::Resolve() { return VELTResult::NotImplemented; }

// Fails without a valid buffer; otherwise the buffer's own SetOffset result is passed back.
VELTResult VELTFormatWriter::ResetBufferToPosition(unsigned long position) {
  if (!m_buffer.IsValid()) return VELTResult::Failure;
  return m_buffer->SetOffset(position);
}

VELTDynamicArray<VELTEntityWriter*> VELTFormatWriter::GetHeaderEntityList() const {
  return velt_io::CollectEntities<VELTEntityWriter>(m_headerSections);
}

VELTDynamicArray<VELTEntityWriter*> VELTFormatWriter::GetFileInfoEntityList() const {
  return velt_io::CollectEntities<VELTEntityWriter>(m_fileInfoSections);
}

VELTDynamicArray<VELTEntityWriter*> VELTFormatWriter::GetDataEntityList() const {
  return velt_io::CollectEntities<VELTEntityWriter>(m_dataSections);
}
