/*
 * Each method forwards the call unchanged to the wrapped stream m_next. Without one it returns a
 * neutral value: -1 from readChar, read and getCurrentOffset, 0 from skip and available, false
 * from add, and nullptr from duplicate and getCurrentPacket; setOffset and reFill then do nothing.
 */
#include <VELTBase/VELTFilterInputStream.h>

// The copy comes from the next stream, so it carries no filter around it.
VELTInputStream* VELTFilterInputStream::duplicate() {
  return m_next != nullptr ? m_next->duplicate() : nullptr;
}

int VELTFilterInputStream::readChar() { return m_next != nullptr ? m_next->readChar() : -1; }

int VELTFilterInputStream::read(char* dst, int n) {
  return m_next != nullptr ? m_next->read(dst, n) : -1;
}

long VELTFilterInputStream::skip(long n) { return m_next != nullptr ? m_next->skip(n) : 0; }

int VELTFilterInputStream::available() const { return m_next != nullptr ? m_next->available() : 0; }

bool VELTFilterInputStream::add(char c) { return m_next != nullptr && m_next->add(c); }

bool VELTFilterInputStream::add(const Gk_String& s) { return m_next != nullptr && m_next->add(s); }

long VELTFilterInputStream::getCurrentOffset() const {
  return m_next != nullptr ? m_next->getCurrentOffset() : -1;
}

void VELTFilterInputStream::setOffset(long offset) {
  if (m_next != nullptr) m_next->setOffset(offset);
}

void VELTFilterInputStream::reFill() {
  if (m_next != nullptr) m_next->reFill();
}

char* VELTFilterInputStream::getCurrentPacket(int& index, int& size) {
  return m_next != nullptr ? m_next->getCurrentPacket(index, size) : nullptr;
}
