/*
 * Checks the Gk_String byte buffer and the Gk_ROString and Gk_RWString views: construction,
 * borrowed buffers, appends, growth, trimming, subsets, copying, comparison, offsets, searches and
 * path-component matching. A Gk_String built from text counts its trailing zero in length() but
 * not in dataLen(). One built from a byte count counts no terminator. The Bytes helper copies
 * exactly length() bytes, so the expected literals spell out every terminator the length includes.
 */
#include <VELTBase/Gk_ROString.h>
#include <VELTBase/Gk_RWString.h>
#include <VELTBase/Gk_String.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// The bytes in use, as a std::string (terminators included).
std::string Bytes(const Gk_String& s) {
  // A default Gk_String converts to nullptr, so the helper returns an empty std::string instead of
  // reading from a null pointer.
  const char* p = static_cast<char*>(s);
  return p != nullptr ? std::string(p, static_cast<std::size_t>(s.length())) : std::string();
}

using namespace std::string_literals;

// ---- Gk_String ------------------------------------------------------------------------

TEST(GkStringTest, Construction) {
  const Gk_String none;
  EXPECT_EQ(none.length(), 0);
  EXPECT_EQ(static_cast<char*>(none), nullptr);
  EXPECT_EQ(none.dataLen(), 0);

  // A null text gives an empty text: one terminator byte in the minimum capacity of 8.
  const Gk_String fromNull(static_cast<const char*>(nullptr));
  EXPECT_EQ(fromNull.length(), 1);
  EXPECT_EQ(fromNull.capacity(), 8);
  EXPECT_EQ(fromNull.dataLen(), 0);
  EXPECT_STREQ(static_cast<char*>(fromNull), "");

  // "hello, world" has 12 characters, so length() is 13 with the terminator. The capacity equals
  // the length because it exceeds the minimum of 8.
  const Gk_String text("hello, world");
  EXPECT_EQ(text.length(), 13);
  EXPECT_EQ(text.capacity(), 13);
  EXPECT_EQ(text.dataLen(), 12);

  // Raw bytes: no terminator counted, but the data still reads as a text.
  const Gk_String raw("abcdef", 3);
  // The three raw bytes count in both length and dataLen. A zero still follows them in the buffer,
  // so the data reads as "abc".
  EXPECT_EQ(raw.length(), 3);
  EXPECT_EQ(raw.capacity(), 8);
  EXPECT_EQ(raw.dataLen(), 3);
  EXPECT_STREQ(static_cast<char*>(raw), "abc");
  // A zero or negative count, or a null pointer, yields an empty string.
  EXPECT_EQ(Gk_String("abc", 0).length(), 0);
  EXPECT_EQ(Gk_String("abc", -4).length(), 0);
  EXPECT_EQ(Gk_String(nullptr, 4).length(), 0);

  const Gk_RWString ro("path/x", 4);
  const Gk_String fromRaw(ro);
  // The Gk_RWString holds 4 bytes, and the conversion adds a terminator, giving 5.
  EXPECT_EQ(Bytes(fromRaw), "path\0"s);
  const Gk_String fromText = Gk_ROString("ab");  // converts implicitly
  EXPECT_EQ(Bytes(fromText), "ab\0"s);
  EXPECT_EQ(Gk_String(Gk_ROString()).length(), 0);
}

TEST(GkStringTest, BorrowedBufferIsUsedUntilItMustGrow) {
  char buffer[] = "abcdef";
  // Passing true borrows the buffer, so the string uses the caller's memory. "abcdef" gives length
  // 7 with the terminator.
  Gk_String s(true, buffer);
  EXPECT_TRUE(s.isBorrowed());
  EXPECT_EQ(static_cast<char*>(s), buffer);
  EXPECT_EQ(s.length(), 7);
  EXPECT_EQ(s.capacity(), 7);
  s.chop(4);  // written into the caller's buffer
  EXPECT_STREQ(buffer, "abcd");
  // The append needs more room than the buffer has, so the data moves to owned memory and the
  // caller's buffer keeps "abcd".
  s.append("XYZ");
  EXPECT_FALSE(s.isBorrowed());
  EXPECT_NE(static_cast<char*>(s), buffer);
  EXPECT_STREQ(static_cast<char*>(s), "abcdXYZ");
  EXPECT_STREQ(buffer, "abcd");

  Gk_String copied(false, buffer);
  EXPECT_FALSE(copied.isBorrowed());
  EXPECT_NE(static_cast<char*>(copied), buffer);
  // Borrowing a null pointer gives an empty text of length 1.
  EXPECT_EQ(Gk_String(true, nullptr).length(), 1);
}

