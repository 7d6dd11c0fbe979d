/*
 * Tests the homogeneous point types against plain points. A weighted point keeps its coordinates
 * already multiplied by the weight, and keeps the weight beside them. The checks cover
 * construction, index access, arithmetic, tolerance, shifting, affine and morph transforms, and
 * dumping, all on that stored form. The helpers flatten a point into a std::array, so each check
 * is one comparison of either the stored values or the Cartesian point recovered from them. The
 * morph tests use a plain point sent through the same morph as the reference. The last test covers
 * the grid of weighted 3D points: copying, transposing, taking subsets and out-of-range access.
 */
#include <VELTBase/Gk_Exception.h>
#include <VELTBase/VELTAffine2D.h>
#include <VELTBase/VELTAffine3D.h>
#include <VELTBase/VELTMatrixOfVELTWeightPoint3D.h>
#include <VELTBase/VELTMorph2D.h>
#include <VELTBase/VELTMorph3D.h>
#include <VELTBase/VELTPoint2D.h>
#include <VELTBase/VELTPoint3D.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTStringOutputStream.h>
#include <VELTBase/VELTWeightPoint2D.h>
#include <VELTBase/VELTWeightPoint3D.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace {

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<double, 9>;  // row by row

// Flattens a plain point so exact checks can use std::array equality and print all three values on
// failure.
Vec3 Of(const VELTPoint3D& p) { return {p.X(), p.Y(), p.Z()}; }
// Stored coordinates and weight.
std::array<double, 4> Homogeneous(const VELTWeightPoint3D& p) { return {p[0], p[1], p[2], p.GetWeight()}; }

// Checks each component on its own so a failure names the index; `what` labels the case inside
// loops where many combinations share one assertion.
void ExpectNear(const Vec3& actual, const Vec3& expected, double tol, const std::string& what = "") {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tol) << what << " [" << i << "]";
}

// Renders a point through VELTStreamFormatter into an in-memory stream and returns the written
// text, or an empty string when the stream has no contents.
std::string DumpText(const VELTPoint& p) {
  VELTStringOutputStream stream;
  {
    // The inner block ends the formatter's lifetime before the stream contents are read.
    VELTStreamFormatter f(&stream);
    f << p;
  }
  const char* bytes = stream.contents();
  return bytes != nullptr ? std::string(bytes) : std::string();
}

// Fills a 3D affine matrix from nine values in row order: index i goes to row i / 3, column i % 3,
// so m[5] lands at row 1, column 2.
VELTAffine3D Affine(const Mat3& m) {
  VELTAffine3D a;
  for (int i = 0; i < 9; ++i) a.SetElement(i / 3, i % 3, m[i]);
  return a;
}

// ---------------------------------------------------------------------------------------
// VELTWeightPoint3D

TEST(VELTWeightPoint3DTest, Construction) {
  // With the weighing flag true, the coordinates are multiplied by the weight on the way in, so
  // (1,2,3) with weight 2 stores (2,4,6). With false they are stored as given, so the Cartesian
  // point is them divided by the weight: (1,2,3) / 2 = (0.5,1,1.5).
  const struct {
    const char* what;
    VELTWeightPoint3D p;
    std::array<double, 4> stored;
    Vec3 cartesian;
  } cases[] = {
      {"weighed", VELTWeightPoint3D(VELTPoint3D(1, 2, 3), 2, true), {2, 4, 6, 2}, {1, 2, 3}},
      {"already weighted", VELTWeightPoint3D(VELTPoint3D(1, 2, 3), 2, false), {1, 2, 3, 2}, {0.5, 1, 1.5}},
      {"weight 1", VELTWeightPoint3D(VELTPoint3D(1, 2, 3), 1, true), {1, 2, 3, 1}, {1, 2, 3}},
      {"weight 0.5", VELTWeightPoint3D(VELTPoint3D(4, -2, 1), 0.5, true), {2, -1, 0.5, 0.5}, {4, -2, 1}},
      {"default", VELTWeightPoint3D(), {0, 0, 0, 0}, {0, 0, 0}},
      {"one value", VELTWeightPoint3D(3.0), {3, 3, 3, 3}, {1, 1, 1}},
      // Weight 0 has no Cartesian form: the stored coordinates come back as they are.
      {"weight 0", VELTWeightPoint3D(VELTPoint3D(1, 2, 3), 0, false), {1, 2, 3, 0}, {1, 2, 3}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Homogeneous(c.p), c.stored) << c.what;
    EXPECT_EQ(Of(c.p.GetCoords()), c.cartesian) << c.what;
    // GetWeightedCoords must return exactly the first three stored values, whatever the weight.
    EXPECT_EQ(Of(c.p.GetWeightedCoords()), (Vec3{c.stored[0], c.stored[1], c.stored[2]})) << c.what;
    EXPECT_EQ(c.p.GetDimension(), 3) << c.what;
  }
  // Copy construction, assignment and Copy() must all reproduce the four stored values exactly,
  // the weight included.
  const VELTWeightPoint3D source(VELTPoint3D(1, 2, 3), 2, true);
  const VELTWeightPoint3D copy(source);
  EXPECT_EQ(Homogeneous(copy), Homogeneous(source));
  VELTWeightPoint3D assigned;
  assigned = source;
  EXPECT_EQ(Homogeneous(assigned), Homogeneous(source));
  EXPECT_EQ(Homogeneous(source.Copy()), Homogeneous(source));
}

