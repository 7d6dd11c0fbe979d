// VELTMemStream: typed reads from an owned block of bytes, in either byte order.

#include <VELTBase/VELTMemStream.h>

#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTTemporaryFile.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The part of the `n` bytes at `pos` that lies inside a block of `size` bytes, as the
// half-open range [lo, hi); empty (lo == hi) when none does. `pos` may be anywhere:
// Skip leaves it unchecked.
void InBlockRange(long pos, int n, int size, long& lo, long& hi) {
  lo = hi = 0;
  if (n < 1 || pos >= static_cast<long>(size)) return;
  // pos < size here, so pos + n cannot overflow.
  const long end = pos + n;
  lo = std::max(pos, 0L);
  hi = std::min(end, static_cast<long>(size));
  if (hi < lo) hi = lo;
}

}  // namespace

VELTMemStream::VELTMemStream(bool nativeOrder) : m_nativeOrder(nativeOrder) {}

VELTMemStream::VELTMemStream(const VELTMemStream& other)
    : VELTReferenceCount(other),
      m_size(other.m_size),
      m_offset(other.m_offset),
      m_fileType(other.m_fileType),
      m_nativeOrder(other.m_nativeOrder) {
  // Each stream frees its own block, so the copy gets its own bytes.
  if (other.m_buffer != nullptr && other.m_size > 0) {
    m_buffer = new unsigned char[static_cast<std::size_t>(other.m_size)];
    std::memcpy(m_buffer, other.m_buffer, static_cast<std::size_t>(other.m_size));
  }
}

VELTMemStream& VELTMemStream::operator=(const VELTMemStream& other) {
  if (this == &other) return *this;
  unsigned char* bytes = nullptr;
  if (other.m_buffer != nullptr && other.m_size > 0) {
    bytes = new unsigned char[static_cast<std::size_t>(other.m_size)];
    std::memcpy(bytes, other.m_buffer, static_cast<std::size_t>(other.m_size));
  }
  delete[] m_buffer;
  m_buffer = bytes;
  m_size = other.m_size;
  m_offset = other.m_offset;
  m_fileType = other.m_fileType;
  m_nativeOrder = other.m_nativeOrder;
  return *this;
}

VELTMemStream::~VELTMemStream() { delete[] m_buffer; }

bool VELTMemStream::Extract(void* dst, int n, int* got) {
  long lo = 0;
  long hi = 0;
  if (m_buffer != nullptr) InBlockRange(m_offset, n, m_size, lo, hi);
  const int count = static_cast<int>(hi - lo);
  // In reversed order the value's bytes are reversed in the block itself; only the bytes
  // inside the block take part, so nothing outside it is read or written.
  if (!m_nativeOrder && n >= 2 && count >= 2) std::reverse(m_buffer + lo, m_buffer + hi);
  unsigned char* out = static_cast<unsigned char*>(dst);
  if (count > 0) {
    if (m_fileType != VELTBinaryFileTypeReversed) {
      std::memcpy(out, m_buffer + lo, static_cast<std::size_t>(count));
    } else {
      std::reverse_copy(m_buffer + lo, m_buffer + hi, out);
    }
  }
  m_offset += count;
  if (got != nullptr) *got = count;
  return count >= 1;
}

int VELTMemStream::Peek(long pos, unsigned char* dst, int n) const {
  long lo = 0;
  long hi = 0;
  if (m_buffer != nullptr) InBlockRange(pos, n, m_size, lo, hi);
  const int count = static_cast<int>(hi - lo);
  // The same bytes, in the same order, as Extract would copy at `pos`.
  const bool reversedInBlock = !m_nativeOrder && n >= 2;
  const bool reversedCopy = m_fileType == VELTBinaryFileTypeReversed;
  for (int j = 0; j < count; ++j) {
    const int k = reversedCopy ? count - 1 - j : j;
    dst[j] = reversedInBlock ? m_buffer[hi - 1 - k] : m_buffer[lo + k];
  }
  return count;
}

namespace {

// What a text extract reserves at most before its bytes arrive.
constexpr int kTextReserve = 4096;

// A value of type T made of the bytes taken (missing ones are 0); written to `value` only
// when at least one byte was taken.
template <typename T, typename Read>
bool ExtractValue(T& value, Read read) {
  unsigned char bytes[sizeof(T)] = {};
  if (!read(bytes, static_cast<int>(sizeof(T)))) return false;
  std::memcpy(&value, bytes, sizeof(T));
  return true;
}

}  // namespace

#define VELT_MEMSTREAM_READER [this](unsigned char* b, int n) { return Extract(b, n, nullptr); }

bool VELTMemStream::ExtractLong(long& value) {
  std::int32_t v = 0;
  if (!ExtractValue(v, VELT_MEMSTREAM_READER)) return false;
  value = static_cast<long>(v);
  return true;
}

bool VELTMemStream::ExtractInt(int& value) {
  std::int32_t v = 0;
  if (!ExtractValue(v, VELT_MEMSTREAM_READER)) return false;
  value = static_cast<int>(v);
  return true;
}

bool VELTMemStream::ExtractDouble(double& value) {
  return ExtractValue(value, VELT_MEMSTREAM_READER);
}

bool VELTMemStream::ExtractUInt(unsigned int& value) {
  std::uint32_t v = 0;
  if (!ExtractValue(v, VELT_MEMSTREAM_READER)) return false;
  value = static_cast<unsigned int>(v);
  return true;
}

bool VELTMemStream::ExtractULong(unsigned long& value) {
  std::uint32_t v = 0;
  if (!ExtractValue(v, VELT_MEMSTREAM_READER)) return false;
  value = static_cast<unsigned long>(v);
  return true;
}