TEST(GkStringTest, AppendTexts) {
  Gk_String s;
  s.append("abc");
  EXPECT_EQ(s.length(), 4);
  // Each text append replaces the terminator: "abc" has length 4, then adding "de" gives 6, not 7.
  s.append("de");
  EXPECT_EQ(s.length(), 6);
  EXPECT_EQ(Bytes(s), "abcde\0"s);
  // A null pointer, an empty Gk_String and an empty Gk_ROString each append nothing.
  s.append(static_cast<const char*>(nullptr));
  s.append(Gk_String());
  s.append(Gk_String("f"));
  s.append(Gk_ROString("gh"));
  s.append(Gk_ROString());
  EXPECT_EQ(Bytes(s), "abcdefgh\0"s);
  s.append(s);  // from its own buffer, which the append may move
  EXPECT_EQ(Bytes(s), "abcdefghabcdefgh\0"s);

  // A raw string keeps its last byte: the text goes after it, with a terminator.
  Gk_String raw("xy", 2);
  raw.append("z");
  EXPECT_EQ(Bytes(raw), "xyz\0"s);
}

TEST(GkStringTest, AppendRawBytes) {
  Gk_String s("ab");
  // "ab" has length 3, so 'c' lands at index 3 after the zero, and dataLen becomes 4 because raw
  // appends count every byte.
  s.append('c');  // stored at index length: after the terminator
  EXPECT_EQ(Bytes(s), "ab\0c"s);
  EXPECT_EQ(s.dataLen(), 4);
  const char bytes[] = {'1', '\0', '2'};
  s.append(3, bytes);
  EXPECT_EQ(Bytes(s), "ab\0c1\0002"s);
  // A zero or negative count, or a null pointer, appends nothing, so the length stays 7.
  s.append(0, bytes);
  s.append(-3, bytes);
  s.append(2, nullptr);
  EXPECT_EQ(s.length(), 7);
  // The data is still safe to read as a text past the raw bytes.
  EXPECT_EQ(static_cast<char*>(s)[s.length()], '\0');

  // 100 single-byte appends leave no terminator in the length. Even so, strlen finds a zero right
  // after the 100th byte.
  Gk_String grown;
  for (int i = 0; i < 100; ++i) grown.append(static_cast<char>('a' + i % 26));
  EXPECT_EQ(grown.length(), 100);
  EXPECT_EQ(grown.dataLen(), 100);
  EXPECT_EQ(std::strlen(static_cast<char*>(grown)), 100u);
}

TEST(GkStringTest, GrowthPolicy) {
  Gk_String s("abc");  // capacity 8
  // A request below the capacity does nothing.
  s.grow(5);
  EXPECT_EQ(s.capacity(), 8);
  s.grow(8);  // not below the capacity: grows
  EXPECT_EQ(s.capacity(), 16);
  // The results fit taking the larger of twice the capacity and the request: grow(8) on 8 gives
  // 16, and grow(40) on 16 gives 40 rather than 32.
  s.grow(40);
  EXPECT_EQ(s.capacity(), 40);
  EXPECT_STREQ(static_cast<char*>(s), "abc");
  Gk_String empty;
  empty.grow(0);
  EXPECT_EQ(empty.capacity(), 8);
  // "1234567" fills the capacity of 8. Appending "89" needs 10 bytes, so the capacity doubles to
  // 16.
  Gk_String appended("1234567");  // length 8, capacity 8
  appended.append("89");
  EXPECT_EQ(appended.capacity(), 16);
  EXPECT_STREQ(static_cast<char*>(appended), "123456789");
}

TEST(GkStringTest, EnsureChopAndShrink) {
  Gk_String s("ab");
  // ensure pads "ab" with spaces up to length 6 and keeps a terminator at the end.
  s.ensure(6);
  EXPECT_EQ(Bytes(s), "ab   \0"s);
  // A smaller n shortens the string to n, with a zero at index n.
  s.ensure(3);
  EXPECT_EQ(s.length(), 3);
  EXPECT_EQ(static_cast<char*>(s)[3], '\0');
  Gk_String raw("ab", 2);
  raw.ensure(4);
  EXPECT_EQ(Bytes(raw), "ab \0"s);
  Gk_String none;
  // On an empty string, ensure(3) gives two spaces and a terminator. A negative n leaves the
  // string alone.
  none.ensure(3);
  EXPECT_EQ(Bytes(none), "  \0"s);
  none.ensure(-2);
  EXPECT_EQ(none.length(), 0);

  struct Row {
    const char* name;
    void (*op)(Gk_String&);
    std::string expected;
  };
  const std::vector<Row> rows = {
      {"chop(3)", [](Gk_String& g) { g.chop(3); }, "abc"s},
      {"chop(9)", [](Gk_String& g) { g.chop(9); }, "abcdef\0"s},
      {"chop(-1)", [](Gk_String& g) { g.chop(-1); }, "abcdef\0"s},
      {"shrinkEnd(2)", [](Gk_String& g) { g.shrinkEnd(2); }, "abcd\0"s},
      {"shrinkEnd(7)", [](Gk_String& g) { g.shrinkEnd(7); }, ""s},
      {"shrinkEnd(-2)", [](Gk_String& g) { g.shrinkEnd(-2); }, "abcdef\0"s},
      {"shrinkCharsAtEnd(2)", [](Gk_String& g) { g.shrinkCharsAtEnd(2); }, "abcde"s},
      {"shrinkCharsAtEnd(0)", [](Gk_String& g) { g.shrinkCharsAtEnd(0); }, "abcdef\0"s},
      {"shrinkFront(2)", [](Gk_String& g) { g.shrinkFront(2); }, "cdef\0"s},
      {"shrinkFront(7)", [](Gk_String& g) { g.shrinkFront(7); }, ""s},
      {"shrinkFront(-1)", [](Gk_String& g) { g.shrinkFront(-1); }, "abcdef\0"s},
      {"clear()", [](Gk_String& g) { g.clear(); }, ""s},
  };
  for (const Row& row : rows) {
    Gk_String g("abcdef");
    row.op(g);
    EXPECT_EQ(Bytes(g), row.expected) << row.name;
  }
}

