#include <VELTBase/VELTBufferManager.h>

#include <VELTBase/VELTAllocException.h>
#include <VELTBase/VELTError.h>

#include <cstdio>
#include <cstring>

VELTBufferManager::VELTBufferManager() = default;

VELTBufferManager::~VELTBufferManager() = default;

void VELTBufferManager::Print(const char* text) {
  std::fputs(text, stdout);
  std::fputc('\n', stdout);
}

bool VELTBufferManager::ResizeWindow(uint32_t size) {
  if (size > static_cast<uint32_t>(INT32_MAX)) return false;
  try {
    const int n = static_cast<int>(size);
    // One block of the final size, not the growth steps of element-wise adds.
    if (!m_buffer.reserve(n)) return false;
    m_buffer.resize(n);
  } catch (const VELTAllocException&) {
    m_buffer.purge();
    return false;
  }
  return m_buffer.size() == static_cast<int>(size);
}

VELTResult VELTBufferManager::MoveWindowTo(unsigned long position, const char* unableText) {
  VELTResult result = AdvancePointerPosition(position);
  if (result.IsFailure()) {
    VELTError::Printf("%s", unableText);
    return result;
  }
  result = FillBuffer();
  // A fill that answers Success must have made the position readable; a handler that
  // moves nothing (the file handler base) is not read from.
  if (result.IsSuccess() && !IsPointerPositionValid(position)) result = EndOfData;
  return result;
}

VELTResult VELTBufferManager::ReadByteAt(long position, unsigned char& byte, const char* unableText) {
  // A negative position becomes a huge unsigned one: out of range like any other.
  const unsigned long at = static_cast<unsigned long>(position);
  if (PeekByte(at, byte)) return VELTResult::Success;
  const VELTResult result = MoveWindowTo(at, unableText);
  if (result.IsFailure()) return result;
  return PeekByte(at, byte) ? VELTResult(VELTResult::Success) : VELTResult(EndOfData);
}

VELTResult VELTBufferManager::ReadBytesAt(long position, int count, unsigned char* data, const char* unableText) {
  unsigned long at = static_cast<unsigned long>(position);
  int done = 0;
  while (done < count) {
    if (at < m_readBegin || at >= m_readEnd) {
      VELTResult result = MoveWindowTo(at, unableText);
      if (result.IsSuccess() && (at < m_readBegin || at >= m_readEnd)) result = EndOfData;
      if (result.IsFailure()) {
        // The failing position gets the mark of a byte that could not be read.
        data[done] = '?';
        return result;
      }
    }
    const unsigned long available = m_readEnd - at;
    const unsigned long wanted = static_cast<unsigned long>(count - done);
    const unsigned long n = available < wanted ? available : wanted;
    std::memcpy(data + done, m_readData + (at - m_readBegin), n);
    done += static_cast<int>(n);
    at += n;
  }
  return VELTResult::Success;
}

VELTResult VELTBufferManager::CheckWindowAllocated() const {
  VELTResult result = VELTResult::Success;
  if (m_buffer.size() == 0) {
    VELTError::Printf("%s", "Buffer is NULL. Looks like allocation of buffer failed!!!");
    result = BufferNotAllocated;
  }
  if (m_bufferSize == 0) {
    VELTError::Printf("%s", "Buffer is allocated of size 0!!!");
    result = BufferNotAllocated;
  }
  return result;
}
