/*
 * Opens or wraps a system file descriptor and offers size, seeking and positioned reads and writes
 * through the platform layer. A descriptor opened from a path is marked as owned and closed by the
 * destructor; wrapping a descriptor or a FILE* takes the number as it is and only refines the
 * mode. The copy constructor copies number and mode but not m_ownsDescriptor. Seek origins are
 * passed as numbers: in the calls here, 0 seeks from the start, 1 from the current position and 2
 * from the end.
 */
#include <VELTBase/VELTFileDescriptor.h>

#include <VELTBase/Gk_ErrMgr.h>
#include <VELTBase/Gk_Exception.h>

#include "io/VELTNativePath.h"
#include "platform/VELTPlatformFiles.h"

#include <string>

namespace vp = velt::platform;

VELTFileDescriptor::VELTFileDescriptor(const VELTFilePath& path, IOMode mode) : m_mode(mode) {
  std::string native;
  int descriptor = -1;
  if (path.IsValid() && velt::io::NativeFromStored(path.GetPath(), native)) {
    descriptor = vp::OpenDescriptor(native, static_cast<vp::DescriptorMode>(mode));
  }
  // An invalid path, a failed native conversion or a failed open all raise CANNOT_OPEN_FILE.
  if (descriptor < 0) Gk_ErrMgr::raise(Gk_Exception("CANNOT_OPEN_FILE"));
  m_descriptor = descriptor;
  m_ownsDescriptor = true;
}

VELTFileDescriptor::VELTFileDescriptor(int descriptor, IOMode mode)
    : m_descriptor(descriptor), m_mode(ModeOf(descriptor, mode)) {}

VELTFileDescriptor::VELTFileDescriptor(FILE* stream, IOMode mode)
    : VELTFileDescriptor(vp::DescriptorOfStream(stream), mode) {}

VELTFileDescriptor::VELTFileDescriptor(const VELTFileDescriptor& other)
    : VELTReferenceCount(other), m_descriptor(other.m_descriptor), m_mode(other.m_mode) {}

VELTFileDescriptor::~VELTFileDescriptor() {
  if (m_ownsDescriptor) vp::CloseDescriptor(m_descriptor);
}

VELTFileDescriptor::IOMode VELTFileDescriptor::ModeOf(int descriptor, IOMode mode) {
  // Only ReadText is taken as open to refinement; any other mode is kept as given.
  if (mode != ReadText) return mode;
  bool canRead = false;
  bool canWrite = false;
  if (descriptor < 0 || !vp::GetDescriptorAccess(descriptor, canRead, canWrite)) return ReadText;
  // The actual access decides: read and write gives WriteBinary, write only WriteText, read only
  // ReadBinary; unknown access stays ReadText.
  if (canRead && canWrite) return WriteBinary;
  if (canWrite) return WriteText;
  if (canRead) return ReadBinary;
  return ReadText;
}

long VELTFileDescriptor::fileSize() {
  // Size is found by noting the current position, seeking to the end and seeking back; a
  // descriptor that cannot report its position gives -1.
  const int64_t here = vp::SeekDescriptor(m_descriptor, 0, 1);
  if (here < 0) return -1;
  const int64_t end = vp::SeekDescriptor(m_descriptor, 0, 2);
  vp::SeekDescriptor(m_descriptor, here, 0);
  return static_cast<long>(end);
}

long VELTFileDescriptor::seek(long position) {
  return static_cast<long>(vp::SeekDescriptor(m_descriptor, position, 0));
}

long VELTFileDescriptor::offset(long delta) {
  return static_cast<long>(vp::SeekDescriptor(m_descriptor, delta, 1));
}

long VELTFileDescriptor::readBytes(char* buffer, unsigned int n, long position) {
  if (buffer == nullptr && n > 0) return -1;
  // A position of -1 means the current position; any other value is sought first, and a failed
  // seek gives -1.
  if (position != -1 && seek(position) < 0) return -1;
  return static_cast<long>(vp::ReadDescriptor(m_descriptor, buffer, n));
}

long VELTFileDescriptor::writeBytes(const char* buffer, unsigned int n, long position) {
  if (buffer == nullptr && n > 0) return -1;
  if (position != -1 && seek(position) < 0) return -1;
  return static_cast<long>(vp::WriteDescriptor(m_descriptor, buffer, n));
}
