/*
 * Splits an input stream into tokens separated by a configurable set of white-space bytes, and
 * reads numbers and strings from them with >> operators. Each read gathers bytes into m_scratch
 * and copies the token out with a trailing NUL. The byte read just past a token is pushed back
 * onto the stream with add, so the next read starts there. peek pushes back everything it read, so
 * a later next returns the same token.
 */
#include <VELTBase/Gk_Source.h>
#include <VELTBase/Gk_StringParser.h>
#include <VELTBase/VELTInputStream.h>

#include <cfloat>
#include <cmath>
#include <cstring>

namespace {

// Tokens are gathered in pieces of this many bytes before they join the text.
constexpr int kPiece = 1024;

}  // namespace

// Gk_Source::WhiteSpace

Gk_Source::WhiteSpace::WhiteSpace() = default;

Gk_Source::WhiteSpace::WhiteSpace(const char* characters)
    : m_characters(characters != nullptr ? characters : "") {
  // The mask ORs all white-space bytes together, so a byte sharing no bit with it cannot be white:
  // " \t" gives 0x20|0x09 = 0x29, and 'B' (0x42) & 0x29 is 0, rejected without a search.
  for (const char* p = characters; p != nullptr && *p != '\0'; ++p) {
    m_mask = static_cast<unsigned char>(m_mask | static_cast<unsigned char>(*p));
  }
}

bool Gk_Source::WhiteSpace::isSpace(char c) const {
  const unsigned char u = static_cast<unsigned char>(c);
  if ((u & m_mask) == 0) return false;
  // A hit on the mask is only a hint, and the list is then searched. An empty list gives mask 0,
  // so no byte counts as white space.
  const int n = m_characters.dataLen();
  return n > 0 &&
         std::memchr(static_cast<char*>(m_characters), u, static_cast<std::size_t>(n)) != nullptr;
}

// Gk_Source

Gk_Source::Gk_Source(VELTInputStream* in, bool singleSeparator)
    : m_stream(in), m_singleSeparator(singleSeparator) {}

Gk_Source::~Gk_Source() = default;

void Gk_Source::install(VELTInputStream* in) { m_stream = in; }

Gk_Source::WhiteSpace Gk_Source::setWhiteSpace(const WhiteSpace& white) {
  WhiteSpace previous = m_whiteSpace;
  m_whiteSpace = white;
  return previous;
}

// Every negative stream answer becomes -1, the end marker that the token loops test with c >= 0.
int Gk_Source::ReadOne() {
  if (m_stream == nullptr) return -1;
  const int c = m_stream->readChar();
  return c < 0 ? -1 : c;
}

void Gk_Source::PushBack(int c) {
  if (c >= 0 && m_stream != nullptr) m_stream->add(static_cast<char>(c));
}

// Stages bytes in a local piece of kPiece bytes, so long tokens join m_scratch in blocks. It
// returns the white-space byte or -1 that stopped it, and the caller must push that back.
int Gk_Source::CollectToken(int c) {
  char piece[kPiece];
  int k = 0;
  while (c >= 0 && !m_whiteSpace.isSpace(static_cast<char>(c))) {
    piece[k++] = static_cast<char>(c);
    if (k == kPiece) {
      m_scratch.append(k, piece);
      k = 0;
    }
    c = ReadOne();
  }
  m_scratch.append(k, piece);
  return c;
}

// start lets peek leave out the white space it kept in front of the token.
Gk_String Gk_Source::TokenFrom(int start) const {
  const int n = m_scratch.length() - start;
  Gk_String token;
  if (n > 0) token.append(n, static_cast<char*>(m_scratch) + start);
  token.append('\0');
  return token;
}

int Gk_Source::FirstNonWhite(int c) {
  while (c >= 0 && m_whiteSpace.isSpace(static_cast<char>(c))) c = ReadOne();
  return c;
}

void Gk_Source::skipWhite() { PushBack(FirstNonWhite(ReadOne())); }

bool Gk_Source::isEmpty() {
  skipWhite();
  return m_stream == nullptr || m_stream->available() < 1;
}

