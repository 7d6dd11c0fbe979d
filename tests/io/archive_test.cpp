/*
 * Tests how VELTArchive decodes a byte stream: little-endian numbers, counts, length-prefixed
 * narrow and wide strings, class-object tags, and the archive exceptions raised on cut or
 * malformed input. Every test feeds its bytes through BytesInputStream, an in-memory
 * VELTInputStream that can deliver fewer bytes per read than asked, so the archive must assemble
 * values from partial reads. CauseOf runs one read on a fresh archive and turns a thrown exception
 * into its cause code, which lets tables of cases compare codes directly. Text flattens a
 * VELTString to narrow characters so results compare as std::string.
 */
#include <VELTBase/VELTArchive.h>
#include <VELTBase/VELTArchiveException.h>
#include <VELTBase/VELTInputStream.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// Reads a byte vector, at most `chunk` bytes per read, to exercise partial reads.
class BytesInputStream : public VELTInputStream {
public:
  // The default chunk is large enough that one read can hand over the whole vector; tests pass a
  // small chunk to force several reads per value.
  explicit BytesInputStream(std::vector<unsigned char> bytes, int chunk = 1 << 30)
      : m_bytes(std::move(bytes)), m_chunk(chunk) {}
  // The copy starts again at position 0, because m_at is not passed on and takes its default.
  VELTInputStream* duplicate() override { return new BytesInputStream(m_bytes, m_chunk); }
  int read(char* dst, int n) override {
    // Once every byte is consumed, including at the first read of an empty vector, the stream
    // answers -1, never 0.
    if (m_at >= m_bytes.size()) return -1;
    // The count is the smallest of the request, the chunk and what is left; with n = 8, chunk 3
    // and 26 bytes left it is 3.
    const std::size_t count =
        std::min({static_cast<std::size_t>(n), static_cast<std::size_t>(m_chunk),
                  m_bytes.size() - m_at});
    std::memcpy(dst, m_bytes.data() + m_at, count);
    m_at += count;
    return static_cast<int>(count);
  }

private:
  std::vector<unsigned char> m_bytes;
  int m_chunk;
  // Read position into m_bytes; it only grows.
  std::size_t m_at = 0;
};

// The cause of the archive exception `read` throws; 0 when it throws none.
int CauseOf(const std::vector<unsigned char>& bytes,
            const std::function<void(VELTArchive&)>& read) {
  BytesInputStream in(bytes);
  // The archive reads from `in` through a pointer; declared after it, the archive is destroyed
  // first.
  VELTArchive archive(&in);
  try {
    read(archive);
  } catch (VELTArchiveException* e) {
    const int cause = e->GetCause();
    delete e;
    return cause;
  }
  return 0;
}

std::string Text(const VELTString& s) {
  std::string out;
  // Each character is cut to its low byte, which is enough for the ASCII and Latin-1 text these
  // tests compare.
  for (int i = 0; i < s.length(); ++i) out += static_cast<char>(s.charAt(i));
  return out;
}

