// The byte-string parser and the byte strings on arbitrary bytes: every recogniser,
// count and conversion must stay within the text, including a one-byte field that
// keeps no terminator of its own, and the recognisers must agree with the conversions.

#include <VELTBase/Gk_String.h>
#include <VELTBase/Gk_StringParser.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  // An exactly sized copy without a terminator.
  std::vector<char> bytes(data, data + size);
  const int n = static_cast<int>(size);
  Gk_StringParser parser(bytes.data(), n);
  const int textLength =
      static_cast<int>(std::strlen(parser.length() > 0 ? static_cast<char*>(parser) : ""));
  Check(textLength <= n);

  for (int from = -1; from <= textLength + 1 && from < 8; ++from) {
    (void)parser.isInteger(from);
    (void)parser.isUnsignedInteger(from);
    (void)parser.isReal(from);
    (void)parser.countDigits(from);
    (void)parser.countHexDigits(from);
  }
  // A recognised real is converted to its end, except where the recogniser takes a
  // hexadecimal exponent that the conversion does not ("2E0x10"). (Integers are not
  // checked so: the conversion reads a leading 0 as octal, the recogniser as decimal.)
  const char* text = parser.length() > 0 ? static_cast<char*>(parser) : "";
  const bool hex = std::strchr(text, 'x') != nullptr;
  const bool real = parser.isReal(0);
  // The end stays within the text (an empty parser reads a text of its own).
  auto endWithinText = [&] {
    const char* end = parser.endPosition();
    return parser.length() > 0 ? end >= text && end <= text + textLength : *end == '\0';
  };
  (void)parser.intValue();
  Check(endWithinText());
  (void)parser.uIntValue();
  Check(endWithinText());
  (void)parser.realValue();
  Check(endWithinText());
  if (real && !hex) Check(*parser.endPosition() == '\0');

  // The byte string operations on the same bytes, with sizes taken from the input.
  Gk_String s(bytes.data(), n);
  const int k = size > 0 ? data[0] - 128 : 0;
  s.append(n / 2, bytes.data());
  s.append(s);
  s.ensure(k);
  s.shrinkEnd(k / 2);
  s.shrinkCharsAtEnd(k / 3);
  s.shrinkFront(k / 4);
  s.chop(k / 5);
  const Gk_String sub = s.subset(k / 6, k);
  Check(sub.length() <= s.length() + 1);
  const Gk_RWString rw = s.dataStr();
  Check(rw.len() >= 1);
  return 0;
}
