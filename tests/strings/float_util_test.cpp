#include "support/numeric_locale.h"

#include <VELTBase/VELTFloatUtil.h>
#include <gtest/gtest.h>

#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace {

uint64_t Bits(double d) {
  uint64_t u;
  std::memcpy(&u, &d, sizeof u);
  return u;
}

double FromBits(uint64_t u) {
  double d;
  std::memcpy(&d, &u, sizeof d);
  return d;
}

struct Case {
  std::string text;
  double value;
  std::ptrdiff_t consumed;  // where the end pointer must stand
};

void CheckCase(const Case& c) {
  char* end = nullptr;
  const double v = VELTFloatUtil::veltstrtod(c.text.c_str(), &end);
  EXPECT_EQ(Bits(v), Bits(c.value)) << '"' << c.text << "\" gave " << v << ", want " << c.value;
  EXPECT_EQ(end - c.text.c_str(), c.consumed) << '"' << c.text << '"';
}

TEST(VELTFloatUtilTest, GrammarAndEndPointer) {
  const std::vector<Case> cases = {
      {"1.5e3", 1500.0, 5},
      {"12abc", 12.0, 2},
      {"abc", 0.0, 0},
      {"-.5", -0.5, 3},
      {"+.5", 0.5, 3},
      {"5.", 5.0, 2},
      {"1.e2", 100.0, 4},
      {"007", 7.0, 3},
      {"  42", 42.0, 4},
      {"\t\n-7.25 rest", -7.25, 7},
      {"-0", -0.0, 2},
      // Exponent letters, including the old "d" form, and a letter without digits.
      {"1d3", 1000.0, 3},
      {"2.5D-2", 0.025, 6},
      {"1E+2x", 100.0, 4},
      {"1e", 1.0, 2},
      {"1e+", 1.0, 3},
      {"7D-", 7.0, 3},
      {"1e0x10", 1.0, 3},
      // What ends a number.
      {"1.5.3", 1.5, 3},
      {"1e5.3", 1e5, 3},
      {"1e+-5", 1.0, 3},
      {"1e5-3", 1e5, 3},
      {"1e5e3", 1e5, 3},
      {"1,5", 1.0, 1},
      {"1 e5", 1.0, 1},
      {"0x10", 0.0, 1},
      // After white space any punctuation other than "-" reads as "+".
      {" ,5", 5.0, 3},
      {" #-5", 0.0, 0},
      // No digit at all: nothing is consumed, as strtod does.
      {"", 0.0, 0},
      {"-", 0.0, 0},
      {".", 0.0, 0},
      {"+-5", 0.0, 0},
      {"-e5", 0.0, 0},
      {".e5", 0.0, 0},
      {"   ", 0.0, 0},
      {"  x", 0.0, 0},
      {",5", 0.0, 0},
      {"x1", 0.0, 0},
      {"inf", 0.0, 0},
      {"-inf", 0.0, 0},
      {" nan", 0.0, 0},
  };
  for (const Case& c : cases) CheckCase(c);
}

TEST(VELTFloatUtilTest, ValuesAreCorrectlyRoundedInEveryRange) {
  const double inf = std::numeric_limits<double>::infinity();
  const double tiny = std::numeric_limits<double>::denorm_min();
  const std::string zeros400(399, '0');
  const std::vector<Case> cases = {
      // A mantissa of 2^53 followed by more digits keeps them all.
      {"90071992547409920", 90071992547409920.0, 17},
      {"9007199254740993", 9007199254740992.0, 16},  // halfway: to even
      {"9007199254740995", 9007199254740996.0, 16},
      {"0.1", 0.1, 3},
      {"2.2250738585072014e-308", DBL_MIN, 23},
      {"1.7976931348623157e308", DBL_MAX, 22},
      {"4.9e-324", tiny, 8},
      {"2.4703282292062328e-324", tiny, 23},
      {"1e-320", FromBits(2024), 6},
      // Out of range, as strtod in the "C" locale.
      {"1.7976931348623159e308", inf, 22},
      {"1e400", inf, 5},
      {"-1D400", -inf, 6},
      {"1e99999999999999999999", inf, 22},
      {"1e-400", 0.0, 6},
      {"-1e-400", -0.0, 7},
      {"2.4703282292062327e-324", 0.0, 23},
      {"0e99999999999", 0.0, 13},
      {"0.0e-99999", 0.0, 10},
      // Many digits and an exponent that brings them back into range.
      {"0." + zeros400 + "1e400", 1.0, 406},
      {"1" + zeros400 + "e-398", 10.0, 405},
      {"1" + zeros400 + "d-398", 10.0, 405},
  };
  for (const Case& c : cases) CheckCase(c);
}

