/*
 * Writes byte blocks through the VELTFileDescriptor held in m_descriptor, which is built from a
 * path, an open FILE, a given descriptor or by default. Failures are not returned: write records
 * them in m_failed.
 */
#include <VELTBase/VELTFileOutputStream.h>

VELTFileOutputStream::VELTFileOutputStream()
    : m_descriptor(new VELTFileDescriptor(1, VELTFileDescriptor::WriteBinary)) {}

VELTFileOutputStream::VELTFileOutputStream(const VELTFilePath& path)
    : m_descriptor(new VELTFileDescriptor(path, VELTFileDescriptor::WriteText)) {}

namespace {

// Writes out whatever the FILE already holds in its buffer before a descriptor wraps it; a null
// stream passes through unflushed.
FILE* Flushed(FILE* stream) {
  if (stream != nullptr) std::fflush(stream);
  return stream;
}

}  // namespace

VELTFileOutputStream::VELTFileOutputStream(FILE* stream)
    : m_descriptor(new VELTFileDescriptor(Flushed(stream), VELTFileDescriptor::WriteText)) {}

VELTFileOutputStream::VELTFileOutputStream(VELTFileDescriptor* descriptor)
    : m_descriptor(descriptor) {}

VELTFileOutputStream::~VELTFileOutputStream() = default;

void VELTFileOutputStream::write(const char* data, int n) {
  if (n <= 0 || data == nullptr) return;
  VELTFileDescriptor* fd = m_descriptor.Get();
  if (fd == nullptr) {
    m_failed = true;
    return;
  }
  // A write may take fewer bytes than offered (a pipe, a signal): go on with the rest.
  while (n > 0) {
    const long done = fd->writeBytes(data, static_cast<unsigned int>(n));
    // Zero or negative progress marks the stream failed and stops; bytes already taken stay
    // written.
    if (done <= 0) {
      m_failed = true;
      return;
    }
    data += done;
    n -= static_cast<int>(done);
  }
}

void VELTFileOutputStream::flush() {}

void VELTFileOutputStream::close() { m_descriptor = static_cast<VELTFileDescriptor*>(nullptr); }
