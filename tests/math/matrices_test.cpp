/*
 * Exercises VELTBase's 4x4 transform matrix, its tagged 3x3 float matrix and its dense matrices of
 * doubles and 3D points under gtest. Double-precision helpers (Cross, Dot, Rotate in Rodrigues'
 * vector form, Unit) compute reference results without the library, and Of, Vf and Pf convert
 * between those arrays and the library's float points, vectors and directions. The 4x4 tests check
 * storage order, products, inverses and rotations about a centre by applying matrices to sample
 * points; the 3x3 tests check the kind tag each construction and operation assigns; the dense
 * tests check element order, copying, transposing and subsets. Exact comparisons appear only where
 * float arithmetic is exact.
 */
#include <VELTBase/Gk_Exception.h>
#include <VELTBase/VELT4x4Matrix.h>
#include <VELTBase/VELTDirectionf.h>
#include <VELTBase/VELTMath3x3Matrixf.h>
#include <VELTBase/VELTMatrixOfVELTPoint3D.h>
#include <VELTBase/VELTMatrixOfdouble.h>
#include <VELTBase/VELTPoint3D.h>
#include <VELTBase/VELTPointf.h>
#include <VELTBase/VELTVectorf.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

namespace {

const double kPi = 3.141592653589793;

using Vec3 = std::array<double, 3>;

Vec3 Of(const VELTPointf& p) { return {p[0], p[1], p[2]}; }
Vec3 Of(const VELTVectorf& v) { return {v.X(), v.Y(), v.Z()}; }
Vec3 Of(const VELTDirectionf& d) { return {d.X(), d.Y(), d.Z()}; }

Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }

// Rotation of v by `angle` about the unit axis n in the vector form: the part along n
// stays, the part across it turns in the plane of (v_perp, n x v).
Vec3 Rotate(const Vec3& v, const Vec3& n, double angle) {
  // v splits into a part along n, which stays, and a part across it, which turns by cos and sin
  // into the plane of (v_perp, n x v); n must be a unit vector for this to be a rotation.
  const Vec3 nxv = Cross(n, v);
  const double along = Dot(n, v);
  Vec3 r;
  for (int i = 0; i < 3; ++i) {
    r[i] = (v[i] - along * n[i]) * std::cos(angle) + nxv[i] * std::sin(angle) + along * n[i];
  }
  return r;
}

Vec3 Unit(const Vec3& v) {
  // A zero vector would give non-finite components; every caller here passes a non-zero vector.
  const double l = std::sqrt(Dot(v, v));
  return {v[0] / l, v[1] / l, v[2] / l};
}

void ExpectNear(const Vec3& actual, const Vec3& expected, double tol, const std::string& what = "") {
  // A tolerance of 0 demands exact equality.
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(actual[i], expected[i], tol) << what << " [" << i << "]";
}

