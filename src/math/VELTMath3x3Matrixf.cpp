/*
 * A 3x3 float matrix stored row-major in m_coef, with an integer kind tag. Classify sets the tag
 * from the coefficients: 1 or -1 for orthonormal columns with a positive or negative determinant,
 * 2 or -2 for a uniform multiple of such a matrix, and 0 otherwise. Constructors and operators
 * either call Classify or pass a kind they derived to the Unclassified_t constructor, which stores
 * it unchecked. Inverse uses the tag to pick a method: the transpose when IsIsometry holds, a
 * scaled transpose for kinds 2 and -2, and the adjugate otherwise.
 */
#include <VELTBase/VELTMath3x3Matrixf.h>

#include <cmath>
#include <limits>

namespace {
// The classification tolerance, and the singularity limit of the inverse.
const float kTiny = 1e-14f;

// The identity, row by row.
const float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};

// Cofactor expansion along the first row, done in double.
double Determinant3(const float* m) {
  const double a = m[0], b = m[1], c = m[2], d = m[3], e = m[4], f = m[5], g = m[6], h = m[7], i = m[8];
  return a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g);
}
}  // namespace

// The identity with kind 1, set without calling Classify.
VELTMath3x3Matrixf::VELTMath3x3Matrixf() : VELTMath3x3Matrixf(kIdentity, 1, Unclassified_t()) {}

// Copies nine coefficients and stores kind without checking it; the caller must pass a kind that
// matches coef.
VELTMath3x3Matrixf::VELTMath3x3Matrixf(const float* coef, int kind, Unclassified_t) : m_kind(kind) {
  for (int i = 0; i < 9; ++i) m_coef[i] = coef[i];
}

VELTMath3x3Matrixf::VELTMath3x3Matrixf(float s) : VELTMath3x3Matrixf(s, s, s) {}

// A diagonal matrix gets a nonzero kind only when all three entries are equal: (2, 2, 2) gives 2
// and (1, 2, 3) gives 0.
VELTMath3x3Matrixf::VELTMath3x3Matrixf(float a, float b, float c)
    : m_coef{a, 0, 0, 0, b, 0, 0, 0, c}, m_kind(a == b && b == c ? DiagonalKind(a) : 0) {}

VELTMath3x3Matrixf::VELTMath3x3Matrixf(float a00, float a01, float a02, float a10, float a11, float a12, float a20,
                                       float a21, float a22)
    : m_coef{a00, a01, a02, a10, a11, a12, a20, a21, a22}, m_kind(0) {
  Classify();
}

// x, y and z become the columns.
VELTMath3x3Matrixf::VELTMath3x3Matrixf(const VELTVectorf& x, const VELTVectorf& y, const VELTVectorf& z)
    : m_kind(0) {
  SetMatrix(x, y, z);
}

// Outer product: entry (i, j) is u_i * v_j. Its determinant is 0, so Classify yields kind 0.
VELTMath3x3Matrixf::VELTMath3x3Matrixf(const VELTVectorf& u, const VELTVectorf& v) : m_kind(0) {
  const float uc[3] = {u.X(), u.Y(), u.Z()};
  const float vc[3] = {v.X(), v.Y(), v.Z()};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m_coef[i * 3 + j] = uc[i] * vc[j];
  }
  Classify();
}

// Householder reflection I - 2 n n^T about the plane with normal n. Its determinant is -1, so kind
// -1 is set directly.
VELTMath3x3Matrixf::VELTMath3x3Matrixf(const VELTVectorf& n) : m_kind(-1) {
  VELTVectorf unit(n);
  unit.Normalize();
  const double c[3] = {unit.X(), unit.Y(), unit.Z()};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m_coef[i * 3 + j] = static_cast<float>((i == j ? 1.0 : 0.0) - 2.0 * c[i] * c[j]);
  }
}

