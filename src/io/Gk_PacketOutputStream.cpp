/*
 * Collects written bytes in one packet of fixed capacity and passes them to the wrapped output
 * stream only when the packet is full, on flush, or straight through for writes at least as large
 * as the packet. m_count counts the pending packet bytes; flushBuffer writes them out and resets
 * it.
 */
#include <VELTBase/Gk_PacketOutputStream.h>
#include <VELTBase/VELTAllocException.h>

#include <climits>
#include <cstring>

Gk_PacketOutputStream::Gk_PacketOutputStream(VELTOutputStream* out, int capacity)
    : VELTFilterOutputStream(out), m_capacity(capacity > 0 ? capacity : 1) {
  // One byte more for the NUL that Gk_String keeps; INT_MAX bytes leave no room for it.
  if (m_capacity >= INT_MAX) throw VELTAllocException();
  m_packet.grow(m_capacity + 1);
}

Gk_PacketOutputStream::~Gk_PacketOutputStream() = default;

void Gk_PacketOutputStream::write(char c) {
  if (m_count >= m_capacity) flushBuffer();
  m_packet[m_count++] = c;
}

void Gk_PacketOutputStream::writeChar(char c) { write(c); }

void Gk_PacketOutputStream::write(const char* data, int n) {
  if (n <= 0 || data == nullptr) return;
  // Smaller writes are copied into the packet, emptying it first if they do not fit: with capacity
  // 8, 5 pending and n 4, 4 > 3 sends the 5 bytes out first.
  if (n < m_capacity) {
    if (n > m_capacity - m_count) flushBuffer();
    std::memcpy(&m_packet[m_count], data, static_cast<std::size_t>(n));
    m_count += n;
    return;
  }
  // Pending bytes go out before a large block, so the output keeps its order.
  flushBuffer();
  VELTFilterOutputStream::write(data, n);
}

void Gk_PacketOutputStream::flushBuffer() {
  if (m_count > 0) VELTFilterOutputStream::write(&m_packet[0], m_count);
  m_count = 0;
}

void Gk_PacketOutputStream::flush() {
  flushBuffer();
  VELTFilterOutputStream::flush();
}

void Gk_PacketOutputStream::close() { VELTFilterOutputStream::close(); }
