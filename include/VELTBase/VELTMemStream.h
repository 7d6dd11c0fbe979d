#ifndef VELTBASE_VELTMEMSTREAM_H
#define VELTBASE_VELTMEMSTREAM_H

// Reads typed values from a block of bytes held in memory, at a current offset, in the
// native or the reversed byte order, and dumps the block as a table for debugging.
// A base class: derived classes (or the code that owns the stream) fill the block, its
// size and the starting offset. Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTReferenceCount.h>

#include <cstdio>

class VELTString;

// How the bytes of one value are copied out of the block: 0 copies them from the last to
// the first, any other value in block order. Other values may be stored and read back.
enum VELTBinaryFileType : int {
  VELTBinaryFileTypeReversed = 0,
  VELTBinaryFileTypeInOrder = 1
};

class VELTBASE_EXPORT VELTMemStream : public VELTReferenceCount {
public:
  // An empty stream: size 0, offset -1 (no position yet), no block, file type 1. When
  // `nativeOrder` is false, a multi-byte value is byte-reversed before it is taken.
  explicit VELTMemStream(bool nativeOrder);
  // The copy owns a copy of the bytes (same size, offset, file type and byte order);
  // the two streams never share or free one block.
  VELTMemStream(const VELTMemStream& other);
  VELTMemStream& operator=(const VELTMemStream& other);
  // Frees the block with delete[].
  ~VELTMemStream() override;

  // Each extractor reads the value at the offset and advances past the bytes it took.
  // It answers true when at least one byte was taken; bytes outside the block are
  // neither read nor counted, so a value cut by an end of the block is made of the bytes
  // that exist (the missing ones are 0). The output is written only when answering true.
  // In reversed order the bytes of the value are reversed in the block itself, so
  // reading the same place again gives the other order.
  virtual bool ExtractLong(long& value);  // 4 bytes, sign-extended
  virtual bool ExtractInt(int& value);
  virtual bool ExtractDouble(double& value);  // 8 bytes
  virtual bool ExtractUInt(unsigned int& value);
  virtual bool ExtractULong(unsigned long& value);  // 4 bytes
  virtual bool ExtractChar(char& value);
  // `n` single-byte extractions into `dst`, stopping at the first failure; false for
  // n < 1, a null `dst` or when the first byte cannot be taken; otherwise the answer of
  // the last extraction made.
  virtual bool ExtractChars(char* dst, int n);
  virtual bool ExtractUChar(unsigned char& value);
  virtual bool ExtractUChars(unsigned char* dst, int n);
  virtual bool ExtractWideChar(unsigned short& value);  // one UTF-16 unit
  virtual bool ExtractShort(short& value);
  virtual bool ExtractUShort(unsigned short& value);
  virtual bool ExtractFloat(float& value);  // 4 bytes

  // Writes the block as a table, one row per offset: the byte as a character and as a
  // number, then the 2-byte, 4-byte integer, float and double values that start there
  // (in the stream's byte order). A null `f` writes to a temporary file that is removed
  // when the dump ends. Neither the block nor the offset is changed.
  virtual void Dump(FILE* f);

  // `n` single bytes decoded with the default narrow code page into `s` (a 0 byte ends
  // the text). False for n < 0 or when a byte cannot be taken; `s` is then unchanged.
  // n == 0 gives an empty text and true.
  bool GetString(int n, VELTString& s);
  // `n` 2-byte units (in the stream's byte order) as UTF-16 into `s` (a 0 unit ends the
  // text). False for n < 1 or when a unit cannot be taken; `s` is then unchanged.
  bool GetWString(int n, VELTString& s);

  // True when there is a block of at least one byte.
  bool IsStreamValid() const { return m_buffer != nullptr && m_size >= 1; }
  long GetOffset() const { return m_offset; }
  int GetSize() const { return m_size; }
  // False (offset unchanged) when `p` > size; `p` == size is allowed (nothing more to
  // read).
  bool SetOffsetAt(long p);
  // Moves the offset by `n`, unchecked.
  void Skip(long n) { m_offset += n; }
  // The byte at the offset, or null when the offset is outside 0 to size - 1.
  unsigned char* GetBuffer();
  // The whole block (may be null); it stays owned by the stream.
  unsigned char* GetCompleteBuffer() { return m_buffer; }
  VELTBinaryFileType GetFileType() const { return m_fileType; }
  void SetFileType(VELTBinaryFileType type) { m_fileType = type; }

protected:
  // Takes up to `n` bytes at the offset into `dst` (packed from dst[0]); see the
  // extractors. `got`, when given, receives the number taken.
  virtual bool Extract(void* dst, int n, int* got);

  // The block: `m_size` bytes at `m_buffer`, allocated with new unsigned char[] and
  // owned by the stream (freed by the destructor).
  int m_size = 0;
  long m_offset = -1;
  unsigned char* m_buffer = nullptr;
  VELTBinaryFileType m_fileType = VELTBinaryFileTypeInOrder;
  bool m_nativeOrder;

private:
  // The value of `n` bytes at `pos` as Extract would take them, without changing the
  // block or the offset. Answers the number of bytes taken.
  int Peek(long pos, unsigned char* dst, int n) const;
};

#endif
