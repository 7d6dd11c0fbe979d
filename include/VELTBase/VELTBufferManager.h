#ifndef VELTBASE_VELTBUFFERMANAGER_H
#define VELTBASE_VELTBUFFERMANAGER_H

// The base of the buffer handlers: one window of a data source (a file being read, a file
// being written, a block of memory) kept in memory and moved as reads require. The typed
// buffers read through it byte by byte; a read inside the window is answered inline.
// Shared through VELTBufferManagerHandle. Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTReferenceCount.h>
#include <VELTBase/VELTReferenceHandle.h>
#include <VELTBase/VELTResult.h>

#include <cstdint>
#include <cstring>

class VELTBASE_EXPORT VELTBufferManager : public VELTReferenceCount {
public:
  // Results of the handlers beyond those of VELTResult (they have no text of their own).
  // A handler without a stream or without a source answers VELTResult::NotFound (0x01000008).
  enum : int32_t {
    BufferNotAllocated = 0x01000051,  // the window could not be allocated
    PositionOutOfRange = 0x01000052,  // position at or beyond the end of the source
    BufferSizeUndefined = 0x01000053, // the window size was never decided
    EndOfData = 0x01000054,           // a fill or flush found nothing more to move
    ReadWriteError = 0x01000055       // the stream reported an error
  };

  // Window capacities: a file handler never holds more than MaxFileWindow bytes; the
  // defaults are used when the decided size cannot be had.
  static constexpr uint32_t MaxFileWindow = 0x400000;
  static constexpr uint32_t DefaultFileWindow = 2048;
  static constexpr uint32_t DefaultMemoryWindow = 1024;

  ~VELTBufferManager() override;

  // Success when the window is allocated and of non-zero size; otherwise fires an error
  // event for each fault and answers BufferNotAllocated.
  [[nodiscard]] virtual VELTResult IsBufferValid() = 0;
  // The byte at an absolute source position, moving and refilling the window when the
  // position lies outside it. `byte` is written only on Success.
  [[nodiscard]] virtual VELTResult GetByte(long position, unsigned char& byte) = 0;
  // Appends one byte (writing handlers); false when the byte was not taken.
  virtual bool SetByte(unsigned char& byte) = 0;
  // `count` bytes from `position` into `data`; InvalidArgument for count < 1 or null data.
  // On a failure the bytes before the failing position are stored, and "?" in its place.
  [[nodiscard]] virtual VELTResult GetBytes(long position, int count, unsigned char* const data) = 0;
  // Appends `count` bytes (writing handlers); the position is not used.
  [[nodiscard]] virtual VELTResult SetBytes(long position, int count, unsigned char* const data) = 0;
  // Allocates the window of the decided size (BufferSizeUndefined when none was decided).
  [[nodiscard]] virtual VELTResult AllocateBuffer() = 0;
  // Moves the window's start to `position`; PositionOutOfRange at or beyond the end.
  [[nodiscard]] virtual VELTResult AdvancePointerPosition(unsigned long position) = 0;
  // Refills the window from its start (reading handlers).
  [[nodiscard]] virtual VELTResult FillBuffer() = 0;
  // Writes what waits in the window (writing handlers).
  [[nodiscard]] virtual VELTResult FlushBuffer() = 0;
  // True when `position` lies inside the window.
  virtual bool IsPointerPositionValid(unsigned long position) = 0;

  // The byte at `position` when it lies inside the readable window, without a call
  // through the virtual table; false (and `byte` untouched) otherwise, when GetByte is
  // the way to move the window.
  bool PeekByte(unsigned long position, unsigned char& byte) const {
    if (position < m_readBegin || position >= m_readEnd) return false;
    byte = m_readData[position - m_readBegin];
    return true;
  }
  // The readable bytes from `position` on: the address of the byte at `position` and, in
  // `available`, how many bytes the window holds from there (null and 0 outside it).
  // Valid until the window moves.
  const unsigned char* PeekSpan(unsigned long position, uint32_t& available) const {
    if (position < m_readBegin || position >= m_readEnd) {
      available = 0;
      return nullptr;
    }
    available = static_cast<uint32_t>(m_readEnd - position);
    return m_readData + (position - m_readBegin);
  }
  // `count` bytes from `position` into `data` when the readable window holds them all;
  // false (and `data` untouched) otherwise, when GetBytes is the way to move the window.
  bool PeekBytes(unsigned long position, uint32_t count, unsigned char* data) const {
    uint32_t available = 0;
    const unsigned char* at = PeekSpan(position, available);
    if (at == nullptr || available < count) return false;
    std::memcpy(data, at, count);
    return true;
  }

  // Size of the source, of the window and of the last transfer; the window's source
  // positions (for the output handler the end is the number of bytes waiting).
  uint32_t GetTotalSize() const { return m_totalSize; }
  uint32_t GetBufferSize() const { return m_bufferSize; }
  uint32_t GetBytesRead() const { return m_bytesRead; }
  uint32_t GetBytesWritten() const { return m_bytesWritten; }
  uint32_t GetWindowStart() const { return m_windowStart; }
  uint32_t GetWindowEnd() const { return m_windowEnd; }

protected:
  // Success when the window exists and has a size; otherwise BufferNotAllocated, with an
  // error event for each missing part.
  VELTResult CheckWindowAllocated() const;

  VELTBufferManager();
  VELTBufferManager(const VELTBufferManager&) = delete;
  VELTBufferManager& operator=(const VELTBufferManager&) = delete;

  // The readable window [begin, end): byte p lies at data[p - begin].
  void SetReadableWindow(uint32_t begin, uint32_t end, const unsigned char* data) {
    m_readBegin = begin;
    m_readEnd = end;
    m_readData = data;
  }
  void ClearReadableWindow() { SetReadableWindow(0, 0, nullptr); }

  // GetByte and GetBytes of the reading handlers: positions inside the readable window
  // are served from it, others move the window with AdvancePointerPosition and
  // FillBuffer; a failed move fires `unableText` as an error event.
  VELTResult ReadByteAt(long position, unsigned char& byte, const char* unableText);
  VELTResult ReadBytesAt(long position, int count, unsigned char* data, const char* unableText);
  // Resizes the window to `size` bytes (new bytes zero); false when no memory was to be had.
  bool ResizeWindow(uint32_t size);
  // Writes `text` and a line end to standard output (the handlers' console messages).
  static void Print(const char* text);
  // The window's first byte, or null while it is empty.
  unsigned char* WindowData() { return m_buffer.getArray(); }

  VELTDynamicArray<unsigned char> m_buffer;
  uint32_t m_totalSize = 0;
  uint32_t m_bytesRead = 0;
  uint32_t m_bytesWritten = 0;
  uint32_t m_bufferSize = 0;
  uint32_t m_windowStart = 0;
  uint32_t m_windowEnd = 0;

private:
  VELTResult MoveWindowTo(unsigned long position, const char* unableText);

  uint32_t m_readBegin = 0;
  uint32_t m_readEnd = 0;
  const unsigned char* m_readData = nullptr;
};

typedef VELTTypedHandle<VELTBufferManager> VELTBufferManagerHandle;

#endif
