/*
 * Base handler that keeps a file's bytes in a window of a buffer manager. It sizes the window from
 * the file, allocates it, and moves the window start with fseek. Its byte get/set and fill/flush
 * methods do nothing and report success, and the input handler overrides some of them to read. A
 * failure recorded in m_refusal makes IsBufferValid fail before the allocation check.
 */
#include <VELTBase/VELTBufferFileHandler.h>

#include <VELTBase/VELTError.h>
#include <VELTBase/VELTFileDescriptor.h>
#include <VELTBase/VELTFilePath.h>

#include <climits>
#include <cstdio>

VELTBufferFileHandler::VELTBufferFileHandler(const VELTFileHandle& file) : m_file(file) {}

VELTBufferFileHandler::~VELTBufferFileHandler() = default;

VELTResult VELTBufferFileHandler::IsBufferValid() {
  if (m_refusal.IsFailure()) return m_refusal;
  return CheckWindowAllocated();
}

// Placeholders: nothing is read or written, yet success is reported.
VELTResult VELTBufferFileHandler::GetByte(long, unsigned char&) { return VELTResult::Success; }

bool VELTBufferFileHandler::SetByte(unsigned char&) { return true; }

VELTResult VELTBufferFileHandler::GetBytes(long, int, unsigned char* const) { return VELTResult::Success; }

VELTResult VELTBufferFileHandler::SetBytes(long, int, unsigned char* const) { return VELTResult::Success; }

VELTResult VELTBufferFileHandler::AllocateBuffer() {
  if (m_bufferSize == 0) {
    Print("VELTBufferFileHandler::AllocateBuffer: Buffer size undefined!!!!");
    return BufferSizeUndefined;
  }
  // If the wanted size cannot be allocated, DefaultFileWindow is tried, and the size is changed
  // only when that succeeds. If both fail, the empty buffer is reported below.
  if (!ResizeWindow(m_bufferSize) && ResizeWindow(DefaultFileWindow)) m_bufferSize = DefaultFileWindow;
  if (m_buffer.size() == 0) {
    Print("VELTBufferFileHandler::AllocateBuffer: Buffer not allocated properly!!!!");
    return BufferNotAllocated;
  }
  m_cursor = WindowData();
  return VELTResult::Success;
}

VELTResult VELTBufferFileHandler::AdvancePointerPosition(unsigned long position) {
  if (m_stream == nullptr) return NoStreamResult();
  // Positions at or past the file size are refused before any state changes.
  if (position >= m_totalSize) return PositionOutOfRange;
  // Until the next fill the window holds nothing: its bytes belong to the old start.
  m_windowStart = static_cast<uint32_t>(position);
  m_windowEnd = m_windowStart;
  ClearReadableWindow();
  if constexpr (sizeof(long) < sizeof(uint64_t)) {
    // Where a stream position is 32-bit, positions from 2 GiB on cannot be sought.
    if (position > static_cast<unsigned long>(LONG_MAX)) return ReadWriteError;
  }
  if (std::fseek(m_stream, static_cast<long>(position), SEEK_SET) != 0) return ReadWriteError;
  return VELTResult::Success;
}

VELTResult VELTBufferFileHandler::FillBuffer() { return VELTResult::Success; }

VELTResult VELTBufferFileHandler::FlushBuffer() { return VELTResult::Success; }

VELTResult VELTBufferFileHandler::DecideFileBufferSize() {
  VELTFilePath path;
  VELTFileStatus status;
  // The size comes from the path's file stats, else from a descriptor of the stream, else 0, which
  // gets the default window.
  if (m_file.Get() != nullptr && m_file->GetFilePath(path).IsSuccess() && path.GetFileStats(status).IsSuccess()) {
    return DecideWindowSize(status.size);
  }
  // A file given as a stream alone: its size comes from the stream.
  if (m_stream != nullptr) {
    VELTFileDescriptor descriptor(m_stream);
    const long size = descriptor.fileSize();
    if (size >= 0) return DecideWindowSize(static_cast<uint64_t>(size));
  }
  return DecideWindowSize(0);
}

VELTResult VELTBufferFileHandler::DecideWindowSize(uint64_t size) {
  // Sizes from SourceSizeLimit on are refused before the narrowing to 32 bits. The window covers
  // the whole file, is clamped to MaxFileWindow, and is DefaultFileWindow for an empty file.
  if (size >= SourceSizeLimit) return VELTResult::NotSupported;
  m_totalSize = static_cast<uint32_t>(size);
  m_bufferSize = m_totalSize;
  if (m_bufferSize == 0) m_bufferSize = DefaultFileWindow;
  if (m_bufferSize > MaxFileWindow) m_bufferSize = MaxFileWindow;
  return VELTResult::Success;
}
