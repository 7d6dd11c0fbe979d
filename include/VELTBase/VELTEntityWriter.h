#ifndef VELTBASE_VELTENTITYWRITER_H
#define VELTBASE_VELTENTITYWRITER_H

// The writer of one entity of a model-file section: a format derives from it and writes the
// entity's fields to the shared buffer in Write(). Handed out by its section in order.
// Not synchronised: one entity writer is used by one thread at a time.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTBuffer.h>
#include <VELTBase/VELTReferenceCount.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

#include <cstdio>

class VELTSectionWriter;

class VELTBASE_EXPORT VELTEntityWriter : public VELTReferenceCount {
public:
  // Writes to `buffer` (shared); a null handle leaves the entity without a buffer.
  explicit VELTEntityWriter(const VELTBufferHandle& buffer = VELTBufferHandle());
  VELTEntityWriter(const VELTEntityWriter&) = delete;
  VELTEntityWriter& operator=(const VELTEntityWriter&) = delete;
  ~VELTEntityWriter() override;

  // The entity's own writing at the buffer's current offset.
  [[nodiscard]] virtual VELTResult Write() = 0;
  // Work on the entity after its section was written; the base answers NotImplemented.
  virtual VELTResult Proprocess(VELTSectionWriter* section);
  // The entity's identifier in the file; the base answers NotImplemented and leaves `id`.
  [[nodiscard]] virtual VELTResult GetEntityId(int& id);
  // The name of the entity's type; empty in the base.
  virtual VELTString GetEntityType();
  // True for an entity that roots a tree of others; false in the base.
  virtual bool IsEntityRoot() const;
  // Writes the bytes from `start` to the buffer's current offset, one character at a time,
  // to `out` and to standard output (line feeds left out when `start` is not 0), then puts
  // the offset back. Failure without `out`, without a buffer or for a start beyond the
  // offset (nothing read); a failed move or read answers its failure.
  virtual VELTResult DumpData(unsigned long start, FILE* out);

  // The buffer the entity writes to.
  const VELTBufferHandle& GetBuffer() const { return m_buffer; }

private:
  VELTBufferHandle m_buffer;
};

#endif