TEST(VELTFloatUtilTest, NullTextAndAtof) {
  char* end = reinterpret_cast<char*>(&end);
  EXPECT_EQ(VELTFloatUtil::veltstrtod(nullptr, &end), 0.0);
  EXPECT_EQ(end, nullptr);
  EXPECT_EQ(VELTFloatUtil::veltstrtod("3.25", nullptr), 3.25);
  EXPECT_EQ(VELTFloatUtil::veltatof(nullptr), 0.0);
  EXPECT_EQ(VELTFloatUtil::veltatof("2.5"), 2.5);
  EXPECT_EQ(VELTFloatUtil::veltatof("x"), 0.0);
}

// Every finite double printed with 17 significant digits reads back to itself, with
// "e" or "D" as the exponent letter.
TEST(VELTFloatUtilTest, RandomDoublesRoundTrip) {
  std::mt19937_64 rng(20261212);
  int checked = 0;
  while (checked < 200000) {
    const double d = FromBits(rng());
    if (!std::isfinite(d)) continue;
    char text[40];
    std::snprintf(text, sizeof text, "%.17g", d);
    char* end = nullptr;
    const double back = VELTFloatUtil::veltstrtod(text, &end);
    ASSERT_EQ(Bits(back), Bits(d)) << text;
    ASSERT_EQ(*end, '\0') << text;
    if (char* e = std::strchr(text, 'e')) {
      *e = 'D';
      ASSERT_EQ(Bits(VELTFloatUtil::veltatof(text)), Bits(d)) << text;
    }
    ++checked;
  }
}

// Short decimals of the kind model files hold, of up to 25 digits and exponents that
// cross both ends of the range, agree with the "C" locale's strtod bit for bit.
TEST(VELTFloatUtilTest, RandomDecimalsAgreeWithStrtod) {
  std::mt19937_64 rng(7);
  for (int i = 0; i < 200000; ++i) {
    std::string text = (rng() & 1) ? "-" : "";
    const int digits = 1 + static_cast<int>(rng() % 25);
    const int point = static_cast<int>(rng() % (digits + 1));
    for (int k = 0; k < digits; ++k) {
      if (k == point) text += '.';
      text += static_cast<char>('0' + rng() % 10);
    }
    if (rng() & 1) text += 'e' + std::to_string(static_cast<int>(rng() % 680) - 340);
    char* end = nullptr;
    const double v = VELTFloatUtil::veltstrtod(text.c_str(), &end);
    char* stdEnd = nullptr;
    const double expected = std::strtod(text.c_str(), &stdEnd);
    ASSERT_EQ(Bits(v), Bits(expected)) << text;
    ASSERT_EQ(end, stdEnd) << text;
  }
}

using velt_test::NumericLocaleGuard;

TEST(VELTFloatUtilTest, IgnoresTheNumericLocale) {
  NumericLocaleGuard guard("de_DE.UTF-8");
  if (!guard.Active()) GTEST_SKIP() << "locale de_DE.UTF-8 is not installed";
  ASSERT_EQ(std::strtod("1,5", nullptr), 1.5) << "the locale did not take effect";
  const std::vector<Case> cases = {
      {"1.5", 1.5, 3},         {"1,5", 1.0, 1},
      {"-2.5e-3", -2.5e-3, 7}, {"1e400", std::numeric_limits<double>::infinity(), 5},
      {"1e-400", 0.0, 6},
  };
  for (const Case& c : cases) CheckCase(c);
}

}  // namespace
