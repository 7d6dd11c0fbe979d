/*
 * Drives a format writer through its header, file-info and data sections using the shared
 * section/entity iteration. Each call first checks the format handle and returns NoFormatWriter
 * when it is invalid. Every section call returns only the last entity result.
 */
#include <VELTBase/VELTWriter.h>

#include "io/VELTReadWriteFramework.h"

namespace {

VELTResult WriteEntity(VELTEntityWriter& entity) { return entity.Write(); }

}  // namespace

VELTWriter::VELTWriter(const VELTFormatWriterHandle& formatWriter) : m_formatWriter(formatWriter) {}

VELTWriter::~VELTWriter() = default;

VELTResult VELTWriter::WriteHeaderSection() {
  if (!m_formatWriter.IsValid()) return NoFormatWriter;
  // With no header section the result is NoHeaderSection. An empty section gives
  // Section::NoEntity, and each later section's result replaces the previous one.
  return velt_io::ProcessSectionList(*m_formatWriter, &VELTFormatWriter::GetNextHeaderSection, WriteEntity,
                                     NoHeaderSection, false);
}

VELTResult VELTWriter::WriteFileInfoSection() {
  if (!m_formatWriter.IsValid()) return NoFormatWriter;
  // The walk stops at the first FileVersionNotSupported, so that result is kept instead of being
  // overwritten by later entities.
  return velt_io::ProcessSectionList(*m_formatWriter, &VELTFormatWriter::GetNextFileInfoSection, WriteEntity,
                                     NoFileInfoSection, true);
}

VELTResult VELTWriter::WriteDataSection() {
  if (!m_formatWriter.IsValid()) return NoFormatWriter;
  // Only data sections get PreProcess and PostProcess around their Write.
  return velt_io::ProcessDataSections(*m_formatWriter, &VELTSectionWriter::Write, NoDataSection);
}

VELTResult VELTWriter::Resolve() {
  if (!m_formatWriter.IsValid()) return NoFormatWriter;
  return m_formatWriter->Resolve();
}

VELTResult VELTWriter::ReleaseEntityWriters() {
  if (!m_formatWriter.IsValid()) return NoFormatWriter;
  return m_formatWriter->ReleaseEntityWriters();
}

VELTDynamicArray<VELTEntityWriter*> VELTWriter::GetHeaderEntityList() const {
  // Without a format writer this returns an empty array, not an error.
  return m_formatWriter.IsValid() ? m_formatWriter->GetHeaderEntityList() : VELTDynamicArray<VELTEntityWriter*>();
}

VELTDynamicArray<VELTEntityWriter*> VELTWriter::GetFileInfoEntityList() const {
  return m_formatWriter.IsValid() ? m_formatWriter->GetFileInfoEntityList() : VELTDynamicArray<VELTEntityWriter*>();
}

VELTDynamicArray<VELTEntityWriter*> VELTWriter::GetDataEntityList() const {
  return m_formatWriter.IsValid() ? m_formatWriter->GetDataEntityList() : VELTDynamicArray<VELTEntityWriter*>();
}
