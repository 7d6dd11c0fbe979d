#ifndef VELTBASE_VELTMATRIXOFDOUBLE_H
#define VELTBASE_VELTMATRIXOFDOUBLE_H

// A dense rows x columns grid of doubles stored row by row (values of a surface grid,
// knot tables): elem, copy, subset and transpose as described in VELTMatrixOf.
// Copies are independent. Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMatrixOf.h>

class VELTBASE_EXPORT VELTMatrixOfdouble : public VELTMatrixOf<double, VELTMatrixOfdouble> {
public:
  // (), (rows, columns) with elements 0, (rows, columns, value), (values, rows, columns)
  // read row by row.
  using VELTMatrixOf::VELTMatrixOf;
  VELTMatrixOfdouble() = default;
  VELTMatrixOfdouble(const VELTMatrixOfdouble& other) = default;
  VELTMatrixOfdouble& operator=(const VELTMatrixOfdouble& other) = default;
  ~VELTMatrixOfdouble() override;
};

#endif
