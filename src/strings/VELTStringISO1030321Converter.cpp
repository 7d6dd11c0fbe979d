// The string encoding of ISO 10303-21 files: the reader that decodes "\S\", "\X2\" and
// "\X4\" directives, the writer that encodes non-ASCII runs as "\X2\" directives, and the
// single-directive decoders and the whole-text encoder they are built on.

#include <VELTBase/VELTStringISO1030321Converter.h>

#include <VELTBase/VELTStringCodepageConverter.h>
#include <VELTBase/VELTUnrecoverableError.h>

#include "strings/VELTStringText.h"

#include <climits>
#include <cstdint>
#include <cstring>

namespace {

// The value of a hexadecimal digit, or -1.
int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

bool IsScanSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}

// One group of an "\X2\" directive read as scanf's "%x" reads it, within the group's
// `n` characters: leading white space, an optional sign and "0x" prefix, then the
// longest run of hex digits. False when no digit is found.
bool ScanHexGroup(const char* g, int n, uint32_t& value) {
  int i = 0;
  while (i < n && IsScanSpace(g[i])) ++i;
  bool negative = false;
  if (i < n && (g[i] == '+' || g[i] == '-')) {
    negative = g[i] == '-';
    ++i;
  }
  if (i + 2 < n && g[i] == '0' && (g[i + 1] == 'x' || g[i + 1] == 'X') && HexValue(g[i + 2]) >= 0) {
    i += 2;
  }
  const int start = i;
  uint32_t v = 0;
  for (; i < n && HexValue(g[i]) >= 0; ++i) v = v * 16u + static_cast<uint32_t>(HexValue(g[i]));
  if (i == start) return false;
  value = negative ? 0u - v : v;
  return true;
}

// The payload of "\X2\...\X0\": groups of four characters, one UTF-16 unit each; a group
// that does not read as a number, or reads as 0, contributes nothing. False when the
// length is not a positive multiple of four.
bool DecodeX2(const char* p, std::size_t n, icu::UnicodeString& out) {
  if (n == 0 || n % 4 != 0) return false;
  for (std::size_t i = 0; i < n; i += 4) {
    uint32_t v = 0;
    if (!ScanHexGroup(p + i, 4, v)) continue;
    const UChar unit = static_cast<UChar>(v & 0xFFFFu);
    if (unit != 0) out.append(unit);
  }
  return true;
}

// The payload of "\X4\...\X0\": groups of exactly eight hex digits, one code point each
// (0 contributes nothing). False when the length is not a positive multiple of eight or
// a group is not eight digits or not a Unicode scalar value; nothing is appended then.
bool DecodeX4(const char* p, std::size_t n, icu::UnicodeString& out) {
  if (n == 0 || n % 8 != 0) return false;
  const int32_t start = out.length();
  for (std::size_t i = 0; i < n; i += 8) {
    uint32_t v = 0;
    for (std::size_t k = 0; k < 8; ++k) {
      const int d = HexValue(p[i + k]);
      if (d < 0) {
        out.truncate(start);
        return false;
      }
      v = v * 16u + static_cast<uint32_t>(d);
    }
    if (v > 0x10FFFF || (v >= 0xD800 && v <= 0xDFFF)) {
      out.truncate(start);
      return false;
    }
    if (v != 0) out.append(static_cast<UChar32>(v));
  }
  return true;
}

// "\S\c": the ISO 8859-1 character (c + 0x80) mod 0x100. The byte 0x80 would give U+0000,
// which a text cannot hold: it contributes nothing.
void DecodeS(char c, icu::UnicodeString& out) {
  const UChar unit = static_cast<UChar>((static_cast<unsigned char>(c) + 0x80u) & 0xFFu);
  if (unit != 0) out.append(unit);
}

const char kX0[] = "\\X0\\";

// Writes (or, with a null `out`, only counts) the encoded form of `n` units: units up to
// 127 as they are, each maximal run of units above 127 as "\X2\", four uppercase hex
// digits per unit, "\X0\".
template <typename Unit>
std::size_t Encode(const UChar* units, int32_t n, Unit* out) {
  static const char kHex[] = "0123456789ABCDEF";
  std::size_t count = 0;
  auto put = [&](char c) {
    if (out != nullptr) out[count] = static_cast<Unit>(c);
    ++count;
  };
  int32_t i = 0;
  while (i < n) {
    if (units[i] <= 127) {
      put(static_cast<char>(units[i]));
      ++i;
      continue;
    }
    for (const char* d = "\\X2\\"; *d != '\0'; ++d) put(*d);
    for (; i < n && units[i] > 127; ++i) {
      const unsigned u = units[i];
      put(kHex[(u >> 12) & 0xF]);
      put(kHex[(u >> 8) & 0xF]);
      put(kHex[(u >> 4) & 0xF]);
      put(kHex[u & 0xF]);
    }
    for (const char* d = kX0; *d != '\0'; ++d) put(*d);
  }
  return count;
}

}  // namespace