TEST(VELTWeightPoint3DTest, IndexRuleEndsAtTheWeight) {
  VELTWeightPoint3D p(VELTPoint3D(1, 2, 3), 2, true);  // stored (2, 4, 6), weight 2
  // Indices below 0 read the first stored coordinate and indices above 3 read the weight. With
  // stored (2, 4, 6; 2) both ends give 2, so only indices 1 and 2 reach the other coordinates.
  const struct {
    int index;
    double value;
  } cases[] = {{-5, 2}, {-1, 2}, {0, 2}, {1, 4}, {2, 6}, {3, 2}, {4, 2}, {100, 2}};
  const VELTWeightPoint3D& cp = p;
  for (const auto& c : cases) EXPECT_EQ(cp[c.index], c.value) << c.index;
  // The writable operator follows the same rule: index 3 sets the weight and a negative index
  // writes the first coordinate.
  p[3] = 5;
  EXPECT_EQ(p.GetWeight(), 5.0);
  p[-1] = 9;
  EXPECT_EQ(p[0], 9.0);
  // Through the base as well.
  const VELTPoint& base = p;
  EXPECT_EQ(base[3], 5.0);
}

TEST(VELTWeightPoint3DTest, AccessorsDoNotRescale) {
  VELTWeightPoint3D p(VELTPoint3D(1, 2, 3), 2, true);
  // SetWeight replaces only the weight, so the stored (2, 4, 6) is now divided by 4 and the
  // Cartesian point moves to (0.5, 1, 1.5).
  p.SetWeight(4);
  EXPECT_EQ(Of(p.GetWeightedCoords()), (Vec3{2, 4, 6}));
  EXPECT_EQ(Of(p.GetCoords()), (Vec3{0.5, 1, 1.5}));
  // Setting the weighted coordinates keeps the weight at 4, so (8, 8, 8) reads back as the
  // Cartesian point (2, 2, 2).
  p.SetWeightedCoords(VELTPoint3D(8, 8, 8));
  EXPECT_EQ(p.GetWeight(), 4.0);
  EXPECT_EQ(Of(p.GetCoords()), (Vec3{2, 2, 2}));
}

