// VELTMemStream: typed extracts in both byte orders, cut values at the ends of the block,
// copies, strings and the dump table.

#include <VELTBase/VELTMemStream.h>
#include <VELTBase/VELTString.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

// A stream over a copy of `bytes`, positioned at `offset`.
class TestStream : public VELTMemStream {
public:
  TestStream(bool nativeOrder, const std::vector<unsigned char>& bytes, long offset = 0)
      : VELTMemStream(nativeOrder) {
    m_size = static_cast<int>(bytes.size());
    if (!bytes.empty()) {
      m_buffer = new unsigned char[bytes.size()];
      std::memcpy(m_buffer, bytes.data(), bytes.size());
    }
    m_offset = offset;
  }
  std::vector<unsigned char> Bytes() { return {m_buffer, m_buffer + m_size}; }
};

const std::vector<unsigned char> kEight = {0x01, 0x82, 0x03, 0x84, 0x05, 0x86, 0x07, 0x88};

// The value that `n` bytes give in memory order, or reversed.
template <typename T>
T FromBytes(std::vector<unsigned char> bytes, bool reversed) {
  bytes.resize(sizeof(T), 0);
  if (reversed) std::reverse(bytes.begin(), bytes.end());
  T value{};
  std::memcpy(&value, bytes.data(), sizeof(T));
  return value;
}

// One row per typed extract: its width, and the value it reads from kEight as a double
// (exact for every width used here) in native and reversed order.
struct ExtractCase {
  const char* name;
  int width;
  std::function<bool(VELTMemStream&, double&)> extract;
  std::function<double(bool reversed)> expected;
};

template <typename T, typename S = T>
ExtractCase Case(const char* name, bool (VELTMemStream::*member)(T&)) {
  return {name, static_cast<int>(sizeof(S)),
          [member](VELTMemStream& s, double& out) {
            T v{};
            const bool ok = (s.*member)(v);
            out = static_cast<double>(v);
            return ok;
          },
          [](bool reversed) {
            std::vector<unsigned char> b(kEight.begin(), kEight.begin() + sizeof(S));
            return static_cast<double>(static_cast<T>(FromBytes<S>(b, reversed)));
          }};
}

std::vector<ExtractCase> AllExtracts() {
  return {
      Case<char>("ExtractChar", &VELTMemStream::ExtractChar),
      Case<unsigned char>("ExtractUChar", &VELTMemStream::ExtractUChar),
      Case<short>("ExtractShort", &VELTMemStream::ExtractShort),
      Case<unsigned short>("ExtractUShort", &VELTMemStream::ExtractUShort),
      Case<unsigned short>("ExtractWideChar", &VELTMemStream::ExtractWideChar),
      Case<int>("ExtractInt", &VELTMemStream::ExtractInt),
      Case<long, std::int32_t>("ExtractLong", &VELTMemStream::ExtractLong),
      Case<unsigned int>("ExtractUInt", &VELTMemStream::ExtractUInt),
      Case<unsigned long, std::uint32_t>("ExtractULong", &VELTMemStream::ExtractULong),
      Case<float>("ExtractFloat", &VELTMemStream::ExtractFloat),
      Case<double>("ExtractDouble", &VELTMemStream::ExtractDouble),
  };
}

TEST(MemStream, EmptyStream) {
  VELTMemStream s(true);
  EXPECT_EQ(s.GetSize(), 0);
  EXPECT_EQ(s.GetOffset(), -1);
  EXPECT_EQ(s.GetBuffer(), nullptr);
  EXPECT_EQ(s.GetCompleteBuffer(), nullptr);
  EXPECT_FALSE(s.IsStreamValid());
  EXPECT_EQ(s.GetFileType(), 1);
  int v = 7;
  EXPECT_FALSE(s.ExtractInt(v));
  EXPECT_EQ(v, 7);
  EXPECT_EQ(s.GetOffset(), -1);
}

TEST(MemStream, EveryExtractInBothOrders) {
  for (const ExtractCase& c : AllExtracts()) {
    for (bool native : {true, false}) {
      for (int fileType : {1, 0}) {
        SCOPED_TRACE(std::string(c.name) + (native ? " native" : " reversed") +
                     " fileType " + std::to_string(fileType));
        TestStream s(native, kEight);
        s.SetFileType(static_cast<VELTBinaryFileType>(fileType));
        double v = 0;
        ASSERT_TRUE(c.extract(s, v));
        // File type 0 reverses the copy once more, so it undoes a reversed order.
        const bool reversed = c.width >= 2 && (native == (fileType == 0));
        EXPECT_EQ(v, c.expected(reversed));
        EXPECT_EQ(s.GetOffset(), c.width);
      }
    }
  }
}

