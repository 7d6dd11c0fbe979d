#include <VELTBase/blastdecompressFile.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "file_test_support.h"
#include "support/implode_peer.h"


namespace {

using Bytes = std::vector<unsigned char>;

// The committed streams beside this source file; when the compiler was given a relative
// source path, looked for from the test's working directory (the build's tests folder).
std::filesystem::path DataDir() {
  const std::filesystem::path beside = std::filesystem::path(__FILE__).parent_path() / "data" / "implode";
  for (const std::filesystem::path& candidate :
       {beside, std::filesystem::path("../../tests/io/data/implode"), std::filesystem::path("tests/io/data/implode")}) {
    std::error_code ec;
    if (std::filesystem::exists(candidate / "mixed.bin", ec)) return candidate;
  }
  return beside;
}

const std::filesystem::path kDataDir = DataDir();

Bytes ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

// Writes a stream bit by bit, least significant first, as the format sends them.
class BitWriter {
public:
  BitWriter(unsigned literalFlag, unsigned dictBits) : m_dictBits(dictBits) {
    m_bytes.push_back(static_cast<unsigned char>(literalFlag));
    m_bytes.push_back(static_cast<unsigned char>(dictBits));
  }
  void Put(uint32_t value, unsigned bits) {
    for (unsigned i = 0; i < bits; ++i) {
      if (m_count == 0) m_bytes.push_back(0);
      if ((value >> i) & 1u) m_bytes.back() |= static_cast<unsigned char>(1u << m_count);
      m_count = (m_count + 1) & 7;
    }
  }
  // A code given as the bits in sending order.
  void Sent(const char* bits) {
    for (; *bits; ++bits) Put(*bits == '1' ? 1 : 0, 1);
  }
  // An 8-bit literal (streams with literal flag 0).
  void PlainLiteral(unsigned char c) {
    Put(0, 1);
    Put(c, 8);
  }
  // Length 3 (the shortest length code, sent "11") at a distance of 1 to 2^dictBits
  // (distance code 0, sent "11", then the low bits).
  void CopyThree(unsigned distance) {
    Put(1, 1);
    Sent("11");
    Sent("11");
    Put(distance - 1, m_dictBits);
  }
  // Length 518 (code 15, sent "0000000", extra 254) at distance 1.
  void CopyLongestFromPrevious() {
    Put(1, 1);
    Sent("0000000");
    Put(254, 8);
    Sent("11");
    Put(0, m_dictBits);
  }
  // Length 519 (code 15, extra 255).
  void End() {
    Put(1, 1);
    Sent("0000000");
    Put(255, 8);
  }
  const Bytes& bytes() const { return m_bytes; }

private:
  Bytes m_bytes;
  unsigned m_count = 0;
  unsigned m_dictBits;
};

struct Decoded {
  int result;
  Bytes out;
};

Decoded DecodeMemory(const Bytes& in, unsigned long long limit = VELTImplodeNoOutputLimit) {
  Decoded d;
  d.result = blastdecompressMemory(in.data(), in.size(), d.out, limit);
  return d;
}

// Through the file entry, with temporary files on both sides.
Decoded DecodeFile(const Bytes& in) {
  std::unique_ptr<FILE, int (*)(FILE*)> src(std::tmpfile(), &std::fclose);
  std::unique_ptr<FILE, int (*)(FILE*)> dst(std::tmpfile(), &std::fclose);
  if (!src || !dst) return {99, {}};
  if (!in.empty()) std::fwrite(in.data(), 1, in.size(), src.get());
  std::rewind(src.get());
  Decoded d;
  d.result = blastdecompressFile(src.get(), dst.get());
  std::fflush(dst.get());
  std::rewind(dst.get());
  unsigned char block[4096];
  std::size_t got;
  while ((got = std::fread(block, 1, sizeof block, dst.get())) > 0) d.out.insert(d.out.end(), block, block + got);
  return d;
}

bool IsPrefix(const Bytes& part, const Bytes& whole) {
  return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}

const char* const kCommittedStreams[] = {"plain_1024.imp", "plain_2048.imp", "plain_4096.imp",
                                         "coded_1024.imp", "coded_2048.imp", "coded_4096.imp"};

TEST(Implode, PublicReferenceVector) {
  const Bytes in = {0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80, 0x7f};
  for (const Decoded& d : {DecodeMemory(in), DecodeFile(in)}) {
    EXPECT_EQ(d.result, VELTImplodeSuccess);
    EXPECT_EQ(d.out, Text("AIAIAIAIAIAIA"));
  }
}

// Streams made by another implementation in both literal modes and all dictionary sizes,
// all of the same 20000 bytes of text, binary runs and far repeats.
TEST(Implode, CommittedStreamsInEveryModeDecodeExactly) {
  const Bytes expected = ReadFile(kDataDir / "mixed.bin");
  ASSERT_EQ(expected.size(), 20000u);
  for (const char* name : kCommittedStreams) {
    SCOPED_TRACE(name);
    const Bytes in = ReadFile(kDataDir / name);
    ASSERT_GT(in.size(), 2u);
    ASSERT_EQ(in[0], name[0] == 'c' ? 1 : 0);
    for (const Decoded& d : {DecodeMemory(in), DecodeFile(in)}) {
      EXPECT_EQ(d.result, VELTImplodeSuccess);
      EXPECT_TRUE(d.out == expected);
    }
    // Bytes after the end code are not looked at.
    Bytes trailing = in;
    trailing.insert(trailing.end(), {0xff, 0x00, 0x13, 0x37});
    const Decoded t = DecodeMemory(trailing);
    EXPECT_EQ(t.result, VELTImplodeSuccess);
    EXPECT_TRUE(t.out == expected);
  }
}

TEST(Implode, HeaderAndShortInputs) {
  const struct {
    Bytes in;
    int result;
  } cases[] = {
      {{}, VELTImplodeTruncated},
      {{0x00}, VELTImplodeTruncated},
      {{0x02}, VELTImplodeBadLiteralFlag},  // checked before the second byte is needed
      {{0xff, 0x05}, VELTImplodeBadLiteralFlag},
      {{0x00, 0x07}, VELTImplodeBadDictionarySize},
      {{0x01, 0x03}, VELTImplodeBadDictionarySize},
      {{0x00, 0x00}, VELTImplodeBadDictionarySize},
      {{0x00, 0x04}, VELTImplodeTruncated},
      {{0x01, 0x06}, VELTImplodeTruncated},
      {{0x00, 0x04, 0x82}, VELTImplodeTruncated},  // a literal cut after 7 of its 9 bits
      {{0x01, 0x04, 0x01, 0xff}, VELTImplodeSuccess},  // the end code at once: nothing out
      {{0x01, 0x04, 0x01, 0x7f}, VELTImplodeTruncated},  // an end code one bit short
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::PrintToString(c.in));
    EXPECT_EQ(DecodeMemory(c.in).result, c.result);
    EXPECT_EQ(DecodeFile(c.in).result, c.result);
  }
}

