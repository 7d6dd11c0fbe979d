/*
 * Holds a growable byte buffer with m_length bytes in use out of m_capacity, plus one extra byte
 * allocated past the capacity. Texts built from C strings count their NUL in m_length, while the
 * count-based constructor does not. dataLen and the append paths skip one trailing NUL, so both
 * forms can be combined. Most mutators call keepTerminator, which puts a NUL at m_data[m_length]
 * in owned buffers. A borrowed buffer belongs to the caller: release does not free it, and growing
 * copies it into an owned buffer.
 */
#include <VELTBase/Gk_ROString.h>
#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTAllocException.h>

#include <climits>
#include <cstring>
#include <functional>

namespace {

constexpr int kMinCapacity = 8;
// The largest capacity: one byte more is allocated for the kept NUL.
constexpr long long kMaxCapacity = INT_MAX - 1;

// An owned buffer of `capacity` bytes plus the NUL kept past the bytes in use.
char* NewBuffer(int capacity) {
  // The extra byte lets index capacity hold a NUL even when every byte is in use.
  char* p = static_cast<char*>(VELTMemoryManager::Allocate(static_cast<unsigned>(capacity) + 1u));
  p[capacity] = '\0';
  return p;
}

int CheckedLength(std::size_t n) {
  // Lengths beyond kMaxCapacity throw instead of wrapping when converted to int.
  if (n > static_cast<std::size_t>(kMaxCapacity)) throw VELTAllocException();
  return static_cast<int>(n);
}

// Whether `p` points into the `n` bytes at `base` (plus the kept NUL). std::less gives a
// total order even for pointers into different objects.
bool PointsInto(const char* p, const char* base, int n) {
  // The end bound includes base + n, so a pointer to the kept NUL also counts as inside.
  return base != nullptr && !std::less<const char*>()(p, base) &&
         !std::less<const char*>()(base + n, p);
}

int Max3(int a, int b, int c) {
  const int ab = a > b ? a : b;
  return ab > c ? ab : c;
}

}  // namespace

Gk_String::Gk_String() : m_data(nullptr), m_capacity(0), m_length(0), m_borrowed(false) {}

Gk_String::Gk_String(const char* s) : Gk_String() {
  if (s == nullptr) {
    // A null text becomes an 8-byte buffer holding only a NUL, with m_length 1 counting it.
    m_capacity = kMinCapacity;
    m_data = NewBuffer(m_capacity);
    m_data[0] = '\0';
    m_length = 1;
    return;
  }
  // Here n counts the NUL: "abc" gives n = 4, capacity 8 and m_length 4.
  const int n = CheckedLength(std::strlen(s) + 1);
  m_capacity = n > kMinCapacity ? n : kMinCapacity;
  m_data = NewBuffer(m_capacity);
  std::memcpy(m_data, s, static_cast<std::size_t>(n));
  m_length = n;
}

Gk_String::Gk_String(const char* s, int n) : Gk_String() {
  if (n <= 0 || s == nullptr) return;
  // For n = 3 the capacity is 4, which is raised to 8; m_length is 3 and does not count the NUL.
  m_capacity = CheckedLength(static_cast<std::size_t>(n) + 1);
  if (m_capacity < kMinCapacity) m_capacity = kMinCapacity;
  m_data = NewBuffer(m_capacity);
  std::memcpy(m_data, s, static_cast<std::size_t>(n));
  m_length = n;
  keepTerminator();
}

Gk_String::Gk_String(bool borrow, char* s) : Gk_String() {
  if (!borrow || s == nullptr) {
    *this = Gk_String(static_cast<const char*>(s));
    return;
  }
  m_data = s;
  // The capacity equals the used length, so any grow request of at least that size first copies
  // the text into an owned buffer.
  m_length = m_capacity = CheckedLength(std::strlen(s) + 1);
  m_borrowed = true;
}

Gk_String::Gk_String(const Gk_ROString& r) : Gk_String() {
  const int n = r.len();
  if (n <= 0) return;
  const char* bytes = r.textBytes();
  const bool terminated = bytes[n - 1] == '\0';
  // A last byte that is NUL is already counted; otherwise one more byte is added for it. A 3-byte
  // "abc" gives m_length 4.
  const int length = terminated ? n : CheckedLength(static_cast<std::size_t>(n) + 1);
  m_capacity = length > kMinCapacity ? length : kMinCapacity;
  m_data = NewBuffer(m_capacity);
  std::memcpy(m_data, bytes, static_cast<std::size_t>(n));
  m_data[length - 1] = '\0';
  m_length = length;
}

Gk_String::Gk_String(const Gk_String& other) : Gk_String() {
  if (other.m_length <= 0) return;
  m_capacity = other.m_length > kMinCapacity ? other.m_length : kMinCapacity;
  m_data = NewBuffer(m_capacity);
  std::memcpy(m_data, other.m_data, static_cast<std::size_t>(other.m_length));
  m_length = other.m_length;
  keepTerminator();
}

