/*
 * Unit tests for the VELTStringUtil helpers that parse booleans, integers and doubles from
 * VELTString, format numbers and booleans as text, trim, change case, strip quotes and copy text
 * into allocated narrow or wide buffers. Each parse test starts the output at a sentinel or
 * flipped value and checks that it changes only on success, and that a failure is
 * VELTResult::Failure. Input comes from UTF-8 text through U8, and results go back to std::string
 * through ToUtf8, so expectations are plain literals. One test switches the numeric locale to
 * check that parsing and formatting still use '.' as the decimal point.
 */
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringUtil.h>
#include <gtest/gtest.h>

#include "support/numeric_locale.h"

#include <climits>
#include <cmath>
#include <cstring>
#include <string>

namespace {

VELTString U8(const char* text) { return VELTString(text, "UTF-8"); }

std::string ToUtf8(const VELTString& s) {
  // The size counts the terminator, so a size below 1 marks an uninitialised string.
  const int size = s.getConvertToUTF8Size();
  if (size < 1) return "<uninitialised>";
  std::string out(static_cast<std::size_t>(size), '\0');
  if (s.convertToUTF8(&out[0], size).IsFailure()) return "<failed>";
  // Drops the terminator the conversion wrote, leaving exactly the text.
  out.resize(static_cast<std::size_t>(size) - 1);
  return out;
}

// No expected value in the tables equals this, so an output left untouched is visible.
constexpr long kSentinel = 424242;

TEST(VELTStringUtilTest, ToBool) {
  const struct {
    const char* text;
    bool ok;
    bool value;
  } cases[] = {{"yes", true, true},  {"TRUE", true, true},   {"oN", true, true}, {"No", true, false},
               {"false", true, false}, {"off", true, false}, {"1", false, false}, {"0", false, false},
               {"", false, false},     {" yes", false, false}, {"yess", false, false}};
  for (const auto& c : cases) {
    // Starts at the opposite of the expected value so a successful parse must write.
    bool value = !c.value;
    const VELTResult r = VELTStringToBool(U8(c.text), value);
    EXPECT_EQ(r.IsSuccess(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
    } else {
      EXPECT_EQ(r, VELTResult::Failure) << c.text;
      EXPECT_EQ(value, !c.value) << c.text << ": output untouched";
    }
  }
}

TEST(VELTStringUtilTest, ToIntegerAndLongLong) {
  const struct {
    const char* text;
    bool ok;
    long long value;
  } cases[] = {
      {"0", true, 0},         {"00", true, 0},          {"12abc", true, 12},  {"-7", true, -7},
      {"+5", true, 5},        {"  42", true, 42},       {"0x1", true, 0},     {"-0", false, 0},
      {" 0", false, 0},       {"abc", false, 0},        {"", false, 0},       {"-", false, 0},
      {"2147483647", true, INT_MAX}, {"-2147483648", true, INT_MIN},
  };
  // yes, true and on, or no, false and off, parse in any letter case; digits, leading spaces and
  // extra letters fail and leave the output alone.
  for (const auto& c : cases) {
    // Both the int and long long parsers must agree on every row. Leading spaces and a sign are
    // allowed and parsing stops at the first non-digit ('12abc' gives 12, '0x1' gives 0), yet '-0'
    // and ' 0' fail while '0' and '00' succeed.
    int value = kSentinel;
    const VELTResult r = VELTStringToInteger(U8(c.text), value);
    EXPECT_EQ(r.IsSuccess(), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : kSentinel) << c.text;
    long long wide = kSentinel;
    EXPECT_EQ(VELTStringToLongLong(U8(c.text), wide).IsSuccess(), c.ok) << c.text;
    EXPECT_EQ(wide, c.ok ? c.value : kSentinel) << c.text;
  }
  // Beyond the type's range: a failure, not a wrapped or saturated value.
  int value = kSentinel;
  EXPECT_EQ(VELTStringToInteger(U8("2147483648"), value), VELTResult::Failure);
  EXPECT_EQ(VELTStringToInteger(U8("-99999999999"), value), VELTResult::Failure);
  EXPECT_EQ(value, kSentinel);
  long long wide = 0;
  EXPECT_EQ(VELTStringToLongLong(U8("9223372036854775807"), wide), VELTResult::Success);
  EXPECT_EQ(wide, LLONG_MAX);
  EXPECT_EQ(VELTStringToLongLong(U8("-9223372036854775808"), wide), VELTResult::Success);
  EXPECT_EQ(wide, LLONG_MIN);
  EXPECT_EQ(VELTStringToLongLong(U8("9223372036854775808"), wide), VELTResult::Failure);
  // A text starting with a non-ASCII character fails.
  EXPECT_EQ(VELTStringToInteger(VELTString(U8("\xe2\x82\xac" "5")), value), VELTResult::Failure);
}

TEST(VELTStringUtilTest, ToULongLong) {
  const struct {
    const char* text;
    bool ok;
    unsigned long long value;
  } cases[] = {{"0", true, 0},
               {"18446744073709551615", true, 18446744073709551615ull},
               {" +12x", true, 12},
               {"abc", false, 0},
               {"", false, 0},
               {"-1", false, 0},
               {"18446744073709551616", false, 0}};
  // A leading space, a '+' and trailing text are accepted, while '-1' and a value one past the
  // maximum fail rather than wrapping.
  for (const auto& c : cases) {
    unsigned long long value = kSentinel;
    EXPECT_EQ(VELTStringToULongLong(U8(c.text), value).IsSuccess(), c.ok) << c.text;
    EXPECT_EQ(value, c.ok ? c.value : kSentinel) << c.text;
  }
}

TEST(VELTStringUtilTest, ToDouble) {
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"0.0E+0", true, 0.0}, {"-0.0", true, -0.0},  {"0", true, 0.0},      {"0.", true, 0.0},
      {".0", true, 0.0},     {"1e3", true, 1000.0}, {"1.5d2", true, 150.0}, {" -.5", true, -0.5},
      {"12abc", true, 12.0}, {"1e400", true, HUGE_VAL},
      // Not numbers: no digit where one must start, or a zero that is not spelt as one.
      {"zero", false, 0}, {".", false, 0}, {"e0", false, 0}, {"", false, 0}, {"-", false, 0},
      {"inf", false, 0},  {"nan", false, 0}, {"0x1p3", false, 0}, {"!5", false, 0}, {" !5", false, 0},
      {"0E", false, 0},   {" 0", false, 0},
  };
  // Exponents take E or d ('1.5d2' is 150), overflow gives HUGE_VAL as a success, and trailing
  // text is ignored; '0E' and ' 0' fail while '0.' and '.0' pass.
  for (const auto& c : cases) {
    double value = kSentinel;
    const VELTResult r = VELTStringToDouble(U8(c.text), value);
    EXPECT_EQ(r.IsSuccess(), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(value, c.value) << c.text;
      // signbit tells -0.0 from 0.0, which == cannot.
      EXPECT_EQ(std::signbit(value), std::signbit(c.value)) << c.text;
    } else {
      EXPECT_EQ(r, VELTResult::Failure) << c.text;
      EXPECT_EQ(value, kSentinel) << c.text;
    }
  }
}

