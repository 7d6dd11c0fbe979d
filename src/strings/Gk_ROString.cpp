#include <VELTBase/Gk_ROString.h>
#include <VELTBase/Gk_RWString.h>
#include <VELTBase/VELTAllocException.h>

#include <climits>
#include <cstring>

namespace {

// The "C" locale's tolower, so that matching does not depend on the user's locale.
inline unsigned char Lower(unsigned char c) {
  return (c >= 'A' && c <= 'Z') ? static_cast<unsigned char>(c - 'A' + 'a') : c;
}

// An owned copy of `n` bytes followed by one NUL byte.
char* CopyBytes(const char* s, int n) {
  char* buffer = static_cast<char*>(VELTMemoryManager::Allocate(static_cast<unsigned>(n) + 1u));
  if (n > 0) std::memcpy(buffer, s, static_cast<std::size_t>(n));
  buffer[n] = '\0';
  return buffer;
}

int Clamp(long long v, int low, int high) {
  return v < low ? low : (v > high ? high : static_cast<int>(v));
}

// ---- Shell patterns ------------------------------------------------------------------
//
// The pattern is a sequence of segments separated by runs of "*" and "?". A run's "?"s
// each take one character (not "/") where the run starts; its "*"s together take any
// number of characters, "/" included. Every other pattern item takes exactly one
// character, so a segment always covers a fixed number of characters, and placing each
// segment at its leftmost possible position is never worse than a later one. Only the
// last run's gap is therefore ever widened when a segment fails: the match runs in
// O(pattern x text) time, however many "*" the pattern holds.

struct Span {
  const unsigned char* s;
  int n;
};

// Reads the bracket expression whose "[" is at `pattern.s[i]`. Sets `next` to the index
// after its "]" and `hit` to whether `c` (lower-cased) lies within an item, negation
// applied. False when the expression has no "]" or holds a "/".
bool ReadBracket(const Span& pattern, int i, unsigned char c, int& next, bool& hit) {
  int j = i + 1;
  bool negated = false;
  if (j < pattern.n && (pattern.s[j] == '!' || pattern.s[j] == '^')) {
    negated = true;
    ++j;
  }
  bool within = false;
  for (;;) {
    if (j >= pattern.n) return false;
    unsigned char low = pattern.s[j];
    if (low == ']') break;
    if (low == '\\') {
      if (++j >= pattern.n) return false;
      low = pattern.s[j];
    }
    ++j;
    unsigned char high = low;
    if (j + 1 < pattern.n && pattern.s[j] == '-' && pattern.s[j + 1] != ']') {
      ++j;
      high = pattern.s[j];
      if (high == '\\') {
        if (++j >= pattern.n) return false;
        high = pattern.s[j];
      }
      ++j;
    }
    if (low == '/' || high == '/') return false;
    low = Lower(low);
    high = Lower(high);
    if (low <= c && c <= high) within = true;
  }
  next = j + 1;
  hit = within != negated;
  return true;
}

// A pattern that no text can match: a bracket expression without "]" or with a "/", or
// a "\" with nothing after it.
bool IsMalformed(const Span& pattern) {
  for (int i = 0; i < pattern.n;) {
    const unsigned char c = pattern.s[i];
    if (c == '\\') {
      if (i + 1 >= pattern.n) return true;
      i += 2;
    } else if (c == '[') {
      int next = 0;
      bool hit = false;
      if (!ReadBracket(pattern, i, 0, next, hit)) return true;
      i = next;
    } else {
      ++i;
    }
  }
  return false;
}

bool MatchPattern(const Span& text, const Span& pattern) {
  if (IsMalformed(pattern)) return false;
  int pi = 0;
  int ti = 0;
  // The last run met: where its segment starts in the pattern and the text position
  // its gap has reached. The segment after a gap starts a fresh match, so a full stop
  // right there counts as the start of a component.
  int resumePattern = -1;
  int resumeText = 0;
  int freshStart = 0;
  for (;;) {
    bool ok = false;
    if (pi == pattern.n) {
      // A pattern used up matches the whole text or a leading directory of it.
      if (ti == text.n || text.s[ti] == '/') return true;
    } else if (pattern.s[pi] == '*') {
      ok = true;
      for (; pi < pattern.n && (pattern.s[pi] == '*' || pattern.s[pi] == '?'); ++pi) {
        if (pattern.s[pi] == '?') {
          if (ti >= text.n || text.s[ti] == '/') {
            ok = false;
            break;
          }
          ++ti;
        }
      }
      if (ok) {
        if (pi == pattern.n) return true;
        resumePattern = pi;
        resumeText = ti;
        freshStart = ti;
        continue;
      }
    } else if (ti < text.n) {
      const unsigned char c = text.s[ti];
      const bool componentStart = ti == 0 || text.s[ti - 1] == '/' || ti == freshStart;
      const unsigned char p = pattern.s[pi];
      if (p == '?') {
        ok = c != '/' && !(c == '.' && componentStart);
        ++pi;
      } else if (p == '[') {
        int next = pi + 1;
        bool hit = false;
        ReadBracket(pattern, pi, Lower(c), next, hit);  // well-formed: checked above
        ok = hit && !(c == '.' && componentStart);
        pi = next;
      } else {
        const unsigned char literal = p == '\\' ? pattern.s[++pi] : p;
        ok = Lower(literal) == Lower(c);
        ++pi;
      }
      if (ok) {
        ++ti;
        continue;
      }
    }
    // This placement failed: widen the last gap by one character, if there is one.
    if (resumePattern < 0 || resumeText >= text.n) return false;
    pi = resumePattern;
    ti = ++resumeText;
    freshStart = ti;
  }
}

}  // namespace

Gk_ROString::Gk_ROString() : m_buffer(nullptr), m_offset(0), m_size(-1) {}

