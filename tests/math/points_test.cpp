/*
 * Google Test cases that pin down the observable behavior of the point and vector types: the
 * double-precision VELTPoint family (a base with a size, and 2D and 3D subclasses), VELTVector,
 * and the float types VELTPointf, VELTVectorf and VELTDirectionf. They cover index clamping, value
 * and in-place arithmetic, normalizing and orthogonalizing at extreme magnitudes, tolerance checks
 * and equality, aborts raised through Gk_ErrMgr, and the text a VELTStreamFormatter writes. The
 * Coords and DumpText helpers turn results into arrays and strings so one expectation checks a
 * whole point. Random cases use fixed seeds, so every run sees the same inputs. The only shared
 * state is the Gk_ErrMgr abort flag, which AbortPoints sets before each call and expects to find
 * cleared afterwards.
 */
#include <VELTBase/Gk_Def.h>
#include <VELTBase/Gk_ErrMgr.h>
#include <VELTBase/VELTAbortException.h>
#include <VELTBase/VELTDirectionf.h>
#include <VELTBase/VELTPoint.h>
#include <VELTBase/VELTPoint2D.h>
#include <VELTBase/VELTPoint3D.h>
#include <VELTBase/VELTPointf.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTStringOutputStream.h>
#include <VELTBase/VELTVector.h>
#include <VELTBase/VELTVectorf.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <numeric>
#include <random>
#include <string>