// Rotation by angle, in radians, about axis. Kind 1 is set without classifying.
VELTMath3x3Matrixf::VELTMath3x3Matrixf(const VELTVectorf& axis, const double& angle) : m_kind(1) {
  VELTVectorf unit(axis);
  unit.Normalize();
  const double n[3] = {unit.X(), unit.Y(), unit.Z()};
  const double s = std::sin(angle);
  const double c = std::cos(angle);
  const double k = 1.0 - c;
  // Rodrigues: R = c I + s [n]x + (1 - c) n n^T.
  const double skew[9] = {0, -n[2], n[1], n[2], 0, -n[0], -n[1], n[0], 0};
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      m_coef[i * 3 + j] = static_cast<float>((i == j ? c : 0.0) + s * skew[i * 3 + j] + k * n[i] * n[j]);
    }
  }
}

// 1 and -1 map to themselves, other positive values to 2, other negative values to -2, and 0 or
// NaN to 0.
int VELTMath3x3Matrixf::DiagonalKind(float s) {
  if (s == 1.0f) return 1;
  if (s == -1.0f) return -1;
  if (s > 0.0f) return 2;
  if (s < 0.0f) return -2;
  return 0;
}

// Classify checks in order that the columns are pairwise orthogonal, that the determinant is not
// near zero, and then that the column lengths are 1 or all equal to the cube root of |det|. Any
// failed step leaves kind 0. Example: diag(2, 2, 2) has det 8 and cube root 2; each length 2
// divided by 2 is 1, so the kind is 2.
void VELTMath3x3Matrixf::Classify() {
  const float* m = m_coef;
  const float c0[3] = {m[0], m[3], m[6]};
  const float c1[3] = {m[1], m[4], m[7]};
  const float c2[3] = {m[2], m[5], m[8]};
  auto dot = [](const float* a, const float* b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; };
  m_kind = 0;
  // The dot products are tested against an absolute limit, not one relative to the column lengths.
  if (std::fabs(dot(c0, c1)) > kTiny || std::fabs(dot(c0, c2)) > kTiny || std::fabs(dot(c1, c2)) > kTiny) return;
  const float d = Determinant();
  if (std::fabs(d) < kTiny) return;
  const float lengths[3] = {std::sqrt(dot(c0, c0)), std::sqrt(dot(c1, c1)), std::sqrt(dot(c2, c2))};
  // The lengths are tested in double precision against the same constant.
  const double tiny = kTiny;
  bool unit = true;
  for (float length : lengths) unit = unit && std::fabs(static_cast<double>(length) - 1.0) < tiny;
  if (unit) {
    m_kind = d > 0.0f ? 1 : -1;
    return;
  }
  // A matrix k Q with orthonormal Q has |det| = k^3, so every column must have length k.
  const float k = static_cast<float>(std::pow(std::fabs(d), 0.33333334f));
  for (float length : lengths) {
    if (std::fabs(static_cast<double>(length / k) - 1.0) > tiny) return;
  }
  m_kind = d > 0.0f ? 2 : -2;
}

// Evaluated in double, rounded to float.
float VELTMath3x3Matrixf::Determinant() const { return static_cast<float>(Determinant3(m_coef)); }

float VELTMath3x3Matrixf::Trace() const { return m_coef[0] + m_coef[4] + m_coef[8]; }

// Largest absolute entry, not the largest row sum; fmax skips a NaN entry in favour of the other
// operand.
float VELTMath3x3Matrixf::InfiniteNorm() const {
  float largest = 0.0f;
  for (float v : m_coef) largest = std::fmax(largest, std::fabs(v));
  return largest;
}

// Transposing keeps orthogonality and the determinant, so the kind is copied unchanged.
VELTMath3x3Matrixf VELTMath3x3Matrixf::Transpose() const {
  VELTMath3x3Matrixf result(*this);
  Transpose(result);
  return result;
}

// Reads through t before writing, so out may be this matrix.
void VELTMath3x3Matrixf::Transpose(VELTMath3x3Matrixf& out) const {
  const float* m = m_coef;
  const float t[9] = {m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]};
  for (int i = 0; i < 9; ++i) out.m_coef[i] = t[i];
  out.m_kind = m_kind;
}

// A singular matrix yields nine NaNs with kind 0.
VELTMath3x3Matrixf VELTMath3x3Matrixf::Inverse() const {
  VELTMath3x3Matrixf result;
  if (!Inverse(result)) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float nine[9] = {nan, nan, nan, nan, nan, nan, nan, nan, nan};
    result = VELTMath3x3Matrixf(nine, 0, Unclassified_t());
  }
  return result;
}

