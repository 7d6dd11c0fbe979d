/*
 * Gives an entity writer a shared buffer; apart from DumpData, which passes that buffer and a
 * start offset to velt_io::DumpBufferRange, its methods return NotImplemented, an empty type or
 * false.
 */
#include <VELTBase/VELTEntityWriter.h>

#include "io/VELTReadWriteFramework.h"

#include <cstdio>

VELTEntityWriter::VELTEntityWriter(const VELTBufferHandle& buffer) : m_buffer(buffer) {}

VELTEntityWriter::~VELTEntityWriter() = default;

VELTResult VELTEntityWriter::Proprocess(VELTSectionWriter*) { return VELTResult::NotImplemented; }

VELTResult VELTEntityWriter::GetEntityId(int&) { return VELTResult::NotImplemented; }

VELTString VELTEntityWriter::GetEntityType() { return VELTString(); }

bool VELTEntityWriter::IsEntityRoot() const { return false; }

VELTResult VELTEntityWriter::DumpData(unsigned long start, FILE* out) {
  return velt_io::DumpBufferRange(m_buffer.Get(), start, out);
}