namespace {

// A literal pi, separate from Gk_Def::VELTPI, so the angle expectations do not depend on the
// constants being tested.
const double kPi = 3.141592653589793;

// Packs the three coordinates into a std::array so EXPECT_EQ compares all of them at once and
// prints them all on failure.
std::array<double, 3> Coords(const VELTPoint3D& p) { return {p.X(), p.Y(), p.Z()}; }

// What a formatter writes for one point.
std::string DumpText(const VELTPoint& p) {
  VELTStringOutputStream stream;
  {
    // The formatter lives in an inner scope, so it is destroyed before the stream's contents are
    // read.
    VELTStreamFormatter f(&stream);
    f << p;
  }
  const char* bytes = stream.contents();
  // A null buffer becomes the empty string, so a point that writes nothing compares equal to "".
  return bytes != nullptr ? std::string(bytes) : std::string();
}

TEST(GkDefTest, SharedConstants) {
  EXPECT_EQ(Gk_Def::FuzzReal, 1e-10);
  EXPECT_EQ(Gk_Def::FuzzPos, 1e-6);
  EXPECT_EQ(Gk_Def::FuzzKnot, 1e-10);
  EXPECT_EQ(Gk_Def::FuzzSnap, 0.001);
  // Exact equality: VELTPI must match acos(-1) and VELTPIBYTWO must match acos(0), which is pi/2,
  // to the last bit.
  EXPECT_EQ(Gk_Def::VELTPI, std::acos(-1.0));
  EXPECT_EQ(Gk_Def::VELTPIBYTWO, std::acos(0.0));
  EXPECT_EQ(Gk_Def::errorLevel, 1);
}

TEST(VELTPointTest, DimensionsAndConstruction) {
  // A base VELTPoint reports -1 even when given a size; only the 2D and 3D subclasses report a
  // real dimension.
  EXPECT_EQ(VELTPoint(3).GetDimension(), -1);
  EXPECT_EQ(VELTPoint2D().GetDimension(), 2);
  EXPECT_EQ(VELTPoint3D().GetDimension(), 3);
  const double xyz[] = {4.0, -5.0, 6.5};
  const VELTPoint3D fromArray(xyz);
  EXPECT_EQ(Coords(fromArray), (std::array<double, 3>{4.0, -5.0, 6.5}));
  double out[3] = {0, 0, 0};
  VELTGetDoublesFromVELTPoint3D(fromArray, out);
  EXPECT_EQ(out[0], 4.0);
  EXPECT_EQ(out[1], -5.0);
  EXPECT_EQ(out[2], 6.5);
  // A null output array must be accepted without writing anything.
  VELTGetDoublesFromVELTPoint3D(fromArray, nullptr);  // no crash
  const VELTPoint3D copy(fromArray);
  EXPECT_EQ(Coords(copy), Coords(fromArray));
  EXPECT_EQ(Coords(fromArray.Copy()), Coords(fromArray));
}

TEST(VELTPointTest, IndexRuleClampsToTheUsedCoordinates) {
  const VELTPoint3D p(1, 2, 3);
  const VELTPoint2D q(7, 8);
  // Reads clamp the index: anything below 0 gives the first coordinate and anything at or past the
  // last used index gives the last, so q[2] is 8 because a 2D point's last slot is index 1.
  const struct {
    int index;
    double in3D;
    double in2D;
  } cases[] = {{-100, 1, 7}, {-1, 1, 7}, {0, 1, 7}, {1, 2, 8}, {2, 3, 8}, {5, 3, 8}, {1000, 3, 8}};
  for (const auto& c : cases) {
    EXPECT_EQ(p[c.index], c.in3D) << c.index;
    EXPECT_EQ(q[c.index], c.in2D) << c.index;
  }
  VELTPoint3D w(1, 2, 3);
  // Writes clamp in the same way: w[9] lands on z and w[-4] lands on x, which gives {10, 2, 30}.
  w[9] = 30;
  w[-4] = 10;
  EXPECT_EQ(Coords(w), (std::array<double, 3>{10, 2, 30}));
}

TEST(VELTPointTest, BaseDimensionIsHeldToTheStorage) {
  // A size of 0 still has a first slot to fold onto, but no coordinate is counted, so Length is 0
  // and the dump is empty.
  VELTPoint none(0);
  none[0] = 5;  // folds onto the first slot instead of writing before the storage
  EXPECT_EQ(none[7], 5);
  EXPECT_EQ(none.Length(), 0.0);
  EXPECT_EQ(DumpText(none), "");
  // Index 8 on a size-9 base point reaches only index 2, so the stored coordinates stay at three.
  VELTPoint wide(9);
  wide[8] = 4;  // the third slot, not beyond the storage
  EXPECT_EQ(wide[2], 4);
  VELTPoint negative(-3);
  EXPECT_EQ(negative[0], 0.0);
}

TEST(VELTPointTest, VirtualOperationsOverTheUsedCoordinates) {
  // Length uses the used coordinates only: 9 + 16 + 144 = 169, and its root is 13.
  VELTPoint3D p(3, -4, 12);
  EXPECT_EQ(p.Length(), 13.0);
  EXPECT_EQ(VELTPoint2D(-3, 4).Length(), 5.0);
  p.Negate();
  EXPECT_EQ(Coords(p), (std::array<double, 3>{-3, 4, -12}));
  p.Multiply(2);
  EXPECT_EQ(Coords(p), (std::array<double, 3>{-6, 8, -24}));
  p.Divide(4);
  EXPECT_EQ(Coords(p), (std::array<double, 3>{-1.5, 2, -6}));
  // Divide(0) leaves the point unchanged, whereas the value operator / by zero gives infinities,
  // as checked in ValueArithmetic.
  p.Divide(0);
  EXPECT_EQ(Coords(p), (std::array<double, 3>{-1.5, 2, -6}));
  p.Add(VELTPoint3D(1.5, 1, 6));
  EXPECT_EQ(Coords(p), (std::array<double, 3>{0, 3, 0}));
  p.Substract(VELTPoint3D(1, 1, 1));
  EXPECT_EQ(Coords(p), (std::array<double, 3>{-1, 2, -1}));

  // Through the base class, as a caller holding a VELTPointHandle would.
  VELTPoint2DHandle handle(new VELTPoint2D(1, 1));
  // The handle converts to a base pointer, so Add, operator[] and GetDimension below go through
  // the virtual calls and still act on two coordinates.
  VELTPoint* base = handle;
  base->Add(VELTPoint2D(2, 3));
  EXPECT_EQ((*base)[0], 3);
  EXPECT_EQ((*base)[1], 4);
  EXPECT_EQ(base->GetDimension(), 2);
}

TEST(VELTPointTest, CopyInAndAssignmentAcrossDimensions) {
  VELTPoint3D target(9, 9, 9);
  // CopyIn copies only the coordinates the source has, so z keeps its 9.
  VELTPoint2D(1, 2).CopyIn(target);
  EXPECT_EQ(Coords(target), (std::array<double, 3>{1, 2, 9}));
  VELTPoint2D plane(5, 5);
  // Copying 3D into 2D stops at the target's two slots, even though the index rule would fold a
  // third write onto y.
  VELTPoint3D(7, 8, 9).CopyIn(plane);
  EXPECT_EQ(plane[0], 7);
  EXPECT_EQ(plane[1], 8);  // not overwritten by the third coordinate

  VELTPoint3D space(1, 2, 3);
  // Assignment through the base reference sets the coordinate the source lacks to 0, unlike
  // CopyIn, and the target's dimension stays 3.
  static_cast<VELTPoint&>(space) = VELTPoint2D(4, 5);
  EXPECT_EQ(Coords(space), (std::array<double, 3>{4, 5, 0}));
  EXPECT_EQ(space.GetDimension(), 3);
  VELTPoint3D assigned;
  assigned = VELTPoint3D(-1, -2, -3);
  EXPECT_EQ(Coords(assigned), (std::array<double, 3>{-1, -2, -3}));
}

TEST(VELTPointTest, DistanceAndTolerance) {
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> d(-100, 100);
  for (int n = 0; n < 50; ++n) {
    const VELTPoint3D a(d(gen), d(gen), d(gen));
    const VELTPoint3D b(d(gen), d(gen), d(gen));
    // Each random pair is checked against std::hypot of the coordinate differences.
    EXPECT_NEAR(a.DistanceTo(b), std::hypot(a.X() - b.X(), a.Y() - b.Y(), a.Z() - b.Z()), 1e-12);
  }
  const VELTPoint3D p(1, 2, 3);
  const struct {
    VELTPoint3D other;
    double tol;
    bool within;
  } cases[] = {
      {VELTPoint3D(1, 2, 3), 0, true},
      {VELTPoint3D(1.5, 2, 3), 0.5, true},
      {VELTPoint3D(1.5, 2, 3), -0.5, true},  // the magnitude of the tolerance counts
      {VELTPoint3D(1, 2, 3.75), 0.5, false},
      {VELTPoint3D(0.5, 2.5, 2.5), 0.5, true},
      {VELTPoint3D(0.5, 2.5, 2.25), 0.5, false},
  };
  // The scalar tolerance is applied to each coordinate with its magnitude, and the bound counts as
  // inside: (0.5, 2.5, 2.5) is 0.5 off on every axis and passes, though its Euclidean distance is
  // about 0.87, while an offset of 0.75 on z fails.
  for (const auto& c : cases) EXPECT_EQ(p.IsWithinTolerance(c.other, c.tol), c.within) << c.tol;
  // A point tolerance gives each axis its own bound, by magnitude: the offsets (1, 0, 2) meet the
  // bounds (1, 0, 2), but a y offset of 0.5 breaks the zero bound.
  EXPECT_TRUE(p.IsWithinTolerance(VELTPoint3D(2, 2, 1), VELTPoint3D(-1, 0, 2)));
  EXPECT_FALSE(p.IsWithinTolerance(VELTPoint3D(2, 2.5, 1), VELTPoint3D(-1, 0, 2)));
}

TEST(VELTPointTest, AbortPoints) {
  VELTPoint3D p(1, 2, 3);
  const VELTPoint3D q(1, 1, 1);
  const std::function<void()> calls[] = {
      [&] { p.Add(q); },
      [&] { p.Substract(q); },
      [&] { q.CopyIn(p); },
      [&] { (void)p.DistanceTo(q); },
      [&] { (void)p.IsWithinTolerance(q, 1.0); },
      [&] { (void)p.IsWithinTolerance(q, q); },
  };
  for (const auto& call : calls) {
    // The abort flag is set before each call; the call must throw VELTAbortException and leave the
    // flag cleared, so the next iteration starts clean.
    Gk_ErrMgr::setAbort();
    EXPECT_THROW(call(), VELTAbortException);
    EXPECT_FALSE(Gk_ErrMgr::shouldAbort());
  }
  // Add, Substract and CopyIn were all reached with the flag set, yet p is unchanged, so the abort
  // comes before any write.
  EXPECT_EQ(Coords(p), (std::array<double, 3>{1, 2, 3}));  // nothing done before the abort
  // Once the flag is cleared, the same call runs normally.
  EXPECT_NO_THROW(p.Add(q));
}

TEST(VELTPointTest, DumpWritesEachUsedCoordinateAndABlank) {
  // Each used coordinate is followed by one blank; whole values get ".0" and large ones use the
  // exponent form "1.0E+20".
  EXPECT_EQ(DumpText(VELTPoint3D(1, 2.5, -3)), "1.0 2.5 -3.0 ");
  EXPECT_EQ(DumpText(VELTPoint2D(0.125, 1e20)), "0.125 1.0E+20 ");
  EXPECT_EQ(DumpText(VELTPoint(2)), "0.0 0.0 ");
}

TEST(VELTPoint3DTest, ValueArithmetic) {
  const VELTPoint3D p(1, -2, 4);
  const VELTPoint3D q(0.5, 3, -1);
  // The value operators build new points; p is checked unchanged afterwards.
  EXPECT_EQ(Coords(p * 2), (std::array<double, 3>{2, -4, 8}));
  EXPECT_EQ(Coords(2 * p), (std::array<double, 3>{2, -4, 8}));
  EXPECT_EQ(Coords(p / 4), (std::array<double, 3>{0.25, -0.5, 1}));
  EXPECT_EQ(Coords(p + q), (std::array<double, 3>{1.5, 1, 3}));
  EXPECT_EQ(Coords(p - q), (std::array<double, 3>{0.5, -5, 5}));
  EXPECT_EQ(Coords(-p), (std::array<double, 3>{-1, 2, -4}));
  const auto a = Coords(p), b = Coords(q);
  // Point times point is the dot product: 0.5 - 6 - 4 = -9.5.
  EXPECT_EQ(p * q, std::inner_product(a.begin(), a.end(), b.begin(), 0.0));
  VELTPoint3D r(p);
  r *= 3;
  r /= 6;
  r += q;
  r -= VELTPoint3D(1, 1, 1);
  // Trace: (1,-2,4)*3 = (3,-6,12), /6 = (0.5,-1,2), +q = (1,2,1), -(1,1,1) = (0,1,0).
  EXPECT_EQ(Coords(r), (std::array<double, 3>{0, 1, 0}));
  // Shift adds q in place, so (0,1,0) becomes (0.5,4,-1).
  r.Shift(q);
  EXPECT_EQ(Coords(r), (std::array<double, 3>{0.5, 4, -1}));

  // Division by zero follows IEEE rules and keeps each coordinate's sign: 1/0 is +inf and -2/0 is
  // -inf.
  const VELTPoint3D inf = p / 0;
  EXPECT_TRUE(std::isinf(inf.X()) && inf.X() > 0);
  EXPECT_TRUE(std::isinf(inf.Y()) && inf.Y() < 0);
  EXPECT_EQ(Coords(p), (std::array<double, 3>{1, -2, 4}));
}

TEST(VELTPoint2DTest, ValueArithmetic) {
  const VELTPoint2D p(1, -2);
  const VELTPoint2D q(0.5, 3);
  EXPECT_EQ((p * 2)[1], -4);
  EXPECT_EQ((2 * p)[0], 2);
  EXPECT_EQ((p / 4)[1], -0.5);
  EXPECT_EQ((p + q)[0], 1.5);
  EXPECT_EQ((p - q)[1], -5);
  EXPECT_EQ((-p)[0], -1);
  // The 2D dot product: 1*0.5 + (-2)*3 = -5.5.
  EXPECT_EQ(p * q, 0.5 - 6);
  VELTPoint2D r = p.Copy();
  r.Shift(q);
  r *= 2;
  r /= 4;
  r -= VELTPoint2D(0.75, 0);
  r += VELTPoint2D(0, 0.5);
  // Trace: (1,-2) shifted by (0.5,3) is (1.5,1), *2 is (3,2), /4 is (0.75,0.5), minus (0.75,0) is
  // (0,0.5), plus (0,0.5) is (0,1).
  EXPECT_EQ(r.X(), 0);
  EXPECT_EQ(r.Y(), 1);
  EXPECT_TRUE(std::isinf((p / 0).X()));
}

TEST(VELTPoint3DTest, VectorProductAgainstTheDeterminantDefinition) {
  std::mt19937 gen(11);
  std::uniform_real_distribution<double> d(-10, 10);
  for (int n = 0; n < 50; ++n) {
    const VELTPoint3D a(d(gen), d(gen), d(gen)), b(d(gen), d(gen), d(gen)), c(d(gen), d(gen), d(gen));
    const VELTPoint3D axb = VELTPoint3D::VectorProduct(a, b);
    // (a x b) . c is the determinant of the rows a, b, c.
    const double det = a.X() * (b.Y() * c.Z() - b.Z() * c.Y()) - a.Y() * (b.X() * c.Z() - b.Z() * c.X()) +
                       a.Z() * (b.X() * c.Y() - b.Y() * c.X());
    // (a x b) . c must equal the determinant, which checks every component of the cross product at
    // once.
    EXPECT_NEAR(axb * c, det, 1e-9);
  }
  // x cross y giving +z fixes the handedness of VectorProduct.
  EXPECT_EQ(Coords(VELTPoint3D::VectorProduct(VELTPoint3D(1, 0, 0), VELTPoint3D(0, 1, 0))),
            (std::array<double, 3>{0, 0, 1}));
}

TEST(VELTPoint3DTest, Normalize) {
  // A zero vector normalizes to zero here rather than to a default direction.
  EXPECT_EQ(Coords(VELTPoint3D(0, 0, 0).Normalize()), (std::array<double, 3>{0, 0, 0}));
  EXPECT_EQ(Coords(VELTPoint3D(0, -3, 4).Normalize()), (std::array<double, 3>{0, -0.6, 0.8}));
  // Lengths whose squares leave the range of doubles still give unit vectors.
  const struct {
    VELTPoint3D in;
    std::array<double, 3> out;
  } extremes[] = {
      {VELTPoint3D(1e-300, 0, 0), {1, 0, 0}},
      {VELTPoint3D(0, -3e-300, 4e-300), {0, -0.6, 0.8}},
      {VELTPoint3D(0, 3e200, -4e200), {0, 0.6, -0.8}},
  };
  // 1e-300 squared underflows to 0 and 3e200 squared overflows, so these pass only if Normalize
  // avoids forming the plain sum of squares.
  for (const auto& c : extremes) {
    const auto got = Coords(c.in.Normalize());
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.out[i], 1e-15) << c.in.Y();
  }
  EXPECT_DOUBLE_EQ(VELTPoint3D(0, 3e200, -4e200).Length(), 5e200);
  EXPECT_DOUBLE_EQ(VELTPoint3D(1e200, 0, 0).DistanceTo(VELTPoint3D(-2e200, 4e200, 0)), 5e200);
  const VELTPoint2D n = VELTPoint2D(-6, 8).Normalize();
  EXPECT_EQ(n.X(), -0.6);
  EXPECT_EQ(n.Y(), 0.8);
  // A 2D zero vector also stays zero.
  EXPECT_EQ(VELTPoint2D().Normalize().X(), 0.0);
}

