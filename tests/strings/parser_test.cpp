/*
 * Exercises Gk_StringParser, which holds a text and reads numbers from it. Recognisers test a
 * position without moving; digit counters and conversions advance an end position that endPosition
 * reports. Parsers are built from Gk_String, byte buffers and VELTString, and copied, assigned and
 * cleared. isFinished turns true after intValue and false again after clear, and conversions check
 * the abort flag of Gk_ErrMgr.
 */
#include <VELTBase/Gk_ErrMgr.h>
#include <VELTBase/Gk_StringParser.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTUnrecoverableError.h>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

struct Recognised {
  const char* text;
  bool integer;
  bool unsignedInteger;
  bool real;
};

TEST(GkStringParserTest, Recognisers) {
  // An integer may carry a sign or a 0x prefix ("0x" alone counts) but no point or exponent; an
  // unsigned integer has no sign; a real needs a digit before or after its point, and after an
  // exponent letter at least one exponent digit. "2E0x10" is expected to count as real, and "1.5f"
  // not.
  const std::vector<Recognised> rows = {
      {"-12", true, false, true},      {"+7", true, false, true},
      {"42", true, true, true},        {"0x1F", true, true, false},
      {"0x", true, true, false},       {"-0x1f", true, false, false},
      {"12a", false, false, false},    {"", false, false, false},
      {"-", false, false, false},      {" 7", false, false, false},
      {"1.", false, false, true},      {".5", false, false, true},
      {"-1.5e-3", false, false, true}, {"2E0x10", false, false, true},
      {"1e5", false, false, true},     {".", false, false, false},
      {"e5", false, false, false},     {"1e", false, false, false},
      {"1.5e+", false, false, false},  {"1.5f", false, false, false},
      {"1.5.2", false, false, false},
  };
  for (const Recognised& r : rows) {
    const Gk_StringParser p{Gk_String(r.text)};
    EXPECT_EQ(p.isInteger(0), r.integer) << r.text;
    EXPECT_EQ(p.isUnsignedInteger(0), r.unsignedInteger) << r.text;
    EXPECT_EQ(p.isReal(0), r.real) << r.text;
  }
  // The index sets where recognition starts: index 2 of "x=12" starts at "12", while an index past
  // the end or a negative one gives false.
  const Gk_StringParser field{Gk_String("x=12")};
  EXPECT_TRUE(field.isInteger(2));
  EXPECT_FALSE(field.isInteger(0));
  EXPECT_FALSE(field.isInteger(5));
  EXPECT_FALSE(field.isInteger(-1));
  EXPECT_TRUE(field.isString("x=12"));
  EXPECT_FALSE(field.isString("x=1"));
  EXPECT_FALSE(field.isString(nullptr));
  EXPECT_EQ(field.firstChar(), 'x');
  // A default-built parser has no text, so firstChar returns the null character.
  EXPECT_EQ(Gk_StringParser().firstChar(), '\0');
}

TEST(GkStringParserTest, CountDigits) {
  Gk_StringParser p{Gk_String("123abcG")};
  // Each count moves the end position: three decimal digits, then six hex digits from the start,
  // since a to c are hex digits and G is not.
  EXPECT_EQ(p.countDigits(0), 3);
  EXPECT_STREQ(p.endPosition(), "abcG");
  EXPECT_EQ(p.countHexDigits(0), 6);
  EXPECT_STREQ(p.endPosition(), "G");
  EXPECT_EQ(p.countDigits(3), 0);
  // A start past the text gives zero and moves the end position to the text's end; counting never
  // marks the parser finished.
  EXPECT_EQ(p.countDigits(99), 0);
  EXPECT_STREQ(p.endPosition(), "");
  EXPECT_FALSE(p.isFinished());
}

TEST(GkStringParserTest, IntegerConversions) {
  struct Row {
    const char* text;
    int value;
    unsigned int unsignedValue;
    std::size_t consumed;
  };
  // intValue saturates at INT_MAX or INT_MIN outside the int range, and a leading 0 means octal.
  // uIntValue wraps a small negative modulo 2^32 (-7 gives 4294967289) but saturates at 4294967295
  // for larger magnitudes.
  const std::vector<Row> rows = {
      {"42", 42, 42u, 2},
      {"0x1F", 31, 31u, 4},
      {"010", 8, 8u, 3},  // leading 0: octal
      {"-7", -7, 4294967289u, 2},
      {"-1", -1, 4294967295u, 2},
      {"4294967295", INT_MAX, 4294967295u, 10},
      {"4294967296", INT_MAX, 4294967295u, 10},
      {"-4294967296", INT_MIN, 4294967295u, 11},
      {"99999999999999999999", INT_MAX, 4294967295u, 20},
      {"12abc", 12, 12u, 2},
      {"abc", 0, 0u, 0},
  };
  for (const Row& r : rows) {
    Gk_StringParser p{Gk_String(r.text)};
    EXPECT_EQ(p.intValue(), r.value) << r.text;
    // The consumed count is the text's length minus the length of what remains at endPosition.
    EXPECT_EQ(std::strlen(r.text) - std::strlen(p.endPosition()), r.consumed) << r.text;
    EXPECT_TRUE(p.isFinished());
    EXPECT_EQ(p.uIntValue(), r.unsignedValue) << r.text;
  }
}

