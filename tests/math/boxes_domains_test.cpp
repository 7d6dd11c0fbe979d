/*
 * Checks Gk_Domain, a one-dimensional range with a tolerance and an end condition that says which
 * ends are bounded or that it is empty; Gk_LinMap, the map x -> scale * x + abscissa; and the 2D
 * and 3D boxes, which hold one domain per axis. Most tests build a table of input and expected
 * answer and loop over it, labelling each failure. Boxes are exercised directly, through a VELTBox
 * base reference, and under morphs, with corners compared per coordinate within a tolerance. Text
 * dumps are written through a VELTStreamFormatter into a string stream and compared word for word.
 */
#include <VELTBase/Gk_Def.h>
#include <VELTBase/Gk_Domain.h>
#include <VELTBase/Gk_LinMap.h>
#include <VELTBase/VELTAffine2D.h>
#include <VELTBase/VELTBox2D.h>
#include <VELTBase/VELTBox3D.h>
#include <VELTBase/VELTMorph2D.h>
#include <VELTBase/VELTMorph3D.h>
#include <VELTBase/VELTPoint2D.h>
#include <VELTBase/VELTPoint3D.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTStringOutputStream.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

// Pi to double precision, used for rotation angles and the 2 * kPi period.
const double kPi = 3.141592653589793;
using Vec3 = std::array<double, 3>;

// Copies a point into an array, so whole points can be compared with EXPECT_EQ and printed on
// failure.
Vec3 Of(const VELTPoint3D& p) { return {p.X(), p.Y(), p.Z()}; }

void ExpectNear(const Vec3& actual, const Vec3& expected, double tol, const std::string& what = "") {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tol) << what << " [" << i << "]";
}

// The formatter is scoped so it is gone before contents() is read. A null buffer becomes an empty
// string, so a failing comparison still prints.
template <class T>
std::string DumpText(const T& value) {
  VELTStringOutputStream stream;
  {
    VELTStreamFormatter f(&stream);
    f << value;
  }
  const char* bytes = stream.contents();
  return bytes != nullptr ? std::string(bytes) : std::string();
}

// Same as DumpText, but writes through the domain's own dump method.
std::string DomainText(const Gk_Domain& d) {
  VELTStringOutputStream stream;
  {
    VELTStreamFormatter f(&stream);
    d.dump(f);
  }
  const char* bytes = stream.contents();
  return bytes != nullptr ? std::string(bytes) : std::string();
}

// Short names for the two one-sided end conditions. With these, the stored value of the unbounded
// end plays no part.
const Gk_Domain::EndCondn kLowOnly = Gk_Domain::LowBounded;
const Gk_Domain::EndCondn kHighOnly = Gk_Domain::HighBounded;

// ---------------------------------------------------------------------------------------
// Gk_Domain

TEST(GkDomainTest, Construction) {
  // A default domain is empty, stores both ends as 0, and has the default FuzzKnot tolerance.
  const Gk_Domain empty;
  EXPECT_TRUE(empty.isEmpty());
  EXPECT_FALSE(empty.isFinite());
  EXPECT_EQ(empty.endCondition(), Gk_Domain::Empty);
  EXPECT_EQ(empty.low(), 0.0);
  EXPECT_EQ(empty.high(), 0.0);
  EXPECT_EQ(empty.tol(), Gk_Def::FuzzKnot);

  const Gk_Domain d(2, 6);
  EXPECT_TRUE(d.isFinite());
  EXPECT_EQ(d.tol(), Gk_Def::FuzzKnot);
  EXPECT_EQ(d.mid(), 4.0);
  EXPECT_EQ(d.length(), 4.0);
  EXPECT_EQ(Gk_Domain(6, 2).length(), 4.0);  // kept as given, length unsigned
  EXPECT_EQ(Gk_Domain(6, 2).low(), 6.0);
  // This constructor takes the end condition, low, high and tolerance in that order. Here the
  // domain is bounded below only, so it is not finite.
  const Gk_Domain open(kLowOnly, 1, 5, 0.5);
  EXPECT_EQ(open.endCondition(), Gk_Domain::LowBounded);
  EXPECT_EQ(open.tol(), 0.5);
  EXPECT_FALSE(open.isFinite());
}

TEST(GkDomainTest, PointQueriesUseTheToleranceAndTheBoundedEndsOnly) {
  // All three domains are [0, 10] with tolerance 0.1. In the finite one, -0.05 is within 0.1 of
  // the low end, so it is contained and counts as low but is not inside. -0.2 lies past the
  // tolerance, so it is below.
  const Gk_Domain finite(0, 10, 0.1);
  const Gk_Domain lowOnly(kLowOnly, 0, 10, 0.1);
  const Gk_Domain highOnly(kHighOnly, 0, 10, 0.1);
  const Gk_Domain empty;
  const struct {
    const char* what;
    // A reference works here because the three domains outlive the loop.
    const Gk_Domain& d;
    double x;
    bool contained, inside, below, above, isLow, isHigh;
  } cases[] = {
      {"middle", finite, 5, true, true, false, false, false, false},
      {"at low", finite, 0, true, false, false, false, true, false},
      {"below low within tol", finite, -0.05, true, false, false, false, true, false},
      {"above low within tol", finite, 0.05, true, false, false, false, true, false},
      {"just past tol below", finite, -0.2, false, false, true, false, false, false},
      {"at high", finite, 10, true, false, false, false, false, true},
      {"above high within tol", finite, 10.05, true, false, false, false, false, true},
      {"beyond high", finite, 10.5, false, false, false, true, false, false},
      {"low only: far above", lowOnly, 1e9, true, true, false, false, false, false},
      {"low only: below", lowOnly, -1, false, false, true, false, false, false},
      {"low only: at its stored high", lowOnly, 10, true, true, false, false, false, false},
      {"high only: far below", highOnly, -1e9, true, true, false, false, false, false},
      {"high only: above", highOnly, 11, false, false, false, true, false, false},
      {"empty: its stored 0", empty, 0, false, false, false, false, false, false},
      {"empty: elsewhere", empty, 3, false, false, false, false, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.d.isContained(c.x), c.contained) << c.what;
    EXPECT_EQ(c.d.isInside(c.x), c.inside) << c.what;
    EXPECT_EQ(c.d.isBelow(c.x), c.below) << c.what;
    EXPECT_EQ(c.d.isAbove(c.x), c.above) << c.what;
    EXPECT_EQ(c.d.isLow(c.x), c.isLow) << c.what;
    EXPECT_EQ(c.d.isHigh(c.x), c.isHigh) << c.what;
    // A value is on the boundary exactly when it is at the low end or at the high end.
    EXPECT_EQ(c.d.isBoundary(c.x), c.isLow || c.isHigh) << c.what;
  }
}

