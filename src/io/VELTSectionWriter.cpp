#include <VELTBase/VELTSectionWriter.h>

#include "io/VELTReadWriteFramework.h"

VELTSectionWriter::VELTSectionWriter(const VELTBufferHandle& buffer) : m_buffer(buffer) {}

VELTSectionWriter::~VELTSectionWriter() = default;

// Handed out alike with or without a buffer, and never beyond the end of the list.
VELTEntityWriter* VELTSectionWriter::GetNextKey() { return velt_io::TakeNext(m_entities, m_cursor); }

VELTResult VELTSectionWriter::PreProcess(VELTFormatWriter*) { return VELTResult::Success; }

VELTResult VELTSectionWriter::Write() {
  bool stopped = false;
  return velt_io::ProcessEntities(*this, [](VELTEntityWriter& entity) { return entity.Write(); }, false, stopped);
}

VELTResult VELTSectionWriter::PostProcess() { return VELTResult::Success; }
