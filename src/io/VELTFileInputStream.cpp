#include <VELTBase/VELTFileInputStream.h>

#include <climits>

VELTFileInputStream::VELTFileInputStream()
    : m_descriptor(new VELTFileDescriptor(0, VELTFileDescriptor::ReadBinary)) {
  Init();
}

VELTFileInputStream::VELTFileInputStream(const VELTFilePath& path)
    : m_descriptor(new VELTFileDescriptor(path, VELTFileDescriptor::ReadBinary)) {
  Init();
}

VELTFileInputStream::VELTFileInputStream(FILE* stream)
    : m_descriptor(new VELTFileDescriptor(stream, VELTFileDescriptor::ReadBinary)) {
  Init();
}

VELTFileInputStream::VELTFileInputStream(const VELTFileDescriptorHandle& descriptor, long size,
                                         long position)
    : m_size(size), m_position(position), m_descriptor(descriptor), m_seekable(true) {}

VELTFileInputStream::~VELTFileInputStream() = default;

void VELTFileInputStream::Init() {
  m_size = m_descriptor->fileSize();
  // A pipe or a terminal cannot seek (so has no size): push-back is kept here instead.
  m_seekable = m_size >= 0;
}

VELTInputStream* VELTFileInputStream::duplicate() {
  if (!m_seekable) return nullptr;
  if (m_position < 0) {
    const long here = m_descriptor->offset(0);
    if (here < 0) return nullptr;
    m_position = here;
  }
  return new VELTFileInputStream(m_descriptor, m_size, m_position);
}

int VELTFileInputStream::read(char* dst, int n) {
  if (n <= 0) return 0;
  if (dst == nullptr) return -1;
  const int kept = m_pushedBack.length();
  if (kept > 0) {
    // Only what was pushed back: reading on could wait for more input from a pipe.
    const int k = n < kept ? n : kept;
    for (int i = 0; i < k; ++i) dst[i] = m_pushedBack[kept - 1 - i];
    m_pushedBack.chop(kept - k);
    return k;
  }
  const long got = m_descriptor->readBytes(dst, static_cast<unsigned int>(n), m_position);
  if (got <= 0) return -1;
  if (m_position >= 0) m_position += got;
  return static_cast<int>(got);
}

long VELTFileInputStream::skip(long n) {
  if (!m_seekable) {
    if (n <= 0) return 0;
    const int kept = m_pushedBack.length();
    const long dropped = n < kept ? n : kept;
    m_pushedBack.chop(kept - static_cast<int>(dropped));
    return dropped + VELTInputStream::skip(n - dropped);
  }
  const long here = getCurrentOffset();
  if (n <= 0 || here < 0) return here;
  // Not past the end (measured now): a skip ends where the data ends, as reading does.
  long end = m_descriptor->fileSize();
  if (end < here) end = here;
  const long to = n < end - here ? here + n : end;
  setOffset(to);
  return to;
}

int VELTFileInputStream::available() const {
  if (!m_seekable) return m_pushedBack.length();
  const long here = getCurrentOffset();
  // The size now, not the size at opening: a file cut short since then must not promise
  // bytes that reads will never deliver.
  long end = m_descriptor.Get()->fileSize();
  if (end < 0) end = m_size;
  if (here < 0 || end <= here) return 0;
  const long left = end - here;
  return left > INT_MAX ? INT_MAX : static_cast<int>(left);
}

bool VELTFileInputStream::StepBack(long n) {
  if (n <= 0) return true;
  if (m_position >= 0) {
    if (m_position >= n) {
      m_position -= n;
      return true;
    }
    m_position = 0;
    return false;
  }
  VELTFileDescriptor* fd = m_descriptor.Get();
  const long here = fd->offset(0);
  if (here < 0) return false;
  const long to = here >= n ? here - n : 0;
  return fd->seek(to) == to && to == here - n;
}

bool VELTFileInputStream::KeepPushedBack(const char* bytes, int n) {
  // Stored last byte first, so that the next byte to deliver is at the end.
  for (int i = n - 1; i >= 0; --i) m_pushedBack.append(bytes[i]);
  return true;
}

bool VELTFileInputStream::add(char c) { return m_seekable ? StepBack(1) : KeepPushedBack(&c, 1); }

bool VELTFileInputStream::add(const Gk_String& s) {
  const int n = s.length();
  if (n <= 0) return true;
  return m_seekable ? StepBack(n) : KeepPushedBack(static_cast<char*>(s), n);
}

long VELTFileInputStream::getCurrentOffset() const {
  if (!m_seekable) return -1;
  return m_position >= 0 ? m_position : m_descriptor.Get()->offset(0);
}

void VELTFileInputStream::setOffset(long offset) {
  // A negative offset would also switch a duplicated stream back to the shared position.
  if (offset < 0 || !m_seekable) return;
  if (m_position >= 0) {
    m_position = offset;
  } else {
    m_descriptor->seek(offset);
  }
}
