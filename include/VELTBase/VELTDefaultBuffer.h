#ifndef VELTBASE_VELTDEFAULTBUFFER_H
#define VELTBASE_VELTDEFAULTBUFFER_H

// The common base of the text and binary model-file buffers: it makes the buffer handler
// (input file, output file or memory block) and keeps the offset of the next byte.
// Compound reads (points, vectors, intervals) are built from ReadDouble. Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTBuffer.h>
#include <VELTBase/VELTMemoryManager.h>

#include <cstdint>

class VELTBASE_EXPORT VELTDefaultBuffer : public VELTBuffer {
public:
  // Reading: the file is opened for binary reading and an input file handler made on it
  // ("could not open input file\n" and no handler when it cannot be opened). Writing: an
  // output file handler that creates or truncates the file.
  VELTDefaultBuffer(const VELTFileHandle& file, bool forWriting);
  // A memory handler on a copy of the block; a null `data` fires "Input Buffer is Invalid\n".
  VELTDefaultBuffer(const unsigned char* data, unsigned int size);
  // Shares the file and the handler, copies the offset.
  VELTDefaultBuffer(const VELTDefaultBuffer& other);
  ~VELTDefaultBuffer() override;

  // Success when there is a handler and its window is valid; Failure otherwise.
  [[nodiscard]] VELTResult IsValid() override;
  // Three doubles; when the next field is "?" Success and the value is left alone. The
  // value is set only when all three reads succeed.
  [[nodiscard]] VELTResult ReadVector(VELTVector& value) override;
  [[nodiscard]] VELTResult ReadPoint(VELTPoint3D& value) override;
  // Sets the offset only when it lies inside the handler's window; Failure otherwise.
  [[nodiscard]] VELTResult SetOffset(unsigned long offset) override;
  [[nodiscard]] VELTResult GetOffset(unsigned long& offset) override;

  [[nodiscard]] virtual VELTResult ReadNodeIndex(int& value) = 0;
  [[nodiscard]] virtual VELTResult ReadBoolean(bool& value) = 0;
  [[nodiscard]] virtual VELTResult ReadSingleByteAsInt(int& value) = 0;
  // True when the next field is "?" (it is then consumed).
  virtual bool IsNull() = 0;
  virtual bool IsTxtBuffer() = 0;
  // Two doubles into `first` (preset -1.0) and `second` (preset 0.0), copied out in every
  // case; a "?" field gives Success and leaves both alone.
  [[nodiscard]] virtual VELTResult ReadInterval(double& first, double& second);
  // Sets the offset wherever it lies (the next read moves the window).
  [[nodiscard]] virtual VELTResult SetOffsetExplicit(unsigned long offset);

  // Three reads or writes folded with &=.
  [[nodiscard]] VELTResult Read3Doubles(double& x, double& y, double& z);
  [[nodiscard]] VELTResult Write3Doubles(double& x, double& y, double& z);

  VELT_DECLARE_MEMORY_OPERATORS

protected:
  // The byte at the offset into `byte` (preset "?"); the offset advances in any case.
  // The handler's result: a failure at the end of the data or on a stream error.
  VELTResult ReadByte(unsigned char& byte) {
    byte = '?';
    const unsigned long position = m_offset++;
    if (m_bufferManager.Get() == nullptr) return VELTResult::Failure;
    if (m_bufferManager->PeekByte(position, byte)) return VELTResult::Success;
    return m_bufferManager->GetByte(static_cast<long>(position), byte);
  }

  uint32_t m_offset = 0;
};

#endif