TEST(GkStringParserTest, RealValue) {
  struct Row {
    const char* text;
    double value;
    std::size_t consumed;
  };
  // realValue accepts D as an exponent letter (2D1 is 20), and after a second full stop adds the
  // next fraction: 1.5 plus .25 gives 1.75, with all six characters consumed.
  const std::vector<Row> rows = {
      {"1.5e3", 1500.0, 5}, {"-0.25", -0.25, 5},
      {"2D1", 20.0, 3},     {"1.5.25", 1.75, 6},  // a second full stop: the rest is added
      {"12abc", 12.0, 2},   {"", 0.0, 0},
  };
  for (const Row& r : rows) {
    Gk_StringParser p{Gk_String(r.text)};
    EXPECT_EQ(p.realValue(), r.value) << r.text;
    EXPECT_EQ(std::strlen(r.text) - std::strlen(p.endPosition()), r.consumed) << r.text;
  }
}

TEST(GkStringParserTest, ByteBuffersAndCopies) {
  // The last byte becomes the terminator.
  Gk_StringParser field("12;", 3);
  EXPECT_TRUE(field.isInteger(0));
  EXPECT_EQ(field.intValue(), 12);
  // One byte is kept as it is; reading it stays within the buffer.
  Gk_StringParser one("7", 1);
  EXPECT_TRUE(one.isInteger(0));
  EXPECT_EQ(one.intValue(), 7);
  // A null buffer with a nonzero length gives a parser with nothing to read, so recognition fails
  // and realValue returns 0.
  Gk_StringParser none(nullptr, 5);
  EXPECT_FALSE(none.isInteger(0));
  EXPECT_EQ(none.realValue(), 0.0);
  ASSERT_NE(none.endPosition(), nullptr);  // an empty parser reads an empty text
  EXPECT_STREQ(none.endPosition(), "");

  // A borrowed text is copied.
  char buffer[] = "3.5";
  Gk_StringParser borrowed{Gk_String(true, buffer)};
  buffer[0] = '9';
  EXPECT_EQ(borrowed.realValue(), 3.5);

  // A copy's end position points into its own text.
  Gk_StringParser original{Gk_String("8 rest")};
  EXPECT_EQ(original.intValue(), 8);
  const Gk_StringParser copy(original);
  EXPECT_STREQ(copy.endPosition(), " rest");
  // Comparing with the copy's own text plus one shows that the end position points into the copy,
  // not into the original's text.
  EXPECT_EQ(copy.endPosition(), static_cast<char*>(copy) + 1);
  Gk_StringParser assigned;
  assigned = original;
  EXPECT_EQ(assigned.endPosition(), static_cast<char*>(assigned) + 1);
  // clear drops the text, so the end position goes back to null and isFinished to false.
  assigned.clear();
  EXPECT_EQ(assigned.endPosition(), nullptr);
  EXPECT_FALSE(assigned.isFinished());
}

TEST(GkStringParserTest, FromUnicodeText) {
  Gk_StringParser p{VELTString("-12.5e1")};
  EXPECT_TRUE(p.isReal(0));
  EXPECT_EQ(p.realValue(), -125.0);
  const unsigned short withAccent[] = {'1', 0xE9, 0};
  Gk_StringParser q{VELTString(withAccent)};
  EXPECT_EQ(q.dataLen(), 2);  // one substitution byte for the accented letter
  EXPECT_FALSE(q.isInteger(0));
  // Initialising again with an empty VELTString replaces the old text entirely.
  q.initialize(VELTString());
  EXPECT_FALSE(q.isInteger(0));
  EXPECT_EQ(q.firstChar(), '\0');
}

TEST(GkStringParserTest, ConversionsAreAbortPoints) {
  Gk_StringParser p{Gk_String("5")};
  // setAbort raises a flag that the next conversion checks: intValue throws VELTAbortException and
  // clears the flag, so the call after it converts normally.
  Gk_ErrMgr::setAbort();
  EXPECT_THROW(p.intValue(), VELTAbortException);
  EXPECT_FALSE(Gk_ErrMgr::shouldAbort());
  EXPECT_EQ(p.intValue(), 5);
}

}  // namespace
