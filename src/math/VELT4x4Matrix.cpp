/*
 * VELT4x4Matrix holds a float 4x4 transform in column-major order, element (row, column) at column
 * * 4 + row, with the translation in column 3. It also caches the determinant of the upper 3x3
 * block and m_scaling, the cube root of that determinant's size. The setters that change the block
 * end with ComputeDeterminant so both stay current, while translation-only setters leave them
 * alone. Products, inversion and point transforms accumulate in double and round back to float.
 * Points take the translation and vectors do not.
 */
#include <VELTBase/Gk_ErrMgr.h>
#include <VELTBase/Gk_Exception.h>
#include <VELTBase/VELT4x4Matrix.h>

#include <cmath>

namespace {
// Below this the rotation vector has no direction.
const float kNoRotation = 1e-15f;
// At most this (in size) the 4x4 determinant counts as 0.
const double kSingular = 1e-14f;

// Column-major index: At(1, 3), the y translation, is 3 * 4 + 1 = 13.
inline int At(int row, int column) { return column * 4 + row; }
}  // namespace

VELT4x4Matrix::VELT4x4Matrix() { SetIdentity(); }

// The 16 floats are taken in storage order, so they must be column-major. A null pointer leaves
// the identity.
VELT4x4Matrix::VELT4x4Matrix(const float* m16) {
  SetIdentity();
  if (m16 == nullptr) return;
  for (int i = 0; i < 16; ++i) m_matrix[i] = m16[i];
  ComputeDeterminant();
}

// axes[c] supplies column c of the 3x3 block. A null axis leaves that identity column in place.
VELT4x4Matrix::VELT4x4Matrix(const float** axes, const VELTVectorf& t) {
  SetIdentity();
  if (axes != nullptr) {
    for (int c = 0; c < 3; ++c) {
      if (axes[c] == nullptr) continue;
      for (int r = 0; r < 3; ++r) m_matrix[At(r, c)] = axes[c][r];
    }
  }
  SetTranslation(t);
  ComputeDeterminant();
}

// t becomes the origin column through SetComponents, which also refreshes the determinant.
VELT4x4Matrix::VELT4x4Matrix(const VELTVectorf& x, const VELTVectorf& y, const VELTVectorf& z,
                             const VELTVectorf& t) {
  SetIdentity();
  SetComponents(x, y, z, VELTPointf(t.X(), t.Y(), t.Z()));
}

// Starts from the rotation about center, then folds in t ahead of it, so a point is first moved by
// t and then rotated. The scale then multiplies only the 3x3 block, so the translation column
// computed here is not scaled.
VELT4x4Matrix::VELT4x4Matrix(const VELTVectorf& t, const VELTVectorf& rotation, const VELTPointf& center, float s)
    : VELT4x4Matrix(rotation, center, 1.0f) {
  // M * T(t): the translation column becomes M3x3 * t + the old translation.
  const float tv[3] = {t.X(), t.Y(), t.Z()};
  for (int r = 0; r < 3; ++r) {
    double sum = m_matrix[At(r, 3)];
    for (int k = 0; k < 3; ++k) sum += static_cast<double>(m_matrix[At(r, k)]) * tv[k];
    m_matrix[At(r, 3)] = static_cast<float>(sum);
  }
  if (s != 1.0f) SetScaling(s);
}

// SetScaling leaves column 3 alone, so the translation set first is not scaled.
VELT4x4Matrix::VELT4x4Matrix(const VELTVectorf& t, float s) {
  SetIdentity();
  SetTranslation(t);
  SetScaling(s);
}

// The rotation vector's length is the angle in radians and its direction is the axis. Below
// kNoRotation there is no axis to take, so only the scale is set.
VELT4x4Matrix::VELT4x4Matrix(const VELTVectorf& rotation, const VELTPointf& center, float s) {
  SetIdentity();
  const float angle = rotation.Norm();
  if (angle > kNoRotation) {
    SetRotation(VELTDirectionf(rotation), center, angle);
    if (s != 1.0f) SetScaling(s);
  } else {
    SetScaling(s);
  }
}

VELT4x4Matrix::~VELT4x4Matrix() = default;

void VELT4x4Matrix::SetIdentity() {
  // i % 5 == 0 picks indices 0, 5, 10 and 15, the diagonal in either storage order.
  for (int i = 0; i < 16; ++i) m_matrix[i] = i % 5 == 0 ? 1.0f : 0.0f;
  m_determinant = 1.0f;
  m_scaling = 1.0f;
}

