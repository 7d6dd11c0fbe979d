/*
 * Checks Gk_Func's static numeric helpers against tables of inputs and expected results: integer
 * predicates and alignment, angle conversions and a full-circle atan2, binomial coefficients,
 * rounding to a step, tolerance comparisons, and a string compare that ends at a stop character.
 * Each table is walked in a loop whose failure message names the failing input.
 */
#include <VELTBase/Gk_Func.h>
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

namespace {

constexpr double kPi = 3.141592653589793;

TEST(GkFuncTest, IntegerHelpers) {
  EXPECT_EQ(Gk_Func::abs(-5), 5);
  // abs of INT_MIN is expected to give INT_MAX.
  EXPECT_EQ(Gk_Func::abs(INT_MIN), INT_MAX);
  EXPECT_EQ(Gk_Func::abs(-2.5), 2.5);
  EXPECT_EQ(Gk_Func::sign(3.0), 1);
  // sign treats zero as negative: only values above zero give 1.
  EXPECT_EQ(Gk_Func::sign(0.0), -1);
  EXPECT_EQ(Gk_Func::sign(-1.0), -1);
  EXPECT_TRUE(Gk_Func::isEven(-4));
  EXPECT_TRUE(Gk_Func::isOdd(-3));
  EXPECT_FALSE(Gk_Func::isOdd(0));
  EXPECT_TRUE(Gk_Func::implies(0, 0));
  EXPECT_FALSE(Gk_Func::implies(1, 0));
  EXPECT_TRUE(Gk_Func::notInRange(3, 1, 5));
  EXPECT_FALSE(Gk_Func::notInRange(3, 4, 5));

  // dalign rounds up to a multiple of 8, toward positive: 1 gives 8, 9 gives 16 and -9 gives -8.
  // INT_MAX is expected to give INT_MAX & ~7, and INT_MIN, already a multiple of 8, stays as it
  // is.
  const int dalign[][2] = {{0, 0},
                           {1, 8},
                           {8, 8},
                           {9, 16},
                           {-1, 0},
                           {-9, -8},
                           {INT_MAX, INT_MAX & ~7},
                           {INT_MIN, INT_MIN}};
  for (const auto& row : dalign) EXPECT_EQ(Gk_Func::dalign(row[0]), row[1]) << row[0];
}

TEST(GkFuncTest, Angles) {
  EXPECT_DOUBLE_EQ(Gk_Func::degree(kPi), 180.0);
  EXPECT_DOUBLE_EQ(Gk_Func::radian(90.0), kPi / 2);
  // Gk_Func::atan2 takes y then x and gives angles in [0, 2π): y -1 with x 0 gives 3π/2 rather
  // than a negative angle, -0.0 with x -1 gives π, and a tiny negative y with x 1 gives 0.
  const double atan2[][3] = {
      {0, -1, kPi}, {-1, 0, 3 * kPi / 2}, {1, 0, kPi / 2},
      {0, 1, 0},    {-1e-12, 1, 0},       {-0.0, -1, kPi},
  };
  for (const auto& row : atan2) {
    EXPECT_DOUBLE_EQ(Gk_Func::atan2(row[0], row[1]), row[2]) << row[0] << ", " << row[1];
  }
  EXPECT_LT(Gk_Func::atan2(-1e-9, 1), 2 * kPi);
}

TEST(GkFuncTest, Arithmetic) {
  // binCoeff gives 1 when k is 0 or equals n, and 0 when k is above n or negative; 60 over 30
  // checks a value above 2^53 against the nearest double.
  const double bin[][3] = {{5, 2, 10},
                           {5, 0, 1},
                           {5, 5, 1},
                           {2, 3, 0},
                           {52, 5, 2598960},
                           {4, -1, 0},
                           {60, 30, 118264581564861424.0}};
  for (const auto& row : bin) {
    EXPECT_DOUBLE_EQ(Gk_Func::binCoeff(static_cast<int>(row[0]), static_cast<int>(row[1])), row[2])
        << row[0] << " over " << row[1];
  }
  // round snaps to the nearest multiple of the step: -1.74 with step 0.5 gives -1.5; a step of
  // zero returns the input unchanged.
  EXPECT_NEAR(Gk_Func::round(2.26, 0.1), 2.3, 1e-12);
  EXPECT_NEAR(Gk_Func::round(-1.74, 0.5), -1.5, 1e-12);
  EXPECT_EQ(Gk_Func::round(2.26, 0.0), 2.26);
  EXPECT_DOUBLE_EQ(Gk_Func::sqr(-3.0), 9.0);
  // projectConvexRatio leaves 0, and a value just above 1, as they are; 0.5 with 1 and 3 gives
  // 0.5·1/(3−2·0.5) = 0.25.
  EXPECT_EQ(Gk_Func::projectConvexRatio(0.0, 2, 3), 0.0);
  EXPECT_EQ(Gk_Func::projectConvexRatio(1.0 + 1e-11, 2, 3), 1.0 + 1e-11);
  EXPECT_DOUBLE_EQ(Gk_Func::projectConvexRatio(0.5, 1, 3), 0.5 * 1 / (3 - 2 * 0.5));
  EXPECT_TRUE(Gk_Func::equal(1.0, 1.05, 0.05 + 1e-12));
  EXPECT_FALSE(Gk_Func::equal(1.0f, 1.2f, 0.1f));
  EXPECT_TRUE(Gk_Func::lesseq(1.05, 1.0, 0.1));
  EXPECT_FALSE(Gk_Func::lesseq(1.2, 1.0, 0.1));
}

TEST(GkFuncTest, Compare) {
  struct Row {
    const char* a;
    const char* b;
    char stop;
    bool expected;
  };
  // compare is true when both texts agree up to the stop character or their ends, so "ab." against
  // "ab" is true; a null on either side gives false.
  const Row rows[] = {
      {"abc", "abc", '.', true},  {"abc.x", "abc.y", '.', true}, {"abd", "abc", '.', false},
      {"ab", "abc", '.', false},  {"ab.", "ab", '.', true},      {nullptr, "a", '.', false},
      {"a", nullptr, '.', false}, {"", "", '.', true},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(Gk_Func::compare(r.a, r.b, r.stop), r.expected)
        << (r.a ? r.a : "null") << " / " << (r.b ? r.b : "null");
  }
}

}  // namespace