VELTVectorf Vf(const Vec3& v) {
  // Narrowing to float is where reference values and library inputs first differ, which the
  // tolerances below absorb.
  return VELTVectorf(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
}
VELTPointf Pf(const Vec3& v) {
  return VELTPointf(static_cast<float>(v[0]), static_cast<float>(v[1]), static_cast<float>(v[2]));
}

// ---------------------------------------------------------------------------------------
// VELT4x4Matrix

TEST(VELT4x4MatrixTest, DefaultIsTheIdentity) {
  const VELT4x4Matrix m;
  EXPECT_TRUE(m.IsIdentity());
  EXPECT_EQ(m.GetDeterminant(), 1.0f);
  EXPECT_EQ(m.GetScaling(), 1.0f);
  const float* e = m.GetMatrix();
  // In 4x4 column-major storage the diagonal sits at indices 0, 5, 10 and 15, exactly those with i
  // % 5 == 0.
  for (int i = 0; i < 16; ++i) EXPECT_EQ(e[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
  ExpectNear(Of(m * VELTPointf(1, 2, 3)), {1, 2, 3}, 0);
}

TEST(VELT4x4MatrixTest, ColumnMajorStorage) {
  float m16[16];
  for (int i = 0; i < 16; ++i) m16[i] = 0.0f;
  m16[0] = m16[5] = m16[10] = m16[15] = 1.0f;
  m16[12] = 7.0f;  // column 3, row 0: the x translation
  m16[4] = 2.0f;   // column 1, row 0: x gains 2 y
  const VELT4x4Matrix m(m16);
  // Point (1, 1, 1): x = 1 + 2 x 1 + 7 = 10; y and z are unchanged.
  ExpectNear(Of(m * VELTPointf(1, 1, 1)), {1 + 2 + 7, 1, 1}, 0);
  ExpectNear(Of(m * VELTVectorf(1, 1, 1)), {3, 1, 1}, 0);  // vectors are not translated

  VELT4x4Matrix e;
  e.SetElement(3, 1, 5.0f);  // column 3, row 1
  // Column-major index is 4 x column + row: 4 x 3 + 1 = 13.
  EXPECT_EQ(e.GetMatrix()[13], 5.0f);
  ExpectNear(Of(e * VELTPointf(0, 0, 0)), {0, 5, 0}, 0);
  e.SetElement(0, 0, 2.0f);
  // Only the upper-left entry changed from the identity, so the determinant is 2; the translation
  // set above does not affect it.
  EXPECT_EQ(e.GetDeterminant(), 2.0f);
  // Indices outside 0 to 3 on either side throw Gk_Exception carrying this token.
  for (auto ij : {std::array<int, 2>{4, 0}, {0, 4}, {-1, 0}, {0, -1}}) {
    try {
      e.SetElement(ij[0], ij[1], 1.0f);
      ADD_FAILURE() << "no exception for " << ij[0] << ", " << ij[1];
    } catch (const Gk_Exception& x) {
      EXPECT_STREQ(x.token(), "Array index is out of bound");
    }
  }
}

TEST(VELT4x4MatrixTest, TranslationAndScale) {
  const VELT4x4Matrix m(VELTVectorf(1, 2, 3), 2.0f);
  // 2 x (1, 1, 1) + (1, 2, 3) = (3, 4, 5); the determinant is 2 cubed and the scaling its cube
  // root.
  ExpectNear(Of(m * VELTPointf(1, 1, 1)), {3, 4, 5}, 0);
  EXPECT_EQ(m.GetDeterminant(), 8.0f);
  EXPECT_EQ(m.GetScaling(), 2.0f);
  VELTVectorf t(0, 0, 0);
  m.GetTranslation(t);
  ExpectNear(Of(t), {1, 2, 3}, 0);
}

TEST(VELT4x4MatrixTest, ScalingIsOneNearAUnitDeterminant) {
  const struct {
    float d;
    float scaling;
  } cases[] = {{1.0000005f, 1.0f}, {0.9999995f, 1.0f}, {-1.0000005f, 1.0f}, {8.0f, 2.0f}, {-27.0f, 3.0f},
               {1.001f, static_cast<float>(std::cbrt(1.001))}};
  // The scaling is the cube root of the determinant's magnitude: -27 gives 3 and 8 gives 2, while
  // values within about 5e-7 of +-1 give 1.
  for (const auto& c : cases) {
    float m16[16] = {c.d, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    const VELT4x4Matrix m(m16);
    EXPECT_EQ(m.GetDeterminant(), c.d);
    EXPECT_FLOAT_EQ(m.GetScaling(), c.scaling) << c.d;
  }
}

TEST(VELT4x4MatrixTest, RotationAboutACentre) {
  const struct {
    Vec3 rotation;
    Vec3 center;
    float s;
  } cases[] = {
      {{0, 0, kPi / 2}, {0, 0, 0}, 1.0f},      {{0, 0, -kPi / 2}, {0, 0, 0}, 1.0f},
      {{kPi / 3, 0, 0}, {0, 1, 2}, 1.0f},      {{0, 2.0, 0}, {-1, 0, 4}, 1.0f},
      {{0.3, -0.4, 0.5}, {1, 2, 3}, 1.0f},     {{0.3, -0.4, 0.5}, {1, 2, 3}, 2.5f},
      {{0, 0, kPi / 2}, {1, 0, 0}, 2.0f},      {{-1.0, 1.0, 1.0}, {0.5, -2, 1}, 0.5f},
  };
  const Vec3 points[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {3, -2, 5}, {-0.5, 0.25, 8}};
  for (const auto& c : cases) {
    // The rotation vector's length is the angle in radians and its direction the axis.
    const double angle = std::sqrt(Dot(c.rotation, c.rotation));
    const Vec3 n = Unit(c.rotation);
    const VELT4x4Matrix m(Vf(c.rotation), Pf(c.center), c.s);
    for (const Vec3& p : points) {
      // The block is the rotation scaled by s; the translation column stays that of the
      // rotation about the centre: p' = s R p + (c - R c).
      const Vec3 rp = Rotate(p, n, angle);
      const Vec3 rc = Rotate(c.center, n, angle);
      Vec3 expected;
      for (int i = 0; i < 3; ++i) expected[i] = c.s * rp[i] + c.center[i] - rc[i];
      ExpectNear(Of(m * Pf(p)), expected, 1e-5, "rotation point");
      // Vectors get only s R v: the translation column does not apply to them.
      const Vec3 rv = Rotate(p, n, angle);
      ExpectNear(Of(m * Vf(p)), {c.s * rv[0], c.s * rv[1], c.s * rv[2]}, 1e-5, "rotation vector");
    }
    // A rotation has determinant 1, so the scaled matrix has s cubed; the tolerance is relative to
    // that.
    EXPECT_NEAR(m.GetDeterminant(), std::pow(c.s, 3.0), 1e-5 * std::pow(c.s, 3.0));
    EXPECT_NEAR(m.GetScaling(), c.s, 1e-5);
    // The centre stays fixed only when s is 1, since otherwise it maps to s R c + c - R c.
    if (c.s == 1.0f) ExpectNear(Of(m * Pf(c.center)), c.center, 1e-5, "centre fixed");
  }
  // The quarter turn about z through the origin.
  ExpectNear(Of(VELT4x4Matrix(VELTVectorf(0, 0, static_cast<float>(kPi / 2)), VELTPointf(0, 0, 0), 1.0f) *
                VELTPointf(1, 0, 0)),
             {0, 1, 0}, 1e-7);
  // With the centre (1, 0, 0) and scale 2 the centre goes to 2 R c + c - R c.
  ExpectNear(Of(VELT4x4Matrix(VELTVectorf(0, 0, static_cast<float>(kPi / 2)), VELTPointf(1, 0, 0), 2.0f) *
                VELTPointf(1, 0, 0)),
             {1, 1, 0}, 1e-6);
}

TEST(VELT4x4MatrixTest, NoRotationGivesAPlainScale) {
  const VELT4x4Matrix m(VELTVectorf(0, 0, 0), VELTPointf(5, 5, 5), 3.0f);
  // With R the identity, c - R c is zero, so the centre (5, 5, 5) has no effect: (1, 2, 3) x 3.
  ExpectNear(Of(m * VELTPointf(1, 2, 3)), {3, 6, 9}, 0);
  EXPECT_TRUE(VELT4x4Matrix(VELTVectorf(0, 0, 0), VELTPointf(5, 5, 5), 1.0f).IsIdentity());
}

TEST(VELT4x4MatrixTest, TranslationAppliedBeforeTheRotation) {
  const Vec3 t = {1, -2, 0.5}, rotation = {0.2, 0.7, -0.1}, center = {2, 0, -1};
  const double angle = std::sqrt(Dot(rotation, rotation));
  const Vec3 n = Unit(rotation);
  const Vec3 points[] = {{0, 0, 0}, {1, 2, 3}, {-4, 0.5, 2}};
  // Unscaled: t first, then the rotation about the centre.
  const VELT4x4Matrix m1(Vf(t), Vf(rotation), Pf(center), 1.0f);
  const VELT4x4Matrix r1(Vf(rotation), Pf(center), 1.0f);
  for (const Vec3& p : points) {
    // The combined placement must equal moving the point by t first and then rotating about the
    // centre.
    ExpectNear(Of(m1 * Pf(p)), Of(r1 * Pf({p[0] + t[0], p[1] + t[1], p[2] + t[2]})), 1e-5);
  }
  // Scaled: the 3x3 block is scaled, the translation column is that of the unscaled
  // placement: p' = s R p + R t + c - R c.
  const float s = 1.5f;
  const VELT4x4Matrix m(Vf(t), Vf(rotation), Pf(center), s);
  const Vec3 rt = Rotate(t, n, angle), rc = Rotate(center, n, angle);
  for (const Vec3& p : points) {
    const Vec3 rp = Rotate(p, n, angle);
    Vec3 expected;
    for (int i = 0; i < 3; ++i) expected[i] = s * rp[i] + rt[i] + center[i] - rc[i];
    ExpectNear(Of(m * Pf(p)), expected, 1e-5);
  }
  // Without a rotation it is the (t, s) form.
  EXPECT_TRUE(VELT4x4Matrix(Vf(t), VELTVectorf(0, 0, 0), Pf(center), s) == VELT4x4Matrix(Vf(t), s));
}

TEST(VELT4x4MatrixTest, ProductAppliesTheRightOperandFirst) {
  const VELT4x4Matrix ms[] = {
      VELT4x4Matrix(),
      VELT4x4Matrix(VELTVectorf(1, 2, 3), 2.0f),
      VELT4x4Matrix(VELTVectorf(0.3f, 0.1f, -0.7f), VELTPointf(1, 0, 2), 1.0f),
      VELT4x4Matrix(VELTVectorf(1, 0, 0), VELTVectorf(1, 1, 0), VELTVectorf(0, 0, 2), VELTVectorf(-1, 4, 0)),
  };
  const VELTPointf p(0.5f, -1.5f, 2.0f);
  for (const auto& a : ms) {
    for (const auto& b : ms) {
      // (a * b) applied to p must equal b applied first and then a.
      ExpectNear(Of((a * b) * p), Of(a * (b * p)), 1e-5, "operator*");
      VELT4x4Matrix c(a);
      c *= b;
      // *= and multiply must produce the same matrix as operator*, compared with ==.
      EXPECT_TRUE(c == a * b);
      VELT4x4Matrix d;
      d.multiply(a, b);
      EXPECT_TRUE(d == a * b);
      VELT4x4Matrix e(b);
      e.multiply(a, e);  // an operand as the result
      EXPECT_TRUE(e == a * b);
    }
  }
}

TEST(VELT4x4MatrixTest, InverseRoundTrip) {
  const VELT4x4Matrix ms[] = {
      VELT4x4Matrix(VELTVectorf(1, 2, 3), 2.0f),
      VELT4x4Matrix(VELTVectorf(1, -2, 0), VELTVectorf(0.3f, 0.1f, -0.7f), VELTPointf(1, 0, 2), 0.5f),
      VELT4x4Matrix(VELTVectorf(1, 0, 0), VELTVectorf(1, 1, 0), VELTVectorf(0, 0, -2), VELTVectorf(-1, 4, 0)),
  };
  for (const auto& m : ms) {
    VELT4x4Matrix inverse;
    ASSERT_TRUE(m.GetInvertedMatrix(inverse));
    for (const Vec3& p : {Vec3{0, 0, 0}, Vec3{1, 2, 3}, Vec3{-4, 0.5, 2}}) {
      // Round trip through m and then its inverse must return each sample point.
      ExpectNear(Of(inverse * (m * Pf(p))), p, 1e-5);
    }
    // Determinants of a matrix and its inverse multiply to 1.
    EXPECT_NEAR(inverse.GetDeterminant() * m.GetDeterminant(), 1.0, 1e-5);
    VELT4x4Matrix self(m);
    // Inverting a matrix into itself must give the same result as inverting into a separate
    // matrix.
    ASSERT_TRUE(self.GetInvertedMatrix(self));
    EXPECT_TRUE(self == inverse);
  }
  float flat[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1};  // projection on z = 0
  VELT4x4Matrix untouched(VELTVectorf(1, 2, 3), 2.0f);
  const VELT4x4Matrix before(untouched);
  // A singular matrix fails to invert and leaves the output matrix as it was.
  EXPECT_FALSE(VELT4x4Matrix(flat).GetInvertedMatrix(untouched));
  EXPECT_TRUE(untouched == before);
}

TEST(VELT4x4MatrixTest, DirectionsStayUnit) {
  const VELT4x4Matrix m(VELTVectorf(0, 0, static_cast<float>(kPi / 2)), VELTPointf(3, 3, 3), 4.0f);
  VELTDirectionf d(1, 0, 0);
  const VELTDirectionf turned = m * d;
  // Despite the scale of 4 the turned direction stays unit length: (1, 0, 0) becomes (0, 1, 0).
  ExpectNear(Of(turned), {0, 1, 0}, 1e-6);
  // The in-place multiply overloads must match operator* exactly, for directions and for points.
  m.multiply(d);
  ExpectNear(Of(d), Of(turned), 0);
  VELTPointf p(1, 0, 0);
  m.multiply(p);
  ExpectNear(Of(p), Of(m * VELTPointf(1, 0, 0)), 0);
}

TEST(VELT4x4MatrixTest, Components) {
  VELT4x4Matrix m;
  // Axes (0, 2, 0), (-2, 0, 0), (0, 0, 2) are a quarter turn scaled by 2, so the determinant is 8.
  m.SetComponents(VELTVectorf(0, 2, 0), VELTVectorf(-2, 0, 0), VELTVectorf(0, 0, 2), VELTPointf(1, 2, 3));
  EXPECT_EQ(m.GetDeterminant(), 8.0f);
  VELTVectorf x(0, 0, 0), y(0, 0, 0), z(0, 0, 0);
  VELTPointf o;
  m.GetComponents(x, y, z, o);
  ExpectNear(Of(x), {0, 2, 0}, 0);
  ExpectNear(Of(y), {-2, 0, 0}, 0);
  ExpectNear(Of(o), {1, 2, 3}, 0);
  VELTDirectionf dx(1, 0, 0), dy(1, 0, 0), dz(1, 0, 0);
  m.GetComponents(dx, dy, dz, o);
  // The direction overload normalises each axis: (0, 2, 0) is read as (0, 1, 0).
  ExpectNear(Of(dx), {0, 1, 0}, 0);
  ExpectNear(Of(dy), {-1, 0, 0}, 0);
  m.SetComponents(dx, dy, dz, VELTPointf(0, 0, 0));
  // Unit axes make the determinant exactly 1.
  EXPECT_EQ(m.GetDeterminant(), 1.0f);
  m.SetTranslation(VELTVectorf(4, 5, 6), 1.0f);
  // SetTranslation leaves the axes set above: (1, 0, 0) goes to the x axis (0, 1, 0) plus (4, 5,
  // 6), giving (4, 6, 6).
  ExpectNear(Of(m * VELTPointf(1, 0, 0)), {4, 6, 6}, 0);
  const float* axes[3] = {nullptr, nullptr, nullptr};
  const float ax[3] = {3, 0, 0};
  axes[0] = ax;
  // Only the first axis is given; the null entries act as the identity's axes, so (1, 1, 1) maps
  // to (3, 1, 1) plus the translation (0, 0, 1), giving (3, 1, 2).
  const VELT4x4Matrix fromAxes(axes, VELTVectorf(0, 0, 1));
  ExpectNear(Of(fromAxes * VELTPointf(1, 1, 1)), {3, 1, 2}, 0);
}

TEST(VELT4x4MatrixTest, InverseTransposeThirdColumnIsTheTransformedNormal) {
  // The normal of the xy plane must end orthogonal to the images of x and y, on the side
  // of the image of z.
  const VELT4x4Matrix ms[] = {
      VELT4x4Matrix(),
      VELT4x4Matrix(VELTVectorf(1, 0, 0), VELTVectorf(1, 1, 0), VELTVectorf(0, 1, 3), VELTVectorf(0, 0, 0)),
      VELT4x4Matrix(VELTVectorf(0.3f, 0.1f, -0.7f), VELTPointf(1, 0, 2), 2.0f),
      VELT4x4Matrix(VELTVectorf(1, 0, 0), VELTVectorf(0, 1, 0), VELTVectorf(0.5f, 0, -1), VELTVectorf(0, 0, 0)),
  };
  for (const auto& m : ms) {
    float n[3];
    m.ComputeInverseTransposeThirdColumnNormalized(n);
    const Vec3 nv = {n[0], n[1], n[2]};
    EXPECT_NEAR(Dot(nv, nv), 1.0, 1e-6);
    EXPECT_NEAR(Dot(nv, Of(m * VELTVectorf(1, 0, 0))), 0.0, 1e-6);
    EXPECT_NEAR(Dot(nv, Of(m * VELTVectorf(0, 1, 0))), 0.0, 1e-6);
    // Orthogonality alone leaves the sign open; the image of z must lie on the normal's positive
    // side.
    EXPECT_GT(Dot(nv, Of(m * VELTVectorf(0, 0, 1))), 0.0);
  }
}

// ---------------------------------------------------------------------------------------
// VELTMath3x3Matrixf

// The same coefficients through the nine-float constructor, which classifies them.
VELTMath3x3Matrixf Reclassified(const VELTMath3x3Matrixf& m) {
  float c[9];
  m.GetCoef(c);
  // GetCoef and the nine-float constructor both use row order, so the coefficients come back in
  // place.
  return VELTMath3x3Matrixf(c[0], c[1], c[2], c[3], c[4], c[5], c[6], c[7], c[8]);
}

TEST(VELTMath3x3MatrixfTest, KindTags) {
  const struct {
    const char* what;
    VELTMath3x3Matrixf m;
    int kind;
  } cases[] = {
      {"identity", VELTMath3x3Matrixf(), 1},
      {"diag 1", VELTMath3x3Matrixf(1.0f), 1},
      {"diag -1", VELTMath3x3Matrixf(-1.0f), -1},
      {"diag 2", VELTMath3x3Matrixf(2.0f), 2},
      {"diag -3", VELTMath3x3Matrixf(-3.0f), -2},
      {"diag 0", VELTMath3x3Matrixf(0.0f), 0},
      {"diag 2 2 3", VELTMath3x3Matrixf(2, 2, 3), 0},
      {"diag 2 2 2", VELTMath3x3Matrixf(2, 2, 2), 2},
      {"nine: quarter turn", VELTMath3x3Matrixf(0, -1, 0, 1, 0, 0, 0, 0, 1), 1},
      {"nine: swap", VELTMath3x3Matrixf(0, 1, 0, 1, 0, 0, 0, 0, 1), -1},
      {"nine: 2 x swap", VELTMath3x3Matrixf(0, 2, 0, 2, 0, 0, 0, 0, 2), -2},
      {"nine: shear", VELTMath3x3Matrixf(1, 1, 0, 0, 1, 0, 0, 0, 1), 0},
      {"nine: a rotation rounded to floats", Reclassified(VELTMath3x3Matrixf(VELTVectorf(1, 2, 3), 0.7)), 0},
      {"columns: scaled quarter turn", VELTMath3x3Matrixf(VELTVectorf(0, 3, 0), VELTVectorf(-3, 0, 0),
                                                          VELTVectorf(0, 0, 3)),
       2},
      {"outer product", VELTMath3x3Matrixf(VELTVectorf(1, 2, 3), VELTVectorf(4, 5, 6)), 0},
      {"reflection", VELTMath3x3Matrixf(VELTVectorf(0, 0, 2)), -1},
      {"rotation", VELTMath3x3Matrixf(VELTVectorf(1, 2, 3), 0.7), 1},
  };
  // Tags seen in the table: 1 for a rotation, -1 for an isometry with negative determinant, 2 and
  // -2 for those scaled uniformly, 0 otherwise. The nine-float constructor classifies exactly, so
  // a rotation rounded to floats is tagged 0, while the same rotation from axis and angle is
  // tagged 1.
  for (const auto& c : cases) {
    EXPECT_EQ(c.m.GetKind(), c.kind) << c.what;
    // IsIsometry holds exactly for tags +-1 and IsScaling for any non-zero tag.
    EXPECT_EQ(c.m.IsIsometry(), c.kind == 1 || c.kind == -1) << c.what;
    EXPECT_EQ(c.m.IsScaling(), c.kind != 0) << c.what;
  }
}

TEST(VELTMath3x3MatrixfTest, ReflectionThroughThePlaneOrthogonalToN) {
  const VELTMath3x3Matrixf m(VELTVectorf(0, 0, 2));
  float c[9];
  m.GetCoef(c);
  const float expected[9] = {1, 0, 0, 0, 1, 0, 0, 0, -1};
  // The normal (0, 0, 2) is normalised first, so the reflection is I - 2 n n^T = diag(1, 1, -1).
  for (int i = 0; i < 9; ++i) EXPECT_EQ(c[i], expected[i]) << i;
  // A general normal: n goes to -n, vectors across it stay.
  const Vec3 n = Unit({1, -2, 2});
  const VELTMath3x3Matrixf g(Vf({1, -2, 2}));
  ExpectNear(Of(g * Vf(n)), {-n[0], -n[1], -n[2]}, 1e-6);
  // n x z is orthogonal to n, so the reflection must leave it unchanged.
  const Vec3 across = Cross(n, {0, 0, 1});
  ExpectNear(Of(g * Vf(across)), across, 1e-6);
}

TEST(VELTMath3x3MatrixfTest, RotationByHand) {
  const double angle = 0.6;
  const double c = std::cos(angle), s = std::sin(angle);
  // About z, built by hand.
  const VELTMath3x3Matrixf z(VELTVectorf(0, 0, 5), angle);
  const double byHand[9] = {c, -s, 0, s, c, 0, 0, 0, 1};
  // operator() takes (row, column), matching the row-major by-hand array.
  for (int i = 0; i < 9; ++i) EXPECT_NEAR(z(i / 3, i % 3), byHand[i], 1e-7) << i;
  // About a general axis, against the vector form.
  const Vec3 axis = {1, 2, -2};
  const VELTMath3x3Matrixf g(Vf(axis), angle);
  for (const Vec3& v : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{3, -1, 2}}) {
    ExpectNear(Of(g * Vf(v)), Rotate(v, Unit(axis), angle), 1e-6);
  }
}

TEST(VELTMath3x3MatrixfTest, ProductsAndScalarsCarryTheTag) {
  EXPECT_EQ((VELTMath3x3Matrixf(2.0f) * 3.0f).GetKind(), 2);
  EXPECT_EQ((VELTMath3x3Matrixf(2, 2, 3) * 3.0f).GetKind(), 0);
  // Determinant signs multiply: two negative scalings give a positive one.
  EXPECT_EQ((VELTMath3x3Matrixf(-2.0f) * VELTMath3x3Matrixf(-2.0f)).GetKind(), 2);
  const struct {
    int kind;
    VELTMath3x3Matrixf m;
    float s;
    int expected;
  } scalars[] = {
      {1, VELTMath3x3Matrixf(), 1.0f, 1},     {1, VELTMath3x3Matrixf(), -1.0f, -1},
      {1, VELTMath3x3Matrixf(), 3.0f, 2},     {1, VELTMath3x3Matrixf(), -3.0f, -2},
      {-1, VELTMath3x3Matrixf(-1.0f), 3.0f, -2}, {-1, VELTMath3x3Matrixf(-1.0f), -3.0f, 2},
      {2, VELTMath3x3Matrixf(2.0f), 0.0f, 0}, {-2, VELTMath3x3Matrixf(-2.0f), -1.0f, 2},
  };
  // With a scalar the tag's sign follows the scalar's sign, its size becomes 2 unless |s| is 1,
  // and 0 gives 0: tag -1 times 3 is -2, tag -2 times -1 is 2.
  for (const auto& c : scalars) {
    ASSERT_EQ(c.m.GetKind(), c.kind);
    EXPECT_EQ((c.m * c.s).GetKind(), c.expected) << c.kind << " x " << c.s;
    EXPECT_EQ((c.s * c.m).GetKind(), c.expected) << c.kind << " x " << c.s;
  }
  // 2 x 0.5 is the identity, but the rule only knows that a scaling was scaled.
  EXPECT_EQ((VELTMath3x3Matrixf(2.0f) / 2.0f).GetKind(), 2);
  const struct {
    VELTMath3x3Matrixf a, b;
    int expected;
  } products[] = {
      {VELTMath3x3Matrixf(), VELTMath3x3Matrixf(-1.0f), -1},
      {VELTMath3x3Matrixf(-1.0f), VELTMath3x3Matrixf(-1.0f), 1},
      {VELTMath3x3Matrixf(2.0f), VELTMath3x3Matrixf(-1.0f), -2},
      {VELTMath3x3Matrixf(2.0f), VELTMath3x3Matrixf(3.0f), 2},
      {VELTMath3x3Matrixf(2.0f), VELTMath3x3Matrixf(2, 2, 3), 0},
  };
  // Product tags multiply in sign, become a scaling when either factor is one, and a factor tagged
  // 0 makes the product 0.
  for (const auto& c : products) EXPECT_EQ((c.a * c.b).GetKind(), c.expected);
  // The product itself, against applying the two in turn.
  const VELTMath3x3Matrixf a(1, 2, 0, 0, 1, 3, 4, 0, 1), b(VELTVectorf(0, 1, 1), 0.4);
  const VELTVectorf v(1, -2, 0.5f);
  ExpectNear(Of((a * b) * v), Of(a * (b * v)), 1e-5);
  const VELTMath3x3Matrixf sum = a + b, difference = a - b;
  for (int i = 0; i < 9; ++i) {
    EXPECT_FLOAT_EQ(sum(i / 3, i % 3), a(i / 3, i % 3) + b(i / 3, i % 3));
    EXPECT_FLOAT_EQ(difference(i / 3, i % 3), a(i / 3, i % 3) - b(i / 3, i % 3));
  }
  // Identity plus identity is 2I, tagged as a scaling.
  EXPECT_EQ((VELTMath3x3Matrixf(1.0f) + VELTMath3x3Matrixf(1.0f)).GetKind(), 2);
}

TEST(VELTMath3x3MatrixfTest, InverseRoundTrip) {
  const struct {
    const char* what;
    VELTMath3x3Matrixf m;
  } cases[] = {
      {"rotation", VELTMath3x3Matrixf(VELTVectorf(1, 2, 3), 0.7)},
      {"reflection", VELTMath3x3Matrixf(VELTVectorf(1, 1, 0))},
      {"scaled swap", VELTMath3x3Matrixf(0, 2, 0, 2, 0, 0, 0, 0, 2)},
      {"negative scaling", VELTMath3x3Matrixf(-4.0f)},
      {"general", VELTMath3x3Matrixf(1, 2, 0, 0, 1, 3, 4, 0, 1)},
      {"diag", VELTMath3x3Matrixf(2, 5, 0.25f)},
  };
  for (const auto& c : cases) {
    // Starts as the zero matrix so a successful Inverse is seen overwriting it.
    VELTMath3x3Matrixf inverse(0.0f);
    ASSERT_TRUE(c.m.Inverse(inverse)) << c.what;
    // The inverse carries the same tag as the matrix.
    EXPECT_EQ(inverse.GetKind(), c.m.GetKind()) << c.what;
    const VELTMath3x3Matrixf product = c.m * inverse;
    // In row order the diagonal sits at indices 0, 4 and 8, exactly those with i % 4 == 0.
    for (int i = 0; i < 9; ++i) EXPECT_NEAR(product(i / 3, i % 3), i % 4 == 0 ? 1.0 : 0.0, 1e-6) << c.what << i;
    const VELTMath3x3Matrixf byValue = c.m.Inverse();
    for (int i = 0; i < 9; ++i) EXPECT_EQ(byValue(i / 3, i % 3), inverse(i / 3, i % 3));
  }
  VELTMath3x3Matrixf untouched(7.0f);
  EXPECT_FALSE(VELTMath3x3Matrixf(1e-5f, 1e-5f, 1e-5f).Inverse(untouched));  // det 1e-15
  EXPECT_EQ(untouched(0, 0), 7.0f);
  // A rank-one outer product is singular and fails to invert as well.
  EXPECT_FALSE(VELTMath3x3Matrixf(VELTVectorf(1, 2, 3), VELTVectorf(4, 5, 6)).Inverse(untouched));
  // The by-value Inverse of a singular matrix does not fail; it returns NaN entries.
  EXPECT_TRUE(std::isnan(VELTMath3x3Matrixf(0.0f).Inverse()(1, 1)));
}

TEST(VELTMath3x3MatrixfTest, ScalarQueriesAndAccess) {
  VELTMath3x3Matrixf m(1, -7, 2, 0, 3, 4, 5, 6, -1);
  // Trace 1 + 3 - 1 = 3; the infinite norm is the largest absolute coefficient, |-7|, not the
  // largest absolute row sum, which would be 12.
  EXPECT_FLOAT_EQ(m.Trace(), 3.0f);
  EXPECT_FLOAT_EQ(m.InfiniteNorm(), 7.0f);
  // Triple product of the columns.
  const Vec3 c0 = {1, 0, 5}, c1 = {-7, 3, 6}, c2 = {2, 4, -1};
  EXPECT_FLOAT_EQ(m.Determinant(), static_cast<float>(Dot(c0, Cross(c1, c2))));
  const VELTMath3x3Matrixf t = m.Transpose();
  for (int i = 0; i < 9; ++i) EXPECT_EQ(t(i / 3, i % 3), m(i % 3, i / 3));
  ExpectNear(Of(m.GetFirstColumn()), c0, 0);
  ExpectNear(Of(m.GetSecondColumn()), c1, 0);
  ExpectNear(Of(m.GetThirdColumn()), c2, 0);
  m.SetFirstColumn(VELTVectorf(1, 0, 0));
  m.SetSecondColumn(VELTVectorf(0, 1, 0));
  // Each column setter reclassifies: with the third column still (2, 4, -1) the matrix is general,
  // and once it is (0, 0, 1) it is the identity.
  EXPECT_EQ(m.GetKind(), 0);
  m.SetThirdColumn(VELTVectorf(0, 0, 1));
  EXPECT_EQ(m.GetKind(), 1);  // classified anew
  // Rows (0, 3, 0), (-3, 0, 0), (0, 0, 3) are a quarter turn scaled by 3.
  m.SetCoef(0, 3, 0, -3, 0, 0, 0, 0, 3);
  EXPECT_EQ(m.GetKind(), 2);
  float a[9];
  m.GetCoef(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
  EXPECT_EQ(a[1], 3.0f);
  EXPECT_EQ(a[3], -3.0f);
  // % is the outer product: entry (i, j) is u_i x v_j, so (1, 2) holds 2 x 6 = 12.
  const VELTMath3x3Matrixf outer = VELTVectorf(1, 2, 3) % VELTVectorf(4, 5, 6);
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) EXPECT_EQ(outer(i, j), static_cast<float>((i + 1) * (j + 4)));
  }
}

// ---------------------------------------------------------------------------------------
// Dense matrices

TEST(VELTMatrixOfTest, ElementsRowByRow) {
  const double values[6] = {1, 2, 3, 4, 5, 6};
  // Values fill row by row, so row 1, column 0 holds the fourth value, 4.
  VELTMatrixOfdouble m(values, 2, 3);
  EXPECT_EQ(m.rows(), 2);
  EXPECT_EQ(m.columns(), 3);
  EXPECT_EQ(m.elem(1, 0), 4.0);
  EXPECT_EQ(m.elem(0, 2), 3.0);
  EXPECT_EQ(VELTMatrixOfdouble(2, 2).elem(1, 1), 0.0);
  EXPECT_EQ(VELTMatrixOfdouble(2, 2, 9.5).elem(1, 0), 9.5);
  // A zero or negative dimension gives an empty matrix with both counts 0.
  EXPECT_EQ(VELTMatrixOfdouble(0, 5).rows(), 0);
  EXPECT_EQ(VELTMatrixOfdouble(-1, 5).columns(), 0);

  // Copies are independent.
  VELTMatrixOfdouble copy = m.copy();
  VELTMatrixOfdouble assigned(m);
  copy.elem(0, 0) = 100;
  assigned.elem(0, 0) = 200;
  EXPECT_EQ(m.elem(0, 0), 1.0);

  // Transposing in place swaps the counts, and element (r, c) becomes the old (c, r) = values[c x
  // 3 + r].
  m.transpose();
  EXPECT_EQ(m.rows(), 3);
  EXPECT_EQ(m.columns(), 2);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 2; ++c) EXPECT_EQ(m.elem(r, c), values[c * 3 + r]);
  }

  // Any row or column outside the current 3 x 2 shape throws Gk_Exception.
  for (auto rc : {std::array<int, 2>{3, 0}, {0, 2}, {-1, 0}, {0, -1}}) {
    try {
      (void)m.elem(rc[0], rc[1]);
      ADD_FAILURE() << "no exception for " << rc[0] << ", " << rc[1];
    } catch (const Gk_Exception& x) {
      EXPECT_STREQ(x.token(), "Array index is out of bound");
    }
  }
}

