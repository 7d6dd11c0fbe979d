/*
 * VELTAffine is a square matrix of size 1, 2 or 3 kept in a fixed 3x3 row-major array, element
 * (row, column) at row * 3 + column. Only the top-left m_size block is read or written. Element,
 * row and column access go through CheckIndex. Products, copies, determinant and inverse use this
 * matrix's m_size for both operands. VELTAffine2D and VELTAffine3D add column setters that take
 * points.
 */
#include <VELTBase/Gk_Def.h>
#include <VELTBase/Gk_ErrMgr.h>
#include <VELTBase/Gk_Exception.h>
#include <VELTBase/Gk_Func.h>
#include <VELTBase/VELTAffine.h>
#include <VELTBase/VELTAffine2D.h>
#include <VELTBase/VELTAffine3D.h>
#include <VELTBase/VELTPoint2D.h>
#include <VELTBase/VELTPoint3D.h>
#include <VELTBase/VELTStreamFormatter.h>

#include <cmath>

// Sizes outside 1..3 are clamped, so VELTAffine(0) is 1x1 and VELTAffine(5) is 3x3. m_elements{}
// starts all nine entries at 0.
VELTAffine::VELTAffine(int size) : m_size(size < 1 ? 1 : (size > 3 ? 3 : size)), m_elements{} {}

VELTAffine::~VELTAffine() = default;

void VELTAffine::RaiseIndexError() { Gk_ErrMgr::raise(Gk_Exception("Array index is out of bound")); }

double VELTAffine::GetElement(int row, int column) const {
  CheckIndex(row);
  CheckIndex(column);
  return m_elements[row * 3 + column];
}

void VELTAffine::SetElement(int row, int column, double value) {
  CheckIndex(row);
  CheckIndex(column);
  m_elements[row * 3 + column] = value;
}

void VELTAffine::GetRow(int row, double* out) const {
  CheckIndex(row);
  if (out == nullptr) return;
  for (int c = 0; c < m_size; ++c) out[c] = m_elements[row * 3 + c];
}

void VELTAffine::SetRow(int row, const double* values) {
  CheckIndex(row);
  if (values == nullptr) return;
  for (int c = 0; c < m_size; ++c) m_elements[row * 3 + c] = values[c];
}

void VELTAffine::GetColumn(int column, double* out) const {
  CheckIndex(column);
  if (out == nullptr) return;
  for (int r = 0; r < m_size; ++r) out[r] = m_elements[r * 3 + column];
}

void VELTAffine::SetColumn(int column, const double* values) {
  CheckIndex(column);
  if (values == nullptr) return;
  for (int r = 0; r < m_size; ++r) m_elements[r * 3 + column] = values[r];
}

void VELTAffine::Initialize(double v) {
  for (int r = 0; r < m_size; ++r) {
    for (int c = 0; c < m_size; ++c) m_elements[r * 3 + c] = v;
  }
}

void VELTAffine::MakeIdentity() {
  for (int r = 0; r < m_size; ++r) {
    for (int c = 0; c < m_size; ++c) m_elements[r * 3 + c] = r == c ? 1.0 : 0.0;
  }
}

bool VELTAffine::IsIdentity() const {
  // Element by element: a test on row sums would take a shear whose off-diagonal
  // entries cancel for the identity.
  for (int r = 0; r < m_size; ++r) {
    for (int c = 0; c < m_size; ++c) {
      if (!Gk_Func::equal(m_elements[r * 3 + c], r == c ? 1.0 : 0.0, Gk_Def::FuzzReal)) return false;
    }
  }
  return true;
}

// Matrices of different size are never equal. Entries compare within FuzzPos, which is looser than
// the FuzzReal used by IsIdentity.
bool VELTAffine::operator==(const VELTAffine& other) const {
  if (m_size != other.m_size) return false;
  for (int r = 0; r < m_size; ++r) {
    for (int c = 0; c < m_size; ++c) {
      if (!Gk_Func::equal(m_elements[r * 3 + c], other.m_elements[r * 3 + c], Gk_Def::FuzzPos)) return false;
    }
  }
  return true;
}

void VELTAffine::Multiply(double v) {
  for (int r = 0; r < m_size; ++r) {
    for (int c = 0; c < m_size; ++c) m_elements[r * 3 + c] *= v;
  }
}

void VELTAffine::Divide(double v) {
  Gk_ErrMgr::checkAbort();
  Multiply(1.0 / v);
}

