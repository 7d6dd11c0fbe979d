/*
 * Reads and writes fixed-size binary values at m_offset through the buffer manager, converting
 * between the file's byte order (m_endianMode) and the host's. ReadStored first tries to copy a
 * value straight out of the current window with PeekBytes, and falls back to ReadValue and the
 * handler's GetBytes. Writes take the value's host bytes, reverse them when the orders differ, and
 * pass them to SetBytes. Strings are read in steps into a growing vector that ends with a NUL, and
 * then converted into VELTString. The offset advances only after an operation succeeds.
 */
#include <VELTBase/VELTDefaultBinaryBuffer.h>

#include <VELTBase/VELTDefaultTxtBuffer.h>
#include <VELTBase/VELTString.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace {

// The first byte in memory of the 16-bit value 1 is 1 only on a little-endian host.
bool HostIsLittleEndian() {
  const uint16_t one = 1;
  unsigned char first = 0;
  std::memcpy(&first, &one, 1);
  return first == 1;
}

// Values of the file in the host's order and back: order 0 is big-endian.
bool NeedsReversal(VELTEndianMode mode) { return (mode == 0) == HostIsLittleEndian(); }

// The unsigned integer of a size, and its bytes in the opposite order (compilers turn
// these shifts into one byte-swap instruction).
template <std::size_t Size> struct Bits;
// A single byte has no order, so its swap returns the value unchanged.
template <> struct Bits<1> {
  using type = uint8_t;
  static uint8_t Swap(uint8_t v) { return v; }
};
template <> struct Bits<2> {
  using type = uint16_t;
  // For example, 0x1234 becomes 0x3412.
  static uint16_t Swap(uint16_t v) { return static_cast<uint16_t>((v >> 8) | (v << 8)); }
};
template <> struct Bits<4> {
  using type = uint32_t;
  static uint32_t Swap(uint32_t v) {
    // For example, 0x11223344 becomes 0x44332211.
    return (v >> 24) | ((v >> 8) & 0x0000FF00u) | ((v << 8) & 0x00FF0000u) | (v << 24);
  }
};
template <> struct Bits<8> {
  using type = uint64_t;
  static uint64_t Swap(uint64_t v) {
    // Each 32-bit half is swapped, and the two halves change places.
    return (static_cast<uint64_t>(Bits<4>::Swap(static_cast<uint32_t>(v))) << 32) |
           Bits<4>::Swap(static_cast<uint32_t>(v >> 32));
  }
};

// The value stored in `bytes` in the file's order: big-endian for order 0.
template <class T>
T FromBytes(const unsigned char* bytes, VELTEndianMode mode) {
  using B = Bits<sizeof(T)>;
  // The bytes are reordered as an integer and then copied into T, so a float or double keeps its
  // exact bit pattern. For example, the big-endian bytes 00 00 00 01 give 1 on a little-endian
  // host.
  typename B::type bits;
  std::memcpy(&bits, bytes, sizeof(T));
  if (NeedsReversal(mode)) bits = B::Swap(bits);
  T value;
  std::memcpy(&value, &bits, sizeof(T));
  return value;
}

}  // namespace

VELTDefaultBinaryBuffer::VELTDefaultBinaryBuffer(const VELTFileHandle& file, bool forWriting)
    : VELTDefaultBuffer(file, forWriting) {}

VELTDefaultBinaryBuffer::VELTDefaultBinaryBuffer(const unsigned char* data, unsigned int size)
    : VELTDefaultBuffer(data, size) {}

// The copy also takes the other buffer's byte order.
VELTDefaultBinaryBuffer::VELTDefaultBinaryBuffer(const VELTDefaultBinaryBuffer& other)
    : VELTDefaultBuffer(other), m_endianMode(other.m_endianMode) {}

// Built from a text buffer, the byte order keeps its default member value.
VELTDefaultBinaryBuffer::VELTDefaultBinaryBuffer(const VELTDefaultTxtBuffer& other) : VELTDefaultBuffer(other) {}

VELTDefaultBinaryBuffer::~VELTDefaultBinaryBuffer() = default;

