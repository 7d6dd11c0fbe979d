#ifndef VELTBASE_GK_PACKETOUTPUTSTREAM_H
#define VELTBASE_GK_PACKETOUTPUTSTREAM_H

// A buffering filter: collects written bytes in a buffer of fixed capacity and passes
// them to the underlying stream in blocks.
// Not synchronised: one stream is used by one thread at a time.

#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTFilterOutputStream.h>

class VELTBASE_EXPORT Gk_PacketOutputStream : public VELTFilterOutputStream {
public:
  // Over `out` (not owned), with a buffer of `capacity` bytes (at least 1).
  Gk_PacketOutputStream(VELTOutputStream* out, int capacity);
  Gk_PacketOutputStream(const Gk_PacketOutputStream&) = delete;
  Gk_PacketOutputStream& operator=(const Gk_PacketOutputStream&) = delete;
  // Does not flush: bytes still waiting are lost unless flush() was called.
  ~Gk_PacketOutputStream() override;

  // Appends `c`; a full buffer is written out first.
  void write(char c);
  void writeChar(char c) override;
  // Fewer bytes than the capacity are buffered (the buffer is written out first when
  // they do not fit); a larger block is written straight through after the buffer, which
  // ends empty. Nothing for n <= 0 or null data.
  void write(const char* data, int n) override;
  // Writes the waiting bytes to the underlying stream and empties the buffer.
  void flushBuffer();
  // flushBuffer(), then the underlying flush().
  void flush() override;
  // The underlying close() only: waiting bytes are not written.
  void close() override;

  // Bytes waiting in the buffer.
  int count() const { return m_count; }
  int capacity() const { return m_capacity; }

private:
  Gk_String m_packet;  // the buffer; its bytes are addressed directly, its length unused
  int m_capacity = 1;
  int m_count = 0;
};

#endif