TEST(VELTMatrixOfTest, Subset) {
  // 4 x 5, element (r, c) = 10 r + c.
  VELTMatrixOfdouble m(4, 5);
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 5; ++c) m.elem(r, c) = 10 * r + c;
  }
  const struct {
    int a, b, c, d;
    int rows, columns;
  } cases[] = {
      {2, 3, 2, 1, 1, 3},  // row 2, columns 1 to 3
      {1, 4, 1, 4, 1, 1},  // one element
      {2, 4, 0, 0, 3, 5},  // rows 2.. (past the bottom for i = 2), all columns
      {0, 1, 3, 0, 0, 0},  // a < c: empty
      {3, 6, 3, 3, 1, 4},  // columns 3 to 6, two of them outside
  };
  for (const auto& k : cases) {
    // subset(a, b, c, d) has a - c + 1 rows starting at row a and b - d + 1 columns starting at
    // column d; for {2, 3, 2, 1} that is 1 row and 3 columns from (2, 1).
    const VELTMatrixOfdouble s = m.subset(k.a, k.b, k.c, k.d);
    ASSERT_EQ(s.rows(), k.rows);
    ASSERT_EQ(s.columns(), k.columns);
    for (int i = 0; i < s.rows(); ++i) {
      for (int j = 0; j < s.columns(); ++j) {
        const int r = k.a + i, c = k.d + j;
        // Cells that fall outside the source read as 0, as for row 4 of a 4-row matrix or columns
        // 5 and 6 of a 5-column one.
        const double expected = r < 4 && c < 5 ? 10 * r + c : 0.0;
        EXPECT_EQ(s.elem(i, j), expected) << i << "," << j;
      }
    }
  }
}