Gk_String& Gk_String::operator=(const Gk_String& other) {
  if (this == &other) return *this;
  // The copy is made before anything is released, so a throwing allocation leaves this string
  // unchanged. Clearing copy.m_data afterwards keeps copy's destructor away from the adopted
  // buffer.
  Gk_String copy(other);
  release();
  m_data = copy.m_data;
  m_capacity = copy.m_capacity;
  m_length = copy.m_length;
  m_borrowed = false;
  copy.m_data = nullptr;
  return *this;
}

Gk_String::~Gk_String() { release(); }

void Gk_String::release() {
  // Borrowed buffers stay with their owner.
  if (!m_borrowed) VELTMemoryManager::Deallocate(m_data);
  m_data = nullptr;
  m_capacity = 0;
  m_length = 0;
  m_borrowed = false;
}

// An owned buffer keeps a NUL just past the bytes in use, so that raw bytes handed out
// through operator char* can be read as a text without running off the buffer.
void Gk_String::keepTerminator() {
  // m_data[m_length] is in range because owned buffers have capacity + 1 bytes.
  if (m_data != nullptr && !m_borrowed) m_data[m_length] = '\0';
}

int Gk_String::dataLen() const {
  if (m_length <= 0) return 0;
  // "abc" stored with its NUL (m_length 4) gives 3.
  return m_data[m_length - 1] == '\0' ? m_length - 1 : m_length;
}

void Gk_String::clear() {
  m_length = 0;
  keepTerminator();
}

void Gk_String::chop(int n) {
  if (n < 0 || n >= m_length) return;
  // For n in [0, m_length) the NUL lands just past the kept bytes and is not counted; other values
  // of n leave the string unchanged.
  m_data[n] = '\0';
  m_length = n;
}

void Gk_String::appendText(const char* s, int n) {
  // `s` may point into this string's own buffer, which growing frees.
  const bool inside = PointsInto(s, m_data, m_capacity);
  // Only the offset survives growing, because grow may free the old buffer.
  const std::ptrdiff_t from = inside ? s - m_data : 0;
  int at = 0;
  // An existing trailing NUL is overwritten. For "ab" with m_length 3, appending "cd" gives at =
  // 2, need = 5 and the bytes "abcd\0".
  if (m_length > 0) at = m_data[m_length - 1] == '\0' ? m_length - 1 : m_length;
  const int need = CheckedLength(static_cast<std::size_t>(at) + static_cast<std::size_t>(n) + 1);
  grow(need);
  if (inside) s = m_data + from;
  // memmove handles source and destination overlapping within one buffer.
  std::memmove(m_data + at, s, static_cast<std::size_t>(n));
  m_data[at + n] = '\0';
  m_length = need;
  keepTerminator();
}

void Gk_String::append(const char* s) {
  if (s == nullptr) return;
  appendText(s, CheckedLength(std::strlen(s)));
}

void Gk_String::append(const Gk_String& s) {
  if (s.m_length <= 0) return;
  // Only the bytes before the first NUL are appended.
  const void* nul = std::memchr(s.m_data, 0, static_cast<std::size_t>(s.m_length));
  const int n =
      nul != nullptr ? static_cast<int>(static_cast<const char*>(nul) - s.m_data) : s.m_length;
  appendText(s.m_data, n);
}

void Gk_String::append(const Gk_ROString& r) {
  if (r.textBytes() == nullptr) return;
  appendText(r.textBytes(), r.textLength());
}

void Gk_String::append(char c) {
  const int need = CheckedLength(static_cast<std::size_t>(m_length) + 1);
  grow(need);
  // The character goes after every byte in use, including a trailing NUL: "ab\0" plus 'c' becomes
  // four bytes.
  m_data[m_length] = c;
  m_length = need;
  keepTerminator();
}

void Gk_String::append(int n, const char* bytes) {
  if (n <= 0 || bytes == nullptr) return;
  const bool inside = PointsInto(bytes, m_data, m_capacity);
  const std::ptrdiff_t from = inside ? bytes - m_data : 0;
  // The raw bytes follow all m_length bytes, and no NUL is removed or counted.
  const int need = CheckedLength(static_cast<std::size_t>(m_length) + static_cast<std::size_t>(n));
  grow(need);
  if (inside) bytes = m_data + from;
  std::memmove(m_data + m_length, bytes, static_cast<std::size_t>(n));
  m_length = need;
  keepTerminator();
}

void Gk_String::ensure(int n) {
  if (n < 0) n = 0;
  if (m_length < n) {
    const int from = dataLen();
    grow(n);
    // Padding runs from the text's end to byte n-2, and the NUL is counted in byte n-1. For "ab"
    // (m_length 3), ensure(6) gives "ab   " plus the NUL.
    std::memset(m_data + from, ' ', static_cast<std::size_t>(n - 1 - from));
    m_data[n - 1] = '\0';
    m_length = n;
    keepTerminator();
  } else if (m_length > n) {
    // A longer string is cut to n bytes, with the NUL just past them and not counted.
    m_data[n] = '\0';
    m_length = n;
  }
}

