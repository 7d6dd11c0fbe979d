/*
 * Picks the byte handler behind a buffer and holds the offset that the text and binary readers
 * share. A file opened for writing gets an output file handler. A file opened for reading gets an
 * input file handler, but only once the file gives a binary FILE pointer. A block of memory gets a
 * memory handler. When none of these can be made, m_bufferManager stays empty and the methods that
 * check it return Failure. The vector, point and interval reads are built on ReadDouble and skip a
 * value that IsNull finds marked as unset.
 */
#include <VELTBase/VELTDefaultBuffer.h>

#include <VELTBase/VELTBufferInputFileHandler.h>
#include <VELTBase/VELTBufferMemoryHandler.h>
#include <VELTBase/VELTBufferOutputFileHandler.h>
#include <VELTBase/VELTErrorEvent.h>
#include <VELTBase/VELTFile.h>
#include <VELTBase/VELTPoint3D.h>
#include <VELTBase/VELTVector.h>

#include <cstdio>

VELTDefaultBuffer::VELTDefaultBuffer(const VELTFileHandle& file, bool forWriting) : VELTBuffer(file) {
  if (forWriting) {
    // The output handler is created without checking the file first; a stream that cannot be
    // opened shows up later as refused writes.
    m_bufferManager = new VELTBufferOutputFileHandler(file);
    return;
  }
  FILE* stream = nullptr;
  // The pointer is fetched only to prove that the file opens in binary mode; the handler is then
  // built from the file itself.
  if (file.Get() == nullptr || file->GetFilePointer(stream, VELTFilePointerBinary).IsFailure() ||
      stream == nullptr) {
    VELTErrorEvent::Fire("could not open input file\n");
    return;
  }
  m_bufferManager = new VELTBufferInputFileHandler(file);
}

// A memory buffer has no file, so the base class gets an empty handle.
VELTDefaultBuffer::VELTDefaultBuffer(const unsigned char* data, unsigned int size) : VELTBuffer(VELTFileHandle()) {
  if (data == nullptr) {
    VELTErrorEvent::Fire("Input Buffer is Invalid\n");
    return;
  }
  m_bufferManager = new VELTBufferMemoryHandler(data, size);
}

VELTDefaultBuffer::VELTDefaultBuffer(const VELTDefaultBuffer& other) : VELTBuffer(other), m_offset(other.m_offset) {}

VELTDefaultBuffer::~VELTDefaultBuffer() = default;

VELTResult VELTDefaultBuffer::IsValid() {
  if (m_bufferManager.Get() != nullptr && m_bufferManager->IsBufferValid().IsSuccess()) return VELTResult::Success;
  return VELTResult::Failure;
}

VELTResult VELTDefaultBuffer::ReadVector(VELTVector& value) {
  // IsNull consumes the unset marker, so the value is left unchanged and the call reports success.
  if (IsNull()) return VELTResult::Success;
  double x = 0.0, y = 0.0, z = 0.0;
  const VELTResult result = Read3Doubles(x, y, z);
  if (result.IsSuccess()) value = VELTVector(x, y, z);
  return result;
}

VELTResult VELTDefaultBuffer::ReadPoint(VELTPoint3D& value) {
  if (IsNull()) return VELTResult::Success;
  double x = 0.0, y = 0.0, z = 0.0;
  const VELTResult result = Read3Doubles(x, y, z);
  if (result.IsSuccess()) value = VELTPoint3D(x, y, z);
  return result;
}

// Unlike SetOffsetExplicit, this refuses any offset that the handler does not accept as a valid
// position.
VELTResult VELTDefaultBuffer::SetOffset(unsigned long offset) {
  if (m_bufferManager.Get() == nullptr || !m_bufferManager->IsPointerPositionValid(offset)) return VELTResult::Failure;
  m_offset = static_cast<uint32_t>(offset);
  return VELTResult::Success;
}

VELTResult VELTDefaultBuffer::GetOffset(unsigned long& offset) {
  offset = m_offset;
  return VELTResult::Success;
}

// Both reads are attempted even when the first one fails, and both outputs are assigned whatever
// the result.
VELTResult VELTDefaultBuffer::ReadInterval(double& first, double& second) {
  if (IsNull()) return VELTResult::Success;
  double a = -1.0;
  double b = 0.0;
  VELTResult result = ReadDouble(a);
  result &= ReadDouble(b);
  first = a;
  second = b;
  return result;
}

VELTResult VELTDefaultBuffer::SetOffsetExplicit(unsigned long offset) {
  m_offset = static_cast<uint32_t>(offset);
  return VELTResult::Success;
}

// Each read runs even after an earlier one fails, and the results are combined with &=.
VELTResult VELTDefaultBuffer::Read3Doubles(double& x, double& y, double& z) {
  VELTResult result = VELTResult::Success;
  result &= ReadDouble(x);
  result &= ReadDouble(y);
  result &= ReadDouble(z);
  return result;
}

VELTResult VELTDefaultBuffer::Write3Doubles(double& x, double& y, double& z) {
  VELTResult result = VELTResult::Success;
  result &= WriteDouble(x);
  result &= WriteDouble(y);
  result &= WriteDouble(z);
  return result;
}
