/*
 * Wraps an input stream and keeps m_lineIndex in step with its position by counting line feeds.
 * Each '\n' read through readChar or read raises the count, and each '\n' pushed back through add
 * lowers it again. duplicate copies the stream below together with the current count.
 */
#include <VELTBase/Gk_IndexedInputStream.h>
#include <VELTBase/Gk_String.h>

#include <memory>

namespace {

int CountLineFeeds(const char* bytes, int n) {
  int lines = 0;
  for (int i = 0; i < n; ++i) lines += bytes[i] == '\n' ? 1 : 0;
  return lines;
}

}  // namespace

Gk_IndexedInputStream::Gk_IndexedInputStream(VELTInputStream* in) : VELTFilterInputStream(in) {}

Gk_IndexedInputStream::~Gk_IndexedInputStream() = default;

// A null inner duplicate gives null. If new throws, the unique_ptr frees the inner copy; otherwise
// the new stream owns it through m_owned.
VELTInputStream* Gk_IndexedInputStream::duplicate() {
  std::unique_ptr<VELTInputStream> under(VELTFilterInputStream::duplicate());
  if (!under) return nullptr;
  auto* copy = new Gk_IndexedInputStream(under.get());
  copy->m_owned = std::move(under);
  copy->m_lineIndex = m_lineIndex;
  return copy;
}

int Gk_IndexedInputStream::readChar() {
  const int c = VELTFilterInputStream::readChar();
  if (c == '\n') ++m_lineIndex;
  return c;
}

// Only the bytes actually read are counted, and a result of 0 or below leaves the count alone.
int Gk_IndexedInputStream::read(char* dst, int n) {
  const int got = VELTFilterInputStream::read(dst, n);
  if (got > 0) m_lineIndex += CountLineFeeds(dst, got);
  return got;
}

// A push-back the stream below refuses leaves the line count as it was.
bool Gk_IndexedInputStream::add(char c) {
  // With no stream below, the push-back counts as accepted and the line count still moves.
  const bool added = m_next == nullptr || m_next->add(c);
  if (added && c == '\n') --m_lineIndex;
  return added;
}

bool Gk_IndexedInputStream::add(const Gk_String& s) {
  const bool added = m_next == nullptr || m_next->add(s);
  const int n = s.length();
  if (added && n > 0) m_lineIndex -= CountLineFeeds(static_cast<char*>(s), n);
  return added;
}