TEST(GkStringTest, Subset) {
  const Gk_String s("abcdef");
  // subset copies up to count characters from start and adds a terminator. A count past the end
  // stops at the terminator, so subset(2, 10) gives "cdef".
  EXPECT_EQ(Bytes(s.subset(2, 3)), "cde\0"s);
  EXPECT_EQ(Bytes(s.subset(2, 10)), "cdef\0"s);  // reaches the terminator
  EXPECT_EQ(Bytes(s.subset(0, 1)), "a\0"s);
  // A start at or past length 7, a negative start, or a zero count gives an empty string.
  EXPECT_EQ(s.subset(7, 2).length(), 0);
  EXPECT_EQ(s.subset(-1, 2).length(), 0);
  EXPECT_EQ(s.subset(1, 0).length(), 0);
  // The raw "abc" has no terminator, but the subset still gets one.
  EXPECT_EQ(Bytes(Gk_String("abc", 3).subset(1, 5)), "bc\0"s);
}

TEST(GkStringTest, CopyAssignCompare) {
  Gk_String a("alpha");
  Gk_String b(a);
  EXPECT_EQ(Bytes(b), Bytes(a));
  EXPECT_NE(static_cast<char*>(b), static_cast<char*>(a));
  Gk_String c("x");
  c = a;
  EXPECT_EQ(Bytes(c), "alpha\0"s);
  const Gk_String& self = c;
  c = self;
  EXPECT_EQ(Bytes(c), "alpha\0"s);
  c = Gk_String();
  EXPECT_EQ(c.length(), 0);

  EXPECT_TRUE(Gk_String() == Gk_String());
  // A default string with no bytes differs from "", which holds a terminator.
  EXPECT_FALSE(Gk_String() == Gk_String(""));
  // Text "ab" of length 3 equals raw "ab" of length 2, because the comparison uses the text bytes.
  EXPECT_TRUE(Gk_String("ab") == Gk_String("ab", 2));  // the same text bytes
  EXPECT_TRUE(Gk_String("abc") < Gk_String("abd"));
  EXPECT_TRUE(Gk_String("ab") < Gk_String("abc"));
  // 0xe9 compares above 'a', so the bytes are compared unsigned.
  EXPECT_TRUE(Gk_String("a") < Gk_String("\xe9"));  // bytes compare unsigned
  EXPECT_TRUE(Gk_String() < Gk_String("a"));
  EXPECT_FALSE(Gk_String("a") < Gk_String());
}

TEST(GkStringTest, DataStr) {
  const Gk_RWString text = Gk_String("abc").dataStr();
  // dataStr on "abc" has len 4 with the terminator.
  EXPECT_EQ(text.len(), 4);
  EXPECT_STREQ(static_cast<const char*>(text), "abc");
  // rwString on the two raw bytes "xy" adds a terminator, so len is 3.
  const Gk_RWString raw = Gk_String("xyz", 2).rwString();
  EXPECT_EQ(raw.len(), 3);
  EXPECT_STREQ(static_cast<const char*>(raw), "xy");
  const Gk_RWString empty = Gk_String().dataStr();
  // An empty Gk_String gives "", not a null pointer.
  EXPECT_STREQ(static_cast<const char*>(empty), "");
}

// ---- Gk_ROString / Gk_RWString --------------------------------------------------------

