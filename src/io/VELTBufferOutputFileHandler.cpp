/*
 * Writes bytes to a file through a window that is flushed with fwrite whenever it fills. The
 * constructor opens the file's path for binary writing, turns off stdio buffering and allocates
 * the window. SetByte and SetBytes append at m_cursor and count the waiting bytes in m_windowEnd.
 * FlushBuffer keeps a partial write's remainder at the window's start for the next flush, and
 * closes the stream when nothing at all could be written. The destructor flushes, closes the
 * stream and reports any bytes that are still waiting.
 */
#include <VELTBase/VELTBufferOutputFileHandler.h>

#include <VELTBase/VELTError.h>
#include <VELTBase/VELTFilePath.h>

#include <cstdio>
#include <cstring>

VELTBufferOutputFileHandler::VELTBufferOutputFileHandler(const VELTFileHandle& file) : VELTBufferFileHandler(file) {
  // m_windowEnd counts the bytes that are waiting in the window; it starts at zero so that the
  // destructor's check holds even if the open fails.
  m_windowEnd = 0;
  VELTFilePath path;
  // The stream is opened only when the handle is set and can give its path; otherwise m_stream
  // stays null and every write is refused.
  if (m_file.Get() != nullptr && m_file->GetFilePath(path).IsSuccess()) m_stream = path.OpenFile("wb");
  if (m_stream == nullptr) {
    VELTError::Printf("%s", "File pointer is NULL!!!");
    return;
  }
  // The window is the only buffer: writes go from it straight to the system, and a
  // failing write is seen by the flush that makes it.
  std::setvbuf(m_stream, nullptr, _IONBF, 0);
  (void)DecideFileBufferSize();
  (void)AllocateBuffer();
}

VELTBufferOutputFileHandler::~VELTBufferOutputFileHandler() {
  if (m_stream != nullptr) {
    (void)FlushBuffer();
    // The flush above may already have closed the stream after a write that made no progress,
    // which is why it is tested again.
    if (m_stream != nullptr && std::fclose(m_stream) != 0) {
      VELTError::Printf("%s", "VELTBufferOutputFileHandler: Error has occured while closing the file !!!!");
    }
    m_stream = nullptr;
  }
  // Any count left here means the final flush could not write those bytes.
  if (m_windowEnd > 0) {
    VELTError::Printf("VELTBufferOutputFileHandler: %u bytes could not be written !!!!", m_windowEnd);
  }
}

bool VELTBufferOutputFileHandler::SetByte(unsigned char& byte) {
  if (m_stream == nullptr || m_cursor == nullptr) return false;
  // A flush is attempted only when the window is full, and a failing flush refuses the byte.
  if (m_windowEnd >= m_bufferSize && FlushBuffer().IsFailure()) return false;
  *m_cursor++ = byte;
  ++m_windowEnd;
  return true;
}

// The position is ignored and the bytes are appended at the cursor. For example, with a window of
// 8, 6 bytes waiting and a count of 5, this copies 2 bytes, flushes, and then copies 3.
VELTResult VELTBufferOutputFileHandler::SetBytes(long, int count, unsigned char* const data) {
  if (count < 1) {
    Print("VELTBufferInputFileHandler::SetBytes: Negative Number Of Bytes !!!");
    return VELTResult::InvalidArgument;
  }
  if (data == nullptr) return VELTResult::InvalidArgument;
  if (m_stream == nullptr || m_cursor == nullptr) return VELTResult::Failure;
  const unsigned char* from = data;
  uint32_t left = static_cast<uint32_t>(count);
  while (left > 0) {
    if (m_windowEnd >= m_bufferSize && FlushBuffer().IsFailure()) return VELTResult::Failure;
    const uint32_t room = m_bufferSize - m_windowEnd;
    const uint32_t n = left < room ? left : room;
    std::memcpy(m_cursor, from, n);
    m_cursor += n;
    m_windowEnd += n;
    from += n;
    left -= n;
  }
  return VELTResult::Success;
}

VELTResult VELTBufferOutputFileHandler::FlushBuffer() {
  if (m_stream == nullptr) return NoStreamResult();
  unsigned char* window = WindowData();
  if (window == nullptr || m_cursor == nullptr) return BufferNotAllocated;
  // The bytes between the window's start and the cursor are the ones waiting to be written.
  const std::size_t waiting = static_cast<std::size_t>(m_cursor - window);
  m_bytesWritten = 0;
  if (waiting == 0) return VELTResult::Success;
  const std::size_t written = std::fwrite(window, 1, waiting, m_stream);
  m_bytesWritten = static_cast<uint32_t>(written);
  // After a complete write the window is empty again and the cursor returns to its start.
  if (written == waiting) {
    m_windowStart = 0;
    m_windowEnd = 0;
    m_cursor = window;
    return VELTResult::Success;
  }
  if (written > 0) {
    // The unwritten bytes stay waiting, at the window's start, for the next flush.
    const std::size_t rest = waiting - written;
    std::memmove(window, window + written, rest);
    m_cursor = window + rest;
    m_windowEnd = static_cast<uint32_t>(rest);
    Print("VELTBufferOutputFileHandler::FillBuffer: Error has occured !!!!");
    return ReadWriteError;
  }
  // Nothing could be written: the stream is given up, and every later write is refused.
  const bool error = std::ferror(m_stream) != 0;
  // The error and end flags must be read before fclose, because the stream is gone after it.
  const bool atEnd = std::feof(m_stream) != 0;
  std::fclose(m_stream);
  m_stream = nullptr;
  if (error) {
    Print("VELTBufferOutputFileHandler::FillBuffer: Error has occured !!!!");
    return ReadWriteError;
  }
  if (atEnd) {
    Print("VELTBufferOutputFileHandler::FillBuffer: Reached end of file !!!!");
    return EndOfData;
  }
  // If the stream shows neither flag, the failure is still reported as a write error.
  return ReadWriteError;
}