TEST(VELTWeightPoint3DTest, HomogeneousArithmetic) {
  const VELTWeightPoint3D a(VELTPoint3D(1, 2, 3), 2, true);  // (2, 4, 6; 2)
  const VELTWeightPoint3D b(VELTPoint3D(0, 1, 0), 4, true);  // (0, 4, 0; 4)
  // Length is taken over all four stored values, the weight included: sqrt(4 + 16 + 36 + 4).
  EXPECT_DOUBLE_EQ(a.Length(), std::sqrt(4.0 + 16 + 36 + 4));
  EXPECT_EQ(Homogeneous(a * 3), (std::array<double, 4>{6, 12, 18, 6}));
  EXPECT_EQ(Homogeneous(3 * a), (std::array<double, 4>{6, 12, 18, 6}));
  EXPECT_EQ(Homogeneous(a / 2), (std::array<double, 4>{1, 2, 3, 1}));
  // Sums and differences act value by value on all four: (2,4,6;2) + (0,4,0;4) = (2,8,6;6).
  EXPECT_EQ(Homogeneous(a + b), (std::array<double, 4>{2, 8, 6, 6}));
  EXPECT_EQ(Homogeneous(a - b), (std::array<double, 4>{2, 0, 6, -2}));
  EXPECT_EQ(Homogeneous(-a), (std::array<double, 4>{-2, -4, -6, -2}));
  // The dot product includes the weights as a fourth term: 2*0 + 4*4 + 6*0 + 2*4 = 24.
  EXPECT_EQ(a * b, 0 + 16 + 0 + 8.0);
  VELTWeightPoint3D c = a;
  c *= 2;
  c /= 4;
  c += b;
  c -= a;
  // Trace: (2,4,6;2) * 2 = (4,8,12;4), then / 4 = (1,2,3;1), then + b = (1,6,3;5), then - a =
  // (-1,2,-3;3).
  EXPECT_EQ(Homogeneous(c), (std::array<double, 4>{-1, 2, -3, 3}));

  // Scaling the homogeneous values leaves the Cartesian point where it is.
  ExpectNear(Of((a * 7).GetCoords()), {1, 2, 3}, 1e-15);
  // Negation flips the weight along with the coordinates, so their quotient, the Cartesian point,
  // stays put.
  ExpectNear(Of((-a).GetCoords()), {1, 2, 3}, 1e-15);
  // The sum of two weighted points is their weighted mean: weight 1 at the origin and
  // weight 3 at (4, 0, 0) meet at (3, 0, 0) with weight 4.
  const VELTWeightPoint3D mean =
      VELTWeightPoint3D(VELTPoint3D(0, 0, 0), 1, true) + VELTWeightPoint3D(VELTPoint3D(4, 0, 0), 3, true);
  // The stored sum is (0,0,0;1) + (12,0,0;3) = (12,0,0;4), and 12 / 4 gives x = 3.
  EXPECT_EQ(mean.GetWeight(), 4.0);
  ExpectNear(Of(mean.GetCoords()), {3, 0, 0}, 1e-15);
}

TEST(VELTWeightPoint3DTest, VirtualOperationsActOnTheWeightToo) {
  VELTWeightPoint3D p(VELTPoint3D(1, 2, 3), 2, true);
  VELTPoint& base = p;
  // Calls through the VELTPoint reference must reach the weighted behaviour, which scales the
  // weight together with the coordinates.
  base.Multiply(3);
  EXPECT_EQ(Homogeneous(p), (std::array<double, 4>{6, 12, 18, 6}));
  base.Divide(0);  // ignored
  EXPECT_EQ(Homogeneous(p), (std::array<double, 4>{6, 12, 18, 6}));
  base.Divide(6);
  EXPECT_EQ(Homogeneous(p), (std::array<double, 4>{1, 2, 3, 1}));
  base.Negate();
  EXPECT_EQ(Homogeneous(p), (std::array<double, 4>{-1, -2, -3, -1}));
  ExpectNear(Of(p.GetCoords()), {1, 2, 3}, 1e-15);

  // (-1,-2,-3;-1) plus the stored (3,3,3;3) gives (2,1,0;2), with the weights summed as well.
  base.Add(VELTWeightPoint3D(VELTPoint3D(1, 1, 1), 3, true));
  EXPECT_EQ(Homogeneous(p), (std::array<double, 4>{2, 1, 0, 2}));
  // (2,1,0;2) minus (1,1,1;1) gives (1,0,-1;1).
  base.Substract(VELTWeightPoint3D(VELTPoint3D(1, 1, 1), 1, true));
  EXPECT_EQ(Homogeneous(p), (std::array<double, 4>{1, 0, -1, 1}));
  // A plain point has no weight to give: only the stored coordinates change.
  base.Add(VELTPoint3D(1, 2, 3));
  // (1,0,-1) + (1,2,3) = (2,2,2), and the weight stays 1.
  EXPECT_EQ(Homogeneous(p), (std::array<double, 4>{2, 2, 2, 1}));
  base.Substract(VELTPoint3D(1, 1, 1));
  EXPECT_EQ(Homogeneous(p), (std::array<double, 4>{1, 1, 1, 1}));

  VELTWeightPoint3D target;
  // CopyIn to another weighted point carries all four values across.
  p.CopyIn(target);
  EXPECT_EQ(Homogeneous(target), Homogeneous(p));
  VELTPoint3D plain(9, 9, 9);
  // CopyIn to a plain point writes the stored, already weighted coordinates (2, 4, 6), not the
  // Cartesian (1, 2, 3), and the weight has nowhere to go.
  VELTWeightPoint3D(VELTPoint3D(1, 2, 3), 2, true).CopyIn(plain);
  EXPECT_EQ(Of(plain), (Vec3{2, 4, 6}));
}