TEST(GkROStringTest, ConstructionAndOffset) {
  const Gk_ROString none;
  // A default or null view has len -1 and a null pointer. A text view counts its terminator,
  // giving len 4 for "abc".
  EXPECT_EQ(none.len(), -1);
  EXPECT_EQ(static_cast<const char*>(none), nullptr);
  EXPECT_EQ(Gk_ROString(nullptr).len(), -1);
  EXPECT_EQ(Gk_ROString("abc").len(), 4);
  EXPECT_EQ(Gk_ROString("abc", 2).len(), 2);
  // The view reads as "ab", so a zero follows the two bytes even though the source has 'c' there.
  EXPECT_STREQ(static_cast<const char*>(Gk_ROString("abc", 2)), "ab");

  Gk_ROString s("dir/file");
  // "dir/file" has len 9. Offset 4 leaves len 5, and both indexing and conversion start at 'f'.
  // Copies and assignments keep the offset.
  s.offset(4);
  EXPECT_EQ(s.len(), 5);
  EXPECT_STREQ(static_cast<const char*>(s), "file");
  EXPECT_EQ(s[1], 'i');
  const Gk_ROString copy(s);
  EXPECT_EQ(copy.len(), 5);
  EXPECT_STREQ(static_cast<const char*>(copy), "file");
  Gk_ROString assigned("zz");
  assigned = s;
  EXPECT_STREQ(static_cast<const char*>(assigned), "file");
  // The offset stays within the stored bytes.
  s.offset(100);
  EXPECT_EQ(s.len(), 0);
  s.setoffset(-5);
  EXPECT_EQ(s.len(), 9);
}

TEST(GkROStringTest, FindAndReverseFind) {
  const Gk_ROString s("a/b/c.d");
  // "a/b/c.d" has len 8. A missing or longer text search returns len(), here 8, while an empty
  // needle matches at 0.
  EXPECT_EQ(s.find(Gk_ROString("b/")), 2);
  EXPECT_EQ(s.find(Gk_ROString("c.d")), 4);
  EXPECT_EQ(s.find(Gk_ROString("x")), s.len());
  EXPECT_EQ(s.find(Gk_ROString("c.d.e")), s.len());
  EXPECT_EQ(s.find(Gk_ROString("")), 0);
  EXPECT_EQ(s.find('/'), 1);
  // A character search uses -1, not len(), when the character is absent.
  EXPECT_EQ(s.find('x'), -1);

  struct Row {
    char c;
    int skip;
    int expected;
  };
  // The search starts at index len()-1-skip and moves towards the front. For example, skip 5
  // starts at index 2 and finds '/' at 1, while skip 8 starts before index 0 and gives -1. A
  // negative skip counts as 0.
  const std::vector<Row> rows = {
      {'/', 0, 3},  {'/', 5, 1}, {'/', 7, -1}, {'a', 7, 0},  {'a', 8, -1},
      {'/', -3, 3}, {'d', 1, 6}, {'d', 2, -1}, {'\0', 0, 7},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(s.reverseFind(r.c, r.skip), r.expected) << r.c << " skip " << r.skip;
  }
  EXPECT_EQ(Gk_ROString("").reverseFind('\0', 0), -1);  // len() below 2
  EXPECT_EQ(Gk_ROString().find('a'), -1);
}

TEST(GkROStringTest, CompareAndLower) {
  // The 4-byte text view equals the 3-byte raw view because the text bytes compare equal. A null
  // view equals "".
  EXPECT_TRUE(Gk_ROString("abc") == Gk_ROString("abc", 3));
  EXPECT_TRUE(Gk_ROString("abc") < Gk_ROString("abd"));
  EXPECT_TRUE(Gk_ROString("a") < Gk_ROString("\xe9"));
  EXPECT_TRUE(Gk_ROString() == Gk_ROString(""));
  Gk_RWString w("MiXeD/Path.TXT");
  // Only the letters change, and '/' and '.' stay as they are.
  w.toLower();
  EXPECT_STREQ(static_cast<const char*>(w), "mixed/path.txt");
  w[0] = 'M';
  EXPECT_EQ(static_cast<char*>(w)[0], 'M');
}

TEST(GkROStringTest, MatchPathString) {
  struct Row {
    const char* text;
    const char* component;
    int expected;
  };
  // The component must match from the first byte, with case counted, and end at a '/' or at the
  // end of the text. The result counts the matched bytes plus any following '/', so usr in usr/lib
  // gives 4. A "/" component gives 1 when the text starts with one and 0 when it does not. An
  // empty component matches only empty text.
  const std::vector<Row> rows = {
      {"usr/lib", "usr", 4}, {"usr", "usr", 3},      {"usr/lib", "us", -1},
      {"user", "usr", -1},   {"Usr/lib", "usr", -1}, {"/usr", "/", 1},
      {"usr", "/", 0},       {"/usr", "usr", -1},    {"", "", 0},
      {"usr", "", -1},       {"us", "usr", -1},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Gk_ROString(r.text).matchPathString(Gk_ROString(r.component)), r.expected)
        << r.text << " / " << r.component;
  }
}

}  // namespace
