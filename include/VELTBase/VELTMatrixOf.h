#ifndef VELTBASE_VELTMATRIXOF_H
#define VELTBASE_VELTMATRIXOF_H

// The dense rectangular grid behind VELTMatrixOfdouble, VELTMatrixOfVELTPoint3D and the
// other matrices of values: rows x columns elements stored row by row in a
// VELTDynamicArray. `Self` is the concrete matrix class, which copy(), subset() and the
// operations that make a new matrix return.
// Copies are independent (the storage is not shared). Not synchronised.

#include <VELTBase/Gk_ErrMgr.h>
#include <VELTBase/Gk_Exception.h>
#include <VELTBase/VELTAllocException.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTMemoryManager.h>

#include <cstdint>

template <class T, class Self>
class VELTMatrixOf {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Empty: 0 rows, 0 columns.
  VELTMatrixOf() : m_rows(0), m_columns(0) {}
  // rows x columns default elements (0 for numbers). A count below 1 gives the empty
  // matrix; more than 2^31 - 1 elements throw VELTAllocException.
  VELTMatrixOf(int rows, int columns) : VELTMatrixOf(rows, columns, T()) {}
  // rows x columns copies of `value`.
  VELTMatrixOf(int rows, int columns, const T& value) : m_rows(0), m_columns(0) { Fill(rows, columns, value); }
  // rows x columns elements read row by row from `values`; null gives default elements.
  VELTMatrixOf(const T* values, int rows, int columns) : VELTMatrixOf(rows, columns) {
    if (values == nullptr) return;
    for (int i = 0, n = m_rows * m_columns; i < n; ++i) m_values[i] = values[i];
  }
  VELTMatrixOf(const VELTMatrixOf& other)
      : m_values(other.m_values.copy()), m_rows(other.m_rows), m_columns(other.m_columns) {}
  VELTMatrixOf& operator=(const VELTMatrixOf& other) {
    if (this != &other) {
      m_values = other.m_values.copy();
      m_rows = other.m_rows;
      m_columns = other.m_columns;
    }
    return *this;
  }
  virtual ~VELTMatrixOf() = default;

  int rows() const { return m_rows; }
  int columns() const { return m_columns; }

  // Element (r, c), entry r * columns + c. An index outside the matrix throws (through
  // Gk_ErrMgr::raise) a Gk_Exception "Array index is out of bound".
  T& elem(int r, int c) { return m_values[Index(r, c)]; }
  const T& elem(int r, int c) const { return m_values[Index(r, c)]; }

  // An independent copy.
  Self copy() const { return Self(static_cast<const Self&>(*this)); }

  // The block of a - c + 1 rows and b - d + 1 columns whose element (i, j) is the element
  // at row a + i, column d + j of this matrix: (a, b) and (c, d) are corners when a = c
  // (row a, columns d to b). Elements whose source lies outside this matrix keep their
  // default value; a count below 1 gives the empty matrix.
  Self subset(int a, int b, int c, int d) const {
    const int64_t rowCount = static_cast<int64_t>(a) - c + 1;
    const int64_t columnCount = static_cast<int64_t>(b) - d + 1;
    if (rowCount < 1 || columnCount < 1 || rowCount > INT32_MAX || columnCount > INT32_MAX) return Self();
    Self block(static_cast<int>(rowCount), static_cast<int>(columnCount));
    for (int64_t i = 0; i < rowCount; ++i) {
      const int64_t r = a + i;
      if (r < 0 || r >= m_rows) continue;
      for (int64_t j = 0; j < columnCount; ++j) {
        const int64_t col = d + j;
        if (col < 0 || col >= m_columns) continue;
        block.m_values[static_cast<int>(i * columnCount + j)] = m_values[static_cast<int>(r * m_columns + col)];
      }
    }
    return block;
  }

  // In place: rows and columns exchanged.
  void transpose() {
    if (m_rows == 0 || m_columns == 0) return;
    VELTDynamicArray<T> swapped(m_rows * m_columns, T());
    for (int r = 0; r < m_rows; ++r) {
      for (int c = 0; c < m_columns; ++c) swapped[c * m_rows + r] = m_values[r * m_columns + c];
    }
    m_values = swapped;
    const int rowCount = m_rows;
    m_rows = m_columns;
    m_columns = rowCount;
  }

private:
  void Fill(int rows, int columns, const T& value) {
    if (rows < 1 || columns < 1) return;
    const int64_t n = static_cast<int64_t>(rows) * columns;
    if (n > INT32_MAX) throw VELTAllocException();
    m_values = VELTDynamicArray<T>(static_cast<int>(n), value);
    m_rows = rows;
    m_columns = columns;
  }
  int Index(int r, int c) const {
    if (r < 0 || r >= m_rows || c < 0 || c >= m_columns) {
      Gk_ErrMgr::raise(Gk_Exception("Array index is out of bound"));
    }
    return r * m_columns + c;
  }

  VELTDynamicArray<T> m_values;
  int m_rows;
  int m_columns;
};

#endif
