#ifndef VELTBASE_VELTFILEOUTPUTSTREAM_H
#define VELTBASE_VELTFILEOUTPUTSTREAM_H

// An output stream on a file descriptor: a file created by path, a stream's descriptor,
// a shared VELTFileDescriptor or standard output. Writes go straight to the system.
// Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTFileDescriptor.h>
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTOutputStream.h>

#include <cstdio>

class VELTBASE_EXPORT VELTFileOutputStream : public VELTOutputStream {
public:
  // Standard output (descriptor 1, not owned).
  VELTFileOutputStream();
  // Creates or truncates the file for writing in text mode (line feeds are written as
  // they are on POSIX); raises Gk_Exception "CANNOT_OPEN_FILE" when that fails.
  explicit VELTFileOutputStream(const VELTFilePath& path);
  // The stream's descriptor (not owned, left open). What the stream has buffered is
  // flushed first, so it lands before this stream's bytes.
  explicit VELTFileOutputStream(FILE* stream);
  // Shares `descriptor` (a heap object; held through a handle, deleted with its last
  // holder). Null gives a stream that drops everything and reports failure.
  explicit VELTFileOutputStream(VELTFileDescriptor* descriptor);
  // Releases the descriptor: closed when this was its last holder and it owns it.
  ~VELTFileOutputStream() override;

  // Writes all `n` bytes at the descriptor's position, retrying short writes.
  void write(const char* data, int n) override;
  // Nothing to do: writes are not buffered.
  void flush() override;
  // Releases the descriptor as the destructor does; later writes are dropped and
  // reported by hasFailed().
  void close() override;

  // True once a write could not be completed (disk full, closed stream, bad descriptor).
  bool hasFailed() const { return m_failed; }

private:
  VELTFileDescriptorHandle m_descriptor;
  bool m_failed = false;
};

#endif
