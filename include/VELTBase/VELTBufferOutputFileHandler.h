#ifndef VELTBASE_VELTBUFFEROUTPUTFILEHANDLER_H
#define VELTBASE_VELTBUFFEROUTPUTFILEHANDLER_H

// Writes a file through one window: bytes are appended to the window and written when it
// is full, when the owner flushes, and when the handler goes. Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTBufferFileHandler.h>

class VELTBASE_EXPORT VELTBufferOutputFileHandler : public VELTBufferFileHandler {
public:
  // Opens the file's path anew for writing (created or truncated; a stream the VELTFile
  // holds is not used). When it cannot be opened fires "File pointer is NULL!!!" and
  // stays without window: every write is then refused.
  explicit VELTBufferOutputFileHandler(const VELTFileHandle& file);
  // Writes what waits in the window, then closes the stream; bytes that cannot be written
  // are reported by an error event.
  ~VELTBufferOutputFileHandler() override;

  // Flushes first when the window is full. False, the byte not taken, without a stream
  // (the file was not opened, or an earlier write failed) or when that flush fails.
  bool SetByte(unsigned char& byte) override;
  // Appends the bytes in window-sized copies. InvalidArgument for count < 1 or null data;
  // Failure when a byte was not taken (those before it were).
  [[nodiscard]] VELTResult SetBytes(long position, int count, unsigned char* const data) override;
  // Writes the waiting bytes straight from the window. Success for an empty window.
  // NotFound without a stream. A short write keeps the unwritten bytes waiting and answers
  // ReadWriteError; a write that moves nothing closes the stream and answers ReadWriteError
  // (EndOfData when the stream reports its end).
  [[nodiscard]] VELTResult FlushBuffer() override;

  // Bytes waiting in the window.
  uint32_t GetPendingBytes() const { return m_windowEnd; }
};

typedef VELTTypedHandle<VELTBufferOutputFileHandler> VELTBufferOutputFileHandlerHandle;

#endif