// No byte-order handling happens here: the bytes arrive exactly as stored, and the offset moves
// only when the read succeeds.
VELTResult VELTDefaultBinaryBuffer::ReadValue(int size, unsigned char* bytes) {
  if (m_bufferManager.Get() == nullptr) return VELTResult::Failure;
  const VELTResult result = m_bufferManager->GetBytes(static_cast<long>(m_offset), size, bytes);
  if (result.IsFailure()) return result;
  m_offset += static_cast<uint32_t>(size);
  return result;
}

VELTResult VELTDefaultBinaryBuffer::WriteValue(int size, unsigned char* bytes) {
  if (m_bufferManager.Get() == nullptr) return VELTResult::Failure;
  // The caller's array is reversed in place, so after the call it holds the file's order. Sizes
  // below 2 are left alone.
  if (size >= 2 && NeedsReversal(m_endianMode)) std::reverse(bytes, bytes + size);
  const VELTResult result = m_bufferManager->SetBytes(static_cast<long>(m_offset), size, bytes);
  if (result.IsSuccess()) m_offset += static_cast<uint32_t>(size);
  return result;
}

template <class Stored, class Out>
VELTResult VELTDefaultBinaryBuffer::ReadStored(Out& value) {
  unsigned char bytes[sizeof(Stored)];
  // A value inside the window is copied out here; one that crosses the window's end or
  // lies outside it goes through the handler, which moves the window.
  const VELTBufferManager* manager = m_bufferManager.Get();
  if (manager != nullptr && manager->PeekBytes(m_offset, sizeof(Stored), bytes)) {
    m_offset += static_cast<uint32_t>(sizeof(Stored));
    // The offset advances here, just as ReadValue advances it on the handler path.
    value = static_cast<Out>(FromBytes<Stored>(bytes, m_endianMode));
    return VELTResult::Success;
  }
  const VELTResult result = ReadValue(static_cast<int>(sizeof(Stored)), bytes);
  if (result.IsSuccess()) value = static_cast<Out>(FromBytes<Stored>(bytes, m_endianMode));
  return result;
}

template <class Stored>
VELTResult VELTDefaultBinaryBuffer::WriteStored(Stored value) {
  // These are the value's host-order bytes; WriteValue reorders them for the file.
  unsigned char bytes[sizeof(Stored)];
  std::memcpy(bytes, &value, sizeof(Stored));
  return WriteValue(static_cast<int>(sizeof(Stored)), bytes);
}

VELTResult VELTDefaultBinaryBuffer::IsValid() { return VELTResult::NotImplemented; }

VELTResult VELTDefaultBinaryBuffer::ReadRaw(std::size_t length, std::vector<char>& bytes) {
  // The store grows with the bytes that arrive: a length read from a damaged file cannot
  // make it allocate more than the data holds, give or take one step.
  constexpr std::size_t step = 64 * 1024;
  // Restoring the offset on failure means callers never see a partial advance. For example, a
  // length of 150000 is read in steps of 65536, 65536 and 18928 bytes.
  const uint32_t start = m_offset;
  bytes.clear();
  while (bytes.size() < length) {
    const std::size_t done = bytes.size();
    const std::size_t n = length - done < step ? length - done : step;
    bytes.resize(done + n);
    const VELTResult result = ReadValue(static_cast<int>(n), reinterpret_cast<unsigned char*>(bytes.data() + done));
    if (result.IsFailure()) {
      m_offset = start;
      return result;
    }
  }
  // The NUL makes bytes.data() usable as a C string; the vector then holds length + 1 bytes.
  bytes.push_back('\0');
  return VELTResult::Success;
}

VELTResult VELTDefaultBinaryBuffer::ReadString(VELTString& text, int length) {
  if (length < 1) return VELTResult::Failure;
  std::vector<char> bytes;
  const VELTResult result = ReadRaw(static_cast<std::size_t>(length), bytes);
  if (result.IsSuccess()) text = VELTString(bytes.data(), "US-ASCII");
  return result;
}