// Only the upper 3x3 block counts, since translation does not change volume. The result feeds
// ComputeScaling, so m_scaling is refreshed with it.
void VELT4x4Matrix::ComputeDeterminant() {
  const float* m = m_matrix;
  const double a = m[At(0, 0)], b = m[At(0, 1)], c = m[At(0, 2)];
  const double d = m[At(1, 0)], e = m[At(1, 1)], f = m[At(1, 2)];
  const double g = m[At(2, 0)], h = m[At(2, 1)], i = m[At(2, 2)];
  m_determinant = static_cast<float>(a * (e * i - f * h) - b * (d * i - f * g) + c * (d * h - e * g));
  ComputeScaling();
}

void VELT4x4Matrix::ComputeScaling() {
  const float d = std::fabs(m_determinant);
  // Within 1e-6 of 1 the scaling snaps to exactly 1. Otherwise a block uniformly scaled by 2 has
  // determinant 8 and gives cbrt(8) = 2. The fabs drops a mirror's sign.
  if (d >= 0.999999f && d <= 1.000001f) {
    m_scaling = 1.0f;
  } else {
    m_scaling = static_cast<float>(std::cbrt(static_cast<double>(d)));
  }
}

// Rodrigues' form R = c I + (1 - c) n n^T + s [n]x, with n taken as unit length. Example: angle
// pi/2 about z gives c = 0 and s = 1, so rotation[1][0] = 1 and x goes to y. The block and
// translation column are overwritten; the bottom row is kept.
void VELT4x4Matrix::SetRotation(const VELTDirectionf& axis, const VELTPointf& center, const float& angle) {
  const double n[3] = {axis.X(), axis.Y(), axis.Z()};
  const double s = std::sin(static_cast<double>(angle));
  const double c = std::cos(static_cast<double>(angle));
  const double k = 1.0 - c;
  double rotation[3][3];
  for (int r = 0; r < 3; ++r) {
    for (int col = 0; col < 3; ++col) rotation[r][col] = k * n[r] * n[col] + (r == col ? c : 0.0);
  }
  // + s [n]x, the right-handed skew part.
  rotation[0][1] -= s * n[2];
  rotation[1][0] += s * n[2];
  rotation[0][2] += s * n[1];
  rotation[2][0] -= s * n[1];
  rotation[1][2] -= s * n[0];
  rotation[2][1] += s * n[0];

  // About the centre: p' = R (p - c) + c, so the translation is c - R c.
  const double cv[3] = {center[0], center[1], center[2]};
  for (int r = 0; r < 3; ++r) {
    double rc = 0.0;
    for (int col = 0; col < 3; ++col) {
      m_matrix[At(r, col)] = static_cast<float>(rotation[r][col]);
      rc += rotation[r][col] * cv[col];
    }
    m_matrix[At(r, 3)] = static_cast<float>(cv[r] - rc);
  }
  ComputeDeterminant();
}

// Multiplies only the 3x3 block, so calls compound: scaling by 2 twice gives 4. The translation
// column is untouched.
void VELT4x4Matrix::SetScaling(float s) {
  for (int c = 0; c < 3; ++c) {
    for (int r = 0; r < 3; ++r) m_matrix[At(r, c)] *= s;
  }
  ComputeDeterminant();
}

// Exact float comparison of all 16 entries, with no tolerance.
bool VELT4x4Matrix::operator==(const VELT4x4Matrix& other) const {
  for (int i = 0; i < 16; ++i) {
    if (m_matrix[i] != other.m_matrix[i]) return false;
  }
  return true;
}

bool VELT4x4Matrix::IsIdentity() const {
  for (int i = 0; i < 16; ++i) {
    if (m_matrix[i] != (i % 5 == 0 ? 1.0f : 0.0f)) return false;
  }
  return true;
}

// Sets this to a * b, so b acts first on a point.
void VELT4x4Matrix::multiply(const VELT4x4Matrix& a, const VELT4x4Matrix& b) {
  // Into a local first: either operand may be this matrix.
  float product[16];
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      double sum = 0.0;
      for (int k = 0; k < 4; ++k) sum += static_cast<double>(a.m_matrix[At(r, k)]) * b.m_matrix[At(k, c)];
      product[At(r, c)] = static_cast<float>(sum);
    }
  }
  for (int i = 0; i < 16; ++i) m_matrix[i] = product[i];
  ComputeDeterminant();
}

VELT4x4Matrix VELT4x4Matrix::operator*(const VELT4x4Matrix& other) const {
  VELT4x4Matrix result;
  result.multiply(*this, other);
  return result;
}

VELT4x4Matrix& VELT4x4Matrix::operator*=(const VELT4x4Matrix& other) {
  multiply(*this, other);
  return *this;
}

