#include <VELTBase/blastdecompressFile.h>

#include <cstdint>
#include <cstring>
#include <memory>

// The format: byte 0 says whether literals are Huffman-coded (1) or stored as 8 plain
// bits (0); byte 1 is the number of low distance bits (4, 5 or 6: a 1, 2 or 4 KiB
// dictionary). Then bits, least significant first: 0 + literal, or 1 + length code +
// extra length bits + distance code + low distance bits. Length 519 ends the stream.
// The three Huffman codes are fixed. Each is canonical (shorter codes first, symbols in
// order within one length) and sent with every bit inverted, first bit first.
//
// Decoding keeps up to 64 bits in a register, decodes each code with one table look-up
// on the next bits, and writes into a buffer that keeps the last 4 KiB of output in
// front of the bytes not yet handed out.

namespace {

// Code lengths of the 256 literal codes, one hexadecimal digit per byte value.
const char kLiteralLengths[] =
    "BCCCCCCCC87CC7CCCCCCCCCCCCDCCCCC4A8CACA87789767876777787788CB79B"
    "C676657886B967667B66679899B8B9C8C566656665B756556A55558788ABBCCC"
    "DDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDDCCCCCCCCCCCCCCCC"
    "CCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCCDCDDDCDDDCDDDDCDDDCCCDDDDDDDDDDD";
// Code lengths of the 16 length codes and the 64 distance codes.
const unsigned char kLengthCodeLengths[16] = {2, 3, 3, 3, 4, 4, 4, 5, 5, 5, 5, 6, 6, 6, 7, 7};
const unsigned char kDistanceCodeLengths[64] = {
    2, 4, 4, 5, 5, 5, 5, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6, 6,
    7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7,
    7, 7, 7, 7, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8, 8};
// Length code -> smallest length and number of extra bits.
const unsigned short kLengthBase[16] = {3, 2, 4, 5, 6, 7, 8, 9, 10, 12, 16, 24, 40, 72, 136, 264};
const unsigned char kLengthExtra[16] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8};

constexpr unsigned kEndLength = 519;
constexpr unsigned kLiteralBits = 13;  // longest literal code
constexpr unsigned kLengthBits = 7;
constexpr unsigned kDistanceBits = 8;

// One table entry: the symbol in the low 8 bits, the code length above them.
struct DecodeTables {
  uint16_t literal[1u << kLiteralBits];
  uint16_t length[1u << kLengthBits];
  uint16_t distance[1u << kDistanceBits];
};

// Fills `table` (2^tableBits entries) so that the entry at the next `tableBits` input
// bits names the symbol whose code those bits start with.
void BuildTable(const unsigned char* lengths, unsigned count, unsigned tableBits,
                uint16_t* table) {
  unsigned code = 0;
  for (unsigned len = 1; len <= tableBits; ++len) {
    for (unsigned sym = 0; sym < count; ++sym) {
      if (lengths[sym] != len) continue;
      // The code as sent: inverted, first (most significant) bit first, so the input's
      // bit 0 holds the code's top bit.
      unsigned sent = 0;
      for (unsigned b = 0; b < len; ++b)
        if (!((code >> (len - 1 - b)) & 1u)) sent |= 1u << b;
      for (unsigned fill = sent; fill < (1u << tableBits); fill += 1u << len)
        table[fill] = static_cast<uint16_t>(sym | (len << 8));
      ++code;
    }
    code <<= 1;
  }
}

const DecodeTables& Tables() {
  static const DecodeTables* tables = [] {
    static DecodeTables t;
    unsigned char literalLengths[256];
    for (unsigned i = 0; i < 256; ++i) {
      const char c = kLiteralLengths[i];
      literalLengths[i] = static_cast<unsigned char>(c <= '9' ? c - '0' : c - 'A' + 10);
    }
    BuildTable(literalLengths, 256, kLiteralBits, t.literal);
    BuildTable(kLengthCodeLengths, 16, kLengthBits, t.length);
    BuildTable(kDistanceCodeLengths, 64, kDistanceBits, t.distance);
    return &t;
  }();
  return *tables;
}

// Where the compressed bytes come from: one block in memory, or blocks read from a file.
class Source {
public:
  Source(const unsigned char* data, std::size_t size) : m_next(data), m_end(data + size) {}
  explicit Source(FILE* file)
      : m_file(file), m_block(new unsigned char[kBlockSize]), m_next(nullptr), m_end(nullptr) {}