Gk_ROString::Gk_ROString(const char* s) : Gk_ROString() {
  if (s == nullptr) return;
  const std::size_t n = std::strlen(s);
  if (n >= static_cast<std::size_t>(INT_MAX)) throw VELTAllocException();
  m_size = static_cast<int>(n) + 1;
  m_buffer = CopyBytes(s, m_size);
}

Gk_ROString::Gk_ROString(const char* s, int n) : Gk_ROString() {
  if (n < 0 || (s == nullptr && n > 0)) return;
  m_size = n;
  m_buffer = CopyBytes(s, n);
}

Gk_ROString::Gk_ROString(const Gk_ROString& other) : Gk_ROString() {
  if (other.m_buffer == nullptr) return;
  m_buffer = CopyBytes(other.m_buffer, other.m_size);
  m_size = other.m_size;
  m_offset = other.m_offset;
}

Gk_ROString& Gk_ROString::operator=(const Gk_ROString& other) {
  if (this == &other) return *this;
  char* copy = other.m_buffer != nullptr ? CopyBytes(other.m_buffer, other.m_size) : nullptr;
  VELTMemoryManager::Deallocate(m_buffer);
  m_buffer = copy;
  m_size = other.m_size;
  m_offset = other.m_offset;
  return *this;
}

Gk_ROString::~Gk_ROString() { VELTMemoryManager::Deallocate(m_buffer); }

void Gk_ROString::offset(int n) {
  setoffset(Clamp(static_cast<long long>(m_offset) + n, INT_MIN, INT_MAX));
}

void Gk_ROString::setoffset(int n) { m_offset = Clamp(n, 0, m_size > 0 ? m_size : 0); }

const char* Gk_ROString::textBytes() const {
  return m_buffer != nullptr ? m_buffer + m_offset : nullptr;
}

int Gk_ROString::textLength() const {
  const int n = len();
  if (m_buffer == nullptr || n <= 0) return 0;
  const void* nul = std::memchr(m_buffer + m_offset, 0, static_cast<std::size_t>(n));
  return nul != nullptr ? static_cast<int>(static_cast<const char*>(nul) - (m_buffer + m_offset))
                        : n;
}

int Gk_ROString::find(const Gk_ROString& s) const {
  const int n = len();
  const int m = s.textLength();
  if (m == 0) return n >= 0 ? 0 : n;
  const char* hay = textBytes();
  const char* needle = s.textBytes();
  for (int i = 0; i + m <= n; ++i) {
    const void* first = std::memchr(hay + i, needle[0], static_cast<std::size_t>(n - m - i + 1));
    if (first == nullptr) break;
    i = static_cast<int>(static_cast<const char*>(first) - hay);
    if (std::memcmp(hay + i, needle, static_cast<std::size_t>(m)) == 0) return i;
  }
  return n;
}

int Gk_ROString::find(char c) const {
  const int n = len();
  if (m_buffer == nullptr || n <= 0) return -1;
  const void* hit = std::memchr(m_buffer + m_offset, c, static_cast<std::size_t>(n));
  return hit != nullptr ? static_cast<int>(static_cast<const char*>(hit) - (m_buffer + m_offset))
                        : -1;
}

int Gk_ROString::reverseFind(char c, int skip) const {
  const int n = len();
  if (skip < 0) skip = 0;
  if (m_buffer == nullptr || n < 2 || skip >= n) return -1;
  for (int i = n - skip - 1; i >= 0; --i) {
    if (m_buffer[i] == c) return i;
  }
  return -1;
}

bool Gk_ROString::matchPathPattern(const Gk_ROString& pattern) const {
  const Span text{reinterpret_cast<const unsigned char*>(textBytes()), textLength()};
  const Span pat{reinterpret_cast<const unsigned char*>(pattern.textBytes()), pattern.textLength()};
  return MatchPattern(text, pat);
}

int Gk_ROString::matchPathString(const Gk_ROString& component) const {
  const char* text = textBytes();
  const int textLen = textLength();
  const char* part = component.textBytes();
  const int partLen = component.textLength();
  if (partLen > 0 && part[0] == '/') return (textLen > 0 && text[0] == '/') ? 1 : 0;
  if (textLen > 0 && text[0] == '/') return -1;
  if (partLen == 0) return textLen == 0 ? 0 : -1;
  if (partLen > textLen || std::memcmp(text, part, static_cast<std::size_t>(partLen)) != 0) {
    return -1;
  }
  if (partLen == textLen) return partLen;
  return text[partLen] == '/' ? partLen + 1 : -1;
}

namespace {

int CompareTexts(const Gk_ROString& a, const Gk_ROString& b) {
  const int n = a.textLength();
  const int m = b.textLength();
  const int common = n < m ? n : m;
  const int c =
      common > 0 ? std::memcmp(a.textBytes(), b.textBytes(), static_cast<std::size_t>(common)) : 0;
  if (c != 0) return c;
  return n < m ? -1 : (n > m ? 1 : 0);
}

}  // namespace

bool operator==(const Gk_ROString& a, const Gk_ROString& b) { return CompareTexts(a, b) == 0; }
bool operator!=(const Gk_ROString& a, const Gk_ROString& b) { return CompareTexts(a, b) != 0; }
bool operator<(const Gk_ROString& a, const Gk_ROString& b) { return CompareTexts(a, b) < 0; }

// Gk_RWString

Gk_RWString::~Gk_RWString() = default;

void Gk_RWString::toLower() {
  const int n = len();
  if (m_buffer == nullptr || n <= 0) return;
  unsigned char* p = reinterpret_cast<unsigned char*>(m_buffer + m_offset);
  for (int i = 0; i < n; ++i) p[i] = Lower(p[i]);
}
