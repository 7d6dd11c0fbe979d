#ifndef VELTBASE_VELTFILEINPUTSTREAM_H
#define VELTBASE_VELTFILEINPUTSTREAM_H

// An input stream on a file descriptor: a file opened by path, a stream's descriptor, or
// standard input. Reads are unbuffered system reads (wrap the stream in a packet filter
// to read byte by byte cheaply). Duplicates share the descriptor and read independently.
// Not synchronised: streams that share a descriptor must stay on one thread.

#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTFileDescriptor.h>
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTInputStream.h>

#include <cstdio>

class VELTBASE_EXPORT VELTFileInputStream : public VELTInputStream {
public:
  // Standard input (descriptor 0, not owned), read at the descriptor's position.
  VELTFileInputStream();
  // Opens the file for binary reading; raises Gk_Exception "CANNOT_OPEN_FILE" through
  // Gk_ErrMgr::raise when it cannot be opened.
  explicit VELTFileInputStream(const VELTFilePath& path);
  // The stream's descriptor (not owned, left open). Bytes the stream has buffered
  // already are not seen.
  explicit VELTFileInputStream(FILE* stream);
  ~VELTFileInputStream() override;

  // Switches this stream to positions of its own (from the descriptor's position) and
  // returns a new one with the same size and position on the same descriptor, owned by
  // the caller; the two then read independently. Null when the descriptor cannot seek.
  VELTInputStream* duplicate() override;
  // At this stream's own position, or at the descriptor's position until duplicate().
  // 0 for n <= 0; -1 at the end, on a read error or for a null dst.
  int read(char* dst, int n) override;
  // Moves the position forward by n, but not past the end of the file; returns the new
  // position. On a descriptor that cannot seek (a pipe) the bytes are read and dropped
  // and the count skipped is returned.
  long skip(long n) override;
  // The bytes between the position and the end of the file as it is now (0 at or past
  // the end; so a file cut short after opening ends cleanly), at most INT_MAX. On a
  // descriptor that cannot seek: the bytes pushed back and not yet read again.
  int available() const override;
  // Push-back by stepping back 1 / s.length() bytes (the bytes are taken to be the ones
  // just read); never before the start of the file: false when the step was cut short.
  // On a descriptor that cannot seek the bytes are kept and delivered first.
  bool add(char c) override;
  bool add(const Gk_String& s) override;
  // -1 when the descriptor cannot seek.
  long getCurrentOffset() const override;
  // A negative offset is ignored; beyond the end the reads give -1.
  void setOffset(long offset) override;

  // The size of the file when the stream was made (-1 when unknown).
  long size() const { return m_size; }

private:
  VELTFileInputStream(const VELTFileDescriptorHandle& descriptor, long size, long position);
  void Init();
  bool StepBack(long n);
  bool KeepPushedBack(const char* bytes, int n);

  long m_size = -1;
  long m_position = -1;  // -1: the descriptor's own position is used
  VELTFileDescriptorHandle m_descriptor;
  bool m_seekable = false;
  Gk_String m_pushedBack;  // non-seekable descriptors only; the next byte comes last
};

#endif
