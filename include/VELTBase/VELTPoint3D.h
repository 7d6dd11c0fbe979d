#ifndef VELTBASE_VELTPOINT3D_H
#define VELTBASE_VELTPOINT3D_H

// A point (or vector) of space in double precision, with value arithmetic: the type in
// which translators carry model coordinates.
// Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTPoint.h>

class VELTAffine3D;
class VELTMorph3D;

class VELTBASE_EXPORT VELTPoint3D : public VELTPoint {
  friend class VELTMorph3D;  // places whole arrays of points

public:
  VELTPoint3D() : VELTPoint(3) {}
  VELTPoint3D(double x, double y, double z) : VELTPoint(3) {
    m_coords[0] = x;
    m_coords[1] = y;
    m_coords[2] = z;
  }
  // Reads xyz[0..2].
  explicit VELTPoint3D(const double* xyz) : VELTPoint3D(xyz[0], xyz[1], xyz[2]) {}
  VELTPoint3D(const VELTPoint3D& other) = default;
  VELTPoint3D& operator=(const VELTPoint3D& other) = default;
  ~VELTPoint3D() override;

  int GetDimension() const override;

  // Places this point by the morph: nothing for an identity morph; otherwise, skipping
  // the parts that are the identity, p = A * p, then p = scale * p, then (unless
  // `isVector`, for directions and displacements) p = p + t. Both forms are inline and
  // final, so that a loop over points runs them without a call per point.
  virtual void Transform(const VELTMorph3D& m, bool isVector) final;
  // p = A * p.
  virtual void Transform(const VELTAffine3D& A) final;

  VELTPoint3D& operator*=(double s) {
    for (double& c : m_coords) c *= s;
    return *this;
  }
  // No zero test: dividing by 0 gives infinities (or NaN for a zero coordinate).
  VELTPoint3D& operator/=(double s) {
    for (double& c : m_coords) c /= s;
    return *this;
  }
  VELTPoint3D& operator+=(const VELTPoint3D& q) {
    for (int i = 0; i < 3; ++i) m_coords[i] += q.m_coords[i];
    return *this;
  }
  VELTPoint3D& operator-=(const VELTPoint3D& q) {
    for (int i = 0; i < 3; ++i) m_coords[i] -= q.m_coords[i];
    return *this;
  }
  VELTPoint3D operator-() const { return VELTPoint3D(-m_coords[0], -m_coords[1], -m_coords[2]); }

  VELTPoint3D Copy() const { return *this; }
  // Adds q to this point.
  void Shift(const VELTPoint3D& q) { *this += q; }
  // A copy divided by Length(); the copy unchanged when the length is exactly 0.
  VELTPoint3D Normalize() const;
  // A unit vector orthogonal to this one, 0 at the place of the largest (signed)
  // coordinate. A point whose other two coordinates are within Gk_Def::FuzzReal of 0
  // gives the unit vector of the second-ranked place ((0, 1, 0) for the origin).
  VELTPoint3D Orthogonalize() const;
  // a x b.
  static VELTPoint3D VectorProduct(const VELTPoint3D& a, const VELTPoint3D& b);

  double X() const { return m_coords[0]; }
  double Y() const { return m_coords[1]; }
  double Z() const { return m_coords[2]; }
};

typedef VELTTypedHandle<VELTPoint3D> VELTPoint3DHandle;

inline VELTPoint3D operator*(const VELTPoint3D& p, double s) { return VELTPoint3D(p) *= s; }
inline VELTPoint3D operator*(double s, const VELTPoint3D& p) { return VELTPoint3D(p) *= s; }
inline VELTPoint3D operator/(const VELTPoint3D& p, double s) { return VELTPoint3D(p) /= s; }
inline VELTPoint3D operator+(const VELTPoint3D& p, const VELTPoint3D& q) { return VELTPoint3D(p) += q; }
inline VELTPoint3D operator-(const VELTPoint3D& p, const VELTPoint3D& q) { return VELTPoint3D(p) -= q; }
// Dot product.
inline double operator*(const VELTPoint3D& p, const VELTPoint3D& q) {
  return p.X() * q.X() + p.Y() * q.Y() + p.Z() * q.Z();
}

// Writes the three coordinates to out[0..2]; nothing when `out` is null.
inline void VELTGetDoublesFromVELTPoint3D(const VELTPoint3D& p, double* out) {
  if (out == nullptr) return;
  out[0] = p.X();
  out[1] = p.Y();
  out[2] = p.Z();
}

// Places the coordinates (x, y, z) by the morph as VELTPoint3D::Transform does.
VELTBASE_EXPORT void Transform(double& x, double& y, double& z, const VELTMorph3D& m, bool isVector);

// The transform members are defined inline with the morph, which needs this class
// complete: whichever of the two headers comes first, both are complete before them.
#include <VELTBase/VELTMorph3D.h>

#endif
