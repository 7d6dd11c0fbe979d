// The token scanner over a string input stream, on arbitrary bytes. The first byte
// chooses the separator mode and how many of the next bytes form the white set; the
// rest is the text. Checked: tokens hold no white byte and match a plain split of the
// text, lines put back together give the text, peek() agrees with next(), push-back
// keeps the stream within the text, and the operators read any token.

#include <VELTBase/Gk_ROString.h>
#include <VELTBase/Gk_Source.h>
#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTStringInputStream.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

std::string Str(const Gk_String& s) {
  return s.dataLen() > 0 ? std::string(static_cast<char*>(s), static_cast<std::size_t>(s.dataLen()))
                         : std::string();
}

Gk_String Bytes(const std::string& s) { return Gk_String(s.data(), static_cast<int>(s.size())); }

// The text as a string input stream delivers it: a last NUL byte is taken as the
// text's terminator.
std::string Delivered(const std::string& text) {
  return !text.empty() && text.back() == '\0' ? text.substr(0, text.size() - 1) : text;
}

std::vector<std::string> Split(const std::string& text, const Gk_Source::WhiteSpace& white) {
  std::vector<std::string> tokens;
  std::string current;
  for (char c : text) {
    if (white.isSpace(c)) {
      if (!current.empty()) tokens.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  if (!current.empty()) tokens.push_back(current);
  return tokens;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 1 << 14) return 0;
  const bool single = (data[0] & 0x80) != 0;
  const std::size_t whiteCount = data[0] & 0x07;
  if (size < 1 + whiteCount) return 0;
  std::string whiteChars;
  for (std::size_t i = 1; i <= whiteCount; ++i) {
    if (data[i] != 0) whiteChars += static_cast<char>(data[i]);
  }
  const Gk_Source::WhiteSpace white(whiteChars.c_str());
  const std::string text(reinterpret_cast<const char*>(data) + 1 + whiteCount,
                         size - 1 - whiteCount);
  const std::string delivered = Delivered(text);
  const long end = static_cast<long>(delivered.size());

  // Tokens match a plain split of the text.
  {
    VELTStringInputStream in(Bytes(text));
    Gk_Source source(&in, false);
    source.setWhiteSpace(white);
    std::vector<std::string> tokens;
    for (std::string t; !(t = Str(source.next())).empty();) tokens.push_back(t);
    Check(tokens == Split(delivered, white));
    Check(source.isEmpty());
  }
  // Lines put back together give the text.
  {
    VELTStringInputStream in(Bytes(text));
    Gk_Source source(&in, single);
    source.setWhiteSpace(white);
    std::string joined;
    for (std::string line; !(line = Str(source.nextLine())).empty();) joined += line;
    Check(joined == delivered);
  }
  // A mixture of operations chosen by the text itself.
  {
    VELTStringInputStream in(Bytes(text));
    Gk_Source source(&in, single);
    source.setWhiteSpace(white);
    std::vector<char> buffer(text.size() + 2);
    long steps = 4 * end + 16;
    for (std::size_t k = 0; steps-- > 0; ++k) {
      const unsigned char op = text.empty() ? 0 : static_cast<unsigned char>(text[k % text.size()]);
      const long before = in.getCurrentOffset();
      switch (op % 12) {
        case 0: {
          const std::string peeked = Str(source.peek());
          Check(in.getCurrentOffset() == before);
          Check(Str(source.next()) == peeked);
          break;
        }
        case 1: {
          const std::string token = Str(source.next());
          for (char c : token) Check(!white.isSpace(c));
          break;
        }
        case 2:
          (void)source.nextString();
          break;
        case 3:
          (void)source.nextLine();
          break;
        case 4: {
          int v = 0;
          source >> v;
          break;
        }
        case 5: {
          unsigned int v = 0;
          source >> v;
          break;
        }
        case 6: {
          double v = 0;
          source >> v;
          break;
        }
        case 7: {
          float v = 0;
          source >> v;
          break;
        }
        case 8: {
          char* p = buffer.data();
          source >> p;
          break;
        }
        case 9: {
          Gk_String s;
          source >> s;
          break;
        }
        case 10:
          (void)source.matchPattern(Gk_ROString(text.substr(0, k % 5).c_str()));
          break;
        default:
          (void)source.isEmpty();
          break;
      }
      const long after = in.getCurrentOffset();
      Check(after >= 0 && after <= end);
      if (source.isEmpty()) break;
    }
  }
  return 0;
}