TEST(VELTMatrixOfTest, PointGrid) {
  // Every cell starts as a copy of the given point.
  VELTMatrixOfVELTPoint3D net(2, 3, VELTPoint3D(1, 1, 1));
  net.elem(1, 2) = VELTPoint3D(7, 8, 9);
  const VELTMatrixOfVELTPoint3D copy = net.copy();
  net.elem(1, 2) = VELTPoint3D(0, 0, 0);
  EXPECT_EQ(copy.elem(1, 2).Z(), 9.0);
  // Without a fill point each cell is the origin.
  EXPECT_EQ(VELTMatrixOfVELTPoint3D(1, 1).elem(0, 0).X(), 0.0);
  VELTMatrixOfVELTPoint3D t = copy.copy();
  t.transpose();
  EXPECT_EQ(t.rows(), 3);
  // After transposing, (2, 1) holds the old (1, 2), the point (7, 8, 9).
  EXPECT_EQ(t.elem(2, 1).Y(), 8.0);
  // 1 - 1 + 1 = 1 row from row 1 and 2 - 1 + 1 = 2 columns from column 1, so (0, 1) is the old (1,
  // 2).
  const VELTMatrixOfVELTPoint3D row = copy.subset(1, 2, 1, 1);
  ASSERT_EQ(row.columns(), 2);
  EXPECT_EQ(row.elem(0, 1).X(), 7.0);
}

}  // namespace
