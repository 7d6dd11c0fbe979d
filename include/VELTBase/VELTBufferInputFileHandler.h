#ifndef VELTBASE_VELTBUFFERINPUTFILEHANDLER_H
#define VELTBASE_VELTBUFFERINPUTFILEHANDLER_H

// Reads a file through one window: the whole file when it is smaller than 4 MiB, else
// 4 MiB windows, refilled straight from the stream when a read falls outside. Files of
// 4 GiB or more are refused at construction. Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTBufferFileHandler.h>

class VELTBASE_EXPORT VELTBufferInputFileHandler : public VELTBufferFileHandler {
public:
  // Uses the file's current stream (it is not opened here, and stays the file's) from its
  // start, and fills the first window. Without a stream fires "File pointer is NULL!!!";
  // a file of 4 GiB or more fires an error event and every call then answers NotSupported.
  explicit VELTBufferInputFileHandler(const VELTFileHandle& file);
  ~VELTBufferInputFileHandler() override;

  // PositionOutOfRange (and the event "...Unable to get next info from buffer!!!") for
  // positions outside the file, negative ones included.
  [[nodiscard]] VELTResult GetByte(long position, unsigned char& byte) override;
  // One copy per window crossed; InvalidArgument for count < 1 or null data.
  [[nodiscard]] VELTResult GetBytes(long position, int count, unsigned char* const data) override;
  // Reads up to a window of bytes from the window's start. EndOfData at the end of the
  // file, ReadWriteError on a stream error; the window is then empty.
  [[nodiscard]] VELTResult FillBuffer() override;
};

typedef VELTTypedHandle<VELTBufferInputFileHandler> VELTBufferInputFileHandlerHandle;

#endif