TEST(GkDomainTest, DegenerateOnlyWhenFiniteAndShorterThanTol) {
  // Length 1e-7 is under the tolerance 1e-6, so the domain is degenerate. Length 2e-6 exceeds it.
  // Open and empty domains are never degenerate.
  EXPECT_TRUE(Gk_Domain(1, 1 + 1e-7, 1e-6).isDegenerate());
  EXPECT_FALSE(Gk_Domain(1, 1 + 2e-6, 1e-6).isDegenerate());
  EXPECT_FALSE(Gk_Domain(kLowOnly, 1, 1, 1e-6).isDegenerate());
  EXPECT_FALSE(Gk_Domain().isDegenerate());
}

TEST(GkDomainTest, DomainContainment) {
  // The ends of a candidate may stick out by up to the outer domain's 0.1 and still count as
  // contained, but then not as inside. An empty candidate counts as both.
  const Gk_Domain outer(0, 10, 0.1);
  const struct {
    const char* what;
    Gk_Domain d;
    bool contained, inside;
  } cases[] = {
      {"strictly within", Gk_Domain(1, 9), true, true},
      {"same ends", Gk_Domain(0, 10), true, false},
      {"ends within tol outside", Gk_Domain(-0.05, 10.05), true, false},
      {"sticks out above", Gk_Domain(5, 11), false, false},
      {"sticks out below", Gk_Domain(-1, 5), false, false},
      {"around it", Gk_Domain(-1, 11), false, false},
      {"apart", Gk_Domain(20, 30), false, false},
      {"open above", Gk_Domain(kLowOnly, 1, 2), false, false},
      {"empty", Gk_Domain(), true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(outer.isContained(c.d), c.contained) << c.what;
    EXPECT_EQ(outer.isInside(c.d), c.inside) << c.what;
  }
  // An open end is held only by an open end on the same side.
  EXPECT_TRUE(Gk_Domain(kLowOnly, 0, 0).isContained(Gk_Domain(kLowOnly, 3, -7)));
  EXPECT_FALSE(Gk_Domain(kLowOnly, 0, 0).isContained(Gk_Domain(kHighOnly, 3, 7)));
  EXPECT_FALSE(Gk_Domain().isContained(Gk_Domain(1, 2)));
  // An empty domain holds only another empty domain.
  EXPECT_TRUE(Gk_Domain().isContained(Gk_Domain()));
}

TEST(GkDomainTest, IsSame) {
  // A t of -1 makes the comparison use d's own tolerance of 0.1. A given t replaces it: 0.2 off
  // fails at 0.1 but passes at 0.5.
  const Gk_Domain d(0, 10, 0.1);
  const struct {
    const char* what;
    Gk_Domain other;
    double t;
    bool same;
  } cases[] = {
      {"identical", Gk_Domain(0, 10), -1, true},
      {"within own tol", Gk_Domain(0.09, 9.95), -1, true},
      {"beyond own tol", Gk_Domain(0.2, 10), -1, false},
      {"within a given t", Gk_Domain(0.2, 10), 0.5, true},
      {"beyond a given t", Gk_Domain(0.05, 10), 0.01, false},
      {"other end condition", Gk_Domain(kLowOnly, 0, 10), -1, false},
  };
  for (const auto& c : cases) EXPECT_EQ(d.isSame(c.other, c.t), c.same) << c.what;
  // Only the bounded ends are compared.
  EXPECT_TRUE(Gk_Domain(kLowOnly, 1, 5).isSame(Gk_Domain(kLowOnly, 1, 99)));
  // Two empty domains are the same whatever ends they store.
  EXPECT_TRUE(Gk_Domain().isSame(Gk_Domain(Gk_Domain::Empty, 4, 5)));
}

TEST(GkDomainTest, ExtendByValue) {
  const struct {
    const char* what;
    Gk_Domain d;
    double x;
    bool moved;
    double low, high;
  } cases[] = {
      {"within tol above", Gk_Domain(0, 10, 1e-6), 10.0000001, false, 0, 10},
      {"inside", Gk_Domain(0, 10, 1e-6), 3, false, 0, 10},
      {"above", Gk_Domain(0, 10, 1e-6), 11, true, 0, 11},
      {"below", Gk_Domain(0, 10, 1e-6), -4, true, -4, 10},
      {"low only, above", Gk_Domain(kLowOnly, 0, 10, 1e-6), 50, false, 0, 10},
      {"low only, below", Gk_Domain(kLowOnly, 0, 10, 1e-6), -2, true, -2, 10},
      {"high only, above", Gk_Domain(kHighOnly, 0, 10, 1e-6), 12, true, 0, 12},
      {"empty", Gk_Domain(), 5, true, 5, 5},
  };
  for (const auto& c : cases) {
    Gk_Domain d = c.d;
    EXPECT_EQ(d.extend(c.x), c.moved) << c.what;
    EXPECT_EQ(d.low(), c.low) << c.what;
    EXPECT_EQ(d.high(), c.high) << c.what;
  }
  Gk_Domain fromEmpty;
  fromEmpty.extend(5.0);
  EXPECT_TRUE(fromEmpty.isFinite());
  // A domain grown from one value is finite but shorter than its tolerance.
  EXPECT_TRUE(fromEmpty.isDegenerate());
}

TEST(GkDomainTest, ExtendByDomainAndExpand) {
  Gk_Domain d(0, 1);
  EXPECT_FALSE(d.extend(Gk_Domain(0.2, 0.8)));
  EXPECT_TRUE(d.extend(Gk_Domain(0.5, 3)));
  EXPECT_EQ(d.high(), 3.0);
  EXPECT_TRUE(d.extend(Gk_Domain(-2, -1)));
  EXPECT_EQ(d.low(), -2.0);
  EXPECT_EQ(d.high(), 3.0);
  // Only the bounded ends of the other domain count; an empty one adds nothing.
  EXPECT_TRUE(d.extend(Gk_Domain(kLowOnly, -5, 100)));
  EXPECT_EQ(d.low(), -5.0);
  EXPECT_EQ(d.high(), 3.0);
  EXPECT_FALSE(d.extend(Gk_Domain()));

  Gk_Domain empty;
  EXPECT_TRUE(empty.extend(Gk_Domain(2, 4)));
  EXPECT_TRUE(empty.isSame(Gk_Domain(2, 4)));

  Gk_Domain e(1, 2);
  // expand pushes each bounded end outward by the amount: [1, 2] becomes [0.5, 2.5].
  EXPECT_TRUE(e.expand(0.5));
  EXPECT_EQ(e.low(), 0.5);
  EXPECT_EQ(e.high(), 2.5);
  Gk_Domain half(kHighOnly, 1, 2);
  half.expand(1);
  EXPECT_EQ(half.low(), 1.0);  // the open end's bound is left alone
  EXPECT_EQ(half.high(), 3.0);
}

// The common part of two finite ranges is [max of the lows, min of the highs], empty when
// that is reversed: the oracle for random integer ranges.
TEST(GkDomainTest, IntersectionMatchesTheSetIntersection) {
  // A fixed seed of 7 makes the 2000 cases the same on every run.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> value(-20, 20);
  int empties = 0;
  for (int i = 0; i < 2000; ++i) {
    // Small integers are stored exactly as doubles, so the ends can be compared with EXPECT_EQ.
    int a = value(random), b = value(random), c = value(random), e = value(random);
    if (a > b) std::swap(a, b);
    if (c > e) std::swap(c, e);
    const Gk_Domain r = Gk_Domain(a, b).intersection(Gk_Domain(c, e));
    const int low = std::max(a, c);
    const int high = std::min(b, e);
    const std::string what = "[" + std::to_string(a) + ", " + std::to_string(b) + "] ^ [" + std::to_string(c) +
                             ", " + std::to_string(e) + "]";
    if (low > high) {
      ++empties;
      EXPECT_TRUE(r.isEmpty()) << what;
    } else {
      EXPECT_TRUE(r.isFinite()) << what;
      EXPECT_EQ(r.low(), low) << what;
      EXPECT_EQ(r.high(), high) << what;
      // The result takes the default FuzzKnot tolerance, since both inputs have it.
      EXPECT_EQ(r.tol(), Gk_Def::FuzzKnot) << what;
    }
  }
  EXPECT_GT(empties, 100);  // the apart case was exercised
}

TEST(GkDomainTest, IntersectionOfApartEmptyAndOpenDomains) {
  // The mended case: apart ranges used to give back the first range.
  const Gk_Domain apart = Gk_Domain(0, 1).intersection(Gk_Domain(2, 3));
  EXPECT_TRUE(apart.isEmpty());
  EXPECT_FALSE(apart.isContained(0.5));
  EXPECT_FALSE(apart.isContained(2.5));
  EXPECT_TRUE(Gk_Domain(2, 3).intersection(Gk_Domain(0, 1)).isEmpty());
  // Within the first domain's tolerance they still touch.
  const Gk_Domain touching = Gk_Domain(0, 1, 0.01).intersection(Gk_Domain(1.005, 2));
  EXPECT_FALSE(touching.isEmpty());
  // 1.005 lies 0.005 past the first domain's high of 1, within its 0.01 tolerance, so the two meet
  // in a range of about zero length.
  EXPECT_NEAR(touching.length(), 0.0, 0.01);
  EXPECT_TRUE(Gk_Domain(0, 1).intersection(Gk_Domain()).isEmpty());
  EXPECT_TRUE(Gk_Domain().intersection(Gk_Domain(0, 1)).isEmpty());

  const struct {
    const char* what;
    Gk_Domain a, b;
    Gk_Domain expected;
  } cases[] = {
      {"open above with finite", Gk_Domain(kLowOnly, 2, 0), Gk_Domain(0, 5), Gk_Domain(2, 5)},
      {"finite with open above", Gk_Domain(0, 5), Gk_Domain(kLowOnly, 2, 0), Gk_Domain(2, 5)},
      {"two open above", Gk_Domain(kLowOnly, 2, 0), Gk_Domain(kLowOnly, 3, 0), Gk_Domain(kLowOnly, 3, 0)},
      {"opposite open ends", Gk_Domain(kLowOnly, 2, 0), Gk_Domain(kHighOnly, 0, 7), Gk_Domain(2, 7)},
      {"opposite open ends apart", Gk_Domain(kLowOnly, 8, 0), Gk_Domain(kHighOnly, 0, 7), Gk_Domain()},
      {"below an open-above domain", Gk_Domain(kLowOnly, 8, 0), Gk_Domain(0, 7), Gk_Domain()},
  };
  for (const auto& c : cases) {
    const Gk_Domain r = c.a.intersection(c.b);
    // The message prints the resulting domain and its end condition, so a wrong condition can be
    // told apart from wrong ends.
    EXPECT_TRUE(r.isSame(c.expected)) << c.what << ": " << DomainText(r) << " condition " << r.endCondition();
  }
}

TEST(GkDomainTest, NegationExchangesEndsAndConditions) {
  // Each end is negated and the two change places: [1, 3] becomes [-3, -1]. The tolerance is kept.
  const Gk_Domain n = -Gk_Domain(1, 3, 0.1);
  EXPECT_EQ(n.low(), -3.0);
  EXPECT_EQ(n.high(), -1.0);
  EXPECT_EQ(n.tol(), 0.1);
  EXPECT_TRUE(n.isFinite());
  EXPECT_EQ((-Gk_Domain(kLowOnly, 1, 3)).endCondition(), Gk_Domain::HighBounded);
  EXPECT_EQ((-Gk_Domain(kHighOnly, 1, 3)).endCondition(), Gk_Domain::LowBounded);
  EXPECT_TRUE((-Gk_Domain()).isEmpty());
  // Every value of the domain negated lies in the negated domain, and no value outside.
  const Gk_Domain d(kLowOnly, 1, 3);
  // Checks the symmetry for values below, at, inside and far above the domain's low end.
  for (double x : {-5.0, 0.0, 1.0, 2.0, 100.0}) EXPECT_EQ((-d).isContained(-x), d.isContained(x)) << x;
}

TEST(GkDomainTest, LocateStick) {
  const Gk_Domain d(2, 6, 0.1);
  const struct {
    double t, located;
  } at[] = {{0, 2}, {1, 6}, {0.5, 4}, {0.25, 3}, {-1, -2}, {2, 10}};
  for (const auto& c : at) EXPECT_DOUBLE_EQ(d.locate(c.t), c.located) << c.t;

  const struct {
    double x, stuck;
  } sticks[] = {{-100, 2}, {1.95, 2}, {2.05, 2}, {2.2, 2.2}, {4, 4}, {5.95, 6}, {6.05, 6}, {100, 6}};
  for (const auto& c : sticks) EXPECT_EQ(d.stick(c.x), c.stuck) << c.x;
  // Not consulted: an open end sticks as well.
  EXPECT_EQ(Gk_Domain(kLowOnly, 2, 6).stick(100), 6.0);
}

TEST(GkDomainTest, PrincipalParamWrapsAPeriodicParameter) {
  const double twoPi = 2 * kPi;
  const Gk_Domain circle(0, twoPi);
  // t = c + k * period with c inside the domain comes back as c.
  for (double c : {0.5, 1.0, 3.0, 6.0}) {
    for (int k : {-3, -1, 0, 1, 2, 5, 1000, -1000}) {
      // k reaches ±1000 periods, so the result must not drift as k grows.
      EXPECT_NEAR(circle.principalParam(c + k * twoPi), c, 1e-9) << c << " + " << k << " periods";
    }
  }
  // A domain that does not start at 0.
  const Gk_Domain shifted(10, 14);
  const struct {
    double t, expected;
  } cases[] = {{11, 11}, {15, 11}, {19.5, 11.5}, {9, 13}, {2, 10}, {14, 14}, {18, 14}, {10, 10}, {6, 10}};
  for (const auto& c : cases) EXPECT_NEAR(shifted.principalParam(c.t), c.expected, 1e-12) << c.t;

  // Far away values are brought in without stepping period by period.
  const double far = shifted.principalParam(1e15 + 0.5);
  EXPECT_TRUE(shifted.isContained(far)) << far;
  // The offset into the period is compared with fmod, because no exact expected value is written
  // down for 1e15 + 0.5.
  EXPECT_NEAR(std::fmod(far - 10, 4), std::fmod(1e15 + 0.5 - 10, 4), 1e-9);
  EXPECT_TRUE(shifted.isContained(shifted.principalParam(1e300)));
  EXPECT_TRUE(shifted.isContained(shifted.principalParam(-1e300)));

  // No period, no steps: the only value. Not finite: unchanged. Other domains: unchanged.
  EXPECT_EQ(Gk_Domain(3, 3).principalParam(100), 3.0);
  EXPECT_EQ(Gk_Domain(3, 3).principalParam(-100), 3.0);
  EXPECT_TRUE(std::isnan(shifted.principalParam(std::nan(""))));
  EXPECT_EQ(shifted.principalParam(std::numeric_limits<double>::infinity()), std::numeric_limits<double>::infinity());
  EXPECT_EQ(Gk_Domain(kLowOnly, 10, 14).principalParam(100), 100.0);
  EXPECT_EQ(Gk_Domain().principalParam(100), 100.0);
}

TEST(GkDomainTest, MapToTakesTheDomainOntoTheOther) {
  // [0, 2] to [10, 20] is x -> 5x + 10, so 1 maps to 15.
  EXPECT_DOUBLE_EQ(Gk_Domain(0, 2).mapTo(Gk_Domain(10, 20)).apply(1), 15.0);
  const struct {
    Gk_Domain from, to;
  } cases[] = {
      {Gk_Domain(0, 2), Gk_Domain(10, 20)},
      {Gk_Domain(-3, 5), Gk_Domain(1, 2)},
      {Gk_Domain(1, 4), Gk_Domain(-8, -2)},
      {Gk_Domain(0, 1), Gk_Domain(0, 1)},
  };
  for (const auto& c : cases) {
    const Gk_LinMap m = c.from.mapTo(c.to);
    for (double t : {0.0, 0.25, 1.0, 1.5}) {
      // The map must take each relative position t of the source to the same t of the target, and
      // invert must take it back. t = 1.5 checks points beyond the ends too.
      EXPECT_NEAR(m.apply(c.from.locate(t)), c.to.locate(t), 1e-12) << DomainText(c.from) << " t " << t;
      EXPECT_NEAR(m.invert(c.to.locate(t)), c.from.locate(t), 1e-12) << DomainText(c.from) << " t " << t;
    }
  }
  // A source without length has no scale: its value goes to the other low, nothing
  // becomes infinite.
  const Gk_LinMap point = Gk_Domain(3, 3).mapTo(Gk_Domain(10, 20));
  EXPECT_EQ(point.apply(3), 10.0);
  EXPECT_TRUE(std::isfinite(point.scale()));
  EXPECT_TRUE(std::isfinite(point.abscissa()));
}

TEST(GkDomainTest, ApplyMovesTheDomainByTheMap) {
  const struct {
    const char* what;
    Gk_Domain d;
    Gk_LinMap m;
    Gk_Domain expected;
  } cases[] = {
      // x -> 2x + 1 takes [1, 3] to [3, 7]; the tolerance doubles.
      {"stretch", Gk_Domain(1, 3, 0.1), Gk_LinMap(2, 1), Gk_Domain(3, 7, 0.2)},
      // x -> -2x + 1 takes 1 to -1 and 3 to -5: reversed, so [-5, -1].
      {"reverse", Gk_Domain(1, 3, 0.1), Gk_LinMap(-2, 1), Gk_Domain(-5, -1, 0.2)},
      {"negation", Gk_Domain(1, 3, 0.1), Gk_LinMap(-1, 0), Gk_Domain(-3, -1, 0.1)},
      {"identity", Gk_Domain(1, 3, 0.1), Gk_LinMap(), Gk_Domain(1, 3, 0.1)},
      // [1, +inf) under x -> -2x + 1 is (-inf, -1].
      {"reverse an open domain", Gk_Domain(kLowOnly, 1, 0, 0.1), Gk_LinMap(-2, 1), Gk_Domain(kHighOnly, 0, -1, 0.2)},
  };
  for (const auto& c : cases) {
    Gk_Domain d = c.d;
    d.apply(c.m);
    EXPECT_EQ(d.endCondition(), c.expected.endCondition()) << c.what;
    EXPECT_TRUE(d.isSame(c.expected, 1e-12)) << c.what << ": " << DomainText(d);
    // The tolerance is scaled by the size of the scale, so -2 gives 0.2, not -0.2.
    EXPECT_NEAR(d.tol(), c.expected.tol(), 1e-15) << c.what;
  }
}

TEST(GkDomainTest, DumpText) {
  // Whole numbers print with a trailing .0, large values print in exponent form, and an empty
  // domain prints its stored zeros.
  EXPECT_EQ(DomainText(Gk_Domain(0, 10)), "Domain( 0.0, 10.0 )");
  EXPECT_EQ(DomainText(Gk_Domain(-2.5, 1e20)), "Domain( -2.5, 1.0E+20 )");
  EXPECT_EQ(DomainText(Gk_Domain()), "Domain( 0.0, 0.0 )");
}

// ---------------------------------------------------------------------------------------
// Gk_LinMap

TEST(GkLinMapTest, FlagsAndTrivialMaps) {
  const struct {
    const char* what;
    Gk_LinMap m;
    bool identity, negate, trivial;
  } cases[] = {
      {"default", Gk_LinMap(), true, false, true},
      {"(1, 0)", Gk_LinMap(1, 0), true, false, true},
      {"within FuzzReal", Gk_LinMap(1 + 5e-11, -5e-11), true, false, true},
      {"(-1, 0)", Gk_LinMap(-1, 0), false, true, true},
      {"scale beyond FuzzReal", Gk_LinMap(1 + 1e-9, 0), false, false, false},
      {"offset", Gk_LinMap(1, 2), false, false, false},
      {"reversing scale", Gk_LinMap(-3, 2), false, true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.m.isIdentity(), c.identity) << c.what;
    EXPECT_EQ(c.m.isNegate(), c.negate) << c.what;
    EXPECT_EQ(c.m.isTrivial(), c.trivial) << c.what;
  }
  const Gk_LinMap negation(-1, 0);
  EXPECT_EQ(negation.apply(2), -2.0);
  EXPECT_EQ(negation.invert(-2), 2.0);
  EXPECT_EQ(Gk_LinMap(3, -1).abscissa(), -1.0);
  EXPECT_EQ(Gk_LinMap(3, -1).scale(), 3.0);
}

TEST(GkLinMapTest, ApplyInvertInverse) {
  const Gk_LinMap maps[] = {Gk_LinMap(2, 1), Gk_LinMap(-0.5, 3), Gk_LinMap(1, 4), Gk_LinMap(-1, 0), Gk_LinMap()};
  for (const Gk_LinMap& m : maps) {
    const Gk_LinMap inv = m.inverse();
    for (double x : {-3.0, 0.0, 0.5, 7.0}) {
      // The expected value is built from scale() and abscissa() directly, so apply is checked
      // against the formula rather than against itself.
      const double y = m.scale() * x + m.abscissa();
      EXPECT_DOUBLE_EQ(m.apply(x), y) << DumpText(m) << " x " << x;
      EXPECT_NEAR(m.invert(y), x, 1e-12) << DumpText(m);
      EXPECT_NEAR(inv.apply(y), x, 1e-12) << DumpText(m);
    }
  }
}

TEST(GkLinMapTest, ComposeChainsInTheRequestedOrder) {
  const Gk_LinMap first(2, 1);    // x -> 2x + 1
  const Gk_LinMap second(-3, 4);  // x -> -3x + 4
  for (double x : {-2.0, 0.0, 1.5}) {
    Gk_LinMap after = first;
    // compose with true applies second after this map, and with false before it. At x = 0 that
    // gives -3 * 1 + 4 = 1 and 2 * 4 + 1 = 9.
    after.compose(second, true);
    EXPECT_DOUBLE_EQ(after.apply(x), -3 * (2 * x + 1) + 4) << x;
    Gk_LinMap before = first;
    before.compose(second, false);
    EXPECT_DOUBLE_EQ(before.apply(x), 2 * (-3 * x + 4) + 1) << x;
  }
  Gk_LinMap same = first;
  same.compose(Gk_LinMap(), true);
  EXPECT_TRUE(same == first);
  // A map composed with its inverse is the identity.
  Gk_LinMap cycle = first;
  cycle.compose(first.inverse(), true);
  EXPECT_TRUE(cycle.isIdentity());
  EXPECT_TRUE(cycle == Gk_LinMap());
  // The flags follow the composed map.
  Gk_LinMap flips(2, 0);
  // 2x followed by -0.5x is -x, so both the negate flag and the trivial flag must be recomputed.
  flips.compose(Gk_LinMap(-0.5, 0), true);
  EXPECT_TRUE(flips.isNegate());
  EXPECT_TRUE(flips.isTrivial());
}

TEST(GkLinMapTest, NegateEqualityAndText) {
  Gk_LinMap m(2, 1);
  // negate flips the whole output: 2 * 3 + 1 = 7 becomes -7. Negating twice gives back the first
  // map.
  m.negate();
  EXPECT_EQ(m.apply(3), -7.0);
  EXPECT_TRUE(m.isNegate());
  m.negate();
  EXPECT_FALSE(m.isNegate());
  EXPECT_TRUE(m == Gk_LinMap(2, 1));
  // Equality uses the same FuzzReal slack as the flags: 5e-11 apart is equal, while 1e-9 or 0.1
  // apart is not.
  EXPECT_TRUE(Gk_LinMap(2, 1) == Gk_LinMap(2 + 5e-11, 1 - 5e-11));
  EXPECT_TRUE(Gk_LinMap(2, 1) != Gk_LinMap(2 + 1e-9, 1));
  EXPECT_TRUE(Gk_LinMap(2, 1) != Gk_LinMap(2, 1.1));
  EXPECT_EQ(DumpText(Gk_LinMap(2, -0.5)), "LinMap( 2.0, -0.5 )");
}

// ---------------------------------------------------------------------------------------
// VELTBox3D

TEST(VELTBox3DTest, CornersInAnyOrder) {
  // The corner pairs are given in either order, including a one-point box. The box stores the
  // per-axis minimum and maximum.
  const Vec3 corners[][2] = {
      {{0, 0, 0}, {1, 2, 3}},
      {{1, 2, 3}, {0, 0, 0}},
      {{5, -1, 2}, {-5, 1, -2}},
      {{1, 1, 1}, {1, 1, 1}},
  };
  for (const auto& c : corners) {
    const VELTPoint3D a(c[0][0], c[0][1], c[0][2]);
    const VELTPoint3D b(c[1][0], c[1][1], c[1][2]);
    const VELTBox3D box(a, b, 0.01);
    Vec3 low, high;
    for (int i = 0; i < 3; ++i) {
      low[i] = std::min(c[0][i], c[1][i]);
      high[i] = std::max(c[0][i], c[1][i]);
    }
    EXPECT_EQ(Of(box.low()), low);
    EXPECT_EQ(Of(box.high()), high);
    EXPECT_EQ(box.tol(), 0.01);
    for (const Gk_Domain* d : {&box.x(), &box.y(), &box.z()}) {
      EXPECT_TRUE(d->isFinite());
      EXPECT_EQ(d->tol(), 0.01);
    }
    VELTBox3D set;
    // Set must give the same box as the constructor does from the same corners.
    EXPECT_EQ(set.Set(a, b, 0.01), VELTResult::Success);
    EXPECT_TRUE(set.isEqual(box));
  }
}

TEST(VELTBox3DTest, DefaultResetAndExtend) {
  VELTBox3D box;
  EXPECT_EQ(box.GetDimension(), 3);
  EXPECT_EQ(box.tol(), Gk_Def::FuzzKnot);
  EXPECT_TRUE(box.x().isEmpty());
  EXPECT_EQ(box.diagonal(), 0.0);

  VELTBox3D grown(VELTPoint3D(-9, -9, -9), VELTPoint3D(9, 9, 9), 0.5);
  // Reset empties every axis and gives each axis domain the default FuzzKnot tolerance.
  EXPECT_EQ(grown.Reset(), VELTResult::Success);
  EXPECT_EQ(grown.tol(), 0.5);  // the box tolerance is kept
  for (const Gk_Domain* d : {&grown.x(), &grown.y(), &grown.z()}) {
    EXPECT_TRUE(d->isEmpty());
    EXPECT_EQ(d->tol(), Gk_Def::FuzzKnot);
  }
  EXPECT_EQ(grown.diagonal(), 0.0);
  // The first point turns the empty box into that single point, and the call reports a change.
  EXPECT_TRUE(grown.ExtendTo(VELTPoint3D(1, 2, 3)));
  EXPECT_TRUE(grown.ExtendTo(VELTPoint3D(-1, 0, 5)));
  EXPECT_EQ(Of(grown.low()), (Vec3{-1, 0, 3}));
  EXPECT_EQ(Of(grown.high()), (Vec3{1, 2, 5}));
  // A point inside the box moves nothing, so the call returns false.
  EXPECT_FALSE(grown.ExtendTo(VELTPoint3D(0, 1, 4)));
  // One axis moving is enough.
  EXPECT_TRUE(grown.ExtendTo(VELTPoint3D(0, 1, 6)));
  EXPECT_EQ(Of(grown.high()), (Vec3{1, 2, 6}));
}

TEST(VELTBox3DTest, ExtendToBox) {
  VELTBox3D box(VELTPoint3D(0, 0, 0), VELTPoint3D(1, 1, 1), 1e-6);
  // A box inside this one and an empty box change nothing. The third box pulls the low y down to
  // -2 and the high x out to 3.
  EXPECT_FALSE(box.ExtendTo(VELTBox3D(VELTPoint3D(0.2, 0.2, 0.2), VELTPoint3D(0.8, 0.8, 0.8), 1e-6)));
  EXPECT_FALSE(box.ExtendTo(VELTBox3D()));
  EXPECT_TRUE(box.ExtendTo(VELTBox3D(VELTPoint3D(0.5, -2, 0.5), VELTPoint3D(3, 0.5, 0.5), 1e-6)));
  EXPECT_EQ(Of(box.low()), (Vec3{0, -2, 0}));
  EXPECT_EQ(Of(box.high()), (Vec3{3, 1, 1}));

  VELTBox3D empty;
  EXPECT_TRUE(empty.ExtendTo(box));
  EXPECT_TRUE(empty.isEqual(box));
}

TEST(VELTBox3DTest, ExpandDiagonal) {
  VELTBox3D box(VELTPoint3D(0, 0, 0), VELTPoint3D(3, 4, 12), 1e-6);
  // The sides 3, 4 and 12 give a diagonal of sqrt(9 + 16 + 144) = 13.
  EXPECT_DOUBLE_EQ(box.diagonal(), 13.0);
  EXPECT_TRUE(box.expand(1));
  EXPECT_EQ(Of(box.low()), (Vec3{-1, -1, -1}));
  EXPECT_EQ(Of(box.high()), (Vec3{4, 5, 13}));
  EXPECT_DOUBLE_EQ(box.diagonal(), std::sqrt(5.0 * 5 + 6 * 6 + 14 * 14));
}

TEST(VELTBox3DTest, ContainedAndEqual) {
  const VELTBox3D box(VELTPoint3D(0, 0, 0), VELTPoint3D(10, 10, 10), 0.1);
  const struct {
    const char* what;
    VELTBox3D other;
    bool contained, equal;
  } cases[] = {
      {"inner", VELTBox3D(VELTPoint3D(1, 1, 1), VELTPoint3D(2, 2, 2), 0.1), true, false},
      {"same", VELTBox3D(VELTPoint3D(10, 10, 10), VELTPoint3D(0, 0, 0), 0.1), true, true},
      {"same within tol", VELTBox3D(VELTPoint3D(0.05, 0, -0.05), VELTPoint3D(10, 10.05, 10), 1e-6), true, true},
      {"out in z only", VELTBox3D(VELTPoint3D(1, 1, 1), VELTPoint3D(2, 2, 11), 0.1), false, false},
      {"apart", VELTBox3D(VELTPoint3D(20, 20, 20), VELTPoint3D(30, 30, 30), 0.1), false, false},
      {"empty", VELTBox3D(), true, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(box.isContained(c.other), c.contained) << c.what;
    EXPECT_EQ(box.isEqual(c.other), c.equal) << c.what;
  }
  // The empty box holds no non-empty box, but two empty boxes are equal.
  EXPECT_FALSE(VELTBox3D().isContained(box));
  EXPECT_TRUE(VELTBox3D().isEqual(VELTBox3D()));
}

TEST(VELTBox3DTest, ApplyPlacesTheTwoCorners) {
  // Box [1, 2] x [0, 1] x [0, 3]: corners low (1, 0, 0) and high (2, 1, 3).
  const VELTBox3D source(VELTPoint3D(1, 0, 0), VELTPoint3D(2, 1, 3), 0.01);
  const VELTMorph3D quarterTurn(VELTPoint3D(0, 0, 1), kPi / 2);  // (x, y, z) -> (-y, x, z)
  const VELTMorph3D shift(VELTPoint3D(10, 20, 30));
  // A uniform scale of 2.
  const VELTMorph3D doubled(2.0);
  const struct {
    const char* what;
    VELTMorph3D m;
    Vec3 low, high;
  } cases[] = {
      {"identity", VELTMorph3D(), {1, 0, 0}, {2, 1, 3}},
      {"translation", shift, {11, 20, 30}, {12, 21, 33}},
      {"scale", doubled, {2, 0, 0}, {4, 2, 6}},
      // low -> (0, 1, 0), high -> (-1, 2, 3): rebuilt from these two points only.
      {"quarter turn", quarterTurn, {-1, 1, 0}, {0, 2, 3}},
      // Turn, then double, then shift: low -> (0, 2, 0) + t, high -> (-2, 4, 6) + t.
      {"turn, scale, shift", quarterTurn.multiply(doubled).multiply(shift), {8, 22, 30}, {10, 24, 36}},
  };
  for (const auto& c : cases) {
    VELTBox3D box = source;
    box.apply(c.m);
    ExpectNear(Of(box.low()), c.low, 1e-12, c.what);
    ExpectNear(Of(box.high()), c.high, 1e-12, c.what);
    // Unlike Gk_Domain::apply, which scales the tolerance, the box keeps 0.01 even under the
    // doubling morph.
    EXPECT_EQ(box.tol(), 0.01) << c.what;
    EXPECT_EQ(box.x().tol(), 0.01) << c.what;
  }
  // A 45-degree turn keeps only the two corners: the box is not grown to hold all eight.
  VELTBox3D square(VELTPoint3D(0, 0, 0), VELTPoint3D(1, 1, 0), 1e-9);
  square.apply(VELTMorph3D(VELTPoint3D(0, 0, 1), kPi / 4));
  // h = sqrt(0.5). The turn takes (1, 1, 0) to (0, 2h, 0). The corner (1, 0, 0) would go to (h, h,
  // 0), outside the result box.
  const double h = std::sqrt(0.5);
  ExpectNear(Of(square.low()), {0, 0, 0}, 1e-12);
  ExpectNear(Of(square.high()), {0, 2 * h, 0}, 1e-12);

  // An empty box has nothing to place: a translation does not give it an extent.
  VELTBox3D empty;
  empty.apply(shift);
  EXPECT_TRUE(empty.x().isEmpty());
  EXPECT_TRUE(empty.y().isEmpty());
  EXPECT_TRUE(empty.z().isEmpty());
}

TEST(VELTBox3DTest, CallsThroughTheBase) {
  VELTBox3D box(VELTPoint3D(0, 0, 0), VELTPoint3D(1, 1, 1), 1e-6);
  // Calls through the base reference reach the 3D box: the dimension is 3, and expanding the unit
  // box by 2 gives a low corner of -2.
  VELTBox& base = box;
  EXPECT_EQ(base.GetDimension(), 3);
  EXPECT_TRUE(base.expand(2));
  EXPECT_EQ(Of(box.low()), (Vec3{-2, -2, -2}));
  EXPECT_EQ(base.Reset(), VELTResult::Success);
  EXPECT_TRUE(box.x().isEmpty());
}

// ---------------------------------------------------------------------------------------
// VELTBox2D

TEST(VELTBox2DTest, SetExtendAndQueries) {
  // The corners are given mixed. The sides 2 and 5 give a diagonal of sqrt(29), and with no
  // tolerance given each axis uses FuzzKnot.
  VELTBox2D box(VELTPoint2D(3, -1), VELTPoint2D(1, 4));
  EXPECT_EQ(box.GetDimension(), 2);
  EXPECT_EQ(box.low().X(), 1.0);
  EXPECT_EQ(box.low().Y(), -1.0);
  EXPECT_EQ(box.high().X(), 3.0);
  EXPECT_EQ(box.high().Y(), 4.0);
  EXPECT_EQ(box.x().tol(), Gk_Def::FuzzKnot);
  EXPECT_DOUBLE_EQ(box.diagonal(), std::sqrt(2.0 * 2 + 5 * 5));

  // (2, 0) is already inside, so nothing moves. (2, 6) raises the high y to 6.
  EXPECT_FALSE(box.ExtendTo(VELTPoint2D(2, 0)));
  EXPECT_TRUE(box.ExtendTo(VELTPoint2D(2, 6)));
  EXPECT_EQ(box.high().Y(), 6.0);
  EXPECT_TRUE(box.isContained(VELTBox2D(VELTPoint2D(1, 0), VELTPoint2D(2, 5))));
  // The candidate box starts at x = 0, below the low x of 1.
  EXPECT_FALSE(box.isContained(VELTBox2D(VELTPoint2D(0, 0), VELTPoint2D(2, 5))));
  EXPECT_TRUE(box.isEqual(VELTBox2D(VELTPoint2D(1, 6), VELTPoint2D(3, -1))));

  // expand by 1 turns [1, 3] x [-1, 6] into [0, 4] x [-2, 7].
  EXPECT_TRUE(box.expand(1));
  EXPECT_EQ(box.low().X(), 0.0);
  EXPECT_EQ(box.high().Y(), 7.0);

  EXPECT_EQ(box.Reset(), VELTResult::Success);
  EXPECT_TRUE(box.x().isEmpty());
  EXPECT_EQ(box.diagonal(), 0.0);
  EXPECT_TRUE(box.ExtendTo(VELTBox2D(VELTPoint2D(5, 5), VELTPoint2D(6, 7))));
  EXPECT_TRUE(box.isEqual(VELTBox2D(VELTPoint2D(5, 5), VELTPoint2D(6, 7))));
  VELTBox2D set;
  EXPECT_EQ(set.Set(VELTPoint2D(6, 7), VELTPoint2D(5, 5)), VELTResult::Success);
  EXPECT_TRUE(set.isEqual(box));
}

TEST(VELTBox2DTest, ApplyPlacesTheTwoCorners) {
  const VELTBox2D source(VELTPoint2D(1, 0), VELTPoint2D(2, 1));
  // A quarter turn of the plane: (x, y) -> (-y, x); low -> (0, 1), high -> (-1, 2).
  VELTAffine2D quarter;
  quarter.SetElement(0, 1, -1);
  quarter.SetElement(1, 0, 1);
  VELTBox2D turned = source;
  turned.apply(VELTMorph2D(quarter, VELTPoint2D(0, 0), 1));
  EXPECT_NEAR(turned.low().X(), -1, 1e-12);
  EXPECT_NEAR(turned.low().Y(), 1, 1e-12);
  EXPECT_NEAR(turned.high().X(), 0, 1e-12);
  EXPECT_NEAR(turned.high().Y(), 2, 1e-12);

  VELTBox2D moved = source;
  // A translation-only morph moves both corners by (5, -5).
  moved.apply(VELTMorph2D(VELTPoint2D(5, -5)));
  EXPECT_EQ(moved.low().X(), 6.0);
  EXPECT_EQ(moved.low().Y(), -5.0);
  EXPECT_EQ(moved.high().X(), 7.0);
  EXPECT_EQ(moved.high().Y(), -4.0);

  VELTBox2D empty;
  // An empty box stays empty under a translation.
  empty.apply(VELTMorph2D(VELTPoint2D(5, -5)));
  EXPECT_TRUE(empty.x().isEmpty());
  EXPECT_TRUE(empty.y().isEmpty());
}

}  // namespace
