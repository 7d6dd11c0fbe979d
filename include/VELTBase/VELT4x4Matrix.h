#ifndef VELTBASE_VELT4X4MATRIX_H
#define VELTBASE_VELT4X4MATRIX_H

// A single-precision homogeneous placement (rotation or scaled rotation, and a
// translation) used with VELTPointf, VELTVectorf and VELTDirectionf. Sixteen floats,
// column-major: entry c * 4 + r is row r, column c; columns 0-2 hold the transformed
// axes, column 3 the translation. The determinant of the 3x3 block and the uniform
// scaling derived from it are kept beside the entries.
// Not synchronised: a value.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDirectionf.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTPointf.h>
#include <VELTBase/VELTVectorf.h>

class VELTBASE_EXPORT VELT4x4Matrix {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // The identity (determinant 1, scaling 1).
  VELT4x4Matrix();
  // The 16 entries, column-major; a null array gives the identity.
  explicit VELT4x4Matrix(const float* m16);
  // Columns 0-2 from the three arrays of three floats, translation t; a null array leaves
  // the identity's column.
  VELT4x4Matrix(const float** axes, const VELTVectorf& t);
  // Columns from the three axis vectors, translation t.
  VELT4x4Matrix(const VELTVectorf& x, const VELTVectorf& y, const VELTVectorf& z, const VELTVectorf& t);
  // The rotation about the centre of the form below, multiplied on the right by the
  // translation by t (t applied first), then the 3x3 block scaled by s:
  // p' = s * R * p + R * t + (center - R * center). Without a rotation this is the (t, s)
  // form.
  VELT4x4Matrix(const VELTVectorf& t, const VELTVectorf& rotation, const VELTPointf& center, float s);
  // diag(s, s, s) with translation t: p' = s * p + t.
  VELT4x4Matrix(const VELTVectorf& t, float s);
  // When |rotation| > 1e-15: the right-handed rotation by the angle |rotation| (radians)
  // about the axis along `rotation` through `center`, with the 3x3 block then scaled by
  // s when s is not 1: p' = s * R * p + (center - R * center). The translation column is
  // not scaled, as in the (t, s) form. Otherwise diag(s, s, s) without translation.
  VELT4x4Matrix(const VELTVectorf& rotation, const VELTPointf& center, float s);
  VELT4x4Matrix(const VELT4x4Matrix& other) = default;
  VELT4x4Matrix& operator=(const VELT4x4Matrix& other) = default;
  virtual ~VELT4x4Matrix();

  // Exact comparison of the 16 entries.
  bool operator==(const VELT4x4Matrix& other) const;
  bool operator!=(const VELT4x4Matrix& other) const { return !(*this == other); }
  // Exactly the identity.
  bool IsIdentity() const;

  // The product this x other: `other` is applied first.
  VELT4x4Matrix operator*(const VELT4x4Matrix& other) const;
  VELT4x4Matrix& operator*=(const VELT4x4Matrix& other);
  // This matrix becomes a x b (either may be this matrix).
  void multiply(const VELT4x4Matrix& a, const VELT4x4Matrix& b);

  // p' = M3x3 * p + t.
  VELTPointf operator*(const VELTPointf& p) const;
  void multiply(VELTPointf& p) const;
  // M3x3 * v, no translation.
  VELTVectorf operator*(const VELTVectorf& v) const;
  // M3x3 * d, of unit length again (a direction always is).
  VELTDirectionf operator*(const VELTDirectionf& d) const;
  void multiply(VELTDirectionf& d) const;

  // The inverse placement into `out`, which may be this matrix. False, with `out`
  // untouched, when the determinant of the 4x4 matrix is at most 1e-14 in size.
  bool GetInvertedMatrix(VELT4x4Matrix& out) const;

  // The 16 entries, column-major. Writing through the pointer leaves the determinant and
  // the scaling as they were; SetElement keeps them up to date.
  const float* GetMatrix() const { return m_matrix; }
  float* GetMatrix() { return m_matrix; }
  // The determinant of the 3x3 block.
  float GetDeterminant() const { return m_determinant; }
  // The uniform scale: 1 when the determinant lies within 1e-6 of +1 or -1, otherwise
  // the cube root of its absolute value.
  float GetScaling() const { return m_scaling; }

  // Column 3: the translation and the homogeneous entry below it.
  void GetTranslation(VELTVectorf& t) const;
  void SetTranslation(const VELTVectorf& t, float w = 1.0f);
  // The three axis columns and the origin (column 3). The direction forms give the axes
  // normalised, and set unit axes.
  void GetComponents(VELTVectorf& x, VELTVectorf& y, VELTVectorf& z, VELTPointf& origin) const;
  void GetComponents(VELTDirectionf& x, VELTDirectionf& y, VELTDirectionf& z, VELTPointf& origin) const;
  void SetComponents(const VELTVectorf& x, const VELTVectorf& y, const VELTVectorf& z, const VELTPointf& origin);
  void SetComponents(const VELTDirectionf& x, const VELTDirectionf& y, const VELTDirectionf& z,
                     const VELTPointf& origin);
  // Entry i * 4 + j (column i, row j). Indices outside 0..3 throw (through
  // Gk_ErrMgr::raise) a Gk_Exception "Array index is out of bound".
  void SetElement(int i, int j, float v);

  // The third column of the inverse transpose of the 3x3 block, normalised into
  // out3[0..2]: where the transform takes the normal of the xy plane. Nothing for null.
  void ComputeInverseTransposeThirdColumnNormalized(float* out3) const;

private:
  void SetIdentity();
  void ComputeDeterminant();
  void ComputeScaling();
  // The rotation by `angle` about the unit `axis` through `center`, replacing the 3x3
  // block and the translation.
  void SetRotation(const VELTDirectionf& axis, const VELTPointf& center, const float& angle);
  // Scales the 3x3 block, then recomputes the determinant and the scaling.
  void SetScaling(float s);

  float m_matrix[16];
  float m_determinant;
  float m_scaling;
};

#endif
