/*
 * Collects written bytes in a Gk_String. contents() appends a NUL once, and the next write drops
 * it again, so writing "ab", calling contents(), then writing "c" holds "abc".
 */
#include <VELTBase/VELTStringOutputStream.h>

VELTStringOutputStream::VELTStringOutputStream() = default;

VELTStringOutputStream::~VELTStringOutputStream() = default;

void VELTStringOutputStream::write(const char* data, int n) {
  if (n <= 0 || data == nullptr) return;
  if (m_terminated) {
    m_text.shrinkCharsAtEnd(1);
    m_terminated = false;
  }
  m_text.append(n, data);
}

void VELTStringOutputStream::writeChar(char c) { write(&c, 1); }

void VELTStringOutputStream::flush() {}

void VELTStringOutputStream::close() {}

const Gk_String& VELTStringOutputStream::contents() {
  if (!m_terminated) {
    m_text.append('\0');
    m_terminated = true;
  }
  return m_text;
}