TEST(VELTStringUtilTest, NumbersDoNotDependOnTheLocale) {
  velt_test::NumericLocaleGuard guard(velt_test::kCommaLocale);
  // Skips rather than fails when the comma-decimal locale is absent on the machine.
  if (!guard.Active()) GTEST_SKIP() << "locale " << velt_test::kCommaLocale << " is not installed";
  double value = 0;
  EXPECT_EQ(VELTStringToDouble(U8("1.5"), value), VELTResult::Success);
  EXPECT_EQ(value, 1.5);
  EXPECT_EQ(VELTStringToDouble(U8("2,5"), value), VELTResult::Success);
  EXPECT_EQ(value, 2.0) << "a comma ends the number";
  // Formatting keeps '.' under the comma locale too.
  EXPECT_EQ(ToUtf8(VELTStringFromDouble(1.5)), "1.5");
}

TEST(VELTStringUtilTest, CheckIsZero) {
  const struct {
    const char* text;
    bool zero;
  } cases[] = {{"0", true},     {"-0.0", true},  {"0.", true},   {".", true},    {"0E0", true},
               {"0.0e-00", true}, {"0..0", false}, {"0-0", false}, {"0E", false},  {"+", false},
               {"0.0.0", false}, {"", false},     {"1", false},   {"0e+", false}, {"00e-0", true}};
  // The narrow text may hold a leading '-', zeros with at most one '.', and an exponent that must
  // have a digit; '.' alone counts as zero, while '+', '0E' and '0e+' do not.
  for (const auto& c : cases) EXPECT_EQ(VELTStringCheckIsZero(c.text), c.zero) << c.text;
  // A null pointer gives false.
  EXPECT_FALSE(VELTStringCheckIsZero(nullptr));
}

TEST(VELTStringUtilTest, NumbersAndBooleansToText) {
  EXPECT_EQ(ToUtf8(VELTStringFromBool(false)), "false");
  EXPECT_EQ(ToUtf8(VELTStringFromBool(true)), "true");
  EXPECT_EQ(ToUtf8(VELTStringFromInteger(-7)), "-7");
  EXPECT_EQ(ToUtf8(VELTStringFromULong(4000000000ul)), "4000000000");
  EXPECT_EQ(ToUtf8(VELTStringFromULongLong(18446744073709551615ull)), "18446744073709551615");
  EXPECT_EQ(ToUtf8(VELTStringFromDouble(1.5)), "1.5");
  // Large values are written in exponent form such as "1.0E+20".
  EXPECT_EQ(ToUtf8(VELTStringFromDouble(1e20)), "1.0E+20");
  double back = 0;
  const double v = 0.1 + 0.2;
  // 0.1 + 0.2 must survive formatting and parsing within 1e-15.
  ASSERT_EQ(VELTStringToDouble(VELTStringFromDouble(v), back), VELTResult::Success);
  EXPECT_NEAR(back, v, 1e-15);
}