VELTPointf VELT4x4Matrix::operator*(const VELTPointf& p) const {
  VELTPointf result(p);
  multiply(result);
  return result;
}

// Treats p as (x, y, z, 1): the block times p plus column 3. The bottom row is ignored, so no
// division by w takes place.
void VELT4x4Matrix::multiply(VELTPointf& p) const {
  const double v[3] = {p[0], p[1], p[2]};
  float out[3];
  for (int r = 0; r < 3; ++r) {
    double sum = m_matrix[At(r, 3)];
    for (int k = 0; k < 3; ++k) sum += m_matrix[At(r, k)] * v[k];
    out[r] = static_cast<float>(sum);
  }
  p = VELTPointf(out);
}

// Only the 3x3 block is used, so vectors take no translation.
VELTVectorf VELT4x4Matrix::operator*(const VELTVectorf& v) const {
  const double in[3] = {v.X(), v.Y(), v.Z()};
  float out[3];
  for (int r = 0; r < 3; ++r) {
    double sum = 0.0;
    for (int k = 0; k < 3; ++k) sum += m_matrix[At(r, k)] * in[k];
    out[r] = static_cast<float>(sum);
  }
  return VELTVectorf(out);
}

VELTDirectionf VELT4x4Matrix::operator*(const VELTDirectionf& d) const {
  // The direction's constructor normalises, which undoes any scaling of the block.
  return VELTDirectionf(*this * VELTVectorf(d));
}

void VELT4x4Matrix::multiply(VELTDirectionf& d) const { d = *this * d; }

bool VELT4x4Matrix::GetInvertedMatrix(VELT4x4Matrix& out) const {
  // The adjugate of the full 4x4 matrix in double precision, through the 2x2 minors of
  // the first two and of the last two rows.
  double m[4][4];
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) m[r][c] = m_matrix[At(r, c)];
  }
  const double s0 = m[0][0] * m[1][1] - m[1][0] * m[0][1];
  const double s1 = m[0][0] * m[1][2] - m[1][0] * m[0][2];
  const double s2 = m[0][0] * m[1][3] - m[1][0] * m[0][3];
  const double s3 = m[0][1] * m[1][2] - m[1][1] * m[0][2];
  const double s4 = m[0][1] * m[1][3] - m[1][1] * m[0][3];
  const double s5 = m[0][2] * m[1][3] - m[1][2] * m[0][3];
  const double c5 = m[2][2] * m[3][3] - m[3][2] * m[2][3];
  const double c4 = m[2][1] * m[3][3] - m[3][1] * m[2][3];
  const double c3 = m[2][1] * m[3][2] - m[3][1] * m[2][2];
  const double c2 = m[2][0] * m[3][3] - m[3][0] * m[2][3];
  const double c1 = m[2][0] * m[3][2] - m[3][0] * m[2][2];
  const double c0 = m[2][0] * m[3][1] - m[3][0] * m[2][1];
  const double determinant = s0 * c5 - s1 * c4 + s2 * c3 + s3 * c2 - s4 * c1 + s5 * c0;
  // The !(>) form also fails a NaN determinant. On failure out is left as it was.
  if (!(std::fabs(determinant) > kSingular)) return false;
  const double f = 1.0 / determinant;

  double inv[4][4];
  inv[0][0] = (m[1][1] * c5 - m[1][2] * c4 + m[1][3] * c3) * f;
  inv[0][1] = (-m[0][1] * c5 + m[0][2] * c4 - m[0][3] * c3) * f;
  inv[0][2] = (m[3][1] * s5 - m[3][2] * s4 + m[3][3] * s3) * f;
  inv[0][3] = (-m[2][1] * s5 + m[2][2] * s4 - m[2][3] * s3) * f;
  inv[1][0] = (-m[1][0] * c5 + m[1][2] * c2 - m[1][3] * c1) * f;
  inv[1][1] = (m[0][0] * c5 - m[0][2] * c2 + m[0][3] * c1) * f;
  inv[1][2] = (-m[3][0] * s5 + m[3][2] * s2 - m[3][3] * s1) * f;
  inv[1][3] = (m[2][0] * s5 - m[2][2] * s2 + m[2][3] * s1) * f;
  inv[2][0] = (m[1][0] * c4 - m[1][1] * c2 + m[1][3] * c0) * f;
  inv[2][1] = (-m[0][0] * c4 + m[0][1] * c2 - m[0][3] * c0) * f;
  inv[2][2] = (m[3][0] * s4 - m[3][1] * s2 + m[3][3] * s0) * f;
  inv[2][3] = (-m[2][0] * s4 + m[2][1] * s2 - m[2][3] * s0) * f;
  inv[3][0] = (-m[1][0] * c3 + m[1][1] * c1 - m[1][2] * c0) * f;
  inv[3][1] = (m[0][0] * c3 - m[0][1] * c1 + m[0][2] * c0) * f;
  inv[3][2] = (-m[3][0] * s3 + m[3][1] * s1 - m[3][2] * s0) * f;
  inv[3][3] = (m[2][0] * s3 - m[2][1] * s1 + m[2][2] * s0) * f;

  // inv is row-major here and is written back column-major through At. The determinant and scaling
  // of out are then recomputed from the inverted block.
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) out.m_matrix[At(r, c)] = static_cast<float>(inv[r][c]);
  }
  out.ComputeDeterminant();
  return true;
}

