#ifndef VELTBASE_VELTAFFINE3D_H
#define VELTBASE_VELTAFFINE3D_H

// A 3x3 matrix of doubles: the linear part of a placement in space (a rotation, possibly
// with shear, non-uniform scaling or a mirror).
// Not synchronised: a value.

#include <VELTBase/VELTAffine.h>
#include <VELTBase/VELTBaseExport.h>

class VELTPoint3D;

class VELTBASE_EXPORT VELTAffine3D : public VELTAffine {
public:
  // The zero matrix (not the identity).
  VELTAffine3D() : VELTAffine(3) {}
  VELTAffine3D(const VELTAffine3D& other) = default;
  VELTAffine3D& operator=(const VELTAffine3D& other) = default;
  ~VELTAffine3D() override;

  using VELTAffine::SetColumn;
  // Column `column` = (p.x, p.y, p.z); the index is checked as for SetElement.
  void SetColumn(int column, const VELTPoint3D& p);
};

#endif
