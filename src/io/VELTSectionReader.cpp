#include <VELTBase/VELTSectionReader.h>

#include "io/VELTReadWriteFramework.h"

VELTSectionReader::VELTSectionReader(const VELTBufferHandle& buffer) : m_buffer(buffer) {}

VELTSectionReader::~VELTSectionReader() = default;

// Handed out alike with or without a buffer, and never beyond the end of the list.
VELTEntityReader* VELTSectionReader::GetNextKey() { return velt_io::TakeNext(m_entities, m_cursor); }

VELTResult VELTSectionReader::PreProcess(VELTFormatReader*) { return VELTResult::Success; }

VELTResult VELTSectionReader::Read() {
  bool stopped = false;
  return velt_io::ProcessEntities(*this, [](VELTEntityReader& entity) { return entity.Read(); }, false, stopped);
}

VELTResult VELTSectionReader::PostProcess() { return VELTResult::Success; }