  // Points m_next/m_end at the next block; false when there is none.
  bool NextBlock() {
    if (m_file == nullptr) return false;
    const std::size_t got = std::fread(m_block.get(), 1, kBlockSize, m_file);
    if (got == 0) return false;
    m_next = m_block.get();
    m_end = m_next + got;
    return true;
  }

  static constexpr std::size_t kBlockSize = 16384;
  FILE* m_file = nullptr;
  std::unique_ptr<unsigned char[]> m_block;
  const unsigned char* m_next;
  const unsigned char* m_end;
};

// Where the decoded bytes go, through a buffer that also serves as the 4 KiB window.
class Sink {
public:
  static constexpr std::size_t kWindow = 4096;
  static constexpr std::size_t kChunk = 1u << 16;
  // Room for the longest copy (518) written past the flush point, plus 16-byte strides.
  static constexpr std::size_t kSlack = 1024;

  Sink(VELTImplodeWriteFunction write, void* context, unsigned long long limit)
      : m_buffer(new unsigned char[kWindow + kChunk + kSlack]),
        m_write(write),
        m_context(context),
        m_limit(limit) {}

  // Hands out the bytes not yet written; keeps the last kWindow bytes for copies.
  bool Flush(std::size_t& pos) {
    if (pos > m_emitted) {
      if (m_write(m_context, m_buffer.get() + m_emitted, pos - m_emitted) != 0) return false;
    }
    if (pos > kWindow) {
      std::memmove(m_buffer.get(), m_buffer.get() + pos - kWindow, kWindow);
      m_flushed += pos - kWindow;
      pos = kWindow;
    }
    m_emitted = pos;
    return true;
  }

  std::unique_ptr<unsigned char[]> m_buffer;
  VELTImplodeWriteFunction m_write;
  void* m_context;
  unsigned long long m_limit;
  // Bytes dropped off the front of the buffer so far: output count = m_flushed + pos
  // - kWindow.
  unsigned long long m_flushed = 0;
  // Offset of the first byte not yet handed out.
  std::size_t m_emitted = kWindow;
};

