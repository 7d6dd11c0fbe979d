#ifndef VELTBASE_VELTBUFFERFILEHANDLER_H
#define VELTBASE_VELTBUFFERFILEHANDLER_H

// The base of the two file handlers: the stream in use, the VELTFile it serves and the
// read or write point in the window. On its own every transfer succeeds without effect;
// the input and output handlers give them their meaning. Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTBufferManager.h>
#include <VELTBase/VELTFile.h>

#include <cstdint>
#include <cstdio>

class VELTBASE_EXPORT VELTBufferFileHandler : public VELTBufferManager {
public:
  ~VELTBufferFileHandler() override;

  // The refusal of the file (see DecideFileBufferSize) when there is one, else the rules
  // of VELTBufferManager.
  [[nodiscard]] VELTResult IsBufferValid() override;
  [[nodiscard]] VELTResult GetByte(long position, unsigned char& byte) override;
  bool SetByte(unsigned char& byte) override;
  [[nodiscard]] VELTResult GetBytes(long position, int count, unsigned char* const data) override;
  [[nodiscard]] VELTResult SetBytes(long position, int count, unsigned char* const data) override;
  // A window of the decided size (2048 bytes when that cannot be had); the cursor goes to
  // its start.
  [[nodiscard]] VELTResult AllocateBuffer() override;
  // Seeks the stream to `position` and empties the window until the next fill.
  // NotFound without a stream; PositionOutOfRange at or beyond the file's size;
  // ReadWriteError when the seek fails.
  [[nodiscard]] VELTResult AdvancePointerPosition(unsigned long position) override;
  [[nodiscard]] VELTResult FillBuffer() override;
  [[nodiscard]] VELTResult FlushBuffer() override;
  bool IsPointerPositionValid(unsigned long position) override {
    return position >= m_windowStart && position < m_windowEnd;
  }

  const VELTFileHandle& GetFile() const { return m_file; }

  // Sizes and positions are 32-bit: a source of this size or more cannot be served.
  static constexpr uint64_t SourceSizeLimit = 0x100000000ull;

protected:
  // Holds the file; the stream is set by the derived class.
  explicit VELTBufferFileHandler(const VELTFileHandle& file);

  // The file's size from its path (from the stream when the path has no status) becomes
  // the total size and the window size, see DecideWindowSize.
  [[nodiscard]] VELTResult DecideFileBufferSize();
  // Total size = `size`; window size = `size`, at most MaxFileWindow, 2048 for an empty
  // source. A size of SourceSizeLimit or more is refused with NotSupported and nothing
  // changes: its positions would not fit the 32-bit fields.
  [[nodiscard]] VELTResult DecideWindowSize(uint64_t size);
  // What a transfer answers without a stream: the refusal of the file, else NotFound.
  VELTResult NoStreamResult() const { return m_refusal.IsFailure() ? m_refusal : VELTResult(VELTResult::NotFound); }

  FILE* m_stream = nullptr;
  VELTFileHandle m_file;
  unsigned char* m_cursor = nullptr;
  // Success, or why the file was refused at construction.
  VELTResult m_refusal = VELTResult::Success;
};

typedef VELTTypedHandle<VELTBufferFileHandler> VELTBufferFileHandlerHandle;

#endif
