// Path-pattern matching on arbitrary pattern and name pairs: it must terminate quickly
// (the matcher is linear in pattern x name, so libFuzzer's -timeout catches any
// backtracking blow-up) and stay within both texts. The first byte chooses where the
// input splits into pattern and name; both are handed over as raw bytes without a
// terminator, as Gk_ROString(const char*, int) stores them.

#include <VELTBase/Gk_ROString.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0 || size > 1 << 16) return 0;
  const std::size_t rest = size - 1;
  const std::size_t split = rest == 0 ? 0 : data[0] % (rest + 1);
  const char* bytes = reinterpret_cast<const char*>(data + 1);
  const Gk_ROString pattern(bytes, static_cast<int>(split));
  const Gk_ROString name(bytes + split, static_cast<int>(rest - split));

  const bool matched = name.matchPathPattern(pattern);
  // A text always matches itself once every special character is escaped.
  Gk_ROString escaped;
  {
    static char buffer[2 << 16];
    int n = 0;
    for (int i = 0; i < name.textLength(); ++i) {
      const char c = name.textBytes()[i];
      if (c == '*' || c == '?' || c == '[' || c == '\\') buffer[n++] = '\\';
      buffer[n++] = c;
    }
    escaped = Gk_ROString(buffer, n);
  }
  Check(name.matchPathPattern(escaped));
  // "*" matches everything.
  Check(name.matchPathPattern(Gk_ROString("*")));
  (void)matched;

  const int covered = name.matchPathString(pattern);
  Check(covered >= -1 && covered <= name.textLength());
  return 0;
}