// ---------------------------------------------------------------------------------
// Converter base

VELTStringISO1030321Converter::VELTStringISO1030321Converter() : m_text(nullptr) {}

VELTStringISO1030321Converter::~VELTStringISO1030321Converter() { ReleaseUSAsciiString(); }

void VELTStringISO1030321Converter::ResetUSAsciiString(const char* text) {
  ReleaseUSAsciiString();
  if (text == nullptr) return;
  const std::size_t n = std::strlen(text) + 1;
  char* copy = static_cast<char*>(VELTMemoryManager::AllocateBytes(n));
  std::memcpy(copy, text, n);
  m_text = copy;
}

void VELTStringISO1030321Converter::ReleaseUSAsciiString() {
  VELTMemoryManager::Deallocate(m_text);
  m_text = nullptr;
}

void VELTStringISO1030321Converter::AdoptUSAsciiString(char* text) {
  ReleaseUSAsciiString();
  m_text = text;
}

// ---------------------------------------------------------------------------------
// Reader

namespace {

// The first "\X0\" in [from, end), or null.
const char* FindClose(const char* from, const char* end) {
  while (from < end) {
    const char* bs = static_cast<const char*>(std::memchr(from, '\\', static_cast<std::size_t>(end - from)));
    if (bs == nullptr || end - bs < 4) return nullptr;
    if (std::memcmp(bs, kX0, 4) == 0) return bs;
    from = bs + 1;
  }
  return nullptr;
}

}  // namespace

VELTResult VELTStringISO1030321Reader::ConvertFromASCII(const char* text, VELTString& out) {
  ResetUSAsciiString(text);
  if (m_text == nullptr) {
    out = VELTString();
    return VELTResult::Success;
  }
  // Plain text between directives is read in the default narrow code page, piece by
  // piece; a piece always ends at a backslash, which no code page in use splits.
  VELTStringCodepageConverter::Lease_t lease(nullptr);
  icu::UnicodeString result;
  const char* plain = m_text;  // start of the text not yet taken into `result`
  const char* cursor = m_text;
  // The searches below are bounded by the end found once: a search that measured the
  // rest of the text each time would make long texts with many directives quadratic.
  const char* const end = m_text + std::strlen(m_text);
  while (const char* bs = static_cast<const char*>(std::memchr(cursor, '\\', static_cast<std::size_t>(end - cursor)))) {
    // Every test below stops at the first character that does not match, so none of
    // them reads past the terminator.
    const bool isS = bs[1] == 'S' && bs[2] == '\\';
    const bool isX = bs[1] == 'X' && (bs[2] == '2' || bs[2] == '4') && bs[3] == '\\';
    if (!isS && !isX) {
      cursor = bs + 1;
      continue;
    }
    if (isS && bs[3] == '\0') break;  // "\S\" cut short by the end of the text
    const char* close = nullptr;
    if (isX) {
      close = FindClose(bs + 4, end);
      if (close == nullptr) break;  // no closing "\X0\"
    }
    // The text before the directive, then the directive decoded in place; a directive
    // found malformed takes both back out again.
    const int32_t mark = result.length();
    VELTStringAccess::AppendDecoded(result, lease, plain, static_cast<int32_t>(bs - plain));
    if (isS) {
      DecodeS(bs[3], result);
      plain = cursor = bs + 4;
      continue;
    }
    const std::size_t n = static_cast<std::size_t>(close - (bs + 4));
    if (!(bs[2] == '2' ? DecodeX2(bs + 4, n, result) : DecodeX4(bs + 4, n, result))) {
      result.truncate(mark);
      break;
    }
    plain = cursor = close + 4;
  }
  // The rest, from the first malformed directive on, stays as it is.
  const std::size_t rest = static_cast<std::size_t>(end - plain);
  if (rest < static_cast<std::size_t>(INT32_MAX)) {
    VELTStringAccess::AppendDecoded(result, lease, plain, static_cast<int32_t>(rest));
  }
  out = VELTStringAccess::Adopt(result);
  return VELTResult::Success;
}

// ---------------------------------------------------------------------------------
// Writer