Gk_String Gk_Source::next() {
  m_scratch.clear();
  PushBack(CollectToken(FirstNonWhite(ReadOne())));
  return TokenFrom(0);
}

// The first byte is taken even if it is white space. The line then runs to the next white-space
// byte, so it ends at a newline only if the newline is in the set.
Gk_String Gk_Source::nextLine() {
  m_scratch.clear();
  const int first = ReadOne();
  if (first < 0) return Gk_String("");
  m_scratch.append(static_cast<char>(first));
  PushBack(CollectToken(ReadOne()));
  return TokenFrom(0);
}

Gk_String Gk_Source::nextString() {
  // Only one leading white-space byte is skipped, so two separators in a row give an empty token.
  if (!m_singleSeparator) return next();
  m_scratch.clear();
  int c = ReadOne();
  if (c >= 0 && m_whiteSpace.isSpace(static_cast<char>(c))) c = ReadOne();
  PushBack(CollectToken(c));
  return TokenFrom(0);
}

Gk_String Gk_Source::peek() {
  m_scratch.clear();
  // Leading white space is kept in m_scratch before start, so it can be handed back to the stream.
  int c = ReadOne();
  while (c >= 0 && m_whiteSpace.isSpace(static_cast<char>(c))) {
    m_scratch.append(static_cast<char>(c));
    c = ReadOne();
  }
  const int start = m_scratch.length();
  const int end = CollectToken(c);
  Gk_String token = TokenFrom(start);
  // The terminating white byte first, then everything before it in one piece, so the
  // stream delivers the same bytes again in the same order.
  PushBack(end);
  if (m_scratch.length() > 0 && m_stream != nullptr) m_stream->add(m_scratch);
  return token;
}

// Reads tokens until one matches pattern as a path pattern. At end of input next yields an empty
// token, which ends the loop.
Gk_String Gk_Source::matchPattern(const Gk_ROString& pattern) {
  for (;;) {
    Gk_String token = next();
    if (token.dataLen() == 0) return token;
    const Gk_ROString text(static_cast<char*>(token));
    if (text.matchPathPattern(pattern)) return token;
  }
}

// Operators

Gk_Source& operator>>(Gk_Source& source, int& value) {
  const Gk_String token = source.next();
  // An int keeps its old value when no token is left, while long, unsigned, float and double are
  // parsed even from an empty token.
  if (token.dataLen() > 0) value = Gk_StringParser(token).intValue();
  return source;
}

Gk_Source& operator>>(Gk_Source& source, long& value) {
  value = Gk_StringParser(source.next()).intValue();
  return source;
}

Gk_Source& operator>>(Gk_Source& source, unsigned int& value) {
  value = Gk_StringParser(source.next()).uIntValue();
  return source;
}

Gk_Source& operator>>(Gk_Source& source, float& value) {
  const double v = Gk_StringParser(source.next()).realValue();
  // Beyond the float range the narrowing is undefined in C++: saturate to infinity.
  if (std::isnan(v) || std::fabs(v) <= FLT_MAX) {
    value = static_cast<float>(v);
  } else {
    value = v > 0 ? HUGE_VALF : -HUGE_VALF;
  }
  return source;
}

Gk_Source& operator>>(Gk_Source& source, double& value) {
  value = Gk_StringParser(source.next()).realValue();
  return source;
}

Gk_Source& operator>>(Gk_Source& source, char& value) {
  const Gk_String token = source.next();
  if (token.dataLen() > 0) value = token[0];
  return source;
}

Gk_Source& operator>>(Gk_Source& source, char*& buffer) {
  const Gk_String token = source.nextString();
  // The caller's buffer must hold token.length() bytes. Its size is not known here.
  if (token.dataLen() > 0 && buffer != nullptr) {
    std::memcpy(buffer, static_cast<char*>(token), static_cast<std::size_t>(token.length()));
  }
  return source;
}

Gk_Source& operator>>(Gk_Source& source, Gk_String& text) {
  text = source.nextString();
  return source;
}