TEST(VELTWeightPoint3DTest, ToleranceComparesTheHomogeneousValues) {
  const VELTWeightPoint3D p(VELTPoint3D(1, 2, 3), 2, true);  // (2, 4, 6; 2)
  // Each case is judged on the stored values (2, 4, 6; 2), with tolerance 0.1 per value.
  const struct {
    const char* what;
    VELTWeightPoint3D other;
    bool within;
  } cases[] = {
      {"same", VELTWeightPoint3D(VELTPoint3D(2, 4, 6), 2, false), true},
      {"coordinate inside tol", VELTWeightPoint3D(VELTPoint3D(2.05, 4, 6), 2, false), true},
      {"coordinate outside tol", VELTWeightPoint3D(VELTPoint3D(2, 4, 6.2), 2, false), false},
      {"weight outside tol", VELTWeightPoint3D(VELTPoint3D(2, 4, 6), 2.2, false), false},
      // The same Cartesian point with another weight is another homogeneous point.
      {"same point, other weight", VELTWeightPoint3D(VELTPoint3D(1, 2, 3), 4, true), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(p.IsWithinTolerance(c.other, 0.1), c.within) << c.what;
    // A negative tolerance must give the same verdict as its magnitude in every case.
    EXPECT_EQ(p.IsWithinTolerance(c.other, -0.1), c.within) << c.what;
  }
  // Per value: the weight has its own tolerance.
  const VELTWeightPoint3D tolerances(VELTPoint3D(0.1, 0.1, 0.1), 0.5, false);
  // The tolerance point is itself a weighted point, with coordinates 0.1 each and weight 0.5. A
  // weight off by 0.4 passes, a weight off by 0.6 fails, and a coordinate off by 0.2 fails.
  EXPECT_TRUE(p.IsWithinTolerance(VELTWeightPoint3D(VELTPoint3D(2, 4, 6), 2.4, false), tolerances));
  EXPECT_FALSE(p.IsWithinTolerance(VELTWeightPoint3D(VELTPoint3D(2, 4, 6), 2.6, false), tolerances));
  EXPECT_FALSE(p.IsWithinTolerance(VELTWeightPoint3D(VELTPoint3D(2, 4.2, 6), 2, false), tolerances));
}

TEST(VELTWeightPoint3DTest, ShiftMovesTheCartesianPoint) {
  VELTWeightPoint3D p(VELTPoint3D(1, 2, 3), 2, true);
  // Shift moves the Cartesian point, so the stored coordinates grow by the offset times the
  // weight: (2,4,6) + 2*(1,0,0) = (4,4,6), with the weight unchanged.
  p.Shift(VELTPoint3D(1, 0, 0));
  EXPECT_EQ(Homogeneous(p), (std::array<double, 4>{4, 4, 6, 2}));
  EXPECT_EQ(Of(p.GetCoords()), (Vec3{2, 2, 3}));
  // Fractional and negative weights must move the point the same way: (-1,5,2) + (0.5,-1,4) =
  // (-0.5,4,6).
  for (double w : {0.25, 3.0, -2.0}) {
    VELTWeightPoint3D q(VELTPoint3D(-1, 5, 2), w, true);
    q.Shift(VELTPoint3D(0.5, -1, 4));
    ExpectNear(Of(q.GetCoords()), {-0.5, 4, 6}, 1e-14, std::to_string(w));
    EXPECT_EQ(q.GetWeight(), w);
  }
}

TEST(VELTWeightPoint3DTest, AffineActsOnTheStoredCoordinates) {
  const Mat3 m = {2, 0.5, 0, -1, 1.5, 0.25, 0.3, 0, 0.8};
  // With weighing false the stored values are (1, -2, 4) and the weight is 0.5. The matrix is
  // applied to those stored values, and the weight must stay 0.5.
  VELTWeightPoint3D p(VELTPoint3D(1, -2, 4), 0.5, false);
  p.Transform(Affine(m));
  const Vec3 stored = {1, -2, 4};
  Vec3 expected;
  // Reference product: row r of m dotted with the stored coordinates.
  for (int r = 0; r < 3; ++r) expected[r] = m[r * 3] * stored[0] + m[r * 3 + 1] * stored[1] + m[r * 3 + 2] * stored[2];
  ExpectNear(Of(p.GetWeightedCoords()), expected, 1e-15);
  EXPECT_EQ(p.GetWeight(), 0.5);
}

// The homogeneous form must place the Cartesian point exactly as the morph places the
// plain point, for any weight.
TEST(VELTWeightPoint3DTest, MorphPlacesTheCartesianPointAsForAPlainPoint) {
  // A matrix that negates z, so one morph in the list reflects rather than only turning or
  // scaling.
  VELTAffine3D mirror = Affine({1, 0, 0, 0, 1, 0, 0, 0, -1});
  const VELTMorph3D turn(VELTPoint3D(1, 1, 0), 0.7);
  const VELTMorph3D scale(2.5);
  const VELTMorph3D shift(VELTPoint3D(3, -1, 2));
  const std::vector<std::pair<std::string, VELTMorph3D>> morphs = {
      {"identity", VELTMorph3D()},
      {"turn", turn},
      {"scale", scale},
      {"shift", shift},
      {"turn, scale, shift", turn.multiply(scale).multiply(shift)},
      {"mirror with all parts", VELTMorph3D(mirror, VELTPoint3D(1, 2, 3), 0.5)},
      {"general affine", VELTMorph3D(Affine({2, 0.5, 0, -1, 1.5, 0.25, 0.3, 0, 0.8}), VELTPoint3D(-4, 0, 1), 1.5)},
  };
  const Vec3 points[] = {{0, 0, 0}, {1, 0, 0}, {1.5, -2, 3.25}, {-7, 4, 0.5}};
  for (const auto& named : morphs) {
    for (const Vec3& xyz : points) {
      for (double w : {1.0, 2.0, 0.25, -3.0}) {
        // Both readings of isVector are tried. The weighted result must follow the plain point in
        // either case, and the weight must stay as given.
        for (bool isVector : {false, true}) {
          const VELTPoint3D plainBefore(xyz[0], xyz[1], xyz[2]);
          VELTPoint3D plain = plainBefore;
          plain.Transform(named.second, isVector);
          VELTWeightPoint3D weighted(plainBefore, w, true);
          weighted.Transform(named.second, isVector);
          const std::string what = named.first + " w " + std::to_string(w) + (isVector ? " vector" : " point");
          // The 1e-12 tolerance allows for rounding when dividing back by weights such as 0.25 and
          // -3.
          ExpectNear(Of(weighted.GetCoords()), Of(plain), 1e-12, what);
          EXPECT_EQ(weighted.GetWeight(), w) << what;
        }
      }
    }
  }
}

TEST(VELTWeightPoint3DTest, DumpWritesCoordinatesThenTheWeight) {
  // The dump writes the stored values and then the weight, each followed by a space. So (1,2,3)
  // with weight 2 prints 2.0 4.0 6.0, then 2.0.
  EXPECT_EQ(DumpText(VELTWeightPoint3D(VELTPoint3D(1, 2, 3), 2, true)), "2.0 4.0 6.0 2.0 ");
  EXPECT_EQ(DumpText(VELTWeightPoint3D()), "0.0 0.0 0.0 0.0 ");
}

// ---------------------------------------------------------------------------------------
// VELTWeightPoint2D

std::array<double, 3> Homogeneous(const VELTWeightPoint2D& p) { return {p[0], p[1], p.GetWeight()}; }

TEST(VELTWeightPoint2DTest, ConstructionIndexAndArithmetic) {
  const VELTWeightPoint2D p(VELTPoint2D(1, 2), 2, true);
  EXPECT_EQ(Homogeneous(p), (std::array<double, 3>{2, 4, 2}));
  EXPECT_EQ(p.GetCoords().X(), 1.0);
  EXPECT_EQ(p.GetCoords().Y(), 2.0);
  EXPECT_EQ(p.GetDimension(), 2);
  // Same index rule as in 3D, one slot shorter: negative indices read the first coordinate (2),
  // and anything from 2 upwards reads the weight.
  EXPECT_EQ(p[-1], 2.0);
  EXPECT_EQ(p[2], 2.0);  // the weight
  EXPECT_EQ(p[7], 2.0);
  const VELTWeightPoint2D raw(VELTPoint2D(1, 2), 2, false);
  EXPECT_EQ(raw.GetCoords().X(), 0.5);
  EXPECT_EQ(Homogeneous(VELTWeightPoint2D()), (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(Homogeneous(VELTWeightPoint2D(1.5)), (std::array<double, 3>{1.5, 1.5, 1.5}));

  EXPECT_DOUBLE_EQ(p.Length(), std::sqrt(4.0 + 16 + 4));
  EXPECT_EQ(Homogeneous(p * 2), (std::array<double, 3>{4, 8, 4}));
  EXPECT_EQ(Homogeneous(2 * p), (std::array<double, 3>{4, 8, 4}));
  EXPECT_EQ(Homogeneous(p / 2), (std::array<double, 3>{1, 2, 1}));
  // raw stores (1,2;2), so the sum is (3,6;4), the difference is (1,2;0), and the dot product is 2
  // + 8 + 4 = 14.
  EXPECT_EQ(Homogeneous(p + raw), (std::array<double, 3>{3, 6, 4}));
  EXPECT_EQ(Homogeneous(p - raw), (std::array<double, 3>{1, 2, 0}));
  EXPECT_EQ(Homogeneous(-p), (std::array<double, 3>{-2, -4, -2}));
  EXPECT_EQ(p * raw, 2 + 8 + 4.0);

  VELTWeightPoint2D q = p;
  VELTPoint& base = q;
  base.Multiply(2);
  EXPECT_EQ(Homogeneous(q), (std::array<double, 3>{4, 8, 4}));
  base.Add(raw);
  // q held (4,8;4); adding raw's stored (1,2;2) gives (5,10;6).
  EXPECT_EQ(Homogeneous(q), (std::array<double, 3>{5, 10, 6}));
  q.Shift(VELTPoint2D(1, -1));
  // Shift adds the offset times the weight 6: (5,10) + 6*(1,-1) = (11,4).
  EXPECT_EQ(Homogeneous(q), (std::array<double, 3>{11, 4, 6}));

  EXPECT_TRUE(p.IsWithinTolerance(VELTWeightPoint2D(VELTPoint2D(2, 4.05), 2, false), 0.1));
  // A weight differing by 0.5 is outside tolerance 0.1 even though the coordinates match.
  EXPECT_FALSE(p.IsWithinTolerance(VELTWeightPoint2D(VELTPoint2D(2, 4), 2.5, false), 0.1));
  EXPECT_EQ(DumpText(p), "2.0 4.0 2.0 ");
}

TEST(VELTWeightPoint2DTest, MorphPlacesTheCartesianPointAsForAPlainPoint) {
  // Off-diagonal terms make x and y mix, unlike the scale and shift morphs.
  VELTAffine2D shear;
  shear.SetElement(0, 0, 1);
  shear.SetElement(0, 1, 0.5);
  shear.SetElement(1, 0, -0.25);
  shear.SetElement(1, 1, 2);
  // A turn of the plane by 1.1 radians.
  VELTAffine2D rotation;
  rotation.SetElement(0, 0, std::cos(1.1));
  rotation.SetElement(0, 1, -std::sin(1.1));
  rotation.SetElement(1, 0, std::sin(1.1));
  rotation.SetElement(1, 1, std::cos(1.1));
  const VELTMorph2D turn(rotation, VELTPoint2D(0, 0), 1);
  const std::vector<std::pair<std::string, VELTMorph2D>> morphs = {
      {"identity", VELTMorph2D()},
      {"turn", turn},
      {"scale", VELTMorph2D(0.5)},
      {"shift", VELTMorph2D(VELTPoint2D(2, -3))},
      {"turn then shift", turn.multiply(VELTMorph2D(VELTPoint2D(2, -3)))},
      {"shear with all parts", VELTMorph2D(shear, VELTPoint2D(-1, 4), 3)},
  };
  for (const auto& named : morphs) {
    for (double w : {1.0, 4.0, -0.5}) {
      for (bool isVector : {false, true}) {
        VELTPoint2D plain(1.5, -2);
        // The weighted point is built before plain is transformed, so both start from (1.5, -2).
        VELTWeightPoint2D weighted(plain, w, true);
        plain.Transform(named.second, isVector);
        weighted.Transform(named.second, isVector);
        const std::string what = named.first + " w " + std::to_string(w) + (isVector ? " vector" : " point");
        EXPECT_NEAR(weighted.GetCoords().X(), plain.X(), 1e-12) << what;
        EXPECT_NEAR(weighted.GetCoords().Y(), plain.Y(), 1e-12) << what;
        EXPECT_EQ(weighted.GetWeight(), w) << what;
      }
    }
  }
}

// ---------------------------------------------------------------------------------------
// VELTMatrixOfVELTWeightPoint3D

TEST(VELTMatrixOfVELTWeightPoint3DTest, ControlNet) {
  const VELTMatrixOfVELTWeightPoint3D empty;
  // A default grid has no rows and no columns; a sized grid starts filled with all-zero points.
  EXPECT_EQ(empty.rows(), 0);
  EXPECT_EQ(empty.columns(), 0);
  const VELTMatrixOfVELTWeightPoint3D zeros(2, 2);
  EXPECT_EQ(Homogeneous(zeros.elem(1, 1)), (std::array<double, 4>{0, 0, 0, 0}));

  // Element (r, c) = the point (r, c, 0) with weight r + c + 1.
  std::vector<VELTWeightPoint3D> values;
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) values.emplace_back(VELTPoint3D(r, c, 0), r + c + 1.0, true);
  }
  // The grid is filled from the flat array in row order, so element (r, c) comes from values[r * 4
  // + c].
  VELTMatrixOfVELTWeightPoint3D net(values.data(), 3, 4);
  ASSERT_EQ(net.rows(), 3);
  ASSERT_EQ(net.columns(), 4);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 4; ++c) {
      EXPECT_EQ(Of(net.elem(r, c).GetCoords()), (Vec3{double(r), double(c), 0})) << r << "," << c;
      EXPECT_EQ(net.elem(r, c).GetWeight(), r + c + 1.0);
    }
  }

  // copy() has its own storage: changing net afterwards leaves copy's (2, 3) at weight 2 + 3 + 1 =
  // 6.
  const VELTMatrixOfVELTWeightPoint3D copy = net.copy();
  net.elem(2, 3).SetWeight(100);
  EXPECT_EQ(copy.elem(2, 3).GetWeight(), 6.0);  // independent

  VELTMatrixOfVELTWeightPoint3D t = copy;
  // Transposing swaps the shape to 4 by 3, so element (3, 1) of t is element (1, 3) of copy.
  t.transpose();
  ASSERT_EQ(t.rows(), 4);
  ASSERT_EQ(t.columns(), 3);
  EXPECT_EQ(Homogeneous(t.elem(3, 1)), Homogeneous(copy.elem(1, 3)));

  // Row 1, columns 1 to 3.
  const VELTMatrixOfVELTWeightPoint3D row = copy.subset(1, 3, 1, 1);
  // The first two arguments bound the columns and the last two bound the rows, both ends included,
  // so (1, 3, 1, 1) gives a 1 by 3 grid.
  ASSERT_EQ(row.rows(), 1);
  ASSERT_EQ(row.columns(), 3);
  for (int j = 0; j < 3; ++j) EXPECT_EQ(Homogeneous(row.elem(0, j)), Homogeneous(copy.elem(1, 1 + j))) << j;

  // Every element of the filled grid equals the given point, stored (2,2,2;2).
  const VELTMatrixOfVELTWeightPoint3D filled(1, 2, VELTWeightPoint3D(VELTPoint3D(1, 1, 1), 2, true));
  EXPECT_EQ(Homogeneous(filled.elem(0, 1)), (std::array<double, 4>{2, 2, 2, 2}));

  // Row 3 and column 4 are one past the end of the 3 by 4 grid, and the negative indices fall
  // below it. All four must throw Gk_Exception with this token; reaching ADD_FAILURE means no
  // throw happened.
  for (const auto& rc : std::vector<std::pair<int, int>>{{3, 0}, {0, 4}, {-1, 0}, {0, -1}}) {
    try {
      (void)copy.elem(rc.first, rc.second);
      ADD_FAILURE() << "no exception at " << rc.first << "," << rc.second;
    } catch (const Gk_Exception& e) {
      EXPECT_STREQ(e.token(), "Array index is out of bound");
    }
  }
}

}  // namespace
