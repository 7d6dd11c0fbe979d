#ifndef VELTBASE_VELTBUFFERMEMORYHANDLER_H
#define VELTBASE_VELTBUFFERMEMORYHANDLER_H

// Serves a block of memory as a buffer handler: the block is copied once at construction
// and that private copy is the window (positions index it directly). Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTBufferManager.h>

#include <cstdint>

class VELTBASE_EXPORT VELTBufferMemoryHandler : public VELTBufferManager {
public:
  // Copies the `size` bytes (the caller keeps its block). A null `data` fires
  // "MemoryBuffer pointer is NULL!!!" and the handler stays empty; so does an empty
  // block or one that cannot be copied: every read then fails.
  VELTBufferMemoryHandler(const unsigned char* data, unsigned int size);
  ~VELTBufferMemoryHandler() override;

  [[nodiscard]] VELTResult IsBufferValid() override;
  // PositionOutOfRange (and the event "...Unable to get next info from buffer!!!") outside
  // the block; NotFound for an empty handler.
  [[nodiscard]] VELTResult GetByte(long position, unsigned char& byte) override;
  // A memory handler takes no writes: true / Success without effect.
  bool SetByte(unsigned char& byte) override;
  [[nodiscard]] VELTResult GetBytes(long position, int count, unsigned char* const data) override;
  [[nodiscard]] VELTResult SetBytes(long position, int count, unsigned char* const data) override;
  // The window shares the private copy (no second copy of the block).
  [[nodiscard]] VELTResult AllocateBuffer() override;
  [[nodiscard]] VELTResult AdvancePointerPosition(unsigned long position) override;
  // Makes every byte of the block from the window's start readable.
  [[nodiscard]] VELTResult FillBuffer() override;
  [[nodiscard]] VELTResult FlushBuffer() override;
  bool IsPointerPositionValid(unsigned long position) override {
    return position >= m_windowStart && m_sourceIndex > 0 && position < static_cast<uint32_t>(m_sourceIndex);
  }

private:
  VELTDynamicArray<unsigned char> m_source;
  int32_t m_sourceIndex = 0;
};

typedef VELTTypedHandle<VELTBufferMemoryHandler> VELTBufferMemoryHandlerHandle;

#endif
