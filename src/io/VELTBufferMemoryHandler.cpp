/*
 * Serves reads from a block of memory that the caller hands in. The constructor copies the block
 * into a private array, allocates the window over that copy and fills it once, so every later read
 * is served from the window without touching the caller's memory again. A null pointer or a size
 * of 2 GiB or more is reported and leaves the handler without data; a size of zero copies nothing
 * and allocates no window. The write and flush methods store nothing and report success.
 */
#include <VELTBase/VELTBufferMemoryHandler.h>

#include <VELTBase/VELTAllocException.h>
#include <VELTBase/VELTError.h>

#include <cstdint>
#include <cstring>

namespace {
const char kUnableToGet[] = "VELTBufferMemoryHandler::GetChar: Unable to get next info from buffer!!!";
}  // namespace

VELTBufferMemoryHandler::VELTBufferMemoryHandler(const unsigned char* data, unsigned int size) {
  if (data == nullptr) {
    VELTError::Printf("%s", "MemoryBuffer pointer is NULL!!!");
    return;
  }
  // The copy is sized and indexed as an int, so sizes above INT32_MAX are refused; for example,
  // 0x80000000 bytes is rejected here.
  if (size > static_cast<unsigned int>(INT32_MAX)) {
    VELTError::Printf("%s", "VELTBufferMemoryHandler: MemoryBuffer of 2 GiB or more cannot be served!!!");
    return;
  }
  m_totalSize = size;
  m_bufferSize = size;
  if (size > 0) {
    // Both a throw and a short resize end in a purged array, and the size check below copies only
    // when the full size was reached.
    try {
      m_source.reserve(static_cast<int>(size));
      m_source.resize(static_cast<int>(size));
    } catch (const VELTAllocException&) {
      m_source.purge();
    }
    if (m_source.size() == static_cast<int>(size)) std::memcpy(m_source.getArray(), data, size);
    else m_source.purge();
  }
  m_sourceIndex = 0;
  // The fill depends on the window, so it runs only after allocation succeeds; an empty block
  // leaves m_bufferSize at 0, which AllocateBuffer refuses.
  if (AllocateBuffer().IsSuccess()) (void)FillBuffer();
}

VELTBufferMemoryHandler::~VELTBufferMemoryHandler() = default;

VELTResult VELTBufferMemoryHandler::IsBufferValid() {
  return CheckWindowAllocated();
}

VELTResult VELTBufferMemoryHandler::GetByte(long position, unsigned char& byte) {
  return ReadByteAt(position, byte, kUnableToGet);
}

// Nothing is stored: the block is read-only, and the call still reports success.
bool VELTBufferMemoryHandler::SetByte(unsigned char&) { return true; }

VELTResult VELTBufferMemoryHandler::GetBytes(long position, int count, unsigned char* const data) {
  // A count of zero is refused along with negative counts.
  if (count < 1) {
    VELTError::Printf("%s", "VELTBufferMemoryHandler::GetBytes: Negative Number Of Bytes !!!");
    return VELTResult::InvalidArgument;
  }
  if (data == nullptr) return VELTResult::InvalidArgument;
  return ReadBytesAt(position, count, data, kUnableToGet);
}

VELTResult VELTBufferMemoryHandler::SetBytes(long, int, unsigned char* const) { return VELTResult::Success; }

// When the copy failed, this tries a window of the full size and then DefaultMemoryWindow, keeping
// whichever size was actually allocated.
VELTResult VELTBufferMemoryHandler::AllocateBuffer() {
  if (m_bufferSize == 0) {
    Print("VELTBufferMemoryHandler::AllocateBuffer: Buffer size undefined!!!!");
    return BufferSizeUndefined;
  }
  if (m_source.size() > 0 && static_cast<uint32_t>(m_source.size()) == m_bufferSize) {
    // The private copy of the block is the window: sharing it costs no second copy.
    m_buffer = m_source;
  } else if (!ResizeWindow(m_bufferSize) && ResizeWindow(DefaultMemoryWindow)) {
    m_bufferSize = DefaultMemoryWindow;
  }
  if (m_buffer.size() == 0) {
    Print("VELTBufferMemoryHandler::AllocateBuffer: Buffer not allocated properly!!!!");
    return BufferNotAllocated;
  }
  return VELTResult::Success;
}

// This only records the window's start. With 10 bytes in the block, positions 0 to 9 are accepted
// and 10 returns PositionOutOfRange.
VELTResult VELTBufferMemoryHandler::AdvancePointerPosition(unsigned long position) {
  if (m_source.size() == 0) return VELTResult::NotFound;
  if (position >= m_totalSize) return PositionOutOfRange;
  m_windowStart = static_cast<uint32_t>(position);
  return VELTResult::Success;
}

VELTResult VELTBufferMemoryHandler::FillBuffer() {
  if (m_source.size() == 0) return VELTResult::NotFound;
  // The window is the block itself (see AllocateBuffer), so a fill serves every byte
  // from the window's start to the block's end; one-byte blocks included.
  if (m_buffer != m_source) return BufferNotAllocated;
  // The index, the count of bytes read and the window's end all move to the block's end, so the
  // whole block counts as read by this single fill.
  m_sourceIndex = static_cast<int32_t>(m_totalSize);
  m_bytesRead = m_totalSize;
  m_windowEnd = m_totalSize;
  SetReadableWindow(m_windowStart, m_totalSize, WindowData() + m_windowStart);
  return VELTResult::Success;
}

// No bytes are ever held for writing, so there is nothing to flush.
VELTResult VELTBufferMemoryHandler::FlushBuffer() { return VELTResult::Success; }
