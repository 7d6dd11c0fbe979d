// VELTFloatUtil::veltstrtod on arbitrary bytes. The end pointer must stay within the
// text, nothing may be read past its terminator, a text without a number must leave the
// end at the start with 0.0, and the value of the consumed text must be the correctly
// rounded one: the same as the "C" locale's strtod on that text (the fuzzer never sets a
// locale) and as std::from_chars where that applies.

#include <VELTBase/VELTFloatUtil.h>

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

bool IsSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The consumed text as strtod and from_chars read it: white space and a sign that is
// any punctuation other than "-" dropped, "d"/"D" exponents read as "e".
void Normalise(const char* first, const char* end, bool& negative, std::string& body) {
  while (first < end && IsSpace(*first)) ++first;
  negative = false;
  if (first < end && (*first < '0' || *first > '9') && *first != '.') {
    negative = *first == '-';
    ++first;
  }
  body.assign(first, end);
  for (char& c : body) {
    if (c == 'd' || c == 'D') c = 'e';
  }
  // An exponent letter without digits is consumed but read as nothing.
  const std::size_t letter = body.find_first_of("eE");
  if (letter != std::string::npos &&
      body.find_first_of("0123456789", letter) == std::string::npos) {
    body.resize(letter);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An exactly sized copy, so that a read past the terminator is caught.
  std::vector<char> text(data, data + size);
  text.push_back('\0');
  const char* begin = text.data();
  const std::size_t length = std::strlen(begin);

  char* end = nullptr;
  const double value = VELTFloatUtil::veltstrtod(begin, &end);
  Check(end >= begin && end <= begin + length);
  Check(SameBits(VELTFloatUtil::veltatof(begin), value));
  if (end == begin) {
    Check(SameBits(value, 0.0));
    return 0;
  }

  bool negative = false;
  std::string body;
  Normalise(begin, end, negative, body);
  Check(!body.empty());

  const std::string signedBody = (negative ? "-" : "") + body;
  char* stdEnd = nullptr;
  const double expected = std::strtod(signedBody.c_str(), &stdEnd);
  Check(SameBits(value, expected));
  Check(stdEnd == signedBody.c_str() + signedBody.size());

  double fromChars = 0.0;
  const auto parsed = std::from_chars(body.data(), body.data() + body.size(), fromChars);
  if (parsed.ec == std::errc()) Check(SameBits(value, negative ? -fromChars : fromChars));
  return 0;
}