void Gk_String::grow(int n) {
  // A request equal to the capacity reallocates too.
  if (n >= 1 && n < m_capacity) return;
  long long wanted = 2LL * m_capacity;
  if (wanted > kMaxCapacity) wanted = kMaxCapacity;
  if (n > kMaxCapacity) throw VELTAllocException();
  // Capacity doubles up to kMaxCapacity, with n as the floor. With capacity 8 and n = 9, the new
  // capacity is 16.
  const int capacity = Max3(n, static_cast<int>(wanted), kMinCapacity);
  char* buffer = NewBuffer(capacity);
  if (m_data != nullptr) std::memcpy(buffer, m_data, static_cast<std::size_t>(m_capacity));
  // The new tail is zero-filled, so bytes beyond the old capacity read as NULs.
  std::memset(buffer + m_capacity, 0, static_cast<std::size_t>(capacity - m_capacity));
  if (!m_borrowed) VELTMemoryManager::Deallocate(m_data);
  m_data = buffer;
  m_capacity = capacity;
  m_borrowed = false;
}

void Gk_String::shrinkEnd(int n) {
  if (n < 0) return;
  const int length = m_length - n;
  if (length < 1) {
    m_length = 0;
    if (m_data != nullptr) m_data[0] = '\0';
    return;
  }
  // The NUL is kept inside the counted bytes. "abcd" with m_length 5 and n = 1 becomes "abc" with
  // m_length 4.
  m_data[length - 1] = '\0';
  m_length = length;
  keepTerminator();
}

void Gk_String::shrinkCharsAtEnd(int n) {
  if (n <= 0) return;
  const int length = m_length - n;
  if (length < 1) {
    m_length = 0;
    if (m_data != nullptr) m_data[0] = '\0';
    return;
  }
  // The NUL lands past the remaining bytes and is not counted. "abcd" with m_length 5 and n = 2
  // leaves "abc" with m_length 3.
  m_data[length] = '\0';
  m_length = length;
}

void Gk_String::shrinkFront(int n) {
  if (n <= 0) return;
  if (n < m_length) {
    // The remaining bytes shift to the front of the same buffer.
    std::memmove(m_data, m_data + n, static_cast<std::size_t>(m_length - n));
    m_length -= n;
    keepTerminator();
  } else {
    m_length = 0;
    if (m_data != nullptr) m_data[0] = '\0';
  }
}

Gk_String Gk_String::subset(int start, int count) const {
  Gk_String result;
  if (start < 0 || start >= m_length || count < 1) return result;
  int n = m_length - start < count ? m_length - start : count;
  // A trailing NUL in the range is dropped. For "hello" (m_length 6), subset(3, 10) clamps to 3
  // bytes, drops the NUL and returns "lo".
  if (m_data[start + n - 1] == '\0') --n;
  result.appendText(m_data + start, n);
  return result;
}

Gk_RWString Gk_String::dataStr() const {
  if (m_length <= 0) return Gk_RWString("");
  const void* nul = std::memchr(m_data, 0, static_cast<std::size_t>(m_length));
  if (nul != nullptr) {
    // The text and its NUL, as Gk_RWString(const char*) would store them.
    return Gk_RWString(m_data, static_cast<int>(static_cast<const char*>(nul) - m_data) + 1);
  }
  // With no NUL among the bytes, a NUL is appended to a copy, so the result still ends in one.
  Gk_String terminated(m_data, m_length);
  terminated.append('\0');
  return Gk_RWString(terminated.m_data, terminated.m_length);
}

namespace {

int CompareTexts(const Gk_String& a, const Gk_String& b) {
  const int n = a.dataLen();
  const int m = b.dataLen();
  const int common = n < m ? n : m;
  // memcmp orders bytes as unsigned char, and a shared prefix is then decided by length.
  const int c = common > 0 ? std::memcmp(static_cast<char*>(a), static_cast<char*>(b),
                                         static_cast<std::size_t>(common))
                           : 0;
  if (c != 0) return c;
  return n < m ? -1 : (n > m ? 1 : 0);
}

}  // namespace

bool operator==(const Gk_String& a, const Gk_String& b) {
  // When either length() is zero, equality depends on the lengths alone, without comparing bytes.
  if (a.length() == 0 || b.length() == 0) return a.length() == b.length();
  return CompareTexts(a, b) == 0;
}

bool operator!=(const Gk_String& a, const Gk_String& b) { return !(a == b); }

bool operator<(const Gk_String& a, const Gk_String& b) {
  // When either length() is zero, a sorts first only if a's length is zero and b's is not.
  if (a.length() == 0 || b.length() == 0) return a.length() == 0 && b.length() != 0;
  return CompareTexts(a, b) < 0;
}
