#include <VELTBase/VELTBufferInputFileHandler.h>

#include <VELTBase/VELTError.h>

#include <cstdint>
#include <cstdio>

namespace {
const char kUnableToGet[] = "VELTBufferInputFileHandler::GetChar: Unable to get next info from buffer!!!";
}  // namespace

VELTBufferInputFileHandler::VELTBufferInputFileHandler(const VELTFileHandle& file) : VELTBufferFileHandler(file) {
  FILE* stream = nullptr;
  if (m_file.Get() == nullptr || m_file->GetFilePointer(stream).IsFailure() || stream == nullptr) {
    VELTError::Printf("%s", "File pointer is NULL!!!");
    return;
  }
  m_stream = stream;
  const VELTResult sized = DecideFileBufferSize();
  if (sized.IsFailure()) {
    // Positions of 4 GiB and more do not fit the handler's 32-bit positions: refused
    // rather than read at wrapped positions.
    m_stream = nullptr;
    m_refusal = sized;
    VELTError::Printf("%s", "VELTBufferInputFileHandler: File of 4 GiB or more cannot be read through a buffer!!!");
    return;
  }
  // The first window holds position 0, whatever the stream read before (FillBuffer
  // reads from the window's start).
  if (AllocateBuffer().IsSuccess()) (void)FillBuffer();
}

VELTBufferInputFileHandler::~VELTBufferInputFileHandler() = default;

VELTResult VELTBufferInputFileHandler::GetByte(long position, unsigned char& byte) {
  return ReadByteAt(position, byte, kUnableToGet);
}

VELTResult VELTBufferInputFileHandler::GetBytes(long position, int count, unsigned char* const data) {
  if (count < 1) {
    Print("VELTBufferInputFileHandler::GetBytes: Negative Number Of Bytes !!!");
    return VELTResult::InvalidArgument;
  }
  if (data == nullptr) return VELTResult::InvalidArgument;
  return ReadBytesAt(position, count, data, kUnableToGet);
}

VELTResult VELTBufferInputFileHandler::FillBuffer() {
  if (m_stream == nullptr) return NoStreamResult();
  unsigned char* window = WindowData();
  if (window == nullptr) return BufferNotAllocated;
  // The bytes read are labelled from the window's start, so the stream must stand there
  // (a second fill without a move, or a stream that read on before, would otherwise
  // give the next bytes under the old positions). A stream without a position (a pipe)
  // is read in order.
  const long at = std::ftell(m_stream);
  if (at != -1 && static_cast<unsigned long>(at) != m_windowStart &&
      std::fseek(m_stream, static_cast<long>(m_windowStart), SEEK_SET) != 0) {
    m_windowEnd = m_windowStart;
    ClearReadableWindow();
    return ReadWriteError;
  }
  // Never beyond the last 32-bit position, should the file have grown since it was sized.
  uint32_t room = m_bufferSize;
  if (room > UINT32_MAX - m_windowStart) room = UINT32_MAX - m_windowStart;
  const std::size_t count = std::fread(window, 1, room, m_stream);
  m_bytesRead = static_cast<uint32_t>(count);
  if (count > 0) {
    m_windowEnd = m_windowStart + static_cast<uint32_t>(count);
    SetReadableWindow(m_windowStart, m_windowEnd, window);
    return VELTResult::Success;
  }
  m_windowEnd = m_windowStart;
  ClearReadableWindow();
  if (std::ferror(m_stream) != 0) {
    Print("VELTBufferInputFileHandler::FillBuffer: Error has occured !!!!");
    return ReadWriteError;
  }
  if (std::feof(m_stream) != 0) {
    Print("VELTBufferInputFileHandler::FillBuffer: Reached end of file !!!!");
    return EndOfData;
  }
  return ReadWriteError;
}