// Each case gives a unit vector with a 0 in the slot of the largest signed coordinate; for (1,2,3)
// that is z, and the result is (2,-1,0)/sqrt(5). When the other two coordinates are both 0, as
// with (5,0,0), the result falls back to an axis.
TEST(VELTPoint3DTest, Orthogonalize) {
  const double r5 = std::sqrt(5.0);
  const struct {
    VELTPoint3D in;
    std::array<double, 3> out;
  } cases[] = {
      {VELTPoint3D(1, 2, 3), {2 / r5, -1 / r5, 0}},
      {VELTPoint3D(0, 0, 0), {0, 1, 0}},
      {VELTPoint3D(5, 0, 0), {0, 1, 0}},
      {VELTPoint3D(-5, 0, 0), {0, 0, 1}},
      {VELTPoint3D(0, 0, -5), {0, -1, 0}},
      {VELTPoint3D(0, 3, 4), {1, 0, 0}},
  };
  for (const auto& c : cases) {
    const auto got = Coords(c.in.Orthogonalize());
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], c.out[i], 1e-15) << c.in.X() << " " << c.in.Y() << " " << c.in.Z();
  }
  std::mt19937 gen(3);
  std::uniform_real_distribution<double> d(-50, 50);
  for (int n = 0; n < 100; ++n) {
    const VELTPoint3D p(d(gen), d(gen), d(gen));
    const VELTPoint3D o = p.Orthogonalize();
    // The result must be perpendicular to the input.
    EXPECT_NEAR(o * p, 0.0, 1e-12);
    EXPECT_NEAR(o.Length(), 1.0, 1e-15);
    // The largest coordinate's place is 0.
    const auto c = Coords(p);
    // max_element compares signed values and picks the first of any tie; for (-5,0,0) it picks
    // index 1, which matches the (0,0,1) case above.
    const int largest = static_cast<int>(std::max_element(c.begin(), c.end()) - c.begin());
    EXPECT_EQ(o[largest], 0.0);
  }
}

