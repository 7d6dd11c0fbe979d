#include <VELTBase/Gk_ErrMgr.h>
#include <VELTBase/Gk_StringParser.h>
#include <VELTBase/VELTFloatUtil.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTString.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>

namespace {

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// Reads an integer as isInteger describes it; the position after it, or null.
const char* SkipInteger(const char* p, bool sign) {
  if (sign && (*p == '+' || *p == '-')) ++p;
  if (p[0] == '0' && p[1] == 'x') {
    p += 2;
    while (IsHexDigit(*p)) ++p;
    return p;
  }
  const char* first = p;
  while (IsDigit(*p)) ++p;
  return p != first ? p : nullptr;
}

}  // namespace

Gk_StringParser::Gk_StringParser() : m_end(nullptr), m_finished(false) {}

Gk_StringParser::Gk_StringParser(const Gk_String& text) : Gk_StringParser() { initialize(text); }

Gk_StringParser::Gk_StringParser(const VELTString& text) : Gk_StringParser() { initialize(text); }

Gk_StringParser::Gk_StringParser(const char* bytes, int n) : Gk_StringParser() {
  initialize(bytes, n);
}

Gk_StringParser::Gk_StringParser(const Gk_StringParser& other)
    : Gk_String(other), m_end(nullptr), m_finished(other.m_finished) {
  // The end position points into the other's buffer: carry it over as an index.
  if (other.m_end != nullptr) m_end = text() + (other.m_end - other.text());
}

Gk_StringParser& Gk_StringParser::operator=(const Gk_StringParser& other) {
  if (this == &other) return *this;
  Gk_String::operator=(other);
  m_end = other.m_end != nullptr ? text() + (other.m_end - other.text()) : nullptr;
  m_finished = other.m_finished;
  return *this;
}

void Gk_StringParser::initialize(const Gk_String& text) {
  // A borrowed text is copied too, so the parser's own buffer always keeps its NUL.
  Gk_String copy(text);
  Gk_String::operator=(copy);
  m_end = nullptr;
  m_finished = false;
}

void Gk_StringParser::initialize(const VELTString& text) {
  // US-ASCII bytes; characters outside it become the converter's substitution byte.
  // A string that cannot be converted gives an empty text.
  Gk_String converted("");
  const int size = text.getConvertToMBCSSize("US-ASCII");
  if (size >= 1) {
    char* buffer = static_cast<char*>(VELTMemoryManager::Allocate(static_cast<unsigned>(size)));
    if (text.convertToMBCS(buffer, size, "US-ASCII") == VELTResult::Success) {
      buffer[size - 1] = '\0';
      converted = Gk_String(static_cast<const char*>(buffer));
    }
    VELTMemoryManager::Deallocate(buffer);
  }
  initialize(converted);
}

void Gk_StringParser::initialize(const char* bytes, int n) {
  Gk_String::operator=(Gk_String(bytes, n));
  if (n > 1 && length() == n) (*this)[n - 1] = '\0';
  m_end = nullptr;
  m_finished = false;
}

void Gk_StringParser::clear() {
  Gk_String::clear();
  m_end = nullptr;
  m_finished = false;
}

// The text up to its terminator. The buffer is always owned here, so a NUL follows the
// bytes in use even when the last of them is not one.
const char* Gk_StringParser::text() const {
  const char* data = static_cast<char*>(*this);
  return data != nullptr ? data : "";
}

int Gk_StringParser::textLen() const { return static_cast<int>(std::strlen(text())); }

bool Gk_StringParser::isInteger(int from) const {
  if (from < 0 || from > textLen()) return false;
  const char* end = SkipInteger(text() + from, true);
  return end != nullptr && *end == '\0';
}

bool Gk_StringParser::isUnsignedInteger(int from) const {
  if (from < 0 || from > textLen()) return false;
  const char* end = SkipInteger(text() + from, false);
  return end != nullptr && *end == '\0';
}

bool Gk_StringParser::isReal(int from) const {
  if (from < 0 || from > textLen()) return false;
  const char* p = text() + from;
  if (*p == '+' || *p == '-') ++p;
  int digits = 0;
  for (; IsDigit(*p); ++p) ++digits;
  if (*p == '.') {
    for (++p; IsDigit(*p); ++p) ++digits;
  }
  if (digits == 0) return false;
  if (*p == '\0') return true;
  if (*p != 'e' && *p != 'E') return false;
  const char* end = SkipInteger(p + 1, true);
  return end != nullptr && *end == '\0';
}

bool Gk_StringParser::isString(const char* s) const {
  return s != nullptr && std::strcmp(text(), s) == 0;
}

int Gk_StringParser::countDigits(int from) {
  const int n = textLen();
  const char* p = text() + (from < 0 ? 0 : (from > n ? n : from));
  int count = 0;
  for (; IsDigit(*p); ++p) ++count;
  m_end = p;
  return count;
}

int Gk_StringParser::countHexDigits(int from) {
  const int n = textLen();
  const char* p = text() + (from < 0 ? 0 : (from > n ? n : from));
  int count = 0;
  for (; IsHexDigit(*p); ++p) ++count;
  m_end = p;
  return count;
}

int Gk_StringParser::intValue() {
  Gk_ErrMgr::checkAbort();
  char* end = nullptr;
  errno = 0;
  const long long v = std::strtoll(text(), &end, 0);
  m_end = end;
  if (*end != '\0') Gk_ErrMgr::doAssert(__FILE__, __LINE__);
  m_finished = true;
  // A 32-bit strtol saturates.
  return v < INT_MIN ? INT_MIN : (v > INT_MAX ? INT_MAX : static_cast<int>(v));
}

unsigned int Gk_StringParser::uIntValue() {
  Gk_ErrMgr::checkAbort();
  const char* t = text();
  char* end = nullptr;
  errno = 0;
  const unsigned long long v = std::strtoull(t, &end, 0);
  const bool overflow = errno == ERANGE;
  m_end = end;
  if (*end != '\0') Gk_ErrMgr::doAssert(__FILE__, __LINE__);
  m_finished = true;
  // strtoull negates a "-" value modulo 2^64; a 32-bit strtoul negates modulo 2^32 and
  // gives its maximum for a magnitude that does not fit.
  const char* p = t;
  while (*p == ' ' || (*p >= '\t' && *p <= '\r')) ++p;
  const bool negative = end != t && *p == '-';
  const unsigned long long magnitude = negative ? 0ULL - v : v;
  if (overflow || magnitude > UINT_MAX) return UINT_MAX;
  const unsigned int m = static_cast<unsigned int>(magnitude);
  return negative ? 0u - m : m;
}

double Gk_StringParser::realValue() {
  Gk_ErrMgr::checkAbort();
  char* end = nullptr;
  double v = VELTFloatUtil::veltstrtod(text(), &end);
  if (*end == '.') v += VELTFloatUtil::veltstrtod(end, &end);
  m_end = end;
  if (*end != '\0') Gk_ErrMgr::doAssert(__FILE__, __LINE__);
  m_finished = true;
  return v;
}

char Gk_StringParser::firstChar() const { return text()[0]; }
