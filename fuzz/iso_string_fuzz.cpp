// The ISO 10303-21 string reader on arbitrary bytes, and the round trip writer -> reader,
// which must give back every text it is given.
//
// The input is read twice: as the text for the reader, and as UTF-16 code units (two
// bytes each) for the round trip. The writer leaves backslashes as they are, so a text
// holding one can spell a directive of its own; the round trip therefore takes
// backslash-free texts (a backslash unit becomes a slash).

#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringISO1030321Converter.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

void ReadArbitraryText(const uint8_t* data, size_t size) {
  // An exactly sized copy, so that a read past the terminator is caught.
  std::vector<char> text(data, data + size);
  text.push_back('\0');
  VELTStringISO1030321Reader reader;
  VELTString out;
  Check(reader.ConvertFromASCII(text.data(), out) == VELTResult::Success);
  Check(out.length() >= 0);
  Check(out.indexOf(static_cast<unsigned short>(0)) == out.length());

  VELTStringISO10646Reader directive(text.data());
  VELTString decoded;
  (void)directive.GetResult(decoded);
  VELTStringISO8859Reader latin(text.data());
  (void)latin.GetResult(decoded);
}

void RoundTrip(const uint8_t* data, size_t size) {
  std::vector<unsigned short> units;
  for (size_t i = 0; i + 1 < size; i += 2) {
    unsigned short u = static_cast<unsigned short>(data[i] | (data[i + 1] << 8));
    if (u == 0) break;
    if (u == '\\') u = '/';
    units.push_back(u);
  }
  units.push_back(0);
  const VELTString original(units.data());

  VELTStringISO1030321Writer writer;
  const char* encoded = nullptr;
  Check(writer.ConvertToASCII(original, encoded) == VELTResult::Success);
  Check(encoded != nullptr);
  for (const char* p = encoded; *p != '\0'; ++p) Check(static_cast<unsigned char>(*p) < 0x80);

  VELTString viaWriter;
  Check(VELTStringISO10646Writer(original).GetResult(viaWriter) == VELTResult::Success);
  Check(viaWriter.equals(VELTString(encoded, "US-ASCII")));

  VELTStringISO1030321Reader reader;
  VELTString decoded;
  Check(reader.ConvertFromASCII(encoded, decoded) == VELTResult::Success);
  Check(decoded.equals(original));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  ReadArbitraryText(data, size);
  RoundTrip(data, size);
  return 0;
}