// Every cut of a stream answers 2 and hands out a prefix of the full output.
TEST(Implode, TruncatedStreamsGiveTwoAndAPrefix) {
  for (const char* name : {"plain_4096.imp", "coded_1024.imp"}) {
    SCOPED_TRACE(name);
    const Bytes in = ReadFile(kDataDir / name);
    const Bytes expected = ReadFile(kDataDir / "mixed.bin");
    std::size_t longest = 0;
    for (std::size_t cut = 0; cut < in.size(); cut += (cut < 64 || cut + 64 > in.size()) ? 1 : 37) {
      const Decoded d = DecodeMemory(Bytes(in.begin(), in.begin() + static_cast<std::ptrdiff_t>(cut)));
      ASSERT_EQ(d.result, VELTImplodeTruncated) << "cut at " << cut;
      ASSERT_TRUE(IsPrefix(d.out, expected)) << "cut at " << cut;
      EXPECT_GE(d.out.size(), longest);
      longest = d.out.size();
    }
    EXPECT_GT(longest, expected.size() - 600);
  }
}

// A distance past the first byte out is refused (no zeros are made up), and what was
// decoded before it is still handed out.
TEST(Implode, DistanceBeforeTheStartGivesMinusThree) {
  BitWriter w(0, 4);
  w.PlainLiteral('A');
  w.PlainLiteral('B');
  w.CopyThree(2);  // fine: "ABABA"
  w.CopyThree(6);  // 5 bytes out so far
  w.End();
  for (const Decoded& d : {DecodeMemory(w.bytes()), DecodeFile(w.bytes())}) {
    EXPECT_EQ(d.result, VELTImplodeDistanceTooFar);
    EXPECT_EQ(d.out, Text("ABABA"));
  }
  BitWriter ok(0, 4);
  ok.PlainLiteral('A');
  ok.PlainLiteral('B');
  ok.CopyThree(2);
  ok.CopyThree(5);
  ok.End();
  const Decoded d = DecodeMemory(ok.bytes());
  EXPECT_EQ(d.result, VELTImplodeSuccess);
  EXPECT_EQ(d.out, Text("ABABAABA"));
}

