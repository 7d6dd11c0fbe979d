#ifndef VELTBASE_VELTFILTERINPUTSTREAM_H
#define VELTBASE_VELTFILTERINPUTSTREAM_H

// An input stream that passes every operation to the stream under it: the base of the
// filters that change only some of them (packet buffers, line counters).
// Not synchronised.

#include <VELTBase/VELTInputStream.h>

class VELTBASE_EXPORT VELTFilterInputStream : public VELTInputStream {
public:
  // Over `in` (not owned). Without an underlying stream the filter reads as empty: -1
  // from the reads, 0 from available() and skip(), false from add(), -1 as the offset.
  explicit VELTFilterInputStream(VELTInputStream* in) : VELTInputStream(in) {}

  // The underlying stream's duplicate (not a new filter); null without one.
  VELTInputStream* duplicate() override;
  int readChar() override;
  int read(char* dst, int n) override;
  long skip(long n) override;
  int available() const override;
  bool add(char c) override;
  bool add(const Gk_String& s) override;
  long getCurrentOffset() const override;
  void setOffset(long offset) override;
  void reFill() override;
  char* getCurrentPacket(int& index, int& size) override;
};

#endif
