/*
 * Wraps a file known by path, by descriptor or by an already open FILE*, and opens a read stream
 * from the path on request. m_openType records who owns m_stream: VELTFilePointerExternal means
 * the stream came from outside, or none is open, and it is never closed here; a text or binary
 * type means this object opened it and Close or the destructor closes it. Removing and renaming
 * are allowed only while the type is VELTFilePointerExternal.
 */
#include <VELTBase/VELTFile.h>

#include "platform/VELTPlatformFiles.h"

VELTFile::VELTFile() = default;

VELTFile::VELTFile(const VELTFilePath& path) : m_path(path) {}

VELTFile::VELTFile(const VELTString& path) : m_path(path, false) {}

VELTFile::VELTFile(const char* path) : m_path(path, false) {}

// Any negative descriptor is stored as -1, which GetFileDescriptor treats as none.
VELTFile::VELTFile(int descriptor) : m_descriptor(descriptor >= 0 ? descriptor : -1) {}

VELTFile::VELTFile(FILE* stream) : m_stream(stream) {}

VELTFile::~VELTFile() {
  if (m_stream != nullptr && m_openType != VELTFilePointerExternal) std::fclose(m_stream);
}

void VELTFile::Close() {
  if (m_stream == nullptr || m_openType == VELTFilePointerExternal) return;
  std::fclose(m_stream);
  m_stream = nullptr;
  m_descriptor = -1;
  m_openType = VELTFilePointerExternal;
}

VELTResult VELTFile::GetFilePointer(FILE*& out, VELTFilePointerOpenType type) {
  // Asking with VELTFilePointerExternal opens nothing and only hands back the current stream.
  if (type != VELTFilePointerExternal) {
    Close();
    // A stream from outside is only forgotten, never closed.
    m_stream = nullptr;
    m_openType = VELTFilePointerExternal;
    if (m_path.IsValid()) {
      // Text mode opens with "r", binary with "rb"; the type is recorded even when opening fails.
      m_stream = m_path.OpenFile(type == VELTFilePointerText ? "r" : "rb");
      m_openType = type;
      // The descriptor is taken from the new stream so that GetFileDescriptor matches it.
      if (m_stream != nullptr) m_descriptor = velt::platform::DescriptorOfStream(m_stream);
    }
  }
  out = m_stream;
  return m_stream != nullptr ? VELTResult::Success : VELTResult::Failure;
}

VELTResult VELTFile::GetFilePointer(FILE*& out) const {
  out = m_stream;
  return m_stream != nullptr ? VELTResult::Success : VELTResult::Failure;
}

VELTResult VELTFile::GetFileDescriptor(int& descriptor) const {
  if (m_descriptor < 0) return VELTResult::Failure;
  descriptor = m_descriptor;
  return VELTResult::Success;
}

VELTResult VELTFile::GetFileName(VELTString& name) const {
  if (!m_path.IsValid()) return VELTResult::Failure;
  name = m_path.GetPath();
  return VELTResult::Success;
}

VELTResult VELTFile::GetFilePath(VELTFilePath& path) const {
  if (!m_path.IsValid()) return VELTResult::Failure;
  path = m_path;
  return VELTResult::Success;
}

bool VELTFile::IsValidFile() const {
  // Of bare descriptors, only 0 to 2 (standard input, output and error) make the file valid.
  return m_stream != nullptr || m_path.IsValid() || (m_descriptor >= 0 && m_descriptor <= 2);
}

bool VELTFile::RemoveFile() {
  if (m_openType != VELTFilePointerExternal || !m_path.RemoveFile()) return false;
  // The path is cleared because it no longer names a file.
  m_path = VELTFilePath();
  return true;
}

VELTResult VELTFile::RenameFile(const VELTFilePath& to) {
  if (m_openType != VELTFilePointerExternal || !m_path.IsValid()) return VELTResult::Failure;
  const VELTResult result = m_path.RenameFile(to);
  // The path follows the file only when the rename succeeds.
  if (result == VELTResult::Success) m_path = to;
  return result;
}
