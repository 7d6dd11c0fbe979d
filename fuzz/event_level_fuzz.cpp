// Level names read from the environment: any bytes give either a named level, a number
// that fits 32 bits, or the default.
#include <VELC/VELCEvent.h>

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);  // stops at a NUL inside
  const VELTEventLevel level = VELCEvent::GetLevel(text.c_str(), 12345);
  if (level == 12345) return 0;
  // A named level or a parsed number: parsing the trimmed text as a number must agree
  // when it is one.
  char* end = nullptr;
  const long long number = std::strtoll(text.c_str(), &end, 10);
  if (end != text.c_str() && *end == '\0' && number != level &&
      text.find_first_not_of(" \t\r\n\v\f+-0123456789") == std::string::npos) {
    std::abort();
  }
  return 0;
}
