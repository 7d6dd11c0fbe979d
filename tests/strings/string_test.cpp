/*
 * Unit tests for VELTString that build strings from narrow text in a named code page, from UTF-16
 * or UTF-32 arrays, or from single units and code points, then check the stored UTF-16 units,
 * comparisons, searches, substrings, hashes and conversions back out. Helpers turn a string into
 * std::u16string or std::string through the size-query and convert pair, so most checks compare
 * plain standard strings. A moved-from string stands for the uninitialised state, whose length is
 * -1 and whose queries return fixed answers. Case tables run under SCOPED_TRACE so a failure names
 * its row. The last test checks how VELTHashMap's default traits hash and compare string keys.
 */
#include <VELTBase/VELTHashMap.h>
#include <VELTBase/VELTString.h>

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace {

using Units = std::u16string;

// Decodes the bytes as UTF-8, and the Constructors table shows ill-formed bytes become U+FFFD
// without setting the bad-conversion flag.
VELTString FromUTF8(const char* s) { return VELTString(s, "UTF-8"); }

VELTString FromUnits(const Units& u) {
  // The pointer constructor takes no length, so a 0 unit is appended to end the text.
  std::vector<unsigned short> z(u.begin(), u.end());
  z.push_back(0);
  return VELTString(z.data());
}

Units UnitsOf(const VELTString& s) {
  // The buffer is one slot longer than the reported size and filled with 0xEEEE, so unwritten
  // slots stand out if a conversion writes too little.
  std::vector<unsigned short> buf(static_cast<std::size_t>(s.getConvertToUTF16Size()) + 1, 0xEEEE);
  EXPECT_EQ(s.convertToUTF16(buf.data(), static_cast<int>(buf.size())), VELTResult::Success);
  // length() counts UTF-16 units, so U+1F600 adds two, and the copy stops before the terminator.
  return Units(buf.begin(), buf.begin() + s.length());
}

std::string UTF8Of(const VELTString& s) {
  std::vector<char> buf(static_cast<std::size_t>(s.getConvertToUTF8Size()));
  // An uninitialised string reports size 0, giving an empty buffer, so it comes back as "<failed>"
  // just as a failed conversion does.
  if (buf.empty() || s.convertToUTF8(buf.data(), static_cast<int>(buf.size())) != VELTResult::Success) {
    return "<failed>";
  }
  // The size query counts the terminator, so "abc" is converted into 4 bytes and read back up to
  // the first 0.
  return buf.data();
}

// A string whose storage is gone: the fixed answers of an uninitialised string.
VELTString Uninitialised() {
  // Moving s into taken leaves s without storage; returning s hands that state to the caller.
  VELTString s("x");
  VELTString taken(std::move(s));
  return s;  // NOLINT(bugprone-use-after-move): the moved-from state is what is wanted
}

TEST(VELTStringTest, Constructors) {
  // Zero-terminated UTF-32 inputs: one valid array with a character above U+FFFF, and three
  // holding a surrogate, a value past 0x10FFFF and a negative value.
  const int utf32[] = {'a', 0x1F600, 0};
  const int utf32Surrogate[] = {'a', 0xD800, 0};
  const int utf32TooHigh[] = {0x110000, 0};
  const int utf32Negative[] = {-5, 0};
  struct Case {
    const char* name;
    VELTString s;
    Units units;
    bool bad;
  };
  // Null input pointers give empty text without the flag; a rejected code point or UTF-32 value
  // gives empty text with it; an unknown code page still yields "abc" but sets the flag.
  const Case cases[] = {
      {"default", VELTString(), u"", false},
      {"unit 0", VELTString(static_cast<unsigned short>(0)), u"", false},
      {"unit", VELTString(static_cast<unsigned short>(0xE9)), u"\u00E9", false},
      {"code point 0", VELTString(0), u"", false},
      {"code point above BMP", VELTString(0x1F600), u"\U0001F600", false},
      {"code point too high", VELTString(0x110000), u"", true},
      {"negative code point", VELTString(-1), u"", true},
      {"null UTF-16", VELTString(static_cast<const unsigned short*>(nullptr)), u"", false},
      {"UTF-32", VELTString(utf32), u"a\U0001F600", false},
      {"UTF-32 surrogate", VELTString(utf32Surrogate), u"", true},
      {"UTF-32 above 0x10FFFF", VELTString(utf32TooHigh), u"", true},
      {"UTF-32 negative", VELTString(utf32Negative), u"", true},
      {"null UTF-32", VELTString(static_cast<const int*>(nullptr)), u"", false},
      {"Latin-1", VELTString("caf\xE9", "ISO-8859-1"), u"caf\u00E9", false},
      {"windows-1252", VELTString("\x80", "windows-1252"), u"\u20AC", false},
      {"Shift_JIS", VELTString("\x82\xA0", "Shift_JIS"), u"\u3042", false},
      {"UTF-8", FromUTF8("\xC3\xA9\xF0\x9F\x98\x80"), u"\u00E9\U0001F600", false},
      {"UTF-8 ill-formed", FromUTF8("a\xC3z\xED\xA0\x80"), u"a\uFFFDz\uFFFD\uFFFD\uFFFD", false},
      {"unknown code page", VELTString("abc", "no-such-codepage"), u"abc", true},
      {"empty code page name", VELTString("abc", ""), u"abc", false},
      {"null narrow", VELTString(static_cast<const char*>(nullptr), "UTF-8"), u"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(UnitsOf(c.s), c.units);
    EXPECT_EQ(c.s.getBadConversion(), c.bad);
    // Every row, including rejected input, reads 0 at index length(), so a terminator is stored
    // even when conversion failed.
    EXPECT_EQ(c.s.charAt(c.s.length()), 0);
  }
}

TEST(VELTStringTest, CopiesAreDeepAndMovesLeaveTheSourceUninitialised) {
  VELTString bad("abc", "no-such-codepage");
  // Copying carries the bad-conversion flag as well as the text.
  VELTString copy(bad);
  EXPECT_TRUE(copy.equals(bad));
  EXPECT_TRUE(copy.getBadConversion());

  VELTString other("xyz");
  other = bad;
  EXPECT_EQ(UTF8Of(other), "abc");
  EXPECT_TRUE(other.getBadConversion());
  VELTString& alias = other;
  other = alias;  // self-assignment keeps the text
  EXPECT_EQ(UTF8Of(other), "abc");

  VELTString moved(std::move(other));
  EXPECT_EQ(UTF8Of(moved), "abc");
  // A moved-from string reports length -1, the uninitialised state.
  EXPECT_EQ(other.length(), -1);  // NOLINT(bugprone-use-after-move)
  // A moved-from string accepts assignment and is usable again afterwards.
  other = VELTString("again");
  EXPECT_EQ(UTF8Of(other), "again");
  EXPECT_EQ(UTF8Of(VELTString("ab") + VELTString("cd")), "abcd");
}

TEST(VELTStringTest, UninitialisedStringGivesFixedAnswers) {
  const VELTString u = Uninitialised();
  const VELTString abc("abc");
  EXPECT_EQ(u.length(), -1);
  // 0xFFFF is the same answer charAt gives for an out-of-range index.
  EXPECT_EQ(u.charAt(0), 0xFFFF);
  EXPECT_EQ(u.indexOf(static_cast<unsigned short>('a')), -1);
  EXPECT_EQ(u.lastIndexOf(static_cast<unsigned short>('a'), 0), -1);
  EXPECT_EQ(u.indexOf(abc), -1);
  EXPECT_EQ(u.lastIndexOf(VELTString()), -1);
  // The uninitialised string orders below any initialised one, so compareTo gives -1 one way and 1
  // the other.
  EXPECT_EQ(u.compareTo(abc), -1);
  EXPECT_EQ(u.compareToIgnoreCase(abc), -1);
  EXPECT_EQ(abc.compareTo(u), 1);
  // It is not even equal to itself, so equality cannot detect this state.
  EXPECT_FALSE(u.equals(u));
  EXPECT_FALSE(abc.equalsIgnoreCase(u));
  EXPECT_TRUE(u < abc);
  EXPECT_TRUE(u <= abc);
  EXPECT_FALSE(u > abc);
  EXPECT_FALSE(u.startsWith(abc));
  EXPECT_FALSE(abc.endsWith(u));
  EXPECT_EQ(u.hashCode(), 0u);
  // Operations that build a new string return an empty initialised string (length 0), not an
  // uninitialised one.
  EXPECT_EQ(u.substring(0, 1).length(), 0);
  EXPECT_EQ((u + abc).length(), 0);
  EXPECT_EQ(u.replace('a', 'b').length(), 0);
  // All size queries give 0, leaving no room even for a terminator.
  EXPECT_EQ(u.getConvertToUTF16Size(), 0);
  EXPECT_EQ(u.getConvertToUTF8Size(), 0);
  EXPECT_EQ(u.getConvertToUTF32Size(), 0);
  EXPECT_EQ(u.getConvertToWideCharacterSize(), 0);
  EXPECT_EQ(u.getConvertToMBCSSize("US-ASCII"), 0);
  char buf[4] = {'x', 'x', 'x', 'x'};
  EXPECT_EQ(u.convertToUTF8(buf, 4), VELTResult::Failure);
  // Despite the failure, the first slot is set to 0 so the caller sees an empty string; the 'x'
  // and 9 fills show the write happened.
  EXPECT_EQ(buf[0], 0);
  int utf32[2] = {9, 9};
  EXPECT_EQ(u.convertToUTF32(utf32, 2), VELTResult::Failure);
  EXPECT_EQ(utf32[0], 0);
  wchar_t wide[2] = {L'x', L'x'};
  EXPECT_EQ(u.convertToWideCharacter(wide, 2), VELTResult::Failure);
  EXPECT_EQ(wide[0], 0);
  buf[0] = 'x';
  EXPECT_EQ(u.convertToMBCS(buf, 4, "US-ASCII"), VELTResult::Failure);
  EXPECT_EQ(buf[0], 0);
}

TEST(VELTStringTest, ComparisonIsInCodePointOrder) {
  struct Case {
    const char* left;
    const char* right;
    int compare;
    int compareIgnoreCase;
  };
  const Case cases[] = {
      // U+FF5E sorts below U+1F600 although its UTF-16 unit is above the lead surrogate.
      {"\xEF\xBD\x9E", "\xF0\x9F\x98\x80", -1, -1},
      {"abc", "abcd", -1, -1},  // a prefix sorts first
      {"abd", "abc", 1, 1},
      {"abc", "abc", 0, 0},
      {"ABC", "abc", -1, 0},
      {"Stra\xC3\x9F" "e", "STRASSE", 1, 0},  // full case folding: sharp s is ss
      {"", "a", -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.left) + " vs " + c.right);
    // Both sides are decoded from UTF-8 so rows can name characters above U+FFFF.
    const VELTString l = FromUTF8(c.left);
    const VELTString r = FromUTF8(c.right);
    EXPECT_EQ(l.compareTo(r), c.compare);
    // Swapping the operands must negate the result, so compareTo returns exactly -1, 0 or 1 for
    // these rows.
    EXPECT_EQ(r.compareTo(l), -c.compare);
    EXPECT_EQ(l.compareToIgnoreCase(r), c.compareIgnoreCase);
    EXPECT_EQ(l.equals(r), c.compare == 0);
    // The operators follow the case-sensitive compareTo; only the IgnoreCase methods fold case.
    EXPECT_EQ(l == r, c.compare == 0);
    EXPECT_EQ(l.equalsIgnoreCase(r), c.compareIgnoreCase == 0);
    EXPECT_EQ(l < r, c.compare < 0);
    EXPECT_EQ(l <= r, c.compare <= 0);
    EXPECT_EQ(l > r, c.compare > 0);
    EXPECT_EQ(l >= r, c.compare >= 0);
  }
}

TEST(VELTStringTest, CharacterSearch) {
  const VELTString s("aXbX");
  struct Case {
    const char* what;
    int got;
    int expected;
  };
  // A negative start counts as 0 and indexOf(0) finds the terminator at length(). lastIndexOf(ch,
  // from) here returns a match at or after from: 'X' from 2 gives 3 and 'a' from 1 gives -1.
  // charAt(length()) is 0, while an index past it or below 0 gives 0xFFFF.
  const Case cases[] = {
      {"indexOf X", s.indexOf('X'), 1},
      {"indexOf X from 2", s.indexOf('X', 2), 3},
      {"indexOf X from -3", s.indexOf('X', -3), 1},
      {"indexOf X from 4", s.indexOf('X', 4), -1},
      {"indexOf absent", s.indexOf('z'), -1},
      {"indexOf 0 is the terminator", s.indexOf(0), 4},
      {"lastIndexOf X", s.lastIndexOf('X'), 3},
      {"lastIndexOf X from 2", s.lastIndexOf('X', 2), 3},
      {"lastIndexOf X from 4", s.lastIndexOf('X', 4), -1},
      {"lastIndexOf a from 1", s.lastIndexOf('a', 1), -1},
      {"charAt 1", s.charAt(1), 'X'},
      {"charAt length", s.charAt(4), 0},
      {"charAt beyond", s.charAt(5), 0xFFFF},
      {"charAt negative", s.charAt(-1), 0xFFFF},
  };
  for (const Case& c : cases) EXPECT_EQ(c.got, c.expected) << c.what;
}

TEST(VELTStringTest, StringSearchWithEmptyNeedles) {
  struct Case {
    const char* text;
    const char* needle;
    int from;
    int index;
    int lastIndex;
  };
  // An empty needle matches "abc" at 3 only while from is below the length, so from 3 gives -1;
  // lastIndexOf gives the length while from is at most the length. For "bc" in "abcabc", from 2
  // finds 4 both ways and from -9 acts as 0.
  const Case cases[] = {
      {"abc", "", 0, 3, 3},
      {"abc", "", 2, 3, 3},
      {"abc", "", 3, -1, 3},
      {"abc", "", 4, -1, -1},
      {"abc", "", -2, 3, 3},
      {"", "", 0, -1, 0},
      {"abcabc", "bc", 0, 1, 4},
      {"abcabc", "bc", 2, 4, 4},
      {"abcabc", "bc", 5, -1, -1},
      {"abcabc", "bc", -9, 1, 4},
      {"abc", "abcd", 0, -1, -1},
      {"abc", "x", 0, -1, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.needle + " from " + std::to_string(c.from));
    const VELTString text(c.text);
    EXPECT_EQ(text.indexOf(VELTString(c.needle), c.from), c.index);
    EXPECT_EQ(text.lastIndexOf(VELTString(c.needle), c.from), c.lastIndex);
  }
}

TEST(VELTStringTest, StartsAndEndsWith) {
  struct Case {
    const char* text;
    const char* affix;
    bool starts;
    bool ends;
  };
  // An empty affix matches neither end, even of an empty text, and an affix longer than the text
  // matches neither.
  const Case cases[] = {
      {"abc", "", false, false},   {"abc", "a", true, false}, {"abc", "bc", false, true},
      {"abc", "abc", true, true},  {"abc", "abcd", false, false}, {"", "", false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.affix);
    EXPECT_EQ(VELTString(c.text).startsWith(VELTString(c.affix)), c.starts);
    EXPECT_EQ(VELTString(c.text).endsWith(VELTString(c.affix)), c.ends);
  }
}

TEST(VELTStringTest, SubstringClamps) {
  const VELTString s("abc");
  struct Case {
    int begin;
    int end;
    const char* expected;
  };
  // Begin is raised to 0 and end lowered to the length; an end at or before begin, or a begin past
  // the text, gives empty text, so {-3, -1} is "" since both clamp to 0.
  const Case cases[] = {{-5, 99, "abc"}, {2, 1, ""}, {1, 1, ""}, {1, 2, "b"},
                        {0, 3, "abc"},   {3, 3, ""}, {7, 9, ""}, {-3, -1, ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(UTF8Of(s.substring(c.begin, c.end)), c.expected) << c.begin << ", " << c.end;
  }
  EXPECT_EQ(UTF8Of(s.substring(1)), "bc");
  // A one-argument substring runs to the end, and a start past the end gives empty text.
  EXPECT_EQ(UTF8Of(s.substring(5)), "");
}

TEST(VELTStringTest, ReplaceTreatsTheTerminatorAsAUnit) {
  struct Case {
    const char* text;
    unsigned short oldChar;
    unsigned short newChar;
    const char* expected;
  };
  const Case cases[] = {
      {"a.b", '.', 0, "a"},      // replacing by 0 cuts the text
      {"ab", 0, '!', "ab!"},     // the terminator is one occurrence of 0
      {"a.b.c", '.', '/', "a/b/c"},
      {"abc", 'x', 'y', "abc"},
      {"abc", 0, 0, "abc"},
      {"", 0, 'z', "z"},
  };
  for (const Case& c : cases) {
    // The result is read back through a char pointer into std::string, which stops at the first 0,
    // so a 0 written inside the text shows as truncation.
    EXPECT_EQ(UTF8Of(VELTString(c.text).replace(c.oldChar, c.newChar)), c.expected) << c.text;
  }
}

TEST(VELTStringTest, HashCodeIsTheMagnitudeOfTheSignedHash) {
  // The hash depends on the exact units, so changing case changes it.
  EXPECT_EQ(VELTString("abc").hashCode(), VELTString("abc").hashCode());
  EXPECT_NE(VELTString("abc").hashCode(), VELTString("ABC").hashCode());
  // The stored units of this text hash to the most negative 32-bit value, whose
  // magnitude is taken without signed overflow.
  const VELTString mostNegative = FromUnits(u"\uA59AH/;");
  EXPECT_EQ(mostNegative.hashCode(), 0x80000000u);
}

// Size queries count the terminator; a buffer one unit short fails with an empty
// buffer, and a size below 1 writes nothing at all.
template <typename Unit, typename Convert>
void CheckConversionPair(const char* what, int size, Convert convert, const std::vector<Unit>& expected) {
  SCOPED_TRACE(what);
  // The size query must be the unit count plus one for the terminator: the four UTF-16 units of a,
  // U+00E9, U+1F600 give 5.
  ASSERT_EQ(size, static_cast<int>(expected.size()) + 1);
  const Unit sentinel = static_cast<Unit>(0x55);
  // The slot past size stays at the sentinel, showing the call never writes beyond the size it is
  // given.
  std::vector<Unit> buf(static_cast<std::size_t>(size) + 1, sentinel);
  EXPECT_EQ(convert(buf.data(), size), VELTResult::Success);
  EXPECT_EQ(std::vector<Unit>(buf.begin(), buf.begin() + (size - 1)), expected);
  EXPECT_EQ(buf[size - 1], 0);
  EXPECT_EQ(buf[size], sentinel);

  std::fill(buf.begin(), buf.end(), sentinel);
  EXPECT_EQ(convert(buf.data(), size - 1), VELTResult::Failure);
  EXPECT_EQ(buf[0], 0);
  for (int bad : {0, -1}) {
    buf[0] = sentinel;
    EXPECT_EQ(convert(buf.data(), bad), VELTResult::Failure);
    EXPECT_EQ(buf[0], sentinel) << "size " << bad;
  }
  // A null buffer gives InvalidArgument, distinct from the Failure of a short buffer.
  EXPECT_EQ(convert(nullptr, size), VELTResult::InvalidArgument);
}

TEST(VELTStringTest, ConversionSizesAndTerminators) {
  const VELTString s = FromUTF8("a\xC3\xA9\xF0\x9F\x98\x80");  // a, U+00E9, U+1F600
  using U16 = unsigned short;
  // U+1F600 becomes a surrogate pair, so UTF-16 needs four units.
  CheckConversionPair<U16>("UTF-16", s.getConvertToUTF16Size(),
                           [&](U16* b, int n) { return s.convertToUTF16(b, n); },
                           {'a', 0xE9, 0xD83D, 0xDE00});
  CheckConversionPair<char>("UTF-8", s.getConvertToUTF8Size(),
                            [&](char* b, int n) { return s.convertToUTF8(b, n); },
                            {'a', '\xC3', '\xA9', '\xF0', '\x9F', '\x98', '\x80'});
  // UTF-32 holds one value per code point, three in all.
  CheckConversionPair<int>("UTF-32", s.getConvertToUTF32Size(),
                           [&](int* b, int n) { return s.convertToUTF32(b, n); },
                           {'a', 0xE9, 0x1F600});
  // wchar_t has 32 bits here, so the wide form is UTF-32 too.
  const std::vector<wchar_t> wide =
      sizeof(wchar_t) == 4 ? std::vector<wchar_t>{L'a', wchar_t(0xE9), wchar_t(0x1F600)}
                           : std::vector<wchar_t>{L'a', wchar_t(0xE9), wchar_t(0xD83D), wchar_t(0xDE00)};
  CheckConversionPair<wchar_t>("wide", s.getConvertToWideCharacterSize(),
                               [&](wchar_t* b, int n) { return s.convertToWideCharacter(b, n); }, wide);
  // Latin-1 holds U+00E9 as one byte, and U+1F600, which it cannot hold, becomes the substitution
  // byte 0x1A.
  CheckConversionPair<char>("Latin-1", s.getConvertToMBCSSize("ISO-8859-1"),
                            [&](char* b, int n) { return s.convertToMBCS(b, n, "ISO-8859-1"); },
                            {'a', '\xE9', '\x1A'});
  // Each non-ASCII code point becomes one '_', so the surrogate pair gives a single '_'.
  CheckConversionPair<char>("restricted ASCII", s.getConvertToRestrictedASCIISize(),
                            [&](char* b, int n) { return s.convertToRestrictedASCII(b, n); },
                            {'a', '_', '_'});

  const VELTString abc("abc");
  char three[3];
  // "abc" needs 4 bytes with its terminator; 3 fail and leave an empty string.
  EXPECT_EQ(abc.convertToUTF8(three, 3), VELTResult::Failure);
  EXPECT_EQ(three[0], 0);
  char four[4];
  EXPECT_EQ(abc.convertToUTF8(four, 4), VELTResult::Success);
  EXPECT_STREQ(four, "abc");
}

TEST(VELTStringTest, LoneSurrogatesFailTheUTFConversions) {
  // A lead surrogate followed by 'a' is built from raw units, since no UTF-8 input can give it.
  const VELTString lone = FromUnits(u"\xD800" "a");
  char utf8[16] = "xxxxxxxxxxxxxxx";
  EXPECT_EQ(lone.convertToUTF8(utf8, sizeof utf8), VELTResult::Failure);
  EXPECT_EQ(utf8[0], 0);
  int utf32[8] = {9, 9, 9, 9, 9, 9, 9, 9};
  EXPECT_EQ(lone.convertToUTF32(utf32, 8), VELTResult::Failure);
  EXPECT_EQ(utf32[0], 0);
  // A code-page converter substitutes instead.
  char ascii[8];
  // The code-page path succeeds and puts 0x1A in place of the lone surrogate.
  EXPECT_EQ(lone.convertToMBCS(ascii, sizeof ascii, "US-ASCII"), VELTResult::Success);
  EXPECT_STREQ(ascii, "\x1A" "a");
}

TEST(VELTStringTest, MBCSReplacesSubstitutionBytes) {
  const VELTString s = FromUTF8("a\xE2\x82\xAC" "b");  // a, euro sign, b
  char buf[8];
  // With the flag false the 0x1A substitution byte is kept; with it true each one becomes the
  // given character.
  EXPECT_EQ(s.convertToMBCS(buf, sizeof buf, "US-ASCII", false, '?'), VELTResult::Success);
  EXPECT_STREQ(buf, "a\x1A" "b");
  EXPECT_EQ(s.convertToMBCS(buf, sizeof buf, "US-ASCII", true, '?'), VELTResult::Success);
  EXPECT_STREQ(buf, "a?b");
  // windows-1252 maps the euro sign to byte 0x80, the reverse of the Constructors row.
  EXPECT_EQ(s.convertToMBCS(buf, sizeof buf, "windows-1252"), VELTResult::Success);
  EXPECT_STREQ(buf, "a\x80" "b");

  // An unknown code page falls back to the default one.
  char fallback[8];
  char byDefault[8];
  EXPECT_EQ(s.getConvertToMBCSSize("no-such-codepage"), s.getConvertToMBCSSize(nullptr));
  EXPECT_EQ(s.convertToMBCS(fallback, sizeof fallback, "no-such-codepage"), VELTResult::Success);
  EXPECT_EQ(s.convertToMBCS(byDefault, sizeof byDefault, nullptr), VELTResult::Success);
  // Both calls must produce the same bytes, confirming the unknown name used the default code
  // page.
  EXPECT_STREQ(fallback, byDefault);
}

TEST(VELTStringTest, RestrictedASCIIKeepsOnlyTheInvariantSet) {
  char buf[5];
  EXPECT_EQ(FromUTF8("a#b\xC3\xA9").convertToRestrictedASCII(buf, 5), VELTResult::Success);
  // '#' is outside the kept set and é is non-ASCII, so both become '_'.
  EXPECT_STREQ(buf, "a_b_");

  // Every ASCII character but NUL, one at a time.
  const std::string kept =
      "\"%&'()*+,-./0123456789:;<=>?ABCDEFGHIJKLMNOPQRSTUVWXYZ_abcdefghijklmnopqrstuvwxyz \x7F";
  for (int c = 1; c < 128; ++c) {
    const VELTString one(static_cast<unsigned short>(c));
    char out[2] = {'x', 'x'};
    ASSERT_EQ(one.convertToRestrictedASCII(out, 2), VELTResult::Success) << c;
    // Control characters below 0x20 pass through except 0x0A and 0x1A, which become '_' like any
    // printable character missing from kept.
    const bool control = c < 0x20 && c != 0x0A && c != 0x1A;
    const bool expectKept = control || kept.find(static_cast<char>(c)) != std::string::npos;
    EXPECT_EQ(out[0], expectKept ? static_cast<char>(c) : '_') << "character " << c;
    EXPECT_EQ(out[1], 0);
  }

  char small[3] = {'x', 'x', 'x'};
  // "abc" needs 4 bytes with its terminator, so 3 fail and leave an empty string.
  EXPECT_EQ(VELTString("abc").convertToRestrictedASCII(small, 3), VELTResult::Failure);
  EXPECT_EQ(small[0], 0);
}

TEST(VELTStringTest, HashMapDefaultsHashWithCaseAndCompareWithout) {
  using Traits = VELTHashMapTraits<VELTString>;
  // Hash uses the case-sensitive hashCode while Equal ignores case, so a key in another case is
  // found only if the hashes happen to match.
  EXPECT_EQ(Traits::Hash(VELTString("Key")), VELTString("Key").hashCode());
  EXPECT_TRUE(Traits::Equal(VELTString("Key"), VELTString("kEY")));
  EXPECT_FALSE(Traits::Equal(VELTString("Key"), VELTString("Keys")));

  VELTHashMap<VELTString, int> map;
  for (int i = 0; i < 40; ++i) {
    ASSERT_TRUE(map.Insert(VELTString(("name" + std::to_string(i)).c_str()), i));
  }
  // Insert returns false when an equal key is already present.
  EXPECT_FALSE(map.Insert(VELTString("name7"), 99));
  for (int i = 0; i < 40; ++i) {
    int value = -1;
    EXPECT_TRUE(map.Get(VELTString(("name" + std::to_string(i)).c_str()), value));
    EXPECT_EQ(value, i);
  }
  EXPECT_TRUE(map.Remove(VELTString("name3")));
  // Find returns a negative value once the key is gone.
  EXPECT_LT(map.Find(VELTString("name3")), 0);

  // With an upper-cased hash the same equality finds keys in any case.
  VELTHashMap<VELTString, int> folded(12, [](const VELTString& k) {
    std::vector<unsigned short> u(static_cast<std::size_t>(k.getConvertToUTF16Size()));
    (void)k.convertToUTF16(u.data(), static_cast<int>(u.size()));
    // Only ASCII a-z are upper-cased; the terminator stays 0, so each ASCII case variant of a key
    // hashes alike and the case-blind Equal then matches it.
    for (auto& c : u) c = (c >= 'a' && c <= 'z') ? static_cast<unsigned short>(c - 32) : c;
    return VELTString(u.data()).hashCode();
  });
  ASSERT_TRUE(folded.Insert(VELTString("MixedCase"), 1));
  EXPECT_GE(folded.Find(VELTString("MIXEDCASE")), 0);
  EXPECT_GE(folded.Find(VELTString("mixedcase")), 0);
}

}  // namespace
