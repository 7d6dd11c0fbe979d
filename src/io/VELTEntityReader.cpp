#include <VELTBase/VELTEntityReader.h>

#include "io/VELTReadWriteFramework.h"

#include <cstdio>

namespace velt_io {

VELTResult DumpBufferRange(VELTBuffer* buffer, unsigned long start, FILE* out) {
  if (out == nullptr || buffer == nullptr) return VELTResult::Failure;
  unsigned long end = 0;
  VELTResult result = buffer->GetOffset(end);
  if (result.IsFailure()) return result;
  // A start beyond the offset has no bytes to dump (end - start would wrap round).
  if (start > end) return VELTResult::Failure;
  const unsigned long count = end - start;
  result = buffer->SetOffset(start);
  // A buffer refuses an offset at the end of its data; with nothing to read, that is
  // where the offset already is. Elsewhere a refused move would dump the wrong bytes.
  if (result.IsFailure() && count != 0) return result;

  VELTString text;
  result = buffer->ReadLngString(text, count);
  if (result.IsSuccess()) {
    const int length = text.length();
    for (unsigned long i = 0; i < count && static_cast<long>(i) < length; ++i) {
      const char c = static_cast<char>(text.charAt(static_cast<int>(i)));
      if (start != 0 && c == '\n') continue;
      std::fputc(c, out);
      std::fputc(c, stdout);
    }
  }
  // A complete read already left the offset at the end; this puts it back after a
  // partial one (the buffer may refuse the end of its data, where it then is).
  (void)buffer->SetOffset(end);
  return result;
}

}  // namespace velt_io

VELTEntityReader::VELTEntityReader(const VELTBufferHandle& buffer) : m_buffer(buffer) {}

VELTEntityReader::~VELTEntityReader() = default;

VELTResult VELTEntityReader::Proprocess(VELTSectionReader*) { return VELTResult::NotImplemented; }

VELTResult VELTEntityReader::GetEntityId(int&) { return VELTResult::NotImplemented; }

VELTString VELTEntityReader::GetEntityType() { return VELTString(); }

bool VELTEntityReader::IsEntityRoot() const { return false; }

VELTResult VELTEntityReader::DumpData(unsigned long start, FILE* out) {
  return velt_io::DumpBufferRange(m_buffer.Get(), start, out);
}
