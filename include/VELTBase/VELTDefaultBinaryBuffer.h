#ifndef VELTBASE_VELTDEFAULTBINARYBUFFER_H
#define VELTBASE_VELTDEFAULTBINARYBUFFER_H

// Reads (and writes) binary model files: values of 2, 4 or 8 bytes in the byte order of
// the file, big-endian (order 0, the default) or little-endian (any other order). A value
// that the data cannot supply in full is a failure and leaves the destination alone.
// Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDefaultBuffer.h>

#include <cstddef>
#include <vector>

class VELTDefaultTxtBuffer;

// 0: the file is big-endian; any other value: little-endian.
typedef int VELTEndianMode;

class VELTBASE_EXPORT VELTDefaultBinaryBuffer : public VELTDefaultBuffer {
public:
  static constexpr int SIZE_CHAR = 1;
  static constexpr int SIZE_SHORT = 2;
  static constexpr int SIZE_INT = 4;
  static constexpr int SIZE_LONG = 4;
  static constexpr int SIZE_FLOAT = 4;
  static constexpr int SIZE_DOUBLE = 8;
  static constexpr int SIZE_LONG_LONG = 8;

  VELTDefaultBinaryBuffer(const VELTFileHandle& file, bool forWriting);
  VELTDefaultBinaryBuffer(const unsigned char* data, unsigned int size);
  VELTDefaultBinaryBuffer(const VELTDefaultBinaryBuffer& other);
  // Shares the text buffer's file, handler and offset; byte order 0.
  explicit VELTDefaultBinaryBuffer(const VELTDefaultTxtBuffer& other);
  ~VELTDefaultBinaryBuffer() override;

  void SetEndianness(VELTEndianMode mode) { m_endianMode = mode; }
  VELTEndianMode GetEndianness() const { return m_endianMode; }

  // NotImplemented.
  [[nodiscard]] VELTResult IsValid() override;
  // `length` bytes as US-ASCII; Failure for length < 1.
  [[nodiscard]] VELTResult ReadString(VELTString& text, int length) override;
  [[nodiscard]] VELTResult ReadLngString(VELTString& text, unsigned long length) override;
  // One byte each; the offset advances even when the read fails.
  [[nodiscard]] VELTResult ReadChar(char& value) override;
  [[nodiscard]] VELTResult ReadUChar(unsigned char& value) override;
  [[nodiscard]] VELTResult ReadWideChar(unsigned short& value) override;
  [[nodiscard]] VELTResult ReadShort(short& value) override;
  [[nodiscard]] VELTResult WriteShort(short& value) override;
  [[nodiscard]] VELTResult ReadInt(int& value) override;
  [[nodiscard]] VELTResult ReadLong(long& value) override;
  [[nodiscard]] VELTResult ReadDouble(double& value) override;
  // 8 bytes in the file's byte order, like the other writes.
  [[nodiscard]] VELTResult WriteDouble(double& value) override;
  [[nodiscard]] VELTResult ReadUInt(unsigned int& value) override;
  [[nodiscard]] VELTResult ReadULong(unsigned long& value) override;
  [[nodiscard]] VELTResult ReadLine(VELTString& text) override;
  [[nodiscard]] VELTResult ReadIntOrWhiteSpace(int& value) override;
  [[nodiscard]] VELTResult ReadIntOrShort(int size, int& value) override;

  // One short, or two for indexes above 32766.
  [[nodiscard]] VELTResult ReadNodeIndex(int& value) override;
  // One byte, non-zero is true; a failed read is a failure and leaves false.
  [[nodiscard]] VELTResult ReadBoolean(bool& value) override;
  // One byte, zero-extended (-1 when the read fails).
  [[nodiscard]] VELTResult ReadSingleByteAsInt(int& value) override;
  bool IsNull() override { return false; }
  bool IsTxtBuffer() override { return false; }

  [[nodiscard]] virtual VELTResult ReadUTF8String(VELTString& text, int length);
  // `count` UTF-16 units in the platform's order.
  [[nodiscard]] virtual VELTResult ReadWString(const int& count, VELTString& text);
  // `length` bytes into `buffer` (length + 1 bytes, terminated).
  [[nodiscard]] virtual VELTResult ReadAsciiString(char*& buffer, int length);
  // The low byte; Failure when the handler refuses it.
  [[nodiscard]] virtual VELTResult WriteSingleByteAsInt(int& value);
  [[nodiscard]] virtual VELTResult ReadUShort(unsigned short& value);

  [[nodiscard]] VELTResult FlushBuffer();
  void BackUpOneChar() { --m_offset; }
  [[nodiscard]] VELTResult ReadFloat(float& value);
  [[nodiscard]] VELTResult ReadULngInt(unsigned long& value);
  [[nodiscard]] VELTResult ReadULngLng(unsigned long long& value);
  // The text without its terminator.
  [[nodiscard]] VELTResult WriteAsciiString(char*& text);
  [[nodiscard]] VELTResult WriteFloat(float& value);
  [[nodiscard]] VELTResult WriteULngInt(unsigned long& value);

protected:
  // As ReadAsciiString, without moving the offset.
  [[nodiscard]] VELTResult GetString(int length, char* buffer);

private:
  // `size` bytes at the offset as they stand in the file; the offset advances on Success.
  VELTResult ReadValue(int size, unsigned char* bytes);
  VELTResult WriteValue(int size, unsigned char* bytes);
  // `length` bytes at the offset into `bytes`, terminated; the offset advances on Success
  // and stays where it was on a failure.
  VELTResult ReadRaw(std::size_t length, std::vector<char>& bytes);
  // A value stored in the file as type Stored (in the file's byte order), given as Out.
  template <class Stored, class Out>
  VELTResult ReadStored(Out& value);
  template <class Stored>
  VELTResult WriteStored(Stored value);

  VELTEndianMode m_endianMode = 0;
};

#endif
