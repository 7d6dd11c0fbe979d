#ifndef VELTBASE_VELTMATH3X3MATRIXF_H
#define VELTBASE_VELTMATH3X3MATRIXF_H

// A single-precision 3x3 matrix that knows whether it is an isometry or a uniform
// scaling times an isometry, so that inverting those is a transpose. Nine floats row by
// row and a kind tag:
//    1  isometry keeping the orientation (identity, rotation)
//   -1  isometry reversing it (reflection)
//    2  uniform positive scaling times an isometry
//   -2  the same with a negative factor
//    0  general matrix
// Every operation is correct for tag 0; the tag only lets some take a shorter way. The
// tests that classify a matrix use 1e-14, far below single-precision resolution, so in
// practice only columns that are exactly orthogonal and of exactly equal length are
// recognised.
// Not synchronised: a value.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTVectorf.h>

class VELTMath3x3Matrixf;

// The matrix product; tag(a) * tag(b), with 4 taken as 2 and -4 as -2 (isometries
// compose to isometries, anything with a scaling gives a scaling, 0 stays 0).
VELTBASE_EXPORT VELTMath3x3Matrixf operator*(const VELTMath3x3Matrixf& a, const VELTMath3x3Matrixf& b);
// Element-wise; tag classified.
VELTBASE_EXPORT VELTMath3x3Matrixf operator+(const VELTMath3x3Matrixf& a, const VELTMath3x3Matrixf& b);
VELTBASE_EXPORT VELTMath3x3Matrixf operator-(const VELTMath3x3Matrixf& a, const VELTMath3x3Matrixf& b);
// Every element times s. Tag: kept for s = 1, negated for s = -1; otherwise 0 for tag 0
// or s = 0, and for another tag 2 when it and s have the same sign, else -2.
VELTBASE_EXPORT VELTMath3x3Matrixf operator*(const VELTMath3x3Matrixf& a, float s);
VELTBASE_EXPORT VELTMath3x3Matrixf operator*(float s, const VELTMath3x3Matrixf& a);
// a * (1/s).
VELTBASE_EXPORT VELTMath3x3Matrixf operator/(const VELTMath3x3Matrixf& a, float s);
// The matrix times a column vector.
VELTBASE_EXPORT VELTVectorf operator*(const VELTMath3x3Matrixf& m, const VELTVectorf& v);
// The outer product u v^T, as the two-vector constructor.
VELTBASE_EXPORT VELTMath3x3Matrixf operator%(const VELTVectorf& u, const VELTVectorf& v);

class VELTBASE_EXPORT VELTMath3x3Matrixf {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // The identity, tag 1.
  VELTMath3x3Matrixf();
  // diag(s, s, s): tag 1 for s = 1, -1 for s = -1, 2 for other s > 0, -2 for other
  // s < 0, 0 for s = 0.
  explicit VELTMath3x3Matrixf(float s);
  // diag(a, b, c): tag 0 unless a = b = c, then as for diag(a, a, a).
  VELTMath3x3Matrixf(float a, float b, float c);
  // The coefficients row by row; tag classified.
  VELTMath3x3Matrixf(float a00, float a01, float a02, float a10, float a11, float a12, float a20, float a21,
                     float a22);
  // The columns x, y, z; tag classified.
  VELTMath3x3Matrixf(const VELTVectorf& x, const VELTVectorf& y, const VELTVectorf& z);
  // The outer product u v^T (entry (i, j) = u[i] * v[j]); tag classified.
  VELTMath3x3Matrixf(const VELTVectorf& u, const VELTVectorf& v);
  // The reflection I - 2 n n^T through the plane through the origin orthogonal to n
  // (n normalised; a zero n is taken as (1, 0, 0)); tag -1.
  explicit VELTMath3x3Matrixf(const VELTVectorf& n);
  // The right-handed rotation by `angle` (radians) about the normalised axis; tag 1.
  VELTMath3x3Matrixf(const VELTVectorf& axis, const double& angle);
  VELTMath3x3Matrixf(const VELTMath3x3Matrixf& other) = default;
  VELTMath3x3Matrixf& operator=(const VELTMath3x3Matrixf& other) = default;

  // Tags 1 and -1.
  bool IsIsometry() const { return m_kind == 1 || m_kind == -1; }
  // Any tag but 0.
  bool IsScaling() const { return m_kind != 0; }
  // The kind tag (see above).
  int GetKind() const { return m_kind; }

  // Element (row, column), unchecked: both in 0..2.
  float operator()(int row, int column) const { return m_coef[row * 3 + column]; }

  float Determinant() const;
  float Trace() const;
  // The largest absolute entry.
  float InfiniteNorm() const;

  // The transpose (same tag), returned / written to `out` (which may be this matrix).
  VELTMath3x3Matrixf Transpose() const;
  void Transpose(VELTMath3x3Matrixf& out) const;
  // The inverse: the transpose for an isometry, the transpose times |1/det|^(2/3) for a
  // scaling, otherwise the adjugate over the determinant. Inverse(out) answers false for
  // a singular matrix (|det| at most 1e-14) and leaves `out` as it was; Inverse() then
  // gives a matrix of NaNs.
  VELTMath3x3Matrixf Inverse() const;
  bool Inverse(VELTMath3x3Matrixf& out) const;

  // The nine coefficients row by row.
  void GetCoef(float& a00, float& a01, float& a02, float& a10, float& a11, float& a12, float& a20, float& a21,
               float& a22) const;
  void GetCoef(float* out9) const;
  // Every setter classifies the tag anew.
  void SetCoef(float a00, float a01, float a02, float a10, float a11, float a12, float a20, float a21, float a22);
  void SetCoef(const float* in9);
  // The columns x, y, z.
  void SetMatrix(const VELTVectorf& x, const VELTVectorf& y, const VELTVectorf& z);
  VELTVectorf GetFirstColumn() const;
  VELTVectorf GetSecondColumn() const;
  VELTVectorf GetThirdColumn() const;
  void SetFirstColumn(const VELTVectorf& v);
  void SetSecondColumn(const VELTVectorf& v);
  void SetThirdColumn(const VELTVectorf& v);

  friend VELTMath3x3Matrixf operator*(const VELTMath3x3Matrixf& a, const VELTMath3x3Matrixf& b);
  friend VELTMath3x3Matrixf operator+(const VELTMath3x3Matrixf& a, const VELTMath3x3Matrixf& b);
  friend VELTMath3x3Matrixf operator-(const VELTMath3x3Matrixf& a, const VELTMath3x3Matrixf& b);
  friend VELTMath3x3Matrixf operator*(const VELTMath3x3Matrixf& a, float s);

private:
  struct Unclassified_t {};
  // The coefficients as given and the tag as given.
  VELTMath3x3Matrixf(const float* coef, int kind, Unclassified_t);
  void Classify();
  static int DiagonalKind(float s);

  float m_coef[9];
  int m_kind;
};

#endif
