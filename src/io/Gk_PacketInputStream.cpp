#include <VELTBase/Gk_PacketInputStream.h>
#include <VELTBase/VELTAllocException.h>

#include <climits>
#include <cstring>

namespace {

// reFill() compacts only once more than this many bytes of the buffer have been read,
// so that frequent calls cost nothing.
constexpr int kRefillConsumed = 2000;

}  // namespace

Gk_PacketInputStream::Gk_PacketInputStream(VELTInputStream* in, int capacity)
    : VELTFilterInputStream(in), m_capacity(capacity > 0 ? capacity : 1) {
  EnsureRoom(m_capacity);
}

Gk_PacketInputStream::Gk_PacketInputStream(const Gk_PacketInputStream& other)
    : VELTFilterInputStream(other),
      m_capacity(other.m_capacity),
      m_position(other.m_position),
      m_filled(other.m_filled) {
  EnsureRoom(m_filled > m_capacity ? m_filled : m_capacity);
  if (m_filled > 0) std::memcpy(Data(), &const_cast<Gk_String&>(other.m_packet)[0], m_filled);
}

Gk_PacketInputStream& Gk_PacketInputStream::operator=(const Gk_PacketInputStream& other) {
  if (this == &other) return *this;
  VELTFilterInputStream::operator=(other);
  m_capacity = other.m_capacity;
  m_position = other.m_position;
  m_filled = other.m_filled;
  EnsureRoom(m_filled > m_capacity ? m_filled : m_capacity);
  if (m_filled > 0) std::memcpy(Data(), &const_cast<Gk_String&>(other.m_packet)[0], m_filled);
  return *this;
}

Gk_PacketInputStream::~Gk_PacketInputStream() = default;

void Gk_PacketInputStream::EnsureRoom(int n) {
  // One byte more than needed: Gk_String keeps a NUL past its bytes in use. A packet of
  // INT_MAX bytes cannot have it: refused like any other packet too large to allocate.
  if (n >= INT_MAX) throw VELTAllocException();
  if (m_packet.capacity() <= n) m_packet.grow(n + 1);
}

VELTInputStream* Gk_PacketInputStream::duplicate() { return nullptr; }

int Gk_PacketInputStream::readChar() {
  if (m_position >= m_filled) {
    fetchPacket(false);
    if (m_filled <= 0) return -1;
  }
  return static_cast<unsigned char>(m_packet[m_position++]);
}

int Gk_PacketInputStream::read(char* dst, int n) {
  if (n <= 0) return 0;
  if (dst == nullptr) return -1;
  int copied = 0;
  while (copied < n) {
    if (m_position >= m_filled) {
      fetchPacket(false);
      if (m_filled <= 0) break;
    }
    const int left = m_filled - m_position;
    const int k = n - copied < left ? n - copied : left;
    std::memcpy(dst + copied, Data() + m_position, static_cast<std::size_t>(k));
    m_position += k;
    copied += k;
  }
  return copied > 0 ? copied : -1;
}

long Gk_PacketInputStream::skip(long n) { return VELTInputStream::skip(n); }

int Gk_PacketInputStream::available() const {
  const int unread = m_filled - m_position;
  // The stream below may already answer INT_MAX for a large file: the sum saturates.
  const long long total = static_cast<long long>(VELTFilterInputStream::available()) + (unread > 0 ? unread : 0);
  return total < INT_MAX ? static_cast<int>(total) : INT_MAX;
}

bool Gk_PacketInputStream::HandBack(const char* front, int n) {
  // The pushed-back bytes go first, then the unread rest: a stream that stores pushed-back
  // bytes then delivers them in reading order, and one that steps back only counts them.
  Gk_String all(front, n);
  const int unread = m_filled - m_position;
  if (unread > 0) all.append(unread, Data() + m_position);
  m_position = 0;
  m_filled = 0;
  return VELTFilterInputStream::add(all);
}

bool Gk_PacketInputStream::add(char c) {
  if (m_position >= 1) {
    --m_position;
    return true;
  }
  return HandBack(&c, 1);
}

bool Gk_PacketInputStream::add(const Gk_String& s) {
  const int n = s.length();
  if (n <= 0) return true;
  if (m_position >= n) {
    m_position -= n;
    return true;
  }
  return HandBack(static_cast<char*>(s), n);
}

long Gk_PacketInputStream::getCurrentOffset() const {
  if (m_next == nullptr) return -1;
  const long below = m_next->getCurrentOffset();
  // An underlying stream that cannot tell its offset (-1) makes this one unknown too.
  if (below < 0) return below;
  return below + (m_position - m_filled);
}

void Gk_PacketInputStream::setOffset(long offset) {
  const int unread = m_filled - m_position;
  if (unread > 0 && m_next != nullptr) {
    Gk_String rest(Data() + m_position, unread);
    m_next->add(rest);
  }
  m_position = 0;
  m_filled = 0;
  VELTFilterInputStream::setOffset(offset);
}

void Gk_PacketInputStream::reFill() { fetchPacket(true); }

char* Gk_PacketInputStream::getCurrentPacket(int& index, int& size) {
  // Only once the caller is past the last valid byte: that byte is still to be read.
  if (index >= m_filled) {
    fetchPacket(false);
    index = 0;
  }
  size = m_filled;
  return m_filled > 0 ? Data() : nullptr;
}

void Gk_PacketInputStream::setCurrentPacket(Gk_String& s) {
  const int n = s.length();
  EnsureRoom(n > m_capacity ? n : m_capacity);
  if (n > 0) std::memcpy(Data(), static_cast<char*>(s), static_cast<std::size_t>(n));
  m_filled = n;
}

void Gk_PacketInputStream::fetchPacket(bool keepUnread) {
  if (!keepUnread) {
    const int got = m_next != nullptr ? m_next->read(Data(), m_capacity) : -1;
    // The end of the data (-1) leaves an empty buffer, so that available() and the offset
    // stay right afterwards.
    m_filled = got > 0 ? got : 0;
    m_position = 0;
    return;
  }
  if (m_filled < 1 || m_position <= kRefillConsumed || m_next == nullptr) return;
  const int rest = m_filled > m_position ? m_filled - m_position : 0;
  const int want = m_capacity - rest;
  if (want <= 0) return;
  // Read aside first: when nothing comes, the buffer stays exactly as it was.
  if (m_spare.capacity() <= want) m_spare.grow(want + 1);
  const int got = m_next->read(&m_spare[0], want);
  if (got <= 0) return;
  if (rest > 0) std::memmove(Data(), Data() + m_position, static_cast<std::size_t>(rest));
  std::memcpy(Data() + rest, &m_spare[0], static_cast<std::size_t>(got));
  m_filled = rest + got;
  m_position = 0;
}