// The turn follows the larger coordinate: (3,4) gives (-4,3)/5 and (4,3) gives (3,-4)/5; a zero
// input falls back to (1,0).
TEST(VELTPoint2DTest, Orthogonalize) {
  const struct {
    VELTPoint2D in;
    double x, y;
  } cases[] = {
      {VELTPoint2D(3, 4), -0.8, 0.6},
      {VELTPoint2D(4, 3), 0.6, -0.8},
      {VELTPoint2D(0, 0), 1, 0},
      {VELTPoint2D(-2, 0), 0, -1},
      {VELTPoint2D(0, -2), -1, 0},
  };
  for (const auto& c : cases) {
    const VELTPoint2D o = c.in.Orthogonalize();
    EXPECT_NEAR(o.X(), c.x, 1e-15) << c.in.X() << " " << c.in.Y();
    EXPECT_NEAR(o.Y(), c.y, 1e-15) << c.in.X() << " " << c.in.Y();
  }
}

TEST(VELTVectorTest, ConstructionAndIndex) {
  const VELTVector def;
  // Unlike the point types, a default VELTVector is the unit x axis, not zero.
  EXPECT_EQ(def.x, 1);
  EXPECT_EQ(def.y, 0);
  EXPECT_EQ(def.z, 0);
  const double xyz[] = {7, 8, 9};
  VELTVector v(xyz);
  const struct {
    int index;
    double value;
  } cases[] = {{-5, 7}, {0, 7}, {1, 8}, {2, 9}, {3, 9}, {99, 9}};
  // The cast selects the const operator[], so the reads are checked apart from the writes below.
  for (const auto& c : cases) EXPECT_EQ(static_cast<const VELTVector&>(v)[c.index], c.value) << c.index;
  v[-1] = 1;
  v[10] = 3;
  EXPECT_EQ(v.x, 1);
  EXPECT_EQ(v.z, 3);
}

