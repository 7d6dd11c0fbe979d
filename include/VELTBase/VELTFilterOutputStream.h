#ifndef VELTBASE_VELTFILTEROUTPUTSTREAM_H
#define VELTBASE_VELTFILTEROUTPUTSTREAM_H

// An output stream that passes every operation to the stream under it: the base of the
// filters that change only some of them (packet buffers).
// Not synchronised.

#include <VELTBase/VELTOutputStream.h>

class VELTBASE_EXPORT VELTFilterOutputStream : public VELTOutputStream {
public:
  // Over `out` (not owned). Without an underlying stream everything is dropped.
  explicit VELTFilterOutputStream(VELTOutputStream* out) : VELTOutputStream(out) {}

  void writeChar(char c) override;
  void write(const char* data, int n) override;
  void flush() override;
  void close() override;
};

#endif