VELTResult VELTDefaultBinaryBuffer::ReadUTF8String(VELTString& text, int length) {
  if (length < 1) return VELTResult::Failure;
  std::vector<char> bytes;
  const VELTResult result = ReadRaw(static_cast<std::size_t>(length), bytes);
  if (result.IsSuccess()) text = VELTString(bytes.data(), "UTF-8");
  return result;
}

VELTResult VELTDefaultBinaryBuffer::ReadWString(const int& count, VELTString& text) {
  // The limit keeps count * 2 within the range of an int.
  if (count < 0 || count > INT_MAX / 2) return VELTResult::Failure;
  if (count == 0) {
    text = VELTString();
    return VELTResult::Success;
  }
  // UTF-16 units in the host's order: no byte-order handling.
  std::vector<char> bytes;
  const VELTResult result = ReadRaw(static_cast<std::size_t>(count) * 2, bytes);
  if (result.IsFailure()) return result;
  // The extra unit stays zero and ends the UTF-16 text.
  std::vector<unsigned short> units(static_cast<std::size_t>(count) + 1, 0);
  std::memcpy(units.data(), bytes.data(), static_cast<std::size_t>(count) * 2);
  text = VELTString(units.data());
  return result;
}

// The buffer must hold length + 1 bytes. It is zeroed first, so a failed read leaves an empty
// string. The offset is not moved here.
VELTResult VELTDefaultBinaryBuffer::GetString(int length, char* buffer) {
  if (length < 1 || buffer == nullptr || m_bufferManager.Get() == nullptr) return VELTResult::Failure;
  std::memset(buffer, 0, static_cast<std::size_t>(length) + 1);
  const VELTResult result =
      m_bufferManager->GetBytes(static_cast<long>(m_offset), length, reinterpret_cast<unsigned char*>(buffer));
  buffer[length] = '\0';
  return result;
}

VELTResult VELTDefaultBinaryBuffer::ReadAsciiString(char*& buffer, int length) {
  const VELTResult result = GetString(length, buffer);
  if (result.IsSuccess()) m_offset += static_cast<uint32_t>(length);
  return result;
}

VELTResult VELTDefaultBinaryBuffer::ReadChar(char& value) {
  unsigned char byte = 0;
  const VELTResult result = ReadByte(byte);
  if (result.IsSuccess()) value = static_cast<char>(byte);
  return result;
}

VELTResult VELTDefaultBinaryBuffer::ReadUChar(unsigned char& value) {
  unsigned char byte = 0;
  const VELTResult result = ReadByte(byte);
  if (result.IsSuccess()) value = byte;
  return result;
}

// The value is -1 when the read fails.
VELTResult VELTDefaultBinaryBuffer::ReadSingleByteAsInt(int& value) {
  value = -1;
  unsigned char byte = 0;
  const VELTResult result = ReadByte(byte);
  if (result.IsSuccess()) value = byte;
  return result;
}

VELTResult VELTDefaultBinaryBuffer::ReadBoolean(bool& value) {
  value = false;
  unsigned char byte = 0;
  const VELTResult result = ReadByte(byte);
  if (result.IsSuccess()) value = byte != 0;
  return result;
}

VELTResult VELTDefaultBinaryBuffer::ReadShort(short& value) { return ReadStored<int16_t>(value); }

VELTResult VELTDefaultBinaryBuffer::ReadUShort(unsigned short& value) { return ReadStored<uint16_t>(value); }

VELTResult VELTDefaultBinaryBuffer::ReadInt(int& value) { return ReadStored<int32_t>(value); }

VELTResult VELTDefaultBinaryBuffer::ReadIntOrWhiteSpace(int& value) { return ReadInt(value); }

// This reads 4 bytes whatever the size of long on the host, as ReadULngInt does below.
VELTResult VELTDefaultBinaryBuffer::ReadLong(long& value) { return ReadStored<int32_t>(value); }

VELTResult VELTDefaultBinaryBuffer::ReadUInt(unsigned int& value) { return ReadStored<uint32_t>(value); }

VELTResult VELTDefaultBinaryBuffer::ReadULong(unsigned long& value) { return ReadULngInt(value); }

