// VELTString from arbitrary bytes in a few code pages, and back out through UTF-8, UTF-32
// and the code page itself. The first byte chooses the code page; the rest is the text.
//
// For UTF-8 input the result is checked against a small reference decoder (one U+FFFD
// for each maximal ill-formed subsequence), and valid UTF-8 must come back byte for byte.

#include <VELTBase/VELTString.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

const char* const kCodepages[] = {
    "UTF-8",      "ISO-8859-1", "windows-1252", "Shift_JIS",        "EUC-JP", "GB18030",
    "ISO-2022-JP", "US-ASCII",  "UTF-16BE",     "no-such-codepage", nullptr,
};

// UTF-8 to UTF-16 with one U+FFFD for each maximal subpart of an ill-formed sequence.
// Returns whether the input was well-formed.
bool ReferenceDecode(const unsigned char* s, size_t n, std::vector<unsigned short>& out) {
  bool wellFormed = true;
  size_t i = 0;
  while (i < n) {
    const unsigned char b = s[i];
    uint32_t cp = 0;
    int need = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    if (b < 0x80) {
      out.push_back(b);
      ++i;
      continue;
    } else if (b >= 0xC2 && b <= 0xDF) {
      need = 1, cp = b & 0x1F;
    } else if (b >= 0xE0 && b <= 0xEF) {
      need = 2, cp = b & 0x0F;
      if (b == 0xE0) lo = 0xA0;
      if (b == 0xED) hi = 0x9F;
    } else if (b >= 0xF0 && b <= 0xF4) {
      need = 3, cp = b & 0x07;
      if (b == 0xF0) lo = 0x90;
      if (b == 0xF4) hi = 0x8F;
    } else {
      out.push_back(0xFFFD);
      wellFormed = false;
      ++i;
      continue;
    }
    size_t j = i + 1;
    int got = 0;
    for (; got < need && j < n; ++got, ++j) {
      const unsigned char c = s[j];
      if (c < lo || c > hi) break;
      cp = (cp << 6) | (c & 0x3F);
      lo = 0x80, hi = 0xBF;
    }
    if (got < need) {
      out.push_back(0xFFFD);
      wellFormed = false;
      i = j;
      continue;
    }
    if (cp >= 0x10000) {
      out.push_back(static_cast<unsigned short>(0xD800 + ((cp - 0x10000) >> 10)));
      out.push_back(static_cast<unsigned short>(0xDC00 + ((cp - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<unsigned short>(cp));
    }
    i = j;
  }
  return wellFormed;
}

std::vector<unsigned short> UnitsOf(const VELTString& s) {
  std::vector<unsigned short> units(static_cast<size_t>(s.getConvertToUTF16Size()));
  Check(!units.empty() && s.convertToUTF16(units.data(), static_cast<int>(units.size())) == VELTResult::Success);
  return units;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const char* codepage = kCodepages[data[0] % (sizeof kCodepages / sizeof kCodepages[0])];
  std::vector<char> bytes(data + 1, data + size);
  bytes.push_back('\0');
  const size_t textLength = std::strlen(bytes.data());

  const VELTString s(bytes.data(), codepage);
  Check(s.length() >= 0);
  Check(s.indexOf(static_cast<unsigned short>(0)) == s.length());

  // Decoders substitute what they cannot read, so the text is well-formed UTF-16 and
  // every UTF conversion succeeds and comes back unchanged.
  std::vector<char> utf8(static_cast<size_t>(s.getConvertToUTF8Size()));
  Check(!utf8.empty());
  Check(s.convertToUTF8(utf8.data(), static_cast<int>(utf8.size())) == VELTResult::Success);
  Check(s.convertToUTF8(utf8.data(), static_cast<int>(utf8.size()) - 1) == VELTResult::Failure);
  Check(utf8[0] == '\0');
  Check(s.convertToUTF8(utf8.data(), static_cast<int>(utf8.size())) == VELTResult::Success);
  Check(VELTString(utf8.data(), "UTF-8").equals(s));

  std::vector<int> utf32(static_cast<size_t>(s.getConvertToUTF32Size()));
  Check(!utf32.empty());
  Check(s.convertToUTF32(utf32.data(), static_cast<int>(utf32.size())) == VELTResult::Success);
  const VELTString fromUTF32(utf32.data());
  Check(!fromUTF32.getBadConversion() && fromUTF32.equals(s));

  if (codepage != nullptr && std::strcmp(codepage, "UTF-8") == 0) {
    std::vector<unsigned short> expected;
    const bool wellFormed = ReferenceDecode(reinterpret_cast<const unsigned char*>(bytes.data()),
                                            textLength, expected);
    expected.push_back(0);
    Check(UnitsOf(s) == expected);
    if (wellFormed) Check(std::strcmp(utf8.data(), bytes.data()) == 0);
  }

  // Back into the code page: the size query and the conversion agree.
  const int mbcsSize = s.getConvertToMBCSSize(codepage);
  Check(mbcsSize >= 1);
  std::vector<char> mbcs(static_cast<size_t>(mbcsSize));
  if (s.convertToMBCS(mbcs.data(), mbcsSize, codepage, true, '?') == VELTResult::Success) {
    Check(std::strlen(mbcs.data()) <= static_cast<size_t>(mbcsSize - 1));
  } else {
    Check(mbcs[0] == '\0');
  }
  std::vector<char> restricted(static_cast<size_t>(s.getConvertToRestrictedASCIISize()));
  Check(s.convertToRestrictedASCII(restricted.data(), static_cast<int>(restricted.size())) == VELTResult::Success);
  return 0;
}
