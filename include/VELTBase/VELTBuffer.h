#ifndef VELTBASE_VELTBUFFER_H
#define VELTBASE_VELTBUFFER_H

// The interface through which translators read model files: typed reads (characters,
// integers, doubles, strings, points) at a current offset, with a field of "?" meaning
// "not set". The text and binary buffers implement it over a buffer handler.
// Shared through VELTBufferHandle. Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTBufferManager.h>
#include <VELTBase/VELTFile.h>
#include <VELTBase/VELTReferenceCount.h>
#include <VELTBase/VELTReferenceHandle.h>
#include <VELTBase/VELTResult.h>

class VELTPoint3D;
class VELTString;
class VELTVector;

class VELTBASE_EXPORT VELTBuffer : public VELTReferenceCount {
public:
  // The model file; no handler yet (the implementation creates it).
  explicit VELTBuffer(const VELTFileHandle& file);
  // Shares the file and the handler.
  VELTBuffer(const VELTBuffer& other);
  ~VELTBuffer() override;

  [[nodiscard]] virtual VELTResult IsValid() = 0;
  // A string of `length` characters / `length` raw characters.
  [[nodiscard]] virtual VELTResult ReadString(VELTString& text, int length) = 0;
  [[nodiscard]] virtual VELTResult ReadLngString(VELTString& text, unsigned long length) = 0;
  [[nodiscard]] virtual VELTResult ReadChar(char& value) = 0;
  [[nodiscard]] virtual VELTResult ReadUChar(unsigned char& value) = 0;
  [[nodiscard]] virtual VELTResult ReadWideChar(unsigned short& value) = 0;
  [[nodiscard]] virtual VELTResult ReadShort(short& value) = 0;
  [[nodiscard]] virtual VELTResult WriteShort(short& value) = 0;
  [[nodiscard]] virtual VELTResult ReadInt(int& value) = 0;
  [[nodiscard]] virtual VELTResult ReadLong(long& value) = 0;
  [[nodiscard]] virtual VELTResult ReadDouble(double& value) = 0;
  [[nodiscard]] virtual VELTResult WriteDouble(double& value) = 0;
  [[nodiscard]] virtual VELTResult ReadVector(VELTVector& value) = 0;
  [[nodiscard]] virtual VELTResult ReadPoint(VELTPoint3D& value) = 0;
  [[nodiscard]] virtual VELTResult ReadUInt(unsigned int& value) = 0;
  [[nodiscard]] virtual VELTResult ReadULong(unsigned long& value) = 0;
  [[nodiscard]] virtual VELTResult ReadLine(VELTString& text) = 0;
  // The offset of the next byte to read or write.
  [[nodiscard]] virtual VELTResult SetOffset(unsigned long offset) = 0;
  [[nodiscard]] virtual VELTResult GetOffset(unsigned long& offset) = 0;
  [[nodiscard]] virtual VELTResult ReadIntOrWhiteSpace(int& value) = 0;
  [[nodiscard]] virtual VELTResult ReadIntOrShort(int size, int& value) = 0;

  const VELTFileHandle& GetFile() const { return m_file; }
  // The handler serving this buffer; null when none could be made.
  const VELTBufferManagerHandle& GetBufferManager() const { return m_bufferManager; }

protected:
  VELTBuffer& operator=(const VELTBuffer&) = delete;

  VELTFileHandle m_file;
  VELTBufferManagerHandle m_bufferManager;
};

typedef VELTTypedHandle<VELTBuffer> VELTBufferHandle;

#endif