std::vector<unsigned char> Cat(std::vector<unsigned char> a, const std::string& b) {
  // Appends the raw bytes of `b` as a payload after a length header in `a`.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

TEST(Archive, LittleEndianNumbers) {
  // A chunk of 3 makes the four-byte and eight-byte values span reads; the 26 bytes consumed show
  // that a long is taken as four bytes here, since -2 comes from FE FF FF FF.
  BytesInputStream in({0x41, 0xFE, 0x34, 0x12, 0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12, 0xFE, 0xFF,
                       0xFF, 0xFF, 0x00, 0x00, 0x80, 0x3F, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F},
                      3);
  VELTArchive archive(&in);
  char c = 0;
  unsigned char uc = 0;
  unsigned short us = 0;
  short s = 0;
  int i = 0;
  long l = 0;
  float f = 0;
  double d = 0;
  archive >> c >> uc >> us >> s >> i >> l >> f >> d;
  EXPECT_EQ(c, 'A');
  EXPECT_EQ(uc, 0xFE);
  EXPECT_EQ(us, 0x1234);
  EXPECT_EQ(s, -1);
  EXPECT_EQ(i, 0x12345678);
  EXPECT_EQ(l, -2);
  EXPECT_EQ(f, 1.0f);
  EXPECT_EQ(d, 1.0);
  EXPECT_EQ(archive.GetBytesRead(), 26u);
}

TEST(Archive, FloatInfinityAndNaNBecomeLargestFloat) {
  for (const std::vector<unsigned char>& bytes :
       {std::vector<unsigned char>{0, 0, 0x80, 0x7F}, std::vector<unsigned char>{1, 0, 0xC0, 0xFF}}) {
    BytesInputStream in(bytes);
    VELTArchive archive(&in);
    float f = 0;
    archive >> f;
    // Both byte patterns are expected to come back as FLT_MAX instead of their special value.
    EXPECT_EQ(f, FLT_MAX);
  }
}

TEST(Archive, Exceptions) {
  const struct {
    const char* name;
    std::vector<unsigned char> bytes;
    std::function<void(VELTArchive&)> read;
    int cause;
  } cases[] = {
      {"NaN double", {0, 0, 0, 0, 0, 0, 0xF8, 0x7F}, [](VELTArchive& a) { double d; a >> d; }, 2},
      {"short int", {1, 2, 3}, [](VELTArchive& a) { int i; a >> i; }, 1},
      {"empty char", {}, [](VELTArchive& a) { char c; a >> c; }, 1},
      {"cut read", {1, 2}, [](VELTArchive& a) { char b[4]; a.Read(b, 4); }, 1},
      {"cut count", {0xFF, 0xFF, 0}, [](VELTArchive& a) { (void)a.RestoreCount(); }, 1},
      {"cut string", {5, 'a', 'b'}, [](VELTArchive& a) { VELTString s; a.RestoreCString(s); }, 1},
      // A 1 GiB narrow length backed by no data: a bounded allocation, then the end.
      {"huge string", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x3F, 'x'},
       [](VELTArchive& a) { VELTString s; a.RestoreCString(s); }, 1},
      {"huge wide string", {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x1F, 'x', 0},
       [](VELTArchive& a) { VELTString s; a.RestoreCString(s); }, 1},
      {"length beyond a string", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       [](VELTArchive& a) { VELTString s; a.RestoreCString(s); }, 3},
      {"nested wide marker", {0xFF, 0xFE, 0xFF, 0xFF, 0xFE, 0xFF, 2, 0},
       [](VELTArchive& a) { VELTString s; a.RestoreCString(s); }, 3},
      {"cut class name", {0xFF, 0xFF, 1, 0, 5, 0, 'C'},
       [](VELTArchive& a) { VELTString s; (void)a.RestoreClassObject(s, nullptr); }, 1},
  };
  // Each case runs on its own archive; the case name labels any mismatch.
  for (const auto& c : cases) EXPECT_EQ(CauseOf(c.bytes, c.read), c.cause) << c.name;
}

TEST(Archive, Counts) {
  BytesInputStream in({0x05, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00, 0xFE, 0xFF});
  VELTArchive archive(&in);
  // A 16-bit count stands alone unless it is 0xFFFF, which introduces a 32-bit count, as the
  // second value 65536 shows; 0xFFFE is still a plain 16-bit count.
  EXPECT_EQ(archive.RestoreCount(), 5u);
  EXPECT_EQ(archive.RestoreCount(), 65536u);
  EXPECT_EQ(archive.RestoreCount(), 0xFFFEu);
}

