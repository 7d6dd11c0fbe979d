/*
 * Splits a string into tokens at each occurrence of one UTF-16 separator unit; the split is done
 * once in the constructor and the tokens are then read by index.
 */
#include <VELTBase/VELTStringTokenizer.h>

VELTStringTokenizer::VELTStringTokenizer(const VELTString& text, unsigned short separator) {
  Split(text, separator);
}

VELTStringTokenizer::VELTStringTokenizer(const char* text, unsigned short separator) {
  Split(VELTString(text), separator);
}

VELTStringTokenizer::~VELTStringTokenizer() = default;

void VELTStringTokenizer::Split(const VELTString& text, unsigned short separator) {
  const int length = text.length();
  // An empty string gives no tokens; otherwise there is one more token than separators found, so
  // "a,,b" split at ',' gives three tokens.
  if (length <= 0) return;
  if (separator == 0) {  // a search for 0 would find the terminator
    m_tokens.add(text);
    return;
  }
  int from = 0;
  for (;;) {
    const int at = text.indexOf(separator, from);
    if (at < 0 || at >= length) {
      m_tokens.add(text.substring(from));
      return;
    }
    m_tokens.add(text.substring(from, at));
    from = at + 1;
  }
}

int VELTStringTokenizer::GetTokenCount() const { return m_tokens.size(); }

VELTResult VELTStringTokenizer::GetToken(int i, VELTString& out) const {
  if (i < 0 || i >= m_tokens.size()) return VELTResult::Failure;
  out = m_tokens[i];
  return VELTResult::Success;
}