TEST(MemStream, IntInBothOrders) {
  int v = 0;
  TestStream big(false, {0, 0, 0, 1});
  ASSERT_TRUE(big.ExtractInt(v));
  EXPECT_EQ(v, 1);
  TestStream native(true, {0, 0, 0, 1});
  ASSERT_TRUE(native.ExtractInt(v));
  EXPECT_EQ(v, 16777216);
}

TEST(MemStream, ReversedReadReversesTheBlock) {
  TestStream s(false, {0x12, 0x34, 0x56});
  short v = 0;
  ASSERT_TRUE(s.ExtractShort(v));
  EXPECT_EQ(v, 0x1234);
  EXPECT_EQ(s.Bytes(), (std::vector<unsigned char>{0x34, 0x12, 0x56}));
  ASSERT_TRUE(s.SetOffsetAt(0));
  ASSERT_TRUE(s.ExtractShort(v));
  EXPECT_EQ(v, 0x3412);
}

// Values cut by either end of the block are made only of the bytes inside it; in
// reversed order only those bytes are reversed (under the sanitizers any touch outside
// the block is caught).
TEST(MemStream, CutValuesStayInsideTheBlock) {
  for (const ExtractCase& c : AllExtracts()) {
    if (c.width < 2) continue;
    SCOPED_TRACE(c.name);
    for (bool native : {true, false}) {
      const std::vector<unsigned char> bytes = {0x11, 0x22, 0x33, 0x44, 0x55, 0x66, 0x77};
      const int size = static_cast<int>(bytes.size());
      for (long offset = -7; offset <= size; ++offset) {
        TestStream s(native, bytes, offset);
        double v = 0;
        const long lo = std::max(offset, 0L);
        const long hi = std::min(offset + c.width, static_cast<long>(size));
        const int taken = hi > lo ? static_cast<int>(hi - lo) : 0;
        EXPECT_EQ(c.extract(s, v), taken >= 1);
        EXPECT_EQ(s.GetOffset(), offset + taken);
        std::vector<unsigned char> expected = bytes;
        if (!native && taken >= 2) std::reverse(expected.begin() + lo, expected.begin() + hi);
        EXPECT_EQ(s.Bytes(), expected);
      }
    }
  }
  // Two bytes left of a reversed int: they are the value's low bytes, swapped.
  TestStream s(false, {0x01, 0x02, 0x03}, 1);
  int v = 0;
  ASSERT_TRUE(s.ExtractInt(v));
  EXPECT_EQ(v, FromBytes<int>({0x03, 0x02}, false));
  EXPECT_EQ(s.GetOffset(), 3);
}

TEST(MemStream, OffsetAndBuffer) {
  TestStream s(true, {1, 2, 3});
  EXPECT_TRUE(s.IsStreamValid());
  EXPECT_EQ(s.GetBuffer(), s.GetCompleteBuffer());
  EXPECT_FALSE(s.SetOffsetAt(4));
  EXPECT_EQ(s.GetOffset(), 0);
  ASSERT_TRUE(s.SetOffsetAt(3));
  EXPECT_EQ(s.GetBuffer(), nullptr);
  char c = 0;
  EXPECT_FALSE(s.ExtractChar(c));
  double d = 0;
  EXPECT_FALSE(s.ExtractDouble(d));
  EXPECT_EQ(s.GetOffset(), 3);
  s.Skip(-2);
  ASSERT_NE(s.GetBuffer(), nullptr);
  EXPECT_EQ(*s.GetBuffer(), 2);
  s.Skip(1000);
  EXPECT_EQ(s.GetBuffer(), nullptr);
  EXPECT_FALSE(s.ExtractChar(c));
}

TEST(MemStream, Chars) {
  TestStream s(false, {'a', 'b', 'c'});
  char out[4] = {};
  EXPECT_FALSE(s.ExtractChars(out, 0));
  EXPECT_FALSE(s.ExtractChars(nullptr, 2));
  EXPECT_TRUE(s.ExtractChars(out, 2));
  EXPECT_EQ(std::string(out, 2), "ab");
  unsigned char rest[4] = {};
  EXPECT_FALSE(s.ExtractUChars(rest, 3));  // stops after 'c'
  EXPECT_EQ(rest[0], 'c');
  EXPECT_EQ(s.GetOffset(), 3);
}

