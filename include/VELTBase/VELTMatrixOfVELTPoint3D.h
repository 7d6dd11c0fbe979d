#ifndef VELTBASE_VELTMATRIXOFVELTPOINT3D_H
#define VELTBASE_VELTMATRIXOFVELTPOINT3D_H

// A dense rows x columns grid of points stored row by row (the control points of a
// surface): elem, copy, subset and transpose as described in VELTMatrixOf.
// Copies are independent. Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMatrixOf.h>
#include <VELTBase/VELTPoint3D.h>

class VELTBASE_EXPORT VELTMatrixOfVELTPoint3D : public VELTMatrixOf<VELTPoint3D, VELTMatrixOfVELTPoint3D> {
public:
  // (), (rows, columns) with origin points, (rows, columns, value), (values, rows,
  // columns) read row by row.
  using VELTMatrixOf::VELTMatrixOf;
  VELTMatrixOfVELTPoint3D() = default;
  VELTMatrixOfVELTPoint3D(const VELTMatrixOfVELTPoint3D& other) = default;
  VELTMatrixOfVELTPoint3D& operator=(const VELTMatrixOfVELTPoint3D& other) = default;
  ~VELTMatrixOfVELTPoint3D() override;
};

#endif
