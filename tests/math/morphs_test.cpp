/*
 * Checks 2D and 3D affine matrices, morphs and assembly component transforms against results
 * worked out by hand: row-major 3x3 arrays, their product with a vector, and rotations built from
 * cos and sin. A morph places a point as scale times (affine times point) plus translation, and
 * drops the translation for a vector. first.multiply(second) applies first and then second, while
 * the product of component transforms applies its right operand first. Component transforms store
 * the rotation column by column, followed by the translation, in twelve doubles. Tolerances called
 * FuzzReal and FuzzPos are bracketed by case tables rather than read from a constant.
 */
#include <VELTBase/Gk_Def.h>
#include <VELTBase/Gk_Exception.h>
#include <VELTBase/VELTAffine2D.h>
#include <VELTBase/VELTAffine3D.h>
#include <VELTBase/VELTAssemblyComponentTransform.h>
#include <VELTBase/VELTMorph2D.h>
#include <VELTBase/VELTMorph3D.h>
#include <VELTBase/VELTPoint2D.h>
#include <VELTBase/VELTPoint3D.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTStringOutputStream.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

namespace {

// Used for the half-turn, quarter-turn and full-turn cases, so it only needs to be close enough
// for rotations to match within the test tolerances.
const double kPi = 3.141592653589793;

using Vec3 = std::array<double, 3>;
using Mat3 = std::array<double, 9>;  // row by row

// Turns a library point into a plain array so that ExpectNear and Apply can work on it.
Vec3 Of(const VELTPoint3D& p) { return {p.X(), p.Y(), p.Z()}; }

// A row-major product. For example, RotationZ(kPi / 2) applied to (1, 0, 0) gives (cos, sin, 0),
// which is about (0, 1, 0).
Vec3 Apply(const Mat3& m, const Vec3& v) {
  return {m[0] * v[0] + m[1] * v[1] + m[2] * v[2], m[3] * v[0] + m[4] * v[1] + m[5] * v[2],
          m[6] * v[0] + m[7] * v[1] + m[8] * v[2]};
}

// Flat index i is row i / 3 and column i % 3, so m[5] lands at (1, 2). All nine entries are
// written, so the zero-filled default never leaks through.
VELTAffine3D Affine(const Mat3& m) {
  VELTAffine3D a;
  for (int i = 0; i < 9; ++i) a.SetElement(i / 3, i % 3, m[i]);
  return a;
}

VELTPoint3D P(const Vec3& v) { return VELTPoint3D(v[0], v[1], v[2]); }

// A tolerance of 0 demands bit-equal components. The label and index are added to each failure
// message so the failing component can be found.
void ExpectNear(const Vec3& actual, const Vec3& expected, double tol, const std::string& what = "") {
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tol) << what << " [" << i << "]";
}

// The point placed by the morph.
Vec3 Placed(const VELTMorph3D& m, const Vec3& p, bool isVector = false) {
  // Works on a copy, so the caller's array is left as it was. Nested calls such as Placed(second,
  // Placed(first, p)) apply two morphs in turn.
  VELTPoint3D q = P(p);
  q.Transform(m, isVector);
  return Of(q);
}

// The rotations about the coordinate axes, written out from cos and sin.
Mat3 RotationX(double a) { return {1, 0, 0, 0, std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a)}; }
// The sin sits at (0, 2) and -sin at (2, 0), which is the right-handed rotation about y. The
// axis-angle test expects this form for axis (0, 1, 0).
Mat3 RotationY(double a) { return {std::cos(a), 0, std::sin(a), 0, 1, 0, -std::sin(a), 0, std::cos(a)}; }
// Rotates about z: (1, 0, 0) goes to (cos a, sin a, 0).
Mat3 RotationZ(double a) { return {std::cos(a), -std::sin(a), 0, std::sin(a), std::cos(a), 0, 0, 0, 1}; }

// A shear whose off-diagonal entries cancel in the first row, so that every row sums to 1.
const Mat3 kCancellingShear = {1, 0.5, -0.5, 0, 1, 0, 0, 0, 1};
// No special form: shear, non-uniform scale, not orthogonal.
const Mat3 kGeneral = {2, 0.5, 0, -1, 1.5, 0.25, 0.3, 0, 0.8};

// The static vector is built once, on the first call. It holds the origin, the three unit vectors
// (each one picks out a column of the matrix) and two general points with mixed signs.
const std::vector<Vec3>& SamplePoints() {
  static const std::vector<Vec3> points = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1.5, -2, 3.25}, {-7, 4, 0.5}};
  return points;
}

template <class T>
std::string DumpText(const T& value) {
  // The formatter lives in its own block, so its lifetime ends before the stream's contents are
  // read.
  VELTStringOutputStream stream;
  {
    VELTStreamFormatter f(&stream);
    f << value;
  }
  const char* bytes = stream.contents();
  // A null contents pointer gives an empty string rather than building a std::string from nullptr.
  return bytes != nullptr ? std::string(bytes) : std::string();
}

// Passes only if the call throws a Gk_Exception with exactly this token. A return without a throw
// is reported as a failure. Any other exception type is not caught here, so it escapes to the test
// framework.
void ExpectIndexError(const std::function<void()>& call, const std::string& what) {
  try {
    call();
    ADD_FAILURE() << "no exception: " << what;
  } catch (const Gk_Exception& e) {
    EXPECT_STREQ(e.token(), "Array index is out of bound") << what;
  }
}

// ---------------------------------------------------------------------------------------
// VELTAffine