void VELT4x4Matrix::GetTranslation(VELTVectorf& t) const {
  t.SetCoord(m_matrix[At(0, 3)], m_matrix[At(1, 3)], m_matrix[At(2, 3)]);
}

// Writes column 3, including its bottom entry w, without touching the cached determinant, which
// depends only on the block.
void VELT4x4Matrix::SetTranslation(const VELTVectorf& t, float w) {
  m_matrix[At(0, 3)] = t.X();
  m_matrix[At(1, 3)] = t.Y();
  m_matrix[At(2, 3)] = t.Z();
  m_matrix[At(3, 3)] = w;
}

void VELT4x4Matrix::GetComponents(VELTVectorf& x, VELTVectorf& y, VELTVectorf& z, VELTPointf& origin) const {
  x = VELTVectorf(&m_matrix[At(0, 0)]);
  y = VELTVectorf(&m_matrix[At(0, 1)]);
  z = VELTVectorf(&m_matrix[At(0, 2)]);
  origin = VELTPointf(&m_matrix[At(0, 3)]);
}

void VELT4x4Matrix::GetComponents(VELTDirectionf& x, VELTDirectionf& y, VELTDirectionf& z,
                                  VELTPointf& origin) const {
  x = VELTDirectionf(&m_matrix[At(0, 0)]);
  y = VELTDirectionf(&m_matrix[At(0, 1)]);
  z = VELTDirectionf(&m_matrix[At(0, 2)]);
  origin = VELTPointf(&m_matrix[At(0, 3)]);
}

// Writes the three axes and the origin into columns 0 to 3, leaves the bottom row, and refreshes
// the determinant.
void VELT4x4Matrix::SetComponents(const VELTVectorf& x, const VELTVectorf& y, const VELTVectorf& z,
                                  const VELTPointf& origin) {
  x.GetCoord(&m_matrix[At(0, 0)]);
  y.GetCoord(&m_matrix[At(0, 1)]);
  z.GetCoord(&m_matrix[At(0, 2)]);
  origin.GetValue(&m_matrix[At(0, 3)]);
  ComputeDeterminant();
}

void VELT4x4Matrix::SetComponents(const VELTDirectionf& x, const VELTDirectionf& y, const VELTDirectionf& z,
                                  const VELTPointf& origin) {
  SetComponents(VELTVectorf(x), VELTVectorf(y), VELTVectorf(z), origin);
}

// i * 4 + j is At(j, i) in this column-major layout, so i picks the column and j the row. Only a
// change inside the 3x3 block needs the determinant refreshed.
void VELT4x4Matrix::SetElement(int i, int j, float v) {
  if (i < 0 || i > 3 || j < 0 || j > 3) Gk_ErrMgr::raise(Gk_Exception("Array index is out of bound"));
  m_matrix[i * 4 + j] = v;
  if (i < 3 && j < 3) ComputeDeterminant();
}

void VELT4x4Matrix::ComputeInverseTransposeThirdColumnNormalized(float* out3) const {
  if (out3 == nullptr) return;
  // For the block with columns a, b, c the inverse transpose is [b x c, c x a, a x b] /
  // det: its third column is a x b, turned over for a negative determinant.
  const double a[3] = {m_matrix[At(0, 0)], m_matrix[At(1, 0)], m_matrix[At(2, 0)]};
  const double b[3] = {m_matrix[At(0, 1)], m_matrix[At(1, 1)], m_matrix[At(2, 1)]};
  // The division by the determinant shrinks to its sign, since normalising removes the magnitude
  // anyway.
  const double sign = m_determinant < 0.0f ? -1.0 : 1.0;
  VELTVectorf n(static_cast<float>(sign * (a[1] * b[2] - a[2] * b[1])),
                static_cast<float>(sign * (a[2] * b[0] - a[0] * b[2])),
                static_cast<float>(sign * (a[0] * b[1] - a[1] * b[0])));
  n.Normalize();
  n.GetCoord(out3);
}