VELTResult VELTStringISO1030321Writer::ConvertToASCII(const VELTString& in, const char*& out) {
  out = nullptr;
  ReleaseUSAsciiString();
  const icu::UnicodeString* units = VELTStringAccess::Units(in);
  if (units == nullptr) return VELTResult::Failure;
  // The encoded text is ASCII only, so it is written as bytes at once (the same bytes a
  // conversion of the encoded text to US-ASCII gives).
  const UChar* data = units->getBuffer();
  const int32_t n = in.length();
  const std::size_t size = Encode<char>(data, n, nullptr) + 1;
  if (size > static_cast<std::size_t>(INT32_MAX)) return VELTResult::Failure;
  char* buffer;
  try {
    buffer = static_cast<char*>(VELTMemoryManager::AllocateBytes(size));
  } catch (const VELTAllocException&) {
    return VELTResult::Failure;
  }
  Encode(data, n, buffer);
  buffer[size - 1] = '\0';
  AdoptUSAsciiString(buffer);
  out = m_text;
  return VELTResult::Success;
}

// ---------------------------------------------------------------------------------
// Directive decoders

VELTStringISO10646Reader::VELTStringISO10646Reader(const char* directive)
    : m_text(nullptr), m_state(-1) {
  if (directive == nullptr) return;
  const std::size_t n = std::strlen(directive) + 1;
  m_text = static_cast<char*>(VELTMemoryManager::AllocateBytes(n));
  std::memcpy(m_text, directive, n);
}

VELTStringISO10646Reader::~VELTStringISO10646Reader() { VELTMemoryManager::Deallocate(m_text); }

void VELTStringISO10646Reader::Decode() {
  m_state = 0;
  if (m_text == nullptr) return;
  const std::size_t n = std::strlen(m_text);
  if (n < 8 || m_text[0] != '\\' || m_text[1] != 'X' || (m_text[2] != '2' && m_text[2] != '4') ||
      m_text[3] != '\\' || std::strcmp(m_text + n - 4, kX0) != 0) {
    return;
  }
  icu::UnicodeString decoded;
  const bool valid = m_text[2] == '2' ? DecodeX2(m_text + 4, n - 8, decoded)
                                      : DecodeX4(m_text + 4, n - 8, decoded);
  if (!valid) return;
  m_decoded = VELTStringAccess::Adopt(decoded);
  m_state = 2;
}

VELTResult VELTStringISO10646Reader::GetResult(VELTString& out) {
  if (m_state < 0) Decode();
  if (m_state != 2) {
    out = VELTString();
    return VELTResult::Failure;
  }
  out = m_decoded;
  return VELTResult::Success;
}

VELTStringISO8859Reader::VELTStringISO8859Reader(const char* directive) : m_text(), m_state(-1) {
  if (directive == nullptr) return;
  for (int i = 0; i < 4 && directive[i] != '\0'; ++i) m_text[i] = directive[i];
}

VELTStringISO8859Reader::~VELTStringISO8859Reader() = default;

void VELTStringISO8859Reader::Decode() {
  m_state = 0;
  if (m_text[0] != '\\' || m_text[1] != 'S' || m_text[2] != '\\' || m_text[3] == '\0') return;
  icu::UnicodeString decoded;
  DecodeS(m_text[3], decoded);
  m_decoded = VELTStringAccess::Adopt(decoded);
  m_state = 1;
}

VELTResult VELTStringISO8859Reader::GetResult(VELTString& out) {
  if (m_state < 0) Decode();
  if (m_state != 1) {
    out = VELTString();
    return VELTResult::Failure;
  }
  out = m_decoded;
  return VELTResult::Success;
}

// ---------------------------------------------------------------------------------
// Whole-text encoder

VELTStringISO10646Writer::VELTStringISO10646Writer(const VELTString& in) : m_input(in) {}

VELTStringISO10646Writer::~VELTStringISO10646Writer() = default;

VELTResult VELTStringISO10646Writer::GetResult(VELTString& out) {
  const icu::UnicodeString* units = VELTStringAccess::Units(m_input);
  if (units == nullptr) {
    out = VELTString();
    return VELTResult::Failure;
  }
  const UChar* data = units->getBuffer();
  const int32_t n = m_input.length();
  const std::size_t size = Encode<UChar>(data, n, nullptr);
  if (size >= static_cast<std::size_t>(INT32_MAX)) {
    out = VELTString();
    return VELTResult::Failure;
  }
  icu::UnicodeString encoded;
  UChar* dst = encoded.getBuffer(static_cast<int32_t>(size) + 1);
  if (dst == nullptr) {
    out = VELTString();
    return VELTResult::Failure;
  }
  Encode(data, n, dst);
  encoded.releaseBuffer(static_cast<int32_t>(size));
  m_output = VELTStringAccess::Adopt(encoded);
  out = m_output;
  return out.length() < 0 ? VELTResult::Failure : VELTResult::Success;
}