TEST(VELTStringUtilTest, TrimCaseAndContent) {
  EXPECT_EQ(ToUtf8(VELTStringGetTrimmedString(U8("\t  x\n"))), "x");
  EXPECT_EQ(ToUtf8(VELTStringGetTrimmedString(U8(" a b "))), "a b");
  // Whitespace-only input trims to empty text, and a default string is both trimmed to "" and
  // counted as whitespace.
  EXPECT_EQ(ToUtf8(VELTStringGetTrimmedString(U8(" \t\r\n"))), "");
  EXPECT_EQ(ToUtf8(VELTStringGetTrimmedString(VELTString())), "");
  EXPECT_TRUE(VELTStringCheckIfWhiteSpace(U8("  \t")));
  EXPECT_TRUE(VELTStringCheckIfWhiteSpace(VELTString()));
  EXPECT_FALSE(VELTStringCheckIfWhiteSpace(U8(" . ")));

  EXPECT_EQ(ToUtf8(VELTStringConvertToLowerCase(U8("AbC-1"))), "abc-1");
  EXPECT_EQ(ToUtf8(VELTStringConvertToUpperCase(U8("AbC-1"))), "ABC-1");
  // A character beyond U+FFFF keeps its two units.
  EXPECT_EQ(ToUtf8(VELTStringConvertToUpperCase(U8("a\xf0\x9f\x98\x80"))), "A\xf0\x9f\x98\x80");

  // Each UTF-16 unit above 0x7F is replaced, so é gives one '?' and U+1F600 gives two.
  EXPECT_EQ(ToUtf8(VELTStringReplaceNonASCIICharsWith(U8("a\xc3\xa9" "b\xf0\x9f\x98\x80"), u'?')), "a?b??");
  EXPECT_EQ(ToUtf8(VELTStringReplaceNonASCIICharsWith(U8(""), u'?')), "");
}

TEST(VELTStringUtilTest, RemoveDoubleQuotes) {
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"\"\"abc\"\"", "abc"}, {"\"", ""}, {"a\"b\"c", "a\"b\"c"}, {"\"a", "a"},
               {"a\"\"", "a"},         {"", ""},   {"\"\"\"", ""}};
  for (const auto& c : cases) {
    VELTString out(U8("unchanged"));
    EXPECT_EQ(RemoveDoubleQuotesAtStartAndEndOf(U8(c.in), out), VELTResult::Success);
    EXPECT_EQ(ToUtf8(out), c.out) << c.in;
  }
}

TEST(VELTStringUtilTest, NarrowAndWideCopies) {
  char* narrow = nullptr;
  // The copy is allocated by VELTStringToChars and released by VELTReleaseChars, which sets the
  // pointer to null; releasing null again still succeeds.
  ASSERT_EQ(VELTStringToChars(U8("abc"), narrow), VELTResult::Success);
  EXPECT_STREQ(narrow, "abc");
  EXPECT_EQ(VELTReleaseChars(narrow), VELTResult::Success);
  EXPECT_EQ(narrow, nullptr);
  EXPECT_EQ(VELTReleaseChars(narrow), VELTResult::Success);

  unsigned short* wide = nullptr;
  // The wide copy holds UTF-16 units with a 0 terminator, and VELTReleaseWideChars also sets the
  // pointer to null.
  ASSERT_EQ(VELTStringToWideChars(U8("a\xc3\xa9"), wide), VELTResult::Success);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide[0], u'a');
  EXPECT_EQ(wide[1], 0xe9);
  EXPECT_EQ(wide[2], 0);
  EXPECT_EQ(ToUtf8(VELTStringFromUnicodeWChars(wide)), "a\xc3\xa9");
  VELTReleaseWideChars(wide);
  EXPECT_EQ(wide, nullptr);

  // VELTStringAsciiCharUtil converts to a char pointer; with the flag set each non-ASCII character
  // becomes the given replacement.
  const VELTStringAsciiCharUtil plain(U8("abc"), false, '_');
  EXPECT_STREQ(plain, "abc");
  const VELTStringAsciiCharUtil replaced(U8("a\xc3\xa9z"), true, '*');
  EXPECT_STREQ(replaced, "a*z");
  // A string built from code point -1 holds no text, so the helper gives "".
  const VELTStringAsciiCharUtil none(VELTString(static_cast<int>(-1)), true, '*');
  EXPECT_STREQ(none, "");
  const VELTStringUnicodeWCharUtil units(U8("xy"));
  ASSERT_NE(static_cast<const unsigned short*>(units), nullptr);
  EXPECT_EQ(static_cast<const unsigned short*>(units)[1], u'y');
}

}  // namespace