TEST(VELTVectorTest, Arithmetic) {
  const VELTVector a(1, 2, 3), b(-4, 5, 0.5);
  EXPECT_EQ(a * b, -4 + 10 + 1.5);
  // ^ is the cross product; the result must be perpendicular to both inputs.
  const VELTVector c = a ^ b;
  EXPECT_EQ(c * a, 0);
  EXPECT_EQ(c * b, 0);
  // Lagrange's identity: |a x b|^2 = |a|^2 |b|^2 - (a.b)^2.
  EXPECT_NEAR(c * c, (a * a) * (b * b) - (a * b) * (a * b), 1e-12);
  EXPECT_EQ(((VELTVector(1, 0, 0) ^ VELTVector(0, 1, 0)) - VELTVector(0, 0, 1)).Magnitude(), 0);
  const VELTVector s = a + b, d = a - b, n = -a, m = 2 * a, m2 = a * 2, q = a / 2;
  EXPECT_EQ(s.y, 7);
  EXPECT_EQ(d.z, 2.5);
  EXPECT_EQ(n.x, -1);
  EXPECT_EQ(m.z, 6);
  EXPECT_EQ(m2.y, 4);
  EXPECT_EQ(q.x, 0.5);
  EXPECT_TRUE(std::isinf((a / 0).x));
  EXPECT_EQ(VELTVector(2, -3, 6).Magnitude(), 7);
}

