#ifndef VELTBASE_VELTAFFINE_H
#define VELTBASE_VELTAFFINE_H

// The linear part of a placement: a small square matrix of doubles (2x2 in VELTAffine2D,
// 3x3 in VELTAffine3D) that multiplies column points from the left, element (row, column).
// Not synchronised: a value.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTStreamFormatter;

class VELTBASE_EXPORT VELTAffine {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  virtual ~VELTAffine();

  // The number of rows and columns: 2 or 3.
  int GetSize() const { return m_size; }

  // Every index below must lie in 0..size-1; any other throws (through Gk_ErrMgr::raise)
  // a Gk_Exception "Array index is out of bound".
  double GetElement(int row, int column) const;
  void SetElement(int row, int column, double value);
  // `size` values; nothing happens for a null array (the index is still checked).
  void GetRow(int row, double* out) const;
  void SetRow(int row, const double* values);
  void GetColumn(int column, double* out) const;
  void SetColumn(int column, const double* values);

  // Every element = v.
  void Initialize(double v);
  void MakeIdentity();
  // Every element within Gk_Def::FuzzReal of the identity's.
  bool IsIdentity() const;
  // Same size and every element within Gk_Def::FuzzPos of the other's.
  bool operator==(const VELTAffine& other) const;
  bool operator!=(const VELTAffine& other) const { return !(*this == other); }

  // Every element times v.
  void Multiply(double v);
  // Abort point. Multiplies by 1/v: no zero test, 0 gives infinities or NaNs.
  void Divide(double v);
  // out = this x b (b applied first). `out` may be this matrix or b. Runs over this
  // matrix's size; the other two are expected to have the same.
  void Multiply(const VELTAffine& b, VELTAffine& out) const;
  void Transpose();
  void GetTranspose(VELTAffine& out) const;
  // Abort point.
  double Determinant() const;
  // Abort point. The adjugate divided by the determinant, written to `out` (which may be
  // this matrix). A singular matrix is not detected: the result holds infinities or NaNs.
  void GetInverse(VELTAffine& out) const;
  // Abort point. Copies the size x size block of `other` (this matrix keeps its size).
  void SetTo(const VELTAffine& other);

  // The storage, row by row with a stride of 3: element (r, c) is at r * 3 + c for any
  // size. Unchecked, for loops that have checked their indices once.
  const double* GetElements() const { return m_elements; }

protected:
  // The size x size block (and the rest of the storage) zero.
  explicit VELTAffine(int size);
  // Size and elements. Protected, so that a 2x2 matrix cannot be assigned to a 3x3 one
  // through base references; SetTo copies between them.
  VELTAffine(const VELTAffine& other) = default;
  VELTAffine& operator=(const VELTAffine& other) = default;

  [[noreturn]] static void RaiseIndexError();
  void CheckIndex(int index) const {
    if (index < 0 || index >= m_size) RaiseIndexError();
  }

  int m_size;
  double m_elements[9];
};

// The elements row by row: each followed by the formatter's blank, each row started
// by its margin and ended by its line end.
VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& f, const VELTAffine& affine);

#endif
