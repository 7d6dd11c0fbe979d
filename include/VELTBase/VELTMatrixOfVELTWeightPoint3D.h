#ifndef VELTBASE_VELTMATRIXOFVELTWEIGHTPOINT3D_H
#define VELTBASE_VELTMATRIXOFVELTWEIGHTPOINT3D_H

// A dense rows x columns grid of weighted points stored row by row (the control-point
// net of a rational surface): elem, copy, subset and transpose as described in
// VELTMatrixOf.
// Copies are independent. Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMatrixOf.h>
#include <VELTBase/VELTWeightPoint3D.h>

class VELTBASE_EXPORT VELTMatrixOfVELTWeightPoint3D
    : public VELTMatrixOf<VELTWeightPoint3D, VELTMatrixOfVELTWeightPoint3D> {
public:
  // (), (rows, columns) with default weighted points (coordinates and weight 0),
  // (rows, columns, value), (values, rows, columns) read row by row.
  using VELTMatrixOf::VELTMatrixOf;
  VELTMatrixOfVELTWeightPoint3D() = default;
  VELTMatrixOfVELTWeightPoint3D(const VELTMatrixOfVELTWeightPoint3D& other) = default;
  VELTMatrixOfVELTWeightPoint3D& operator=(const VELTMatrixOfVELTWeightPoint3D& other) = default;
  ~VELTMatrixOfVELTWeightPoint3D() override;
};

#endif
