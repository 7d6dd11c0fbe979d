/*
 * Each method forwards to m_next; without one, writes, flushes and closes do nothing.
 */
#include <VELTBase/VELTFilterOutputStream.h>

void VELTFilterOutputStream::writeChar(char c) {
  if (m_next != nullptr) m_next->writeChar(c);
}

void VELTFilterOutputStream::write(const char* data, int n) {
  if (m_next != nullptr) m_next->write(data, n);
}

void VELTFilterOutputStream::flush() {
  if (m_next != nullptr) m_next->flush();
}

void VELTFilterOutputStream::close() {
  if (m_next != nullptr) m_next->close();
}