bool VELTMath3x3Matrixf::Inverse(VELTMath3x3Matrixf& out) const {
  if (IsIsometry()) {
    Transpose(out);
    return true;
  }
  const double determinant = Determinant3(m_coef);
  // The negated test also rejects a NaN determinant; the limit is the absolute kTiny.
  if (!(std::fabs(determinant) > kTiny)) return false;
  const float* m = m_coef;
  if (m_kind == 2 || m_kind == -2) {
    // k Q has the inverse Q^T / k = (k Q)^T / k^2, and |det| = k^3.
    const double factor = std::pow(std::fabs(1.0 / determinant), 2.0 / 3.0);
    const float t[9] = {m[0], m[3], m[6], m[1], m[4], m[7], m[2], m[5], m[8]};
    for (int i = 0; i < 9; ++i) out.m_coef[i] = static_cast<float>(t[i] * factor);
    out.m_kind = m_kind;
    return true;
  }
  // The adjugate (transposed cofactors; the cyclic minors carry their sign).
  double inverse[9];
  // Cofactor (i, j) is written to (j, i), which gives the adjugate. out is written only after this
  // loop, so it may be this matrix.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
      const double cofactor = static_cast<double>(m[i1 * 3 + j1]) * m[i2 * 3 + j2] -
                              static_cast<double>(m[i1 * 3 + j2]) * m[i2 * 3 + j1];
      inverse[j * 3 + i] = cofactor / determinant;
    }
  }
  for (int i = 0; i < 9; ++i) out.m_coef[i] = static_cast<float>(inverse[i]);
  // A general inverse is tagged 0 even when the input had a nonzero kind.
  out.m_kind = 0;
  return true;
}

// Entry a_rc is m_coef[r * 3 + c].
void VELTMath3x3Matrixf::GetCoef(float& a00, float& a01, float& a02, float& a10, float& a11, float& a12, float& a20,
                                 float& a21, float& a22) const {
  a00 = m_coef[0];
  a01 = m_coef[1];
  a02 = m_coef[2];
  a10 = m_coef[3];
  a11 = m_coef[4];
  a12 = m_coef[5];
  a20 = m_coef[6];
  a21 = m_coef[7];
  a22 = m_coef[8];
}

// out9 must hold nine floats; null is ignored.
void VELTMath3x3Matrixf::GetCoef(float* out9) const {
  if (out9 == nullptr) return;
  for (int i = 0; i < 9; ++i) out9[i] = m_coef[i];
}

void VELTMath3x3Matrixf::SetCoef(float a00, float a01, float a02, float a10, float a11, float a12, float a20,
                                 float a21, float a22) {
  const float coef[9] = {a00, a01, a02, a10, a11, a12, a20, a21, a22};
  SetCoef(coef);
}

// A null in9 leaves the matrix and its kind untouched; otherwise the matrix is reclassified.
void VELTMath3x3Matrixf::SetCoef(const float* in9) {
  if (in9 == nullptr) return;
  for (int i = 0; i < 9; ++i) m_coef[i] = in9[i];
  Classify();
}

// Component r of column c goes to m_coef[r * 3 + c].
void VELTMath3x3Matrixf::SetMatrix(const VELTVectorf& x, const VELTVectorf& y, const VELTVectorf& z) {
  const VELTVectorf* columns[3] = {&x, &y, &z};
  for (int c = 0; c < 3; ++c) {
    m_coef[c] = columns[c]->X();
    m_coef[3 + c] = columns[c]->Y();
    m_coef[6 + c] = columns[c]->Z();
  }
  Classify();
}

VELTVectorf VELTMath3x3Matrixf::GetFirstColumn() const { return VELTVectorf(m_coef[0], m_coef[3], m_coef[6]); }
VELTVectorf VELTMath3x3Matrixf::GetSecondColumn() const { return VELTVectorf(m_coef[1], m_coef[4], m_coef[7]); }
VELTVectorf VELTMath3x3Matrixf::GetThirdColumn() const { return VELTVectorf(m_coef[2], m_coef[5], m_coef[8]); }