TEST(VELTAffineTest, DefaultIsZeroAndIdentityIsTestedPerElement) {
  VELTAffine3D a;
  // A default-built matrix is all zeros, so it is not the identity.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(a.GetElement(i / 3, i % 3), 0.0);
  EXPECT_FALSE(a.IsIdentity());
  a.MakeIdentity();
  EXPECT_TRUE(a.IsIdentity());
  VELTAffine2D b;
  EXPECT_EQ(b.GetSize(), 2);
  EXPECT_FALSE(b.IsIdentity());
  b.MakeIdentity();
  EXPECT_TRUE(b.IsIdentity());

  // The identity check goes element by element, within a tolerance that lies between 5e-11
  // (accepted) and 2e-10 (rejected). A shear whose row sums are 1, and a row swap, must both be
  // rejected.
  const struct {
    const char* what;
    Mat3 m;
    bool identity;
  } cases[] = {
      {"identity", {1, 0, 0, 0, 1, 0, 0, 0, 1}, true},
      {"within FuzzReal", {1 + 5e-11, -5e-11, 0, 0, 1, 5e-11, 0, 0, 1 - 5e-11}, true},
      {"off-diagonal beyond FuzzReal", {1, 2e-10, 0, 0, 1, 0, 0, 0, 1}, false},
      {"diagonal beyond FuzzReal", {1, 0, 0, 0, 1 + 2e-10, 0, 0, 0, 1}, false},
      {"shear cancelling in its row", kCancellingShear, false},
      {"swap of two rows", {0, 1, 0, 1, 0, 0, 0, 0, 1}, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Affine(c.m).IsIdentity(), c.identity) << c.what;
}

// Valid indices are 0 to 2 in 3D and 0 to 1 in 2D. Both negative indices and indices one past the
// end must raise the same exception.
TEST(VELTAffineTest, IndexErrors) {
  VELTAffine3D a;
  VELTAffine2D b;
  double buffer[3] = {0, 0, 0};
  ExpectIndexError([&] { (void)a.GetElement(3, 0); }, "GetElement(3, 0)");
  ExpectIndexError([&] { (void)a.GetElement(0, -1); }, "GetElement(0, -1)");
  ExpectIndexError([&] { a.SetElement(-1, 0, 1.0); }, "SetElement(-1, 0)");
  ExpectIndexError([&] { (void)b.GetElement(2, 0); }, "2D GetElement(2, 0)");
  ExpectIndexError([&] { b.GetRow(2, buffer); }, "2D GetRow(2)");
  ExpectIndexError([&] { b.SetRow(-1, buffer); }, "2D SetRow(-1)");
  ExpectIndexError([&] { a.GetColumn(3, buffer); }, "GetColumn(3)");
  ExpectIndexError([&] { a.SetColumn(3, buffer); }, "SetColumn(3)");
  ExpectIndexError([&] { a.SetColumn(5, VELTPoint3D(1, 2, 3)); }, "SetColumn(5, point)");
  ExpectIndexError([&] { b.SetColumn(2, VELTPoint2D(1, 2)); }, "2D SetColumn(2, point)");
}

TEST(VELTAffineTest, RowsAndColumns) {
  VELTAffine3D a;
  const double row[3] = {1, 2, 3};
  // The row is written first and column 2 second, so element (1, 2) changes from 3 to 8. The
  // checks below depend on this order.
  a.SetRow(1, row);
  a.SetColumn(2, VELTPoint3D(7, 8, 9));
  double out[3];
  a.GetRow(1, out);
  EXPECT_EQ(out[0], 1.0);
  EXPECT_EQ(out[1], 2.0);
  EXPECT_EQ(out[2], 8.0);
  a.GetColumn(2, out);
  EXPECT_EQ(out[0], 7.0);
  EXPECT_EQ(out[2], 9.0);
  VELTAffine2D b;
  // Setting column 0 from a point puts its Y value, 5, at row 1.
  b.SetColumn(0, VELTPoint2D(4, 5));
  EXPECT_EQ(b.GetElement(1, 0), 5.0);
  b.Initialize(2.5);
  EXPECT_EQ(b.GetElement(1, 1), 2.5);
  // The flat element array is row-major: index 1 * 3 + 0 is element (1, 0), which is the 1 written
  // by SetRow.
  EXPECT_EQ(a.GetElements()[1 * 3 + 0], 1.0);
}

// Each matrix result is checked against a separate computation, never against another call of the
// same kind.
TEST(VELTAffineTest, ArithmeticAgainstIndependentComputations) {
  const VELTAffine3D a = Affine(kGeneral);
  const VELTAffine3D r = Affine(RotationY(0.4));
  // The determinant as the triple product of the columns.
  const Vec3 c0 = {kGeneral[0], kGeneral[3], kGeneral[6]}, c1 = {kGeneral[1], kGeneral[4], kGeneral[7]},
             c2 = {kGeneral[2], kGeneral[5], kGeneral[8]};
  // For kGeneral, c1 x c2 = (1.2, -0.4, 0.125), so the triple product is 2 * 1.2 + (-1) * (-0.4) +
  // 0.3 * 0.125 = 2.8375.
  const Vec3 c1xc2 = {c1[1] * c2[2] - c1[2] * c2[1], c1[2] * c2[0] - c1[0] * c2[2], c1[0] * c2[1] - c1[1] * c2[0]};
  EXPECT_NEAR(a.Determinant(), c0[0] * c1xc2[0] + c0[1] * c1xc2[1] + c0[2] * c1xc2[2], 1e-12);
  // A rotation keeps volume, so its determinant is 1.
  EXPECT_NEAR(r.Determinant(), 1.0, 1e-12);

  // The product against applying the two in turn.
  VELTAffine3D product;
  // The product is a times r, so r acts on a point first. That is why the expected value applies
  // RotationY before kGeneral.
  a.Multiply(r, product);
  for (const Vec3& p : SamplePoints()) {
    VELTPoint3D q = P(p);
    q.Transform(product);
    ExpectNear(Of(q), Apply(kGeneral, Apply(RotationY(0.4), p)), 1e-12);
  }
  VELTAffine3D aliased = a;
  // The output is the object itself. The result must equal the product computed into a separate
  // matrix.
  aliased.Multiply(r, aliased);
  EXPECT_TRUE(aliased == product);

  // The inverse by round trip.
  VELTAffine3D inverse;
  a.GetInverse(inverse);
  VELTAffine3D roundTrip;
  inverse.Multiply(a, roundTrip);
  EXPECT_TRUE(roundTrip.IsIdentity());
  VELTAffine3D self = a;
  // Inverting in place must give the same result as inverting into a separate matrix.
  self.GetInverse(self);
  EXPECT_TRUE(self == inverse);
  VELTAffine2D b;
  b.SetElement(0, 0, 3);
  b.SetElement(0, 1, 1);
  b.SetElement(1, 0, 4);
  // b = [[3, 1], [4, 2]] has determinant 3 * 2 - 1 * 4 = 2, which is exact in binary floating
  // point, so EXPECT_EQ is used. Its inverse is [[1, -0.5], [-2, 1.5]].
  b.SetElement(1, 1, 2);
  VELTAffine2D bInverse, bRound;
  b.GetInverse(bInverse);
  b.Multiply(bInverse, bRound);
  EXPECT_TRUE(bRound.IsIdentity());
  EXPECT_EQ(b.Determinant(), 2.0);

  VELTAffine3D t;
  a.GetTranspose(t);
  // Element (r, c) of the transpose must equal element (c, r) of the original, exactly.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(t.GetElement(i / 3, i % 3), a.GetElement(i % 3, i / 3));
  // Transposing in place a second time must restore the original matrix.
  t.Transpose();
  EXPECT_TRUE(t == a);

  VELTAffine3D scaled = a;
  // Multiplying by 4 and dividing by 2 leaves a factor of 2, so element (1, 2) becomes 2 * 0.25 =
  // 0.5.
  scaled.Multiply(4.0);
  scaled.Divide(2.0);
  EXPECT_NEAR(scaled.GetElement(1, 2), 2 * kGeneral[5], 1e-15);
  VELTAffine3D copy;
  copy.SetTo(a);
  EXPECT_TRUE(copy == a);
}

TEST(VELTAffineTest, EqualityWithinFuzzPos) {
  const VELTAffine3D a = Affine(kGeneral);
  // Matrix equality uses a looser tolerance than IsIdentity: a change of 5e-7 still compares
  // equal, while 2e-6 does not.
  for (const auto& c : {std::pair<double, bool>{5e-7, true}, {2e-6, false}}) {
    VELTAffine3D b = a;
    b.SetElement(2, 1, b.GetElement(2, 1) + c.first);
    EXPECT_EQ(a == b, c.second) << c.first;
  }
  VELTAffine2D two;
  // Matrices of different sizes compare unequal even when both hold only zeros.
  EXPECT_FALSE(VELTAffine3D() == two);
}

TEST(VELTAffineTest, DumpRowByRow) {
  VELTAffine2D b;
  b.SetElement(0, 0, 1);
  b.SetElement(0, 1, 2.5);
  b.SetElement(1, 0, -3);
  b.SetElement(1, 1, 4);
  // Each value is printed with one decimal and a trailing space, with one line per row. The cast
  // selects the output operator for the VELTAffine base.
  EXPECT_EQ(DumpText(static_cast<const VELTAffine&>(b)), "1.0 2.5 \n-3.0 4.0 \n");
}

// ---------------------------------------------------------------------------------------
// VELTMorph3D

TEST(VELTMorph3DTest, ConstructorsAndFlags) {
  const VELTMorph3D identity;
  EXPECT_TRUE(identity.isIdentity());
  EXPECT_TRUE(identity.affine().IsIdentity());
  // A default morph has scale exactly 1 and an identity affine part.
  EXPECT_EQ(identity.scale, 1.0);

  // Each flag is tested alone, and the identity flag is expected exactly when none of the other
  // three is set. A scale of 1 + 1e-12 still counts as a scale. A translation of 5e-7 does not
  // count. A full turn gives an affine part close enough to the identity to clear the affine flag.
  const struct {
    const char* what;
    VELTMorph3D m;
    bool affine, scale, translation;
  } cases[] = {
      {"scale 2", VELTMorph3D(2.0), false, true, false},
      {"scale 1", VELTMorph3D(1.0), false, false, false},
      {"scale near 1 is a scale", VELTMorph3D(1.0 + 1e-12), false, true, false},
      {"translation", VELTMorph3D(VELTPoint3D(1, 0, 0)), false, false, true},
      {"translation within FuzzPos", VELTMorph3D(VELTPoint3D(5e-7, 0, 0)), false, false, false},
      {"rotation", VELTMorph3D(VELTPoint3D(0, 0, 1), 0.5), true, false, false},
      {"full turn", VELTMorph3D(VELTPoint3D(0, 0, 1), 2 * kPi), false, false, false},
      {"cancelling shear", VELTMorph3D(Affine(kCancellingShear), VELTPoint3D(), 1.0), true, false, false},
      {"general", VELTMorph3D(Affine(kGeneral), VELTPoint3D(1, 2, 3), 0.5), true, true, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.m.isAffine(), c.affine) << c.what;
    EXPECT_EQ(c.m.isScale(), c.scale) << c.what;
    EXPECT_EQ(c.m.isTranslation(), c.translation) << c.what;
    EXPECT_EQ(c.m.isIdentity(), !c.affine && !c.scale && !c.translation) << c.what;
  }
}

// The axis does not have to be of unit length. A negative axis reverses the sense of turn, so axis
// (0, -3, 0) with angle 1.1 equals RotationY(-1.1).
TEST(VELTMorph3DTest, AxisAngleAgainstRotationsByHand) {
  const struct {
    Vec3 axis;
    double angle;
    Mat3 byHand;
  } cases[] = {
      {{1, 0, 0}, 0.7, RotationX(0.7)},   {{0, 1, 0}, 0.7, RotationY(0.7)},   {{0, 0, 1}, 0.7, RotationZ(0.7)},
      {{0, 0, 5}, -2.0, RotationZ(-2.0)}, {{0, -3, 0}, 1.1, RotationY(-1.1)}, {{2, 0, 0}, kPi, RotationX(kPi)},
  };
  for (const auto& c : cases) {
    const VELTMorph3D m(P(c.axis), c.angle);
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(m.affine().GetElement(i / 3, i % 3), c.byHand[i], 1e-15);
    EXPECT_FALSE(m.isTranslation());
    EXPECT_FALSE(m.isScale());
  }
  // A quarter turn about z takes (1, 0, 0) to (0, 1, 0).
  ExpectNear(Placed(VELTMorph3D(VELTPoint3D(0, 0, 1), kPi / 2), {1, 0, 0}), {0, 1, 0}, 1e-15);

  // A general axis: the axis stays, a vector across it turns towards axis x vector.
  const Vec3 n = {1 / std::sqrt(14.0), 2 / std::sqrt(14.0), 3 / std::sqrt(14.0)};
  // u . n = (2 - 2) / sqrt(70) = 0, so u is orthogonal to n.
  const Vec3 u = {2 / std::sqrt(5.0), -1 / std::sqrt(5.0), 0};  // orthogonal to n
  // Evaluates to n x u = (3, 6, -5) / sqrt(70).
  const Vec3 nxu = {n[1] * u[2] - n[2] * u[1], n[2] * u[0] - n[0] * u[2], n[0] * u[1] - n[1] * u[0]};
  const double angle = 0.9;
  const VELTMorph3D m(VELTPoint3D(1, 2, 3), angle);
  ExpectNear(Placed(m, n), n, 1e-15);
  // For a vector orthogonal to the axis, the rotation gives u cos(angle) + (n x u) sin(angle).
  ExpectNear(Placed(m, u), {u[0] * std::cos(angle) + nxu[0] * std::sin(angle),
                            u[1] * std::cos(angle) + nxu[1] * std::sin(angle),
                            u[2] * std::cos(angle) + nxu[2] * std::sin(angle)},
             1e-15);
  // A rotation about any axis keeps volume.
  EXPECT_NEAR(m.affine().Determinant(), 1.0, 1e-15);

  // An axis without direction: no rotation rather than a collapsed matrix.
  EXPECT_TRUE(VELTMorph3D(VELTPoint3D(0, 0, 0), kPi / 2).isIdentity());
}

TEST(VELTMorph3DTest, TransformOrderAndVectors) {
  const Mat3 a = RotationX(0.3);
  const Vec3 t = {1, -2, 4};
  const double s = 2.5;
  // Placement order: the affine part first, then scale s, then translation t.
  const VELTMorph3D m(Affine(a), P(t), s);
  for (const Vec3& p : SamplePoints()) {
    const Vec3 ap = Apply(a, p);
    ExpectNear(Placed(m, p), {s * ap[0] + t[0], s * ap[1] + t[1], s * ap[2] + t[2]}, 1e-14);
    ExpectNear(Placed(m, p, true), {s * ap[0], s * ap[1], s * ap[2]}, 1e-14);
    double x = p[0], y = p[1], z = p[2];
    // The free function working on three doubles must match the point method exactly.
    Transform(x, y, z, m, false);
    ExpectNear({x, y, z}, Placed(m, p), 0);
  }
  // A morph on a shear whose rows sum to 1 is not skipped.
  const VELTMorph3D shear(Affine(kCancellingShear), VELTPoint3D(), 1.0);
  ExpectNear(Placed(shear, {0, 2, 0}), Apply(kCancellingShear, {0, 2, 0}), 0);
  // Applied to (0, 2, 0), row 0 gives 0.5 * 2 = 1, so the point moves to (1, 2, 0). This exact
  // value shows the shear was applied.
  ExpectNear(Placed(shear, {0, 2, 0}), {1, 2, 0}, 0);
  // The affine-only form.
  VELTPoint3D q(1, 2, 3);
  // Transforming by a bare affine applies only the matrix: no scale and no translation.
  q.Transform(Affine(kGeneral));
  ExpectNear(Of(q), Apply(kGeneral, {1, 2, 3}), 1e-15);
}

// Covers the identity, a pure translation, a pure scale, a rotation about a non-unit axis, and
// combined morphs, including a general matrix and the cancelling shear.
std::vector<VELTMorph3D> SampleMorphs() {
  return {
      VELTMorph3D(),
      VELTMorph3D(VELTPoint3D(1, 0, 0)),
      VELTMorph3D(2.0),
      VELTMorph3D(VELTPoint3D(1, 1, 0), 0.8),
      VELTMorph3D(Affine(RotationZ(-0.5)), VELTPoint3D(3, -1, 2), 0.25),
      VELTMorph3D(Affine(kGeneral), VELTPoint3D(-1, 2, 0.5), 1.5),
      VELTMorph3D(Affine(kCancellingShear), VELTPoint3D(0, 0, 1), 1.0),
  };
}

// The array form places every point exactly as the one-point form does.
TEST(VELTMorph3DTest, ArrayFormEqualsOnePointForm) {
  for (const VELTMorph3D& m : SampleMorphs()) {
    for (bool isVector : {false, true}) {
      std::vector<VELTPoint3D> many;
      for (const Vec3& p : SamplePoints()) many.emplace_back(p[0], p[1], p[2]);
      std::vector<VELTPoint3D> one(many);
      // The array form and the one-point form must agree bit for bit, for both points and vectors.
      m.TransformPoints(many.data(), static_cast<int>(many.size()), isVector);
      for (VELTPoint3D& p : one) p.Transform(m, isVector);
      for (std::size_t i = 0; i < many.size(); ++i) ExpectNear(Of(many[i]), Of(one[i]), 0);
    }
  }
  VELTMorph3D(2.0).TransformPoints(nullptr, 3, false);  // nothing to place
}

TEST(VELTMorph3DTest, CompositionEqualsApplyingInTurn) {
  const std::vector<VELTMorph3D> morphs = SampleMorphs();
  for (std::size_t i = 0; i < morphs.size(); ++i) {
    for (std::size_t j = 0; j < morphs.size(); ++j) {
      const VELTMorph3D& first = morphs[i];
      const VELTMorph3D& second = morphs[j];
      // The value form, the output form, and output aliased to either operand must all give the
      // same morph.
      const VELTMorph3D both = first.multiply(second);
      VELTMorph3D out;
      EXPECT_TRUE(first.Multiply(second, out));
      EXPECT_TRUE(out.isEqual(both));
      VELTMorph3D aliased = first;
      EXPECT_TRUE(aliased.Multiply(second, aliased));
      EXPECT_TRUE(aliased.isEqual(both));
      VELTMorph3D aliasedOther = second;
      EXPECT_TRUE(first.Multiply(aliasedOther, aliasedOther));
      EXPECT_TRUE(aliasedOther.isEqual(both));
      for (const Vec3& p : SamplePoints()) {
        // The composed morph must place each point as first followed by second. The pair of
        // indices labels any failure.
        ExpectNear(Placed(both, p), Placed(second, Placed(first, p)), 1e-12, std::to_string(i) + "," + std::to_string(j));
      }
    }
  }
  // Translation (1, 0, 0) first, then scale 2: the origin goes to (2, 0, 0).
  ExpectNear(Placed(VELTMorph3D(VELTPoint3D(1, 0, 0)).multiply(VELTMorph3D(2.0)), {0, 0, 0}), {2, 0, 0}, 0);
  VELTMorph2D plane;
  // Composing a 3D morph with a 2D morph is expected to report failure.
  EXPECT_FALSE(VELTMorph3D().Multiply(plane, plane));
}

TEST(VELTMorph3DTest, InverseByRoundTrip) {
  for (const VELTMorph3D& m : SampleMorphs()) {
    VELTMorph3D inverse;
    ASSERT_TRUE(m.Inverse(inverse));
    // The inverse must cancel the morph from either side, and the value form must equal the output
    // form.
    EXPECT_TRUE(m.multiply(inverse).isEqual(VELTMorph3D()));
    EXPECT_TRUE(inverse.multiply(m).isEqual(VELTMorph3D()));
    EXPECT_TRUE(m.inverse().isEqual(inverse));
    for (const Vec3& p : SamplePoints()) {
      ExpectNear(Placed(inverse, Placed(m, p)), p, 1e-12);
      ExpectNear(Placed(m, Placed(inverse, p)), p, 1e-12);
    }
    VELTMorph3D self = m;
    // Inverting in place must match inverting into a separate morph.
    ASSERT_TRUE(self.Inverse(self));
    EXPECT_TRUE(self.isEqual(inverse));
  }
  // A rotation with scale and translation composed with its inverse.
  const VELTMorph3D r(Affine(RotationY(1.2)), VELTPoint3D(4, 5, 6), 3.0);
  // The inverse of a rotated, scaled and translated morph undoes it.
  EXPECT_TRUE(r.inverse().multiply(r).isEqual(VELTMorph3D()));
}

TEST(VELTMorph3DTest, InverseOfASingularMorphFails) {
  // Both matrices are singular. flat has a zero last row. In rankOne, row 2 is twice row 1 and row
  // 3 is minus row 1.
  const Mat3 flat = {1, 0, 0, 0, 1, 0, 0, 0, 0};
  const Mat3 rankOne = {1, 2, 3, 2, 4, 6, -1, -2, -3};
  const struct {
    const char* what;
    VELTMorph3D m;
  } cases[] = {
      {"flat", VELTMorph3D(Affine(flat), VELTPoint3D(1, 2, 3), 1.0)},
      {"rank one", VELTMorph3D(Affine(rankOne), VELTPoint3D(), 2.0)},
      {"zero scale", VELTMorph3D(0.0)},
  };
  for (const auto& c : cases) {
    // Starts from a known translation, so the check below can show that a failed inversion left
    // the output unchanged.
    VELTMorph3D out(VELTPoint3D(9, 9, 9));
    EXPECT_FALSE(c.m.Inverse(out)) << c.what;
    ExpectNear(Of(out.translation()), {9, 9, 9}, 0, c.what);  // untouched
    // The value-form inverse of a singular morph is expected to place points at NaN.
    EXPECT_TRUE(std::isnan(Placed(c.m.inverse(), {1, 1, 1})[0])) << c.what;
  }
  // Small but regular: a placement in small units inverts.
  const VELTMorph3D tiny(Affine({1e-4, 0, 0, 0, 1e-4, 0, 0, 0, 1e-4}), VELTPoint3D(1, 0, 0), 1.0);
  VELTMorph3D out;
  ASSERT_TRUE(tiny.Inverse(out));
  ExpectNear(Placed(out, Placed(tiny, {3, 4, 5})), {3, 4, 5}, 1e-9);
}

TEST(VELTMorph3DTest, ScaleOperations) {
  VELTMorph3D m;
  // setScale multiplies into the current scale, so two calls with 2 give 4.
  m.setScale(2);
  m.setScale(2);
  EXPECT_EQ(m.scale, 4.0);
  EXPECT_TRUE(m.isScale());
  // 4 * 0.25 * (1 + 1e-11) = 1 + 1e-11, which is within FuzzReal of 1, so the scale flag clears.
  m.setScale(0.25 * (1 + 1e-11));
  EXPECT_FALSE(m.isScale());  // within FuzzReal of 1

  VELTMorph3D f(Affine(RotationZ(0.5)), VELTPoint3D(1, 2, 3), 2.0);
  // Resets scale to 1 and multiplies the translation by the old scale, giving (1, 2, 3) * 2 = (2,
  // 4, 6). The affine part is left as it was.
  f.FixScaleFactor();
  EXPECT_EQ(f.scale, 1.0);
  EXPECT_FALSE(f.isScale());
  ExpectNear(Of(f.translation()), {2, 4, 6}, 0);
  EXPECT_TRUE(f.affine() == Affine(RotationZ(0.5)));
  VELTMorph3D zero(VELTPoint3D(1, 2, 3));
  zero.scale = 0.0;
  // fixMorphFlags is called after the direct write to the scale field, so the flags match the zero
  // scale before FixScaleFactor runs.
  zero.fixMorphFlags();
  zero.FixScaleFactor();
  // The translation times zero is the origin, so the morph no longer counts as a translation.
  EXPECT_FALSE(zero.isTranslation());

  // Resets the translation and scale as well as the affine part.
  f.SetToIdentity();
  EXPECT_TRUE(f.isIdentity());
  ExpectNear(Of(f.translation()), {0, 0, 0}, 0);
}

TEST(VELTMorph3DTest, EqualityAndMirror) {
  const VELTMorph3D base(Affine(kGeneral), VELTPoint3D(1, 2, 3), 1.5);
  // Scale is compared within FuzzReal, while translation and affine elements are compared within
  // FuzzPos. Each case moves only one of them.
  const struct {
    const char* what;
    double ds, dt, da;
    bool equal;
  } cases[] = {
      {"same", 0, 0, 0, true},
      {"scale within FuzzReal", 5e-11, 0, 0, true},
      {"scale beyond FuzzReal", 1e-9, 0, 0, false},
      {"translation within FuzzPos", 0, 5e-7, 0, true},
      {"translation beyond FuzzPos", 0, 2e-6, 0, false},
      {"affine within FuzzPos", 0, 0, 5e-7, true},
      {"affine beyond FuzzPos", 0, 0, 2e-6, false},
  };
  for (const auto& c : cases) {
    VELTAffine3D a = Affine(kGeneral);
    a.SetElement(1, 2, a.GetElement(1, 2) + c.da);
    const VELTMorph3D other(a, VELTPoint3D(1, 2, 3 + c.dt), 1.5 + c.ds);
    EXPECT_EQ(base.isEqual(other), c.equal) << c.what;
  }
  // A morph of a different dimension is never equal.
  EXPECT_FALSE(base.isEqual(VELTMorph2D()));
  EXPECT_FALSE(base.isMirror());
  // A determinant of -1 marks a mirror.
  EXPECT_TRUE(VELTMorph3D(Affine({1, 0, 0, 0, 1, 0, 0, 0, -1}), VELTPoint3D(), 1).isMirror());
}

TEST(VELTMorph3DTest, FromAComponentTransform) {
  // Rotation about z by 0.3, stored column by column, translation and scale.
  const Mat3 r = RotationZ(0.3);
  double data[12];
  // Stores the rotation column by column: data[c * 3 + row] = r[row * 3 + c], so data[1] is r[3],
  // which is sin(0.3).
  for (int c = 0; c < 3; ++c) {
    for (int row = 0; row < 3; ++row) data[c * 3 + row] = r[row * 3 + c];
  }
  data[9] = 5;
  data[10] = 6;
  data[11] = 7;
  const VELTAssemblyComponentTransform x(data, 2.0);
  // The morph takes over the scale of 2, so each point goes to 2 * R p + (5, 6, 7).
  const VELTMorph3D m(x);
  EXPECT_EQ(m.scale, 2.0);
  for (const Vec3& p : SamplePoints()) {
    const Vec3 rp = Apply(r, p);
    ExpectNear(Placed(m, p), {2 * rp[0] + 5, 2 * rp[1] + 6, 2 * rp[2] + 7}, 1e-14);
  }
}

TEST(VELTMorph3DTest, DumpText) {
  const VELTMorph3D m(VELTPoint3D(1, 2.5, 3));
  // Even for a pure translation, the dump shows the identity affine, the translation and scale 1,
  // indented four spaces inside braces.
  EXPECT_EQ(DumpText(static_cast<const VELTMorph&>(m)),
            "{ \n"
            "    Affine:\n"
            "    1.0 0.0 0.0 \n"
            "    0.0 1.0 0.0 \n"
            "    0.0 0.0 1.0 \n"
            "    Translation: 1.0 2.5 3.0 \n"
            "    Scale: 1.0\n"
            "}\n");
}

// ---------------------------------------------------------------------------------------
// VELTMorph2D

TEST(VELTMorph2DTest, RotationAndPlacement) {
  // Rotations about the origin. A half turn still counts as affine, and none of them counts as a
  // translation.
  for (double angle : {kPi / 2, 0.3, -1.2, kPi}) {
    const VELTMorph2D m(VELTPoint2D(0, 0), angle);
    EXPECT_TRUE(m.isAffine());
    EXPECT_FALSE(m.isTranslation());
    for (const auto& p : {std::array<double, 2>{1, 0}, {0, 1}, {2, -3}}) {
      VELTPoint2D q(p[0], p[1]);
      q.Transform(m, false);
      EXPECT_NEAR(q.X(), p[0] * std::cos(angle) - p[1] * std::sin(angle), 1e-15) << angle;
      EXPECT_NEAR(q.Y(), p[0] * std::sin(angle) + p[1] * std::cos(angle), 1e-15) << angle;
    }
  }
  VELTPoint2D q(1, 0);
  // The point passed with the angle is expected to add no offset: (1, 0) still goes to (0, 1).
  q.Transform(VELTMorph2D(VELTPoint2D(4, 5), kPi / 2), false);
  EXPECT_NEAR(q.X(), 0, 1e-15);
  EXPECT_NEAR(q.Y(), 1, 1e-15);

  VELTAffine2D a;
  a.SetElement(0, 0, 2);
  a.SetElement(0, 1, 1);
  a.SetElement(1, 0, 0.5);
  a.SetElement(1, 1, 3);
  // g places p at 2 * (A p) + (1, -1). For p = (1, 0), A p = (2, 0.5), which gives (5, 0).
  const VELTMorph2D g(a, VELTPoint2D(1, -1), 2.0);
  const VELTMorph2D turn(VELTPoint2D(), 0.4);
  for (const auto& p : {std::array<double, 2>{1, 0}, {0, 1}, {2, -3}}) {
    VELTPoint2D placed(p[0], p[1]);
    placed.Transform(g, false);
    EXPECT_NEAR(placed.X(), 2 * (2 * p[0] + p[1]) + 1, 1e-14);
    EXPECT_NEAR(placed.Y(), 2 * (0.5 * p[0] + 3 * p[1]) - 1, 1e-14);
    VELTPoint2D vector(p[0], p[1]);
    // The vector form leaves out the (1, -1) translation.
    vector.Transform(g, true);
    EXPECT_NEAR(vector.Y(), 2 * (0.5 * p[0] + 3 * p[1]), 1e-14);

    VELTPoint2D inTurn = placed;
    inTurn.Transform(turn, false);
    VELTPoint2D composed(p[0], p[1]);
    // g.multiply(turn) must act like g followed by turn.
    composed.Transform(g.multiply(turn), false);
    EXPECT_NEAR(composed.X(), inTurn.X(), 1e-14);
    EXPECT_NEAR(composed.Y(), inTurn.Y(), 1e-14);

    VELTPoint2D back = placed;
    // The inverse of g brings each placed point back to where it started.
    back.Transform(g.inverse(), false);
    EXPECT_NEAR(back.X(), p[0], 1e-14);
    EXPECT_NEAR(back.Y(), p[1], 1e-14);
  }
  VELTPoint2D affineOnly(1, 1);
  // Applied to (1, 1), the matrix gives (2 + 1, 0.5 + 3) = (3, 3.5), exactly.
  affineOnly.Transform(a);
  EXPECT_EQ(affineOnly.X(), 3.0);
  EXPECT_EQ(affineOnly.Y(), 3.5);
  // A default 2D affine is all zeros, so this morph cannot be inverted.
  VELTMorph2D singular(VELTAffine2D(), VELTPoint2D(), 1.0);
  VELTMorph2D out;
  EXPECT_FALSE(singular.Inverse(out));
}

// ---------------------------------------------------------------------------------------
// VELTAssemblyComponentTransform

// Rotation (column by column) then translation.
std::array<double, 12> ComponentData(const Mat3& r, const Vec3& t) {
  std::array<double, 12> d;
  for (int c = 0; c < 3; ++c) {
    // Stores the rotation transposed, so d[1] holds element (1, 0) of r. The translation follows
    // at d[9] to d[11].
    for (int row = 0; row < 3; ++row) d[c * 3 + row] = r[row * 3 + c];
  }
  for (int i = 0; i < 3; ++i) d[9 + i] = t[i];
  return d;
}

TEST(VELTAssemblyComponentTransformTest, DefaultAndAccessors) {
  VELTAssemblyComponentTransform x;
  EXPECT_TRUE(x.IsIdentityTransform());
  EXPECT_TRUE(x.IsValid());
  EXPECT_FALSE(x.IsMirrorTransform());
  double scale = 0, det = 0;
  // A default transform has scale 1 and determinant 1.
  EXPECT_EQ(x.GetScale(scale), VELTResult::Success);
  EXPECT_EQ(scale, 1.0);
  EXPECT_EQ(x.GetDeterminant(det), VELTResult::Success);
  EXPECT_EQ(det, 1.0);

  const std::array<double, 12> d = ComponentData(RotationX(0.5), {1, 2, 3});
  EXPECT_EQ(x.Set(d.data()), VELTResult::Success);
  double out[12];
  // Get must return exactly the twelve values given to Set, in the same column order.
  EXPECT_EQ(x.Get(out), VELTResult::Success);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(out[i], d[i]);
  double rotation[9], translation[3];
  EXPECT_EQ(x.GetRotation(rotation), VELTResult::Success);
  EXPECT_EQ(x.GetTranslation(translation), VELTResult::Success);
  // GetRotation keeps the stored column order, so rotation[5] equals d[5].
  EXPECT_EQ(rotation[5], d[5]);
  EXPECT_EQ(translation[2], 3.0);
  EXPECT_FALSE(x.IsIdentityTransform());
  const double shift[3] = {0, 0, 0};
  EXPECT_EQ(x.SetTranslation(shift), VELTResult::Success);
  const double identity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
  EXPECT_EQ(x.SetRotation(identity), VELTResult::Success);
  EXPECT_TRUE(x.IsIdentityTransform());  // recomputed after the setters

  // Every array-based accessor rejects a null pointer with InvalidArgument.
  EXPECT_EQ(x.Get(nullptr), VELTResult::InvalidArgument);
  EXPECT_EQ(x.Set(nullptr), VELTResult::InvalidArgument);
  EXPECT_EQ(x.GetRotation(nullptr), VELTResult::InvalidArgument);
  EXPECT_EQ(x.SetRotation(nullptr), VELTResult::InvalidArgument);
  EXPECT_EQ(x.GetTranslation(nullptr), VELTResult::InvalidArgument);
  EXPECT_EQ(x.SetTranslation(nullptr), VELTResult::InvalidArgument);
  EXPECT_EQ(x.Get4x4ByColumn(nullptr), VELTResult::InvalidArgument);
  EXPECT_EQ(x.Get4x4ByRow(nullptr), VELTResult::InvalidArgument);
  EXPECT_EQ(x.Set4x4ByColumn(nullptr), VELTResult::InvalidArgument);
  EXPECT_EQ(x.Set3x4ByRow(nullptr), VELTResult::InvalidArgument);
  EXPECT_EQ(x.ApplyRotation(nullptr), VELTResult::InvalidArgument);
  EXPECT_EQ(x.ApplyTransform(nullptr), VELTResult::InvalidArgument);
  // Pins the numeric value of the InvalidArgument code.
  EXPECT_EQ(VELTResult(VELTResult::InvalidArgument), 0x100000b);

  // Null data gives the identity transform.
  const VELTAssemblyComponentTransform fromNull(nullptr, 3.0);
  EXPECT_TRUE(fromNull.IsIdentityTransform());
}

TEST(VELTAssemblyComponentTransformTest, ArrayLayouts) {
  // Element (r, c) = 10 (r + 1) + c, translation (7, 8, 9).
  Mat3 r;
  // Element (r, c) is 10 (r + 1) + c. For example, r[5], which is element (1, 2), is 22. Every
  // element is distinct, so any mix-up in the layout shows.
  for (int i = 0; i < 9; ++i) r[i] = 10 * (i / 3 + 1) + i % 3;
  const std::array<double, 12> d = ComponentData(r, {7, 8, 9});
  const VELTAssemblyComponentTransform x(d.data(), 1.0);
  float byColumn[16], byRow[16];
  ASSERT_EQ(x.Get4x4ByColumn(byColumn), VELTResult::Success);
  ASSERT_EQ(x.Get4x4ByRow(byRow), VELTResult::Success);
  for (int row = 0; row < 4; ++row) {
    for (int c = 0; c < 4; ++c) {
      double expected;
      // The expected 4x4 has r in its top-left 3x3, the translation in column 3, and 0 0 0 1 as
      // its last row.
      if (row == 3) {
        expected = c == 3 ? 1 : 0;
      } else if (c == 3) {
        expected = 7 + row;
      } else {
        expected = r[row * 3 + c];
      }
      // Column-major index c * 4 + row against row-major index row * 4 + c.
      EXPECT_EQ(byColumn[c * 4 + row], expected) << row << "," << c;
      EXPECT_EQ(byRow[row * 4 + c], expected) << row << "," << c;
    }
  }
  EXPECT_EQ(byRow[3], 7.0f);
  EXPECT_EQ(byRow[7], 8.0f);
  EXPECT_EQ(byRow[11], 9.0f);

  VELTAssemblyComponentTransform y;
  // The values are small integers, which are exact as float, so the round trip through float must
  // give back d bit for bit.
  ASSERT_EQ(y.Set4x4ByColumn(byColumn), VELTResult::Success);
  double back[12];
  ASSERT_EQ(y.Get(back), VELTResult::Success);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(back[i], d[i]) << i;
  float rows3x4[12];
  // The first twelve row-major values form the 3x4 matrix without the bottom row.
  for (int i = 0; i < 12; ++i) rows3x4[i] = byRow[i];
  VELTAssemblyComponentTransform z;
  ASSERT_EQ(z.Set3x4ByRow(rows3x4), VELTResult::Success);
  ASSERT_EQ(z.Get(back), VELTResult::Success);
  for (int i = 0; i < 12; ++i) EXPECT_EQ(back[i], d[i]) << i;
}

TEST(VELTAssemblyComponentTransformTest, DeterminantAndFlags) {
  const struct {
    const char* what;
    Mat3 r;
    Vec3 t;
    bool valid, mirror, identity;
  } cases[] = {
      {"identity", {1, 0, 0, 0, 1, 0, 0, 0, 1}, {0, 0, 0}, true, false, true},
      {"within 1e-6", {1 + 5e-7, 5e-7, 0, 0, 1, 0, 0, 0, 1}, {-5e-7, 0, 0}, true, false, true},
      {"translation beyond 1e-6", {1, 0, 0, 0, 1, 0, 0, 0, 1}, {2e-6, 0, 0}, true, false, false},
      {"mirror", {1, 0, 0, 0, 1, 0, 0, 0, -1}, {0, 0, 0}, true, true, false},
      {"singular", {1, 0, 0, 0, 1, 0, 0, 0, 0}, {0, 0, 0}, false, false, false},
  };
  for (const auto& c : cases) {
    const std::array<double, 12> d = ComponentData(c.r, c.t);
    // Each flag depends only on the rotation and translation. Identity allows up to 1e-6 in each
    // element. A zero determinant makes the transform invalid.
    const VELTAssemblyComponentTransform x(d.data(), 5.0);  // the scale does not count
    EXPECT_EQ(x.IsValid(), c.valid) << c.what;
    EXPECT_EQ(x.IsMirrorTransform(), c.mirror) << c.what;
    EXPECT_EQ(x.IsIdentityTransform(), c.identity) << c.what;
    // A copy must keep the mirror flag.
    const VELTAssemblyComponentTransform copy(x);
    EXPECT_EQ(copy.IsMirrorTransform(), c.mirror) << c.what;
  }
  // The cached determinant follows the setters.
  VELTAssemblyComponentTransform x;
  double det = 0;
  (void)x.GetDeterminant(det);
  const double doubled[9] = {2, 0, 0, 0, 2, 0, 0, 0, 2};
  (void)x.SetRotation(doubled);
  (void)x.GetDeterminant(det);
  EXPECT_EQ(det, 8.0);
}

TEST(VELTAssemblyComponentTransformTest, ApplyLeavesTheScaleOut) {
  const Mat3 r = RotationY(0.6);
  const std::array<double, 12> d = ComponentData(r, {1, 2, 3});
  const VELTAssemblyComponentTransform x(d.data(), 4.0);
  float p[3] = {1.5f, -2.0f, 0.5f};
  float q[3] = {1.5f, -2.0f, 0.5f};
  // ApplyRotation only rotates, and ApplyTransform also adds the translation. Neither applies the
  // scale of 4. Float arithmetic explains the 1e-6 tolerance.
  ASSERT_EQ(x.ApplyRotation(p), VELTResult::Success);
  ASSERT_EQ(x.ApplyTransform(q), VELTResult::Success);
  const Vec3 rp = Apply(r, {1.5, -2.0, 0.5});
  ExpectNear({p[0], p[1], p[2]}, rp, 1e-6);
  ExpectNear({q[0], q[1], q[2]}, {rp[0] + 1, rp[1] + 2, rp[2] + 3}, 1e-6);
  float unchanged[3] = {1, 2, 3};
  // The default transform leaves the point as it is.
  ASSERT_EQ(VELTAssemblyComponentTransform().ApplyTransform(unchanged), VELTResult::Success);
  EXPECT_EQ(unchanged[2], 3.0f);
}

TEST(VELTAssemblyComponentTransformTest, ProductCarriesBothScales) {
  const struct {
    Mat3 r;
    Vec3 t;
    double s;
  } parts[] = {
      {RotationZ(0.4), {1, 0, -2}, 2.0},
      {RotationX(-1.0), {0.5, 3, 1}, 0.5},
      {{1, 0, 0, 0, 1, 0, 0, 0, -1}, {0, 0, 4}, 1.0},
      {RotationY(2.0), {0, 0, 0}, 3.0},
  };
  for (const auto& a : parts) {
    for (const auto& b : parts) {
      const std::array<double, 12> da = ComponentData(a.r, a.t), db = ComponentData(b.r, b.t);
      const VELTAssemblyComponentTransform xa(da.data(), a.s), xb(db.data(), b.s);
      // The product's scale is the product of the two scales, and the product places a point by xb
      // first and then by xa. This is the opposite order from morph multiply.
      const VELTAssemblyComponentTransform product = xa * xb;
      double s = 0;
      (void)product.GetScale(s);
      EXPECT_DOUBLE_EQ(s, a.s * b.s);
      // Placing by the product equals placing by b, then by a.
      const VELTMorph3D byProduct(product), first(xb), second(xa);
      for (const Vec3& p : SamplePoints()) {
        ExpectNear(Placed(byProduct, p), Placed(second, Placed(first, p)), 1e-12);
      }
    }
  }
  // With unit scales the product is the product of the 4x4 matrices.
  const std::array<double, 12> da = ComponentData(RotationZ(0.4), {1, 0, -2}),
                               db = ComponentData(RotationX(0.2), {0, 5, 0});
  const VELTAssemblyComponentTransform xa(da.data(), 1.0), xb(db.data(), 1.0);
  float ma[16], mb[16], mp[16];
  (void)xa.Get4x4ByColumn(ma);
  (void)xb.Get4x4ByColumn(mb);
  (void)(xa * xb).Get4x4ByColumn(mp);
  for (int row = 0; row < 4; ++row) {
    for (int c = 0; c < 4; ++c) {
      double sum = 0;
      // With column-major storage, element (row, k) of ma is ma[k * 4 + row] and element (k, c) of
      // mb is mb[c * 4 + k]. The 2e-6 tolerance allows for float rounding.
      for (int k = 0; k < 4; ++k) sum += static_cast<double>(ma[k * 4 + row]) * mb[c * 4 + k];
      EXPECT_NEAR(mp[c * 4 + row], sum, 2e-6);
    }
  }
}

}  // namespace
