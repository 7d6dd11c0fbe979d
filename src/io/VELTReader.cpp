/*
 * Drives a format reader through its header, file-info and data sections using the shared
 * section/entity iteration. Each call first checks the format handle and returns NoFormatReader
 * when it is invalid. Every section call returns only the last entity result, not a summary of all
 * of them.
 */
#include <VELTBase/VELTReader.h>

#include "io/VELTReadWriteFramework.h"

namespace {

VELTResult ReadEntity(VELTEntityReader& entity) { return entity.Read(); }

}  // namespace

VELTReader::VELTReader(const VELTFormatReaderHandle& formatReader) : m_formatReader(formatReader) {}

VELTReader::~VELTReader() = default;

VELTResult VELTReader::ReadHeaderSection() {
  if (!m_formatReader.IsValid()) return NoFormatReader;
  // With no header section the result is NoHeaderSection. An empty section gives
  // Section::NoEntity, and each later section's result replaces the previous one.
  return velt_io::ProcessSectionList(*m_formatReader, &VELTFormatReader::GetNextHeaderSection, ReadEntity,
                                     NoHeaderSection, false);
}

VELTResult VELTReader::ReadFileInfoSection() {
  if (!m_formatReader.IsValid()) return NoFormatReader;
  // Unlike the header read, the walk stops at the first FileVersionNotSupported, so that result is
  // returned instead of being overwritten.
  return velt_io::ProcessSectionList(*m_formatReader, &VELTFormatReader::GetNextFileInfoSection, ReadEntity,
                                     NoFileInfoSection, true);
}

VELTResult VELTReader::ReadDataSection() {
  if (!m_formatReader.IsValid()) return NoFormatReader;
  // Only data sections get PreProcess and PostProcess around their Read.
  return velt_io::ProcessDataSections(*m_formatReader, &VELTSectionReader::Read, NoDataSection);
}

VELTResult VELTReader::Resolve() {
  if (!m_formatReader.IsValid()) return NoFormatReader;
  return m_formatReader->Resolve();
}

VELTResult VELTReader::ReleaseEntityReaders() {
  if (!m_formatReader.IsValid()) return NoFormatReader;
  return m_formatReader->ReleaseEntityReaders();
}

VELTDynamicArray<VELTEntityReader*> VELTReader::GetHeaderEntityList() const {
  // Without a format reader this returns an empty array, not an error.
  return m_formatReader.IsValid() ? m_formatReader->GetHeaderEntityList() : VELTDynamicArray<VELTEntityReader*>();
}

VELTDynamicArray<VELTEntityReader*> VELTReader::GetFileInfoEntityList() const {
  return m_formatReader.IsValid() ? m_formatReader->GetFileInfoEntityList() : VELTDynamicArray<VELTEntityReader*>();
}

VELTDynamicArray<VELTEntityReader*> VELTReader::GetDataEntityList() const {
  return m_formatReader.IsValid() ? m_formatReader->GetDataEntityList() : VELTDynamicArray<VELTEntityReader*>();
}