// A small stream that expands a thousandfold: the limit stops it without building the
// output first.
TEST(Implode, OutputLimitStopsDecompressionBombs) {
  BitWriter w(0, 6);
  w.PlainLiteral('z');
  for (int i = 0; i < 20000; ++i) w.CopyLongestFromPrevious();
  w.End();
  const std::size_t full = 1 + 20000u * 518u;
  ASSERT_LT(w.bytes().size() * 100, full);

  const Decoded unlimited = DecodeMemory(w.bytes());
  EXPECT_EQ(unlimited.result, VELTImplodeSuccess);
  ASSERT_EQ(unlimited.out.size(), full);
  EXPECT_EQ(std::count(unlimited.out.begin(), unlimited.out.end(), 'z'), static_cast<std::ptrdiff_t>(full));

  for (unsigned long long limit : {0ull, 1ull, 519ull, 1000000ull, static_cast<unsigned long long>(full - 1)}) {
    SCOPED_TRACE(limit);
    const Decoded d = DecodeMemory(w.bytes(), limit);
    EXPECT_EQ(d.result, VELTImplodeOutputLimit);
    EXPECT_LE(d.out.size(), limit);
    EXPECT_GT(d.out.size() + 519, limit);
  }
  EXPECT_EQ(DecodeMemory(w.bytes(), full).result, VELTImplodeSuccess);
}

// Streams longer than one 16384-byte input block, with codes cut by block ends.
TEST(Implode, InputAcrossManyBlocks) {
  std::mt19937 random(5);
  Bytes expected;
  BitWriter w(0, 5);
  for (int i = 0; i < 60000; ++i) {
    if (i > 40 && random() % 3 == 0) {
      const unsigned distance = 1 + random() % 32;
      w.CopyThree(distance);
      for (int k = 0; k < 3; ++k) expected.push_back(expected[expected.size() - distance]);
    } else {
      const auto c = static_cast<unsigned char>(random());
      w.PlainLiteral(c);
      expected.push_back(c);
    }
  }
  w.End();
  ASSERT_GT(w.bytes().size(), 3 * 16384u);
  for (const Decoded& d : {DecodeMemory(w.bytes()), DecodeFile(w.bytes())}) {
    EXPECT_EQ(d.result, VELTImplodeSuccess);
    EXPECT_TRUE(d.out == expected);
  }
}

struct FailingWriter {
  int callsBeforeFailure;
  int calls = 0;
  std::size_t bytes = 0;
  static int Write(void* context, const unsigned char*, std::size_t size) {
    auto* self = static_cast<FailingWriter*>(context);
    if (self->calls++ >= self->callsBeforeFailure) return 1;
    self->bytes += size;
    return 0;
  }
};

TEST(Implode, WriteFailures) {
  const Bytes small = {0x00, 0x04, 0x82, 0x24, 0x25, 0x8f, 0x80, 0x7f};
  // A failure on the last write turns success into 1.
  FailingWriter first{0};
  EXPECT_EQ(blastdecompressMemory(small.data(), small.size(), FailingWriter::Write, &first), VELTImplodeWriteFailed);
  EXPECT_EQ(first.calls, 1);
  // Decoding stops at the failed write: no further calls (the output would need ~80).
  BitWriter bomb(1, 6);
  bomb.Put(0, 1);
  bomb.Sent("1111");  // the coded literal ' ' (code length 4)
  for (int i = 0; i < 10000; ++i) bomb.CopyLongestFromPrevious();
  bomb.End();
  FailingWriter later{2};
  EXPECT_EQ(blastdecompressMemory(bomb.bytes().data(), bomb.bytes().size(), FailingWriter::Write, &later),
            VELTImplodeWriteFailed);
  EXPECT_EQ(later.calls, 3);
  EXPECT_GT(later.bytes, 65536u);
  // Another error wins over a failed last write.
  BitWriter w(0, 4);
  w.PlainLiteral('A');
  w.CopyThree(4);
  FailingWriter never{0};
  EXPECT_EQ(blastdecompressMemory(w.bytes().data(), w.bytes().size(), FailingWriter::Write, &never),
            VELTImplodeDistanceTooFar);
  EXPECT_EQ(blastdecompressMemory(small.data(), small.size(), nullptr, nullptr), VELTImplodeWriteFailed);

  // A stream opened for reading only cannot be written.
  velt_test::ScratchDir dir;
  const std::string target = dir.file("out.bin", "");
  std::unique_ptr<FILE, int (*)(FILE*)> src(std::tmpfile(), &std::fclose);
  std::unique_ptr<FILE, int (*)(FILE*)> dst(std::fopen(target.c_str(), "rb"), &std::fclose);
  ASSERT_TRUE(src && dst);
  std::fwrite(small.data(), 1, small.size(), src.get());
  std::rewind(src.get());
  EXPECT_EQ(blastdecompressFile(src.get(), dst.get()), VELTImplodeWriteFailed);
}