// Decodes until the end code or an error; `pos` is left at the end of the decoded bytes.
int Decode(Source& in, Sink& sink, std::size_t& pos) {
  const DecodeTables& tables = Tables();
  uint64_t bits = 0;   // the next input bits, the first in bit 0
  unsigned count = 0;  // how many of them are input (those above are 0 or later input)
  const unsigned char* next = in.m_next;
  const unsigned char* end = in.m_end;

  // Takes the next 8 bytes at once (there must be 8): afterwards 56 to 63 bits are in
  // hand, and the bits above them are the start of the bytes at `next`.
  auto loadWord = [&]() {
    uint64_t word;
    std::memcpy(&word, next, 8);
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_BIG_ENDIAN__
    word = __builtin_bswap64(word);
#endif
    bits |= word << count;
    next += (63 - count) >> 3;
    count |= 56;
  };
  // Tops the register up to at least 56 bits while input lasts. Byte by byte near the
  // end of a block: once all of a block is in, the bits above `count` are 0.
  auto refill = [&]() {
    while (count <= 56) {
      if (end - next >= 8) {
        loadWord();
        return;
      }
      if (next == end) {
        in.m_next = next;
        if (!in.NextBlock()) return;
        next = in.m_next;
        end = in.m_end;
        continue;
      }
      bits |= static_cast<uint64_t>(*next++) << count;
      count += 8;
    }
  };
  auto drop = [&](unsigned n) {
    bits >>= n;
    count -= n;
  };

  refill();
  if (count < 8) return VELTImplodeTruncated;
  const unsigned literalFlag = static_cast<unsigned>(bits & 0xFF);
  drop(8);
  if (literalFlag > 1) return VELTImplodeBadLiteralFlag;
  if (count < 8) return VELTImplodeTruncated;
  const unsigned dictBits = static_cast<unsigned>(bits & 0xFF);
  drop(8);
  if (dictBits < 4 || dictBits > 6) return VELTImplodeBadDictionarySize;
  const bool codedLiterals = literalFlag == 1;

  unsigned char* const buffer = sink.m_buffer.get();
  const std::size_t flushAt = Sink::kWindow + Sink::kChunk;
  const unsigned long long limit = sink.m_limit;

  for (;;) {
    if (pos >= flushAt) {
      if (!sink.Flush(pos)) return VELTImplodeWriteFailed;
    }
    // A literal takes at most 14 bits, a copy at most 30: after a refill the checks
    // below fail only at the end of the input.
    refill();
    if (count == 0) return VELTImplodeTruncated;
    if ((bits & 1) == 0) {
      unsigned value;
      if (codedLiterals) {
        const unsigned entry = tables.literal[(bits >> 1) & ((1u << kLiteralBits) - 1)];
        const unsigned len = entry >> 8;
        if (len + 1 > count) return VELTImplodeTruncated;
        value = entry & 0xFF;
        drop(len + 1);
      } else {
        if (count < 9) return VELTImplodeTruncated;
        value = static_cast<unsigned>((bits >> 1) & 0xFF);
        drop(9);
      }
      if (sink.m_flushed + pos - Sink::kWindow >= limit) return VELTImplodeOutputLimit;
      buffer[pos++] = static_cast<unsigned char>(value);
      continue;
    }
    drop(1);
    const unsigned lengthEntry = tables.length[bits & ((1u << kLengthBits) - 1)];
    const unsigned lengthCode = lengthEntry & 0xFF;
    const unsigned lengthCodeLen = lengthEntry >> 8;
    const unsigned extra = kLengthExtra[lengthCode];
    if (lengthCodeLen + extra > count) return VELTImplodeTruncated;
    drop(lengthCodeLen);
    const unsigned length = kLengthBase[lengthCode] + static_cast<unsigned>(bits & ((1u << extra) - 1));
    drop(extra);
    if (length == kEndLength) return VELTImplodeSuccess;

    const unsigned distanceEntry = tables.distance[bits & ((1u << kDistanceBits) - 1)];
    const unsigned distanceCodeLen = distanceEntry >> 8;
    const unsigned low = length == 2 ? 2 : dictBits;
    if (distanceCodeLen + low > count) return VELTImplodeTruncated;
    drop(distanceCodeLen);
    const std::size_t distance =
        (static_cast<std::size_t>(distanceEntry & 0xFF) << low) + (bits & ((1u << low) - 1)) + 1;
    drop(low);

    const unsigned long long produced = sink.m_flushed + pos - Sink::kWindow;
    if (distance > produced) return VELTImplodeDistanceTooFar;
    if (produced + length > limit) return VELTImplodeOutputLimit;
    unsigned char* dst = buffer + pos;
    const unsigned char* src = dst - distance;
    if (distance >= 16) {
      // Each 16-byte step reads only bytes already final; the last may overrun into the
      // slack, which later output overwrites.
      for (unsigned i = 0; i < length; i += 16) std::memcpy(dst + i, src + i, 16);
    } else if (distance == 1) {
      std::memset(dst, *src, length);
    } else {
      for (unsigned i = 0; i < length; ++i) dst[i] = src[i];
    }
    pos += length;
  }
}

// Runs the decoder and, on every stop but a failed write, hands out what was decoded; a
// failure of that last write turns success into VELTImplodeWriteFailed.
int Run(Source& in, VELTImplodeWriteFunction write, void* context, unsigned long long limit) {
  Sink sink(write, context, limit);
  std::size_t pos = Sink::kWindow;
  int result = Decode(in, sink, pos);
  if (result != VELTImplodeWriteFailed && !sink.Flush(pos) && result == VELTImplodeSuccess)
    result = VELTImplodeWriteFailed;
  return result;
}

int WriteToFile(void* context, const unsigned char* data, std::size_t size) {
  return std::fwrite(data, 1, size, static_cast<FILE*>(context)) == size ? 0 : 1;
}

int AppendToVector(void* context, const unsigned char* data, std::size_t size) {
  auto* out = static_cast<std::vector<unsigned char>*>(context);
  out->insert(out->end(), data, data + size);
  return 0;
}

}  // namespace

int blastdecompressFile(FILE* in, FILE* out) {
  if (in == nullptr || out == nullptr) return in == nullptr ? VELTImplodeTruncated : VELTImplodeWriteFailed;
  Source source(in);
  return Run(source, WriteToFile, out, VELTImplodeNoOutputLimit);
}

int blastdecompressMemory(const unsigned char* in, std::size_t size,
                          VELTImplodeWriteFunction write, void* context,
                          unsigned long long outputLimit) {
  if (write == nullptr) return VELTImplodeWriteFailed;
  if (in == nullptr) size = 0;
  Source source(in, size);
  return Run(source, write, context, outputLimit);
}

int blastdecompressMemory(const unsigned char* in, std::size_t size,
                          std::vector<unsigned char>& out, unsigned long long outputLimit) {
  return blastdecompressMemory(in, size, AppendToVector, &out, outputLimit);
}