// The product takes this matrix's m_size for both operands and for out. Entries of out beyond that
// block keep their values.
void VELTAffine::Multiply(const VELTAffine& b, VELTAffine& out) const {
  // Into a local first, so that `out` may be either operand.
  double product[9] = {};
  for (int r = 0; r < m_size; ++r) {
    for (int c = 0; c < m_size; ++c) {
      double sum = 0.0;
      for (int k = 0; k < m_size; ++k) sum += m_elements[r * 3 + k] * b.m_elements[k * 3 + c];
      product[r * 3 + c] = sum;
    }
  }
  for (int r = 0; r < m_size; ++r) {
    for (int c = 0; c < m_size; ++c) out.m_elements[r * 3 + c] = product[r * 3 + c];
  }
}

void VELTAffine::Transpose() {
  for (int r = 0; r < m_size; ++r) {
    for (int c = r + 1; c < m_size; ++c) {
      const double upper = m_elements[r * 3 + c];
      m_elements[r * 3 + c] = m_elements[c * 3 + r];
      m_elements[c * 3 + r] = upper;
    }
  }
}

// Copying in place would overwrite (c, r) before it is read, so that case goes to the swap in
// Transpose.
void VELTAffine::GetTranspose(VELTAffine& out) const {
  if (&out == this) {
    out.Transpose();
    return;
  }
  for (int r = 0; r < m_size; ++r) {
    for (int c = 0; c < m_size; ++c) out.m_elements[c * 3 + r] = m_elements[r * 3 + c];
  }
}

// Example for size 2: rows (2, 1) and (1, 3) give 2 * 3 - 1 * 1 = 5. Size 3 expands along the
// first row.
double VELTAffine::Determinant() const {
  Gk_ErrMgr::checkAbort();
  const double* m = m_elements;
  switch (m_size) {
    case 1:
      return m[0];
    case 2:
      return m[0] * m[4] - m[1] * m[3];
    default:
      return m[0] * (m[4] * m[8] - m[5] * m[7]) - m[1] * (m[3] * m[8] - m[5] * m[6]) +
             m[2] * (m[3] * m[7] - m[4] * m[6]);
  }
}

void VELTAffine::GetInverse(VELTAffine& out) const {
  Gk_ErrMgr::checkAbort();
  const double* m = m_elements;
  // Signed cofactor (i, j) at i * 3 + j.
  double cofactor[9] = {};
  // For size 1 the adjugate is 1, so the result is 1 / m[0].
  if (m_size == 1) {
    cofactor[0] = 1.0;
  } else if (m_size == 2) {
    cofactor[0] = m[4];
    cofactor[1] = -m[3];
    cofactor[3] = -m[1];
    cofactor[4] = m[0];
  } else {
    // The cyclic minors carry their sign.
    for (int i = 0; i < 3; ++i) {
      // Cyclic indices fold the sign (-1)^(i+j) into the minor. For example, cofactor (0, 1) comes
      // out as m12 m20 - m10 m22, which is minus the plain minor.
      const int i1 = (i + 1) % 3, i2 = (i + 2) % 3;
      for (int j = 0; j < 3; ++j) {
        const int j1 = (j + 1) % 3, j2 = (j + 2) % 3;
        cofactor[i * 3 + j] = m[i1 * 3 + j1] * m[i2 * 3 + j2] - m[i1 * 3 + j2] * m[i2 * 3 + j1];
      }
    }
  }
  // The factor is computed before out is written, and the cofactors sit in a local array, so out
  // may be this matrix.
  const double factor = 1.0 / Determinant();
  // The adjugate is the transposed cofactor matrix.
  for (int r = 0; r < m_size; ++r) {
    for (int c = 0; c < m_size; ++c) out.m_elements[r * 3 + c] = cofactor[c * 3 + r] * factor;
  }
}

// Copies only this matrix's m_size block from other.
void VELTAffine::SetTo(const VELTAffine& other) {
  Gk_ErrMgr::checkAbort();
  for (int r = 0; r < m_size; ++r) {
    for (int c = 0; c < m_size; ++c) m_elements[r * 3 + c] = other.m_elements[r * 3 + c];
  }
}

// One line per row: the margin, then each entry followed by a blank.
VELTStreamFormatter& operator<<(VELTStreamFormatter& f, const VELTAffine& affine) {
  const int n = affine.GetSize();
  const double* m = affine.GetElements();
  for (int r = 0; r < n; ++r) {
    f << f.margin;
    for (int c = 0; c < n; ++c) f << m[r * 3 + c] << f.blank;
    f << f.newline;
  }
  return f;
}

VELTAffine2D::~VELTAffine2D() = default;

// The base SetColumn reads m_size values from this array.
void VELTAffine2D::SetColumn(int column, const VELTPoint2D& p) {
  const double values[2] = {p.X(), p.Y()};
  VELTAffine::SetColumn(column, values);
}

VELTAffine3D::~VELTAffine3D() = default;

void VELTAffine3D::SetColumn(int column, const VELTPoint3D& p) {
  const double values[3] = {p.X(), p.Y(), p.Z()};
  VELTAffine::SetColumn(column, values);
}