// Each setter rebuilds all three columns, so the kind is recomputed.
void VELTMath3x3Matrixf::SetFirstColumn(const VELTVectorf& v) { SetMatrix(v, GetSecondColumn(), GetThirdColumn()); }
void VELTMath3x3Matrixf::SetSecondColumn(const VELTVectorf& v) { SetMatrix(GetFirstColumn(), v, GetThirdColumn()); }
void VELTMath3x3Matrixf::SetThirdColumn(const VELTVectorf& v) { SetMatrix(GetFirstColumn(), GetSecondColumn(), v); }

// Sums are taken in double. The kinds multiply: 1 * -1 = -1, and 2 * 2 or -2 * -2 give 4, which
// folds back to 2. Any 0 factor gives 0.
VELTMath3x3Matrixf operator*(const VELTMath3x3Matrixf& a, const VELTMath3x3Matrixf& b) {
  float product[9];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      double sum = 0.0;
      for (int k = 0; k < 3; ++k) sum += static_cast<double>(a.m_coef[i * 3 + k]) * b.m_coef[k * 3 + j];
      product[i * 3 + j] = static_cast<float>(sum);
    }
  }
  int kind = a.m_kind * b.m_kind;
  if (kind == 4) kind = 2;
  if (kind == -4) kind = -2;
  return VELTMath3x3Matrixf(product, kind, VELTMath3x3Matrixf::Unclassified_t());
}

// Sums and differences are reclassified from their coefficients.
VELTMath3x3Matrixf operator+(const VELTMath3x3Matrixf& a, const VELTMath3x3Matrixf& b) {
  float sum[9];
  for (int i = 0; i < 9; ++i) sum[i] = a.m_coef[i] + b.m_coef[i];
  VELTMath3x3Matrixf result(sum, 0, VELTMath3x3Matrixf::Unclassified_t());
  result.Classify();
  return result;
}

VELTMath3x3Matrixf operator-(const VELTMath3x3Matrixf& a, const VELTMath3x3Matrixf& b) {
  float difference[9];
  for (int i = 0; i < 9; ++i) difference[i] = a.m_coef[i] - b.m_coef[i];
  VELTMath3x3Matrixf result(difference, 0, VELTMath3x3Matrixf::Unclassified_t());
  result.Classify();
  return result;
}

// Scaling keeps orthogonality, so the kind follows from the signs: kind 1 times 3 gives 2, and
// kind -1 times -2 gives 2. A zero factor gives 0.
VELTMath3x3Matrixf operator*(const VELTMath3x3Matrixf& a, float s) {
  float scaled[9];
  for (int i = 0; i < 9; ++i) scaled[i] = a.m_coef[i] * s;
  int kind;
  if (s == 1.0f) {
    kind = a.m_kind;
  } else if (s == -1.0f) {
    kind = -a.m_kind;
  } else if (a.m_kind == 0 || s == 0.0f) {
    kind = 0;
  } else {
    kind = (a.m_kind > 0) == (s > 0.0f) ? 2 : -2;
  }
  return VELTMath3x3Matrixf(scaled, kind, VELTMath3x3Matrixf::Unclassified_t());
}

VELTMath3x3Matrixf operator*(float s, const VELTMath3x3Matrixf& a) { return a * s; }

// Uses the reciprocal; s = 0 yields infinite entries.
VELTMath3x3Matrixf operator/(const VELTMath3x3Matrixf& a, float s) { return a * (1.0f / s); }

// Each output component is a row of m dotted with v, computed in double.
VELTVectorf operator*(const VELTMath3x3Matrixf& m, const VELTVectorf& v) {
  const double in[3] = {v.X(), v.Y(), v.Z()};
  float out[3];
  for (int i = 0; i < 3; ++i) out[i] = static_cast<float>(m(i, 0) * in[0] + m(i, 1) * in[1] + m(i, 2) * in[2]);
  return VELTVectorf(out);
}

// u % v is the outer product u v^T.
VELTMath3x3Matrixf operator%(const VELTVectorf& u, const VELTVectorf& v) { return VELTMath3x3Matrixf(u, v); }
