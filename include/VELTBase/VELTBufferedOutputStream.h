#ifndef VELTBASE_VELTBUFFEREDOUTPUTSTREAM_H
#define VELTBASE_VELTBUFFEREDOUTPUTSTREAM_H

// An output filter that gathers small writes in a block and passes them on in large
// ones: put it between a formatter and an unbuffered file stream when writing many short
// pieces (a log, a text model file).
// Not synchronised. Bytes reach the stream below on flush(), close(), destruction or
// when the block is full; write directly to the stream below only after a flush().

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTFilterOutputStream.h>

class VELTBASE_EXPORT VELTBufferedOutputStream : public VELTFilterOutputStream {
public:
  // Over `out` (not owned); `capacity` bytes of block (at least 1).
  explicit VELTBufferedOutputStream(VELTOutputStream* out, int capacity = 65536);
  // Passes on what is gathered (the stream below is not flushed or closed).
  ~VELTBufferedOutputStream() override;
  VELTBufferedOutputStream(const VELTBufferedOutputStream&) = delete;
  VELTBufferedOutputStream& operator=(const VELTBufferedOutputStream&) = delete;

  void writeChar(char c) override;
  // Pieces larger than the block go straight through after what is gathered.
  void write(const char* data, int n) override;
  // Passes on what is gathered, then flushes the stream below.
  void flush() override;
  // Passes on what is gathered, then closes the stream below.
  void close() override;

private:
  void Drain();

  char* m_block;  // owned
  int m_capacity;
  int m_used = 0;
};

#endif