VELTResult VELTDefaultBinaryBuffer::ReadULngInt(unsigned long& value) { return ReadStored<uint32_t>(value); }

VELTResult VELTDefaultBinaryBuffer::ReadULngLng(unsigned long long& value) { return ReadStored<uint64_t>(value); }

VELTResult VELTDefaultBinaryBuffer::ReadFloat(float& value) { return ReadStored<float>(value); }

VELTResult VELTDefaultBinaryBuffer::ReadDouble(double& value) { return ReadStored<double>(value); }

// A non-negative short stores the index plus one, so 5 gives 4 and 0 gives -1. A negative first
// short is followed by an unsigned short: first -3 and second 2 give 2 * 32767 + 3 - 1 = 65536.
// The arithmetic runs in long long so that the intermediate values do not overflow.
VELTResult VELTDefaultBinaryBuffer::ReadNodeIndex(int& value) {
  short first = 0;
  VELTResult result = ReadShort(first);
  if (result.IsFailure()) return result;
  if (first >= 0) {
    value = first - 1;
    return result;
  }
  unsigned short second = 0;
  result = ReadUShort(second);
  if (result.IsFailure()) return result;
  value = static_cast<int>(static_cast<long long>(second) * 32767 - first - 1);
  return result;
}

VELTResult VELTDefaultBinaryBuffer::WriteShort(short& value) {
  return WriteStored<int16_t>(value);
}

VELTResult VELTDefaultBinaryBuffer::WriteFloat(float& value) {
  return WriteStored<float>(value);
}

// Only the low 32 bits of the value are written.
VELTResult VELTDefaultBinaryBuffer::WriteULngInt(unsigned long& value) {
  return WriteStored<uint32_t>(static_cast<uint32_t>(value));
}

// The text is written as raw bytes with no byte-order change and no NUL. An empty string succeeds
// without writing anything.
VELTResult VELTDefaultBinaryBuffer::WriteAsciiString(char*& text) {
  if (text == nullptr || m_bufferManager.Get() == nullptr) return VELTResult::Failure;
  const std::size_t length = std::strlen(text);
  if (length == 0) return VELTResult::Success;
  if (length > static_cast<std::size_t>(INT_MAX)) return VELTResult::InvalidArgument;
  const VELTResult result = m_bufferManager->SetBytes(static_cast<long>(m_offset), static_cast<int>(length),
                                                      reinterpret_cast<unsigned char*>(text));
  if (result.IsSuccess()) m_offset += static_cast<uint32_t>(length);
  return result;
}

VELTResult VELTDefaultBinaryBuffer::WriteSingleByteAsInt(int& value) {
  if (m_bufferManager.Get() == nullptr) return VELTResult::Failure;
  // Only the low 8 bits are kept: 0x1FF is written as 0xFF.
  unsigned char byte = static_cast<unsigned char>(value & 0xFF);
  if (!m_bufferManager->SetByte(byte)) return VELTResult::Failure;
  // SetByte takes no position, so the offset is advanced here to stay in step with the bytes
  // written.
  ++m_offset;
  return VELTResult::Success;
}

// Bytes still held by the handler reach the file only through this flush.
VELTResult VELTDefaultBinaryBuffer::FlushBuffer() {
  if (m_bufferManager.Get() == nullptr) return VELTResult::Failure;
  return m_bufferManager->FlushBuffer();
}

VELTResult VELTDefaultBinaryBuffer::ReadLngString(VELTString&, unsigned long) { return VELTResult::NotImplemented; }
VELTResult VELTDefaultBinaryBuffer::ReadLine(VELTString&) { return VELTResult::NotImplemented; }
VELTResult VELTDefaultBinaryBuffer::ReadWideChar(unsigned short&) { return VELTResult::Failure; }
// Doubles go through WriteStored, so they follow the same byte order as the other values.
VELTResult VELTDefaultBinaryBuffer::WriteDouble(double& value) { return WriteStored<double>(value); }
VELTResult VELTDefaultBinaryBuffer::ReadIntOrShort(int, int&) { return VELTResult::Success; }
