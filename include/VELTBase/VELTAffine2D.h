#ifndef VELTBASE_VELTAFFINE2D_H
#define VELTBASE_VELTAFFINE2D_H

// A 2x2 matrix of doubles: the linear part of a placement in the plane.
// Not synchronised: a value.

#include <VELTBase/VELTAffine.h>
#include <VELTBase/VELTBaseExport.h>

class VELTPoint2D;

class VELTBASE_EXPORT VELTAffine2D : public VELTAffine {
public:
  // The zero matrix (not the identity).
  VELTAffine2D() : VELTAffine(2) {}
  VELTAffine2D(const VELTAffine2D& other) = default;
  VELTAffine2D& operator=(const VELTAffine2D& other) = default;
  ~VELTAffine2D() override;

  using VELTAffine::SetColumn;
  // Column `column` = (p.x, p.y); the index is checked as for SetElement.
  void SetColumn(int column, const VELTPoint2D& p);
};

#endif
