/*
 * Reads bytes from a Gk_String held by the stream, keeping a position between 0 and the string's
 * data length. Every call first lets Gk_ErrMgr abort. add() does not insert text; it only moves
 * the position back, so pushed-back bytes are read again from the string.
 */
#include <VELTBase/Gk_ErrMgr.h>
#include <VELTBase/VELTStringInputStream.h>

#include <cstring>

VELTStringInputStream::VELTStringInputStream(const Gk_String& text)
    : m_text(text), m_end(text.dataLen()) {}

VELTStringInputStream::~VELTStringInputStream() = default;

VELTInputStream* VELTStringInputStream::duplicate() {
  Gk_ErrMgr::checkAbort();
  return nullptr;
}

int VELTStringInputStream::readChar() {
  Gk_ErrMgr::checkAbort();
  // Bytes come back as 0 to 255, so no byte value collides with the -1 that marks the end.
  if (m_position >= m_end) return -1;
  return static_cast<unsigned char>(m_text[m_position++]);
}

int VELTStringInputStream::read(char* dst, int n) {
  Gk_ErrMgr::checkAbort();
  if (n <= 0) return 0;
  if (dst == nullptr) return -1;
  const int left = m_end - m_position;
  if (left <= 0) return -1;
  // Short reads return only what is left: with 3 bytes left and n = 10, this copies 3 and returns
  // 3, and the next call returns -1.
  const int k = n < left ? n : left;
  std::memcpy(dst, static_cast<char*>(m_text) + m_position, static_cast<std::size_t>(k));
  m_position += k;
  return k;
}

int VELTStringInputStream::available() const {
  Gk_ErrMgr::checkAbort();
  // This reports only whether a byte remains, as 1 or 0, not how many remain.
  return m_position < m_end ? 1 : 0;
}

bool VELTStringInputStream::add(char) {
  Gk_ErrMgr::checkAbort();
  if (m_position < 1) return false;
  --m_position;
  return true;
}

bool VELTStringInputStream::add(const Gk_String& s) {
  Gk_ErrMgr::checkAbort();
  const int n = s.length();
  if (n <= 0) return true;
  // Pushing back more than has been read rewinds to the start and reports failure.
  if (m_position < n) {
    m_position = 0;
    return false;
  }
  m_position -= n;
  return true;
}

long VELTStringInputStream::getCurrentOffset() const {
  Gk_ErrMgr::checkAbort();
  return m_position;
}

void VELTStringInputStream::setOffset(long offset) {
  Gk_ErrMgr::checkAbort();
  // Offsets outside the string are clamped to its ends.
  m_position = offset < 0 ? 0 : (offset > m_end ? m_end : static_cast<int>(offset));
}

Gk_String VELTStringInputStream::contents() const {
  Gk_ErrMgr::checkAbort();
  if (m_position >= m_end) return Gk_String("");
  return m_text.subset(m_position, m_end - m_position);
}