TEST(Archive, Strings) {
  const std::string long300(300, 'q');
  const std::string long70000(70000, 'z');
  const struct {
    const char* name;
    std::vector<unsigned char> bytes;
    std::string expected;
  } cases[] = {
      {"short", {3, 'a', 'b', 'c'}, "abc"},
      {"empty", {0}, ""},
      {"16-bit length", Cat({0xFF, 0x2C, 0x01}, long300), long300},
      {"32-bit length", Cat({0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}, long70000), long70000},
      {"wide", {0xFF, 0xFE, 0xFF, 0x02, 'h', 0, 'i', 0}, "hi"},
      {"wide 16-bit length", Cat({0xFF, 0xFE, 0xFF, 0xFF, 0x03, 0x00}, std::string("a\0b\0c\0", 6)),
       "abc"},
  };
  for (const auto& c : cases) {
    // A chunk of 1000 makes the 70000-byte payload arrive in 70 reads.
    BytesInputStream in(c.bytes, 1000);
    VELTArchive archive(&in);
    VELTString text;
    archive.RestoreCString(text);
    EXPECT_EQ(Text(text), c.expected) << c.name;
    // The bytes read must equal the whole input, so the reader takes exactly the prefix and
    // payload, nothing past them.
    EXPECT_EQ(archive.GetBytesRead(), c.bytes.size()) << c.name;
  }
}

TEST(Archive, WideStringKeepsNonAscii) {
  BytesInputStream in({0xFF, 0xFE, 0xFF, 0x01, 0xE9, 0x00});
  VELTArchive archive(&in);
  VELTString text;
  archive.RestoreCString(text);
  ASSERT_EQ(text.length(), 1);
  // The wide character 0xE9 must stay one character with its value, not be cut or replaced.
  EXPECT_EQ(text.charAt(0), 0xE9);
}

TEST(Archive, ClassObjects) {
  // Tag 0xFFFF marks a new class; the name that follows is "CPnt".
  const std::vector<unsigned char> newClass = {0xFF, 0xFF, 0x01, 0x00, 0x04, 0x00, 'C', 'P', 'n', 't'};
  const struct {
    const char* name;
    std::vector<unsigned char> bytes;
    const char* wanted;
    long result;
    unsigned short tag;
  } cases[] = {
      {"new class, any name", newClass, "", VELTResult::Success, 0xFFFF},
      {"new class, right name", newClass, "CPnt", VELTResult::Success, 0xFFFF},
      {"new class, wrong name", newClass, "CLine", VELTResult::Failure, 0xFFFF},
      {"class seen before", {0x01, 0x80}, "CLine", VELTResult::Success, 0x8001},
      {"object reference", {0x01, 0x00}, "", VELTResult::Failure, 0x0001},
      {"null", {0x00, 0x00}, "", VELTResult::Failure, 0},
      {"name too long", {0xFF, 0xFF, 0x01, 0x00, 0x40, 0x00}, "", VELTResult::Failure, 0xFFFF},
      {"big class tag", {0xFF, 0x7F, 0x05, 0x00, 0x00, 0x80}, "", VELTResult::Success, 0x7FFF},
      {"big object tag", {0xFF, 0x7F, 0x05, 0x00, 0x00, 0x00}, "", VELTResult::Failure, 0x7FFF},
  };
  for (const auto& c : cases) {
    {
      BytesInputStream in(c.bytes);
      VELTArchive archive(&in);
      // The tag starts at 0x1234 so that every case, failures included, shows the call writes it;
      // the null case writes 0.
      unsigned short tag = 0x1234;
      EXPECT_EQ(archive.RestoreClassObject(c.wanted, &tag), c.result) << c.name;
      EXPECT_EQ(tag, c.tag) << c.name;
    }
    // Second pass through the VELTString overload with no tag pointer; this overload must give the
    // same result.
    BytesInputStream in(c.bytes);
    VELTArchive archive(&in);
    VELTString wanted(c.wanted);
    EXPECT_EQ(archive.RestoreClassObject(wanted, nullptr), c.result) << c.name;
    // On success with a new class, the string holds the name read, even when it was empty before
    // the call.
    if (c.result == VELTResult::Success && c.bytes == newClass) {
      EXPECT_EQ(Text(wanted), "CPnt");
    }
  }
}