// Lengths up to 9e-15 have no direction and fall back to (1,0,0); 2e-14 and up are scaled to unit
// length. So 3e-200 gives (1,0,0), unlike VELTPoint3D::Normalize.
TEST(VELTVectorTest, Normalize) {
  const struct {
    VELTVector in;
    double x, y, z;
  } cases[] = {
      {VELTVector(0, 0, 0), 1, 0, 0},
      {VELTVector(1e-15, 0, 0), 1, 0, 0},
      {VELTVector(0, -9e-15, 0), 1, 0, 0},
      {VELTVector(0, 0, -2e-14), 0, 0, -1},
      {VELTVector(0, 3, -4), 0, 0.6, -0.8},
      {VELTVector(0, 3e200, -4e200), 0, 0.6, -0.8},
      {VELTVector(3e-14, 0, 4e-14), 0.6, 0, 0.8},
      {VELTVector(3e-200, 0, 4e-200), 1, 0, 0},
  };
  for (const auto& c : cases) {
    VELTVector v = c.in;
    v.Normalize();
    EXPECT_NEAR(v.x, c.x, 1e-15);
    EXPECT_NEAR(v.y, c.y, 1e-15);
    EXPECT_NEAR(v.z, c.z, 1e-15);
  }
}

TEST(VELTVectorTest, AngleTo) {
  const struct {
    VELTVector a, b;
    double angle;
  } cases[] = {
      {VELTVector(1, 0, 0), VELTVector(0, 1, 0), kPi / 2},
      {VELTVector(1, 0, 0), VELTVector(-1, 1e-9, 0), kPi},
      {VELTVector(1, 0, 0), VELTVector(1, 1e-9, 0), 0},
      {VELTVector(1, 0, 0), VELTVector(1, 1, 0), kPi / 4},
      {VELTVector(2, 0, 0), VELTVector(-1, std::sqrt(3.0), 0), 2 * kPi / 3},
      {VELTVector(0, 0, 0), VELTVector(0, 1, 0), 0},
      {VELTVector(0, 1, 0), VELTVector(1e-15, 0, 0), 0},
  };
  // A vector too short to have a direction (zero, or 1e-15) gives an angle of 0 rather than pi/2.
  for (const auto& c : cases) EXPECT_NEAR(c.a.AngleTo(c.b), c.angle, 1e-12) << c.b.x << " " << c.b.y;
  // A near-opposite pair must give exactly acos(-1), so the cosine stays within [-1, 1] and no NaN
  // can appear.
  EXPECT_EQ(VELTVector(1, 0, 0).AngleTo(VELTVector(-1, 1e-9, 0)), std::acos(-1.0));
}