// Each call has its own buffers: decompressions on several threads at once give the same
// bytes as one after the other.
TEST(Implode, ConcurrentDecompressionsDoNotMix) {
  const Bytes expected = ReadFile(kDataDir / "mixed.bin");
  std::vector<Bytes> streams;
  for (const char* name : kCommittedStreams) streams.push_back(ReadFile(kDataDir / name));
  std::vector<int> failures(4, 0);
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t) {
    threads.emplace_back([&, t] {
      for (int round = 0; round < 6; ++round) {
        const Bytes& in = streams[static_cast<std::size_t>((t + round) % 6)];
        const Decoded d = (round % 2 == 0) ? DecodeFile(in) : DecodeMemory(in);
        if (d.result != VELTImplodeSuccess || d.out != expected) ++failures[static_cast<std::size_t>(t)];
      }
    });
  }
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
}

#if defined(VELT_HAVE_IMPLODE_PEER)


Bytes PeerImplode(const Bytes& data, unsigned int type, unsigned int dictionarySize) {
  return implode_peer::Implode(data.data(), data.size(), type, dictionarySize);
}

// The peer reads a distance before the start from a window of zeros; this decoder
// refuses it.
TEST(ImplodePeer, DistanceBeforeTheStartIsRefusedWhereThePeerMakesUpZeros) {
  BitWriter w(0, 4);
  w.PlainLiteral('A');
  w.PlainLiteral('B');
  w.CopyThree(2);
  w.CopyThree(6);
  w.End();
  Bytes peer;
  ASSERT_EQ(implode_peer::Explode(w.bytes().data(), w.bytes().size(), peer), 0u);
  EXPECT_EQ(peer.size(), 8u);
  EXPECT_NE(std::find(peer.begin(), peer.end(), 0), peer.end());
  const Decoded d = DecodeMemory(w.bytes());
  EXPECT_EQ(d.result, VELTImplodeDistanceTooFar);
  EXPECT_EQ(d.out, Text("ABABA"));
}

// Random data of several kinds and sizes (across the 64 KiB output blocks), compressed
// by the peer in every mode: the same bytes come back.
TEST(ImplodePeer, RoundTripsInEveryMode) {
  std::mt19937 random(11);
  for (int trial = 0; trial < 36; ++trial) {
    const std::size_t size = trial % 4 == 0 ? random() % 300000 : random() % 5000;
    Bytes data(size);
    for (std::size_t i = 0; i < size; ++i) {
      switch (trial % 3) {
        case 0: data[i] = static_cast<unsigned char>(random()); break;
        case 1: data[i] = static_cast<unsigned char>("the quick brown fox\n"[random() % 20]); break;
        default:
          data[i] = (i > 4100 && random() % 4 != 0) ? data[i - 1 - random() % 4096]
                                                      : static_cast<unsigned char>(random() % 8);
      }
    }
    const unsigned int type = static_cast<unsigned int>(trial % 2);
    const unsigned int dictionarySize = 1024u << (trial % 3);
    SCOPED_TRACE(::testing::Message() << "size " << size << " type " << type << " dsize " << dictionarySize);
    const Decoded d = DecodeMemory(PeerImplode(data, type, dictionarySize));
    EXPECT_EQ(d.result, VELTImplodeSuccess);
    EXPECT_TRUE(d.out == data);
  }
}

#endif

}  // namespace