TEST(MemStream, Strings) {
  TestStream s(true, {'h', 'i', '!', 'A', 0, 'B', 0});
  VELTString text;
  EXPECT_FALSE(s.GetString(-1, text));
  ASSERT_TRUE(s.GetString(3, text));
  EXPECT_EQ(text, VELTString("hi!"));
  ASSERT_TRUE(s.GetWString(2, text));
  EXPECT_EQ(text, VELTString("AB"));
  EXPECT_FALSE(s.GetWString(0, text));
  EXPECT_TRUE(s.GetString(0, text));
  EXPECT_EQ(text, VELTString(""));
  text = VELTString("kept");
  EXPECT_FALSE(s.GetString(1, text));
  EXPECT_EQ(text, VELTString("kept"));

  TestStream wide(false, {0, 'x', 0, 'y'});
  ASSERT_TRUE(wide.GetWString(2, text));
  EXPECT_EQ(text, VELTString("xy"));

  // A length far beyond the block (as read from a damaged length field) fails after the
  // bytes that are there, without a block of that size first.
  TestStream shortBlock(true, {'a', 'b'});
  EXPECT_FALSE(shortBlock.GetString(0x7FFFFFFF, text));
  EXPECT_EQ(shortBlock.GetOffset(), 2);
  TestStream shortWide(true, {'a', 0});
  EXPECT_FALSE(shortWide.GetWString(0x7FFFFFFF, text));
  EXPECT_EQ(text, VELTString("xy"));
}

TEST(MemStream, CopyOwnsItsBytes) {
  auto original = std::make_unique<TestStream>(false, std::vector<unsigned char>{1, 2, 3, 4}, 1);
  original->SetFileType(VELTBinaryFileTypeReversed);
  VELTMemStream copy(*original);
  EXPECT_NE(copy.GetCompleteBuffer(), original->GetCompleteBuffer());
  EXPECT_EQ(copy.GetSize(), 4);
  EXPECT_EQ(copy.GetOffset(), 1);
  EXPECT_EQ(copy.GetFileType(), VELTBinaryFileTypeReversed);
  original->GetCompleteBuffer()[1] = 9;
  original.reset();  // frees only its own block
  unsigned char c = 0;
  ASSERT_TRUE(copy.ExtractUChar(c));
  EXPECT_EQ(c, 2);
  short v = 0;
  ASSERT_TRUE(copy.ExtractShort(v));  // reversed in the block, then copied reversed
  EXPECT_EQ(v, FromBytes<short>({3, 4}, false));

  VELTMemStream assigned(true);
  assigned = copy;
  EXPECT_NE(assigned.GetCompleteBuffer(), copy.GetCompleteBuffer());
  EXPECT_EQ(assigned.GetSize(), 4);
  VELTMemStream& same = assigned;
  assigned = same;  // self-assignment keeps the block
  EXPECT_EQ(assigned.GetSize(), 4);
  assigned = VELTMemStream(true);
  EXPECT_EQ(assigned.GetCompleteBuffer(), nullptr);
}

std::string DumpText(VELTMemStream& s) {
  FILE* f = std::tmpfile();
  if (f == nullptr) return {};
  s.Dump(f);
  std::rewind(f);
  std::string text;
  char chunk[256];
  size_t got = 0;
  while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) text.append(chunk, got);
  std::fclose(f);
  return text;
}

TEST(MemStream, DumpTable) {
  VELTMemStream empty(true);
  EXPECT_EQ(DumpText(empty), "0\tChar\tASCII\t\tshort\t\t\tint\t\t\tFloat\t\tdouble");

  TestStream s(false, {'A', '"', '\t', '\n', '\r', 0xFF, 0xFF, 0xFF, 0xFF});
  s.SetOffsetAt(2);
  const std::vector<unsigned char> before = s.Bytes();
  const std::string text = DumpText(s);
  EXPECT_EQ(s.Bytes(), before);
  EXPECT_EQ(s.GetOffset(), 2);
  char row[256];
  // Row 0: 'A' then 0x41 0x22 reversed = 0x4122.
  std::snprintf(row, sizeof row, "\n0\tA\t65\t0\t%d\t\t0\t%20d\t\t", 0x4122, 0x4122090A);
  EXPECT_NE(text.find(row), std::string::npos) << text;
  EXPECT_NE(text.find("\n1\t\t34\t1\t"), std::string::npos);
  EXPECT_NE(text.find("\n2\t\t\t9\t2\t"), std::string::npos);
  EXPECT_NE(text.find("\n3\t\\n\t10\t3\t"), std::string::npos);
  EXPECT_NE(text.find("\n4\tCR\t13\t4\t"), std::string::npos);
  // The last four bytes are a NaN float; the last row uses its single byte.
  EXPECT_NE(text.find("5\tNAN\t"), std::string::npos);
  EXPECT_NE(text.find("\n8\t\xFF\t255\t8\t255\t\t8\t                 255\t\t"), std::string::npos)
      << text;

  s.Dump(nullptr);  // to a temporary file; nothing to check but that it runs
  EXPECT_EQ(s.Bytes(), before);
}

}  // namespace