// Equality holds up to sign within a small tolerance: (-1,0,0) matches (1,0,0) but (2,0,0) does
// not; offsets of 5e-7 pass and 2e-6 fails.
TEST(VELTVectorTest, ToleranceEquality) {
  const struct {
    VELTVector a, b;
    bool equal;
  } cases[] = {
      {VELTVector(1, 0, 0), VELTVector(-1, 0, 0), true},
      {VELTVector(1, 0, 0), VELTVector(2, 0, 0), false},
      {VELTVector(1, 0, 0), VELTVector(1 + 5e-7, 5e-7, 0), true},
      {VELTVector(1, 0, 0), VELTVector(1, 2e-6, 0), false},
      {VELTVector(1, 0, 0), VELTVector(0, 1, 0), false},
      {VELTVector(0, 0, 0), VELTVector(0, 0, 5e-7), true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.b.x << " " << c.b.y;
    EXPECT_EQ(c.a != c.b, !c.equal);
  }
}

TEST(VELTPointfTest, Operations) {
  const float xyz[] = {1, 2, 3};
  const VELTPointf p(xyz), q(4, -2, 3);
  EXPECT_TRUE(p == VELTPointf(1, 2, 3));
  // VELTPointf equality catches a 1e-7 difference, unlike VELTVectorf's tolerance, which accepts
  // 5e-7.
  EXPECT_FALSE(VELTPointf(0.1f, 0, 0) == VELTPointf(0.1f + 1e-7f, 0, 0));
  EXPECT_TRUE(VELTPointf(0.1f, 0, 0) != VELTPointf(0.1f + 1e-7f, 0, 0));
  const struct {
    int index;
    float value;
  } cases[] = {{-3, 1}, {0, 1}, {1, 2}, {2, 3}, {3, 3}, {50, 3}};
  for (const auto& c : cases) EXPECT_EQ(p[c.index], c.value) << c.index;
  // Point minus point gives a VELTVectorf, here (3,-4,0); its length 5 and its L1 sum 3 + 4 = 7
  // are checked below.
  const VELTVectorf d = q - p;
  EXPECT_EQ(d.X(), 3);
  EXPECT_EQ(d.Y(), -4);
  EXPECT_EQ(d.Z(), 0);
  EXPECT_TRUE(p + d == q);
  EXPECT_TRUE(d + p == q);
  EXPECT_EQ(p.DistanceTo(q), 5.0f);
  EXPECT_EQ(p.DistanceL1To(q), 7.0f);
  VELTPointf hi = p, lo = p;
  // GetMaximum and GetMinimum update the point in place, one coordinate at a time.
  hi.GetMaximum(q);
  lo.GetMinimum(q);
  EXPECT_TRUE(hi == VELTPointf(4, 2, 3));
  EXPECT_TRUE(lo == VELTPointf(1, -2, 3));
  float out[3];
  q.GetValue(out);
  EXPECT_EQ(out[0], 4);
  EXPECT_EQ(out[1], -2);
  EXPECT_EQ(out[2], 3);
  EXPECT_TRUE(VELTPointf() == VELTPointf(0, 0, 0));
}

TEST(VELTVectorfTest, ConstructionAndArithmetic) {
  const float xyz[] = {1, 2, 3};
  VELTVectorf a(xyz);
  const VELTVectorf b(-4, 5, 0.5f);
  // The two-point constructor takes the second point minus the first: (2,3,4) - (1,1,1) = (1,2,3).
  const VELTVectorf fromTo(VELTPointf(1, 1, 1), VELTPointf(2, 3, 4));
  EXPECT_TRUE(fromTo == a);
  EXPECT_EQ(fromTo.Z(), 3);
  float x, y, z;
  a.GetCoord(x, y, z);
  EXPECT_EQ(y, 2);
  a.SetCoord(7, 8, 9);
  float arr[3];
  a.GetCoord(arr);
  EXPECT_EQ(arr[2], 9);
  a.SetCoord(xyz);
  EXPECT_EQ(a.X(), 1);
  EXPECT_EQ(a * b, -4 + 10 + 1.5f);
  const VELTVectorf c = a ^ b;
  EXPECT_EQ(c * a, 0);
  EXPECT_EQ(c * b, 0);
  EXPECT_EQ((a * 2).Y(), 4);
  EXPECT_EQ((2 * a).Z(), 6);
  EXPECT_EQ((a / 2).X(), 0.5f);
  EXPECT_EQ((a + b).Y(), 7);
  EXPECT_EQ((a - b).Z(), 2.5f);
  EXPECT_EQ((-a).X(), -1);
  EXPECT_EQ(VELTVectorf(2, -3, 6).Norm(), 7);
  const VELTPointf moved = VELTVectorf(1, 1, 1) + VELTPointf(1, 2, 3);
  EXPECT_TRUE(moved == VELTPointf(2, 3, 4));
  // A direction is already unit length, so (0,0,9) becomes a z component of 1.
  const VELTVectorf fromDirection(VELTDirectionf(0, 0, 9));
  EXPECT_EQ(fromDirection.Z(), 1);
}

TEST(VELTVectorfTest, Normalize) {
  const struct {
    VELTVectorf in;
    float x, y, z;
  } cases[] = {
      {VELTVectorf(0, 0, 0), 1, 0, 0},
      {VELTVectorf(1e-8f, 0, 0), 1, 0, 0},       // square 1e-16: no direction
      {VELTVectorf(0, 1e-6f, 0), 0, 1, 0},       // square 1e-12: still a direction
      {VELTVectorf(3, 0, 4), 0.6f, 0, 0.8f},
      {VELTVectorf(0, -2, 0), 0, -1, 0},
      {VELTVectorf(3e30f, 0, -4e30f), 0.6f, 0, -0.8f},  // squares beyond the float range
  };
  // EXPECT_FLOAT_EQ allows a few float ulps, so 0.6f and 0.8f need not be exact.
  for (const auto& c : cases) {
    VELTVectorf v = c.in;
    v.Normalize();
    EXPECT_FLOAT_EQ(v.X(), c.x);
    EXPECT_FLOAT_EQ(v.Y(), c.y);
    EXPECT_FLOAT_EQ(v.Z(), c.z);
  }
}

// With a reference, the angle runs over [0, 2pi]: a reference against a x b gives 2pi minus the
// plain angle (3pi/2 for pi/2), a parallel pair gives 2pi, and a zero vector gives 0.
TEST(VELTVectorfTest, Angles) {
  const float pi = static_cast<float>(kPi);
  const struct {
    VELTVectorf a, b, reference;
    float angle, turned;
  } cases[] = {
      {VELTVectorf(1, 0, 0), VELTVectorf(0, 1, 0), VELTVectorf(0, 0, -1), pi / 2, 3 * pi / 2},
      {VELTVectorf(1, 0, 0), VELTVectorf(0, 1, 0), VELTVectorf(0, 0, 1), pi / 2, pi / 2},
      {VELTVectorf(1, 0, 0), VELTVectorf(1, 1, 0), VELTVectorf(0, 0, 1), pi / 4, pi / 4},
      {VELTVectorf(1, 0, 0), VELTVectorf(-1, 0, 0), VELTVectorf(0, 0, 1), pi, pi},
      {VELTVectorf(1, 0, 0), VELTVectorf(3, 0, 0), VELTVectorf(0, 0, 1), 0, 2 * pi},
      {VELTVectorf(0, 0, 0), VELTVectorf(3, 0, 0), VELTVectorf(0, 0, 1), 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_NEAR(c.a.AngleTo(c.b), c.angle, 1e-6f);
    EXPECT_NEAR(c.a.AngleTo(c.b, c.reference), c.turned, 1e-6f);
  }
}

TEST(VELTVectorfTest, ToleranceEquality) {
  EXPECT_TRUE(VELTVectorf(1, 0, 0) == VELTVectorf(-1, 0, 0));
  EXPECT_FALSE(VELTVectorf(1, 0, 0) == VELTVectorf(2, 0, 0));
  EXPECT_FALSE(VELTVectorf(1, 0, 0) == VELTVectorf(1, 1e-5f, 0));
  EXPECT_TRUE(VELTVectorf(1, 0, 0) == VELTVectorf(1, 5e-7f, 0));
  EXPECT_TRUE(VELTVectorf(1, 0, 0) != VELTVectorf(0, 0, 1));
}

// Every constructor yields unit length; a zero input, including two equal points, gives (1,0,0),
// and negating it gives (-1,0,0).
TEST(VELTDirectionfTest, AlwaysUnitLength) {
  const float xyz[] = {0, 0, -7};
  const struct {
    VELTDirectionf d;
    float x, y, z;
  } cases[] = {
      {VELTDirectionf(0, 0, 0), 1, 0, 0},
      {VELTDirectionf(3, 0, 4), 0.6f, 0, 0.8f},
      {VELTDirectionf(xyz), 0, 0, -1},
      {VELTDirectionf(VELTVectorf(0, 5, 0)), 0, 1, 0},
      {VELTDirectionf(VELTPointf(1, 1, 1), VELTPointf(1, 1, 1)), 1, 0, 0},
      {VELTDirectionf(VELTPointf(1, 1, 1), VELTPointf(-2, 5, 1)), -0.6f, 0.8f, 0},
      {-VELTDirectionf(3, 0, 4), -0.6f, 0, -0.8f},
      {-VELTDirectionf(0, 0, 0), -1, 0, 0},
  };
  for (const auto& c : cases) {
    EXPECT_FLOAT_EQ(c.d.X(), c.x);
    EXPECT_FLOAT_EQ(c.d.Y(), c.y);
    EXPECT_FLOAT_EQ(c.d.Z(), c.z);
    EXPECT_NEAR(std::sqrt(c.d.X() * c.d.X() + c.d.Y() * c.d.Y() + c.d.Z() * c.d.Z()), 1.0f, 1e-6f);
  }
  VELTDirectionf copy(cases[1].d);
  // Normalizing a direction that is already unit leaves it unchanged.
  copy.Normalize();
  EXPECT_FLOAT_EQ(copy.X(), 0.6f);
}

TEST(VELTDirectionfTest, ScalingAndCrossProducts) {
  const VELTDirectionf x(2, 0, 0), y(0, 3, 0);
  // Since the direction is unit, (2,0,0) scales as (1,0,0), so times 2.5 gives 2.5.
  const VELTVectorf scaled = x * 2.5f, scaled2 = 2.5f * y;
  EXPECT_EQ(scaled.X(), 2.5f);
  EXPECT_EQ(scaled2.Y(), 2.5f);
  const VELTVectorf z = x ^ y;
  EXPECT_EQ(z.Z(), 1);
  // y ^ (0,0,2) = (1*2 - 0*0, 0*0 - 0*2, 0*0 - 1*0) = (2,0,0).
  const VELTVectorf w = y ^ VELTVectorf(0, 0, 2);
  EXPECT_EQ(w.X(), 2);
  EXPECT_EQ(w.Y(), 0);
  EXPECT_EQ(w.Z(), 0);
}

}  // namespace