bool VELTMemStream::ExtractChar(char& value) { return ExtractValue(value, VELT_MEMSTREAM_READER); }

bool VELTMemStream::ExtractChars(char* dst, int n) {
  if (n < 1 || dst == nullptr) return false;
  bool ok = false;
  for (int i = 0; i < n; ++i) {
    ok = ExtractChar(dst[i]);
    if (!ok) break;
  }
  return ok;
}

bool VELTMemStream::ExtractUChar(unsigned char& value) {
  return ExtractValue(value, VELT_MEMSTREAM_READER);
}

bool VELTMemStream::ExtractUChars(unsigned char* dst, int n) {
  if (n < 1 || dst == nullptr) return false;
  bool ok = false;
  for (int i = 0; i < n; ++i) {
    ok = ExtractUChar(dst[i]);
    if (!ok) break;
  }
  return ok;
}

bool VELTMemStream::ExtractWideChar(unsigned short& value) {
  return ExtractValue(value, VELT_MEMSTREAM_READER);
}

bool VELTMemStream::ExtractShort(short& value) {
  return ExtractValue(value, VELT_MEMSTREAM_READER);
}

bool VELTMemStream::ExtractUShort(unsigned short& value) {
  return ExtractValue(value, VELT_MEMSTREAM_READER);
}

bool VELTMemStream::ExtractFloat(float& value) {
  return ExtractValue(value, VELT_MEMSTREAM_READER);
}

#undef VELT_MEMSTREAM_READER

// The lengths of GetString and GetWString come from the data: the text grows with what
// is really extracted, so a length far beyond the block allocates nothing in advance.
bool VELTMemStream::GetString(int n, VELTString& s) {
  if (n < 0) return false;
  std::vector<char> bytes;
  bytes.reserve(static_cast<std::size_t>(n < kTextReserve ? n : kTextReserve) + 1);
  for (int i = 0; i < n; ++i) {
    char c = '\0';
    if (!ExtractChar(c)) return false;
    bytes.push_back(c);
  }
  bytes.push_back('\0');
  s = VELTString(bytes.data());
  return true;
}

bool VELTMemStream::GetWString(int n, VELTString& s) {
  if (n < 1) return false;
  std::vector<unsigned short> units;
  units.reserve(static_cast<std::size_t>(n < kTextReserve ? n : kTextReserve) + 1);
  for (int i = 0; i < n; ++i) {
    unsigned short unit = 0;
    if (!ExtractWideChar(unit)) return false;
    units.push_back(unit);
  }
  units.push_back(0);
  s = VELTString(units.data());
  return true;
}

bool VELTMemStream::SetOffsetAt(long p) {
  if (p > static_cast<long>(m_size)) return false;
  m_offset = p;
  return true;
}

unsigned char* VELTMemStream::GetBuffer() {
  if (m_buffer == nullptr || m_offset < 0 || m_offset >= static_cast<long>(m_size)) return nullptr;
  return m_buffer + m_offset;
}

void VELTMemStream::Dump(FILE* f) {
  // Without a stream the table goes to a temporary file, removed when the dump ends.
  std::unique_ptr<VELTTemporaryFile> temporary;
  if (f == nullptr) {
    temporary = std::make_unique<VELTTemporaryFile>(VELTFilePath(), __FILE__, __LINE__);
    f = temporary->Open("wb+");
    if (f == nullptr) return;
  }
  std::fprintf(f, "%d\tChar\tASCII\t\tshort\t\t\tint\t\t\tFloat\t\tdouble", 0);
  for (int i = 0; i < m_size; ++i) {
    unsigned char byte = 0;
    if (m_buffer != nullptr) byte = m_buffer[i];
    // Every value of the row starts at i and is read without changing the block, so the
    // rows show the block as it is.
    if (byte == '"') {
      std::fprintf(f, "\n%d\t\t", i);
    } else if (byte == '\t') {
      std::fprintf(f, "\n%d\t\t\t", i);
    } else if (byte == '\n') {
      std::fprintf(f, "\n%d\t\\n\t", i);
    } else if (byte == '\r') {
      std::fprintf(f, "\n%d\t%s\t", i, "CR");
    } else {
      std::fprintf(f, "\n%d\t%c\t", i, static_cast<char>(byte));
    }
    std::fprintf(f, "%u\t", static_cast<unsigned int>(byte));

    unsigned char bytes[8] = {};
    Peek(i, bytes, 2);
    std::int16_t s16 = 0;
    std::memcpy(&s16, bytes, sizeof s16);
    std::fprintf(f, "%d\t%d\t\t", i, static_cast<int>(s16));

    std::memset(bytes, 0, sizeof bytes);
    Peek(i, bytes, 4);
    std::int32_t s32 = 0;
    std::memcpy(&s32, bytes, sizeof s32);
    std::fprintf(f, "%d\t%20d\t\t", i, static_cast<int>(s32));

    std::memset(bytes, 0, sizeof bytes);
    Peek(i, bytes, 4);
    float fl = 0.0f;
    std::memcpy(&fl, bytes, sizeof fl);
    if (std::isnan(fl)) {
      std::fprintf(f, "%d\tNAN\t", i);
    } else {
      std::fprintf(f, "%d\t%20f\t", i, static_cast<double>(fl));
    }

    std::memset(bytes, 0, sizeof bytes);
    Peek(i, bytes, 8);
    double db = 0.0;
    std::memcpy(&db, bytes, sizeof db);
    std::fprintf(f, "%d\t%4.2E\t", i, db);
  }
  std::fflush(f);
}
