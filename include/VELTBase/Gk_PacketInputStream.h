#ifndef VELTBASE_GK_PACKETINPUTSTREAM_H
#define VELTBASE_GK_PACKETINPUTSTREAM_H

// A buffering filter: reads the underlying stream in blocks ("packets") of at most the
// capacity into one reusable buffer and serves bytes from it, with push-back.
// Not synchronised: one stream is used by one thread at a time.

#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTFilterInputStream.h>

class VELTBASE_EXPORT Gk_PacketInputStream : public VELTFilterInputStream {
public:
  // Over `in` (not owned), with a buffer of `capacity` bytes (at least 1). Nothing is
  // read until the first read.
  Gk_PacketInputStream(VELTInputStream* in, int capacity);
  // Copies the buffer and both counters; the copy shares the underlying stream.
  Gk_PacketInputStream(const Gk_PacketInputStream& other);
  Gk_PacketInputStream& operator=(const Gk_PacketInputStream& other);
  ~Gk_PacketInputStream() override;

  // Null: a packet stream cannot be duplicated.
  VELTInputStream* duplicate() override;
  // The next byte (0..255); fetches a new packet when the buffer is used up; -1 at the
  // end of the data.
  int readChar() override;
  // Up to `n` bytes, fetching packets until `n` are copied or the data ends; the count
  // copied, -1 when nothing was left at the start (0 for n <= 0; -1 for a null dst).
  int read(char* dst, int n) override;
  // Reads and discards through this stream's buffer (the default of VELTInputStream).
  long skip(long n) override;
  // The underlying available() plus the unread bytes of the buffer (0 without an
  // underlying stream and an empty buffer).
  int available() const override;
  // Push-back. When at least that many bytes of the buffer have been read, the read
  // position steps back (the bytes are taken to be the ones just read). Otherwise `c`
  // (or `s`) followed by the unread rest of the buffer goes to the underlying add() in
  // one piece, so that the underlying stream delivers `c` first, and the buffer is
  // emptied. The underlying answer is returned (false without an underlying stream).
  bool add(char c) override;
  bool add(const Gk_String& s) override;
  // The logical position of the next byte: the underlying offset less the unread bytes
  // of the buffer; -1 without an underlying stream or when the underlying offset is -1.
  long getCurrentOffset() const override;
  // Hands the unread rest of the buffer back to the underlying add(), empties the
  // buffer, then moves the underlying stream to `offset`.
  void setOffset(long offset) override;
  // Compacts: once more than 2000 bytes of the buffer have been read, the unread rest is
  // moved to the front and the buffer is filled up behind it. Otherwise nothing.
  void reFill() override;
  // The buffer for callers that walk it themselves with their own `index`: when `index`
  // is at or past the end of the valid bytes, a new packet is fetched and `index` becomes
  // 0. `size` is the number of valid bytes; null when there are none (end of the data).
  char* getCurrentPacket(int& index, int& size) override;

  // Replaces the buffer with the bytes of `s` (s.length() of them, all valid); the read
  // position is left as it is.
  void setCurrentPacket(Gk_String& s);

  int capacity() const { return m_capacity; }

protected:
  // keepUnread false: the next packet replaces the buffer (unread bytes are dropped).
  // keepUnread true: the compaction of reFill().
  virtual void fetchPacket(bool keepUnread);

private:
  char* Data() { return &m_packet[0]; }
  void EnsureRoom(int n);
  bool HandBack(const char* front, int n);

  Gk_String m_packet;  // the buffer; its bytes are addressed directly, its length unused
  Gk_String m_spare;   // receives the bytes read by a compaction before they are kept
  int m_capacity = 1;
  int m_position = 0;  // index of the next unread byte
  int m_filled = 0;    // valid bytes in the buffer, never negative
};

#endif
