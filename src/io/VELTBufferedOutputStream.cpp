/*
 * Collects written bytes in a block of m_capacity bytes and passes them to the next stream in
 * batches. Drain hands over whatever is held, and the flush, close and destructor paths all drain
 * first, so bytes keep their order. A write too large for the block goes straight to the next
 * stream.
 */
#include <VELTBase/VELTBufferedOutputStream.h>
#include <VELTBase/VELTMemoryManager.h>

#include <cstring>

VELTBufferedOutputStream::VELTBufferedOutputStream(VELTOutputStream* out, int capacity)
    : VELTFilterOutputStream(out), m_block(nullptr), m_capacity(capacity < 1 ? 1 : capacity) {
  m_block = static_cast<char*>(VELTMemoryManager::AllocateBytes(static_cast<std::size_t>(m_capacity)));
}

VELTBufferedOutputStream::~VELTBufferedOutputStream() {
  Drain();
  VELTMemoryManager::Deallocate(m_block);
}

void VELTBufferedOutputStream::Drain() {
  if (m_used > 0 && m_next != nullptr) m_next->write(m_block, m_used);
  m_used = 0;
}

void VELTBufferedOutputStream::writeChar(char c) {
  if (m_used == m_capacity) Drain();
  m_block[m_used++] = c;
}

void VELTBufferedOutputStream::write(const char* data, int n) {
  if (data == nullptr || n <= 0) return;
  // For example, with a capacity of 4 and 3 bytes held, writing 2 bytes drains the block and then
  // copies them in; writing 5 bytes drains the block and passes the 5 bytes on directly.
  if (n > m_capacity - m_used) {
    Drain();
    if (n >= m_capacity) {
      if (m_next != nullptr) m_next->write(data, n);
      return;
    }
  }
  std::memcpy(m_block + m_used, data, static_cast<std::size_t>(n));
  m_used += n;
}

void VELTBufferedOutputStream::flush() {
  Drain();
  if (m_next != nullptr) m_next->flush();
}

void VELTBufferedOutputStream::close() {
  Drain();
  if (m_next != nullptr) m_next->close();
}
