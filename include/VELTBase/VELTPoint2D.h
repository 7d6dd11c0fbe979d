#ifndef VELTBASE_VELTPOINT2D_H
#define VELTBASE_VELTPOINT2D_H

// A point (or vector) of the plane in double precision, with value arithmetic.
// Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTPoint.h>

class VELTAffine2D;
class VELTMorph2D;

class VELTBASE_EXPORT VELTPoint2D : public VELTPoint {
public:
  VELTPoint2D() : VELTPoint(2) {}
  VELTPoint2D(double x, double y) : VELTPoint(2) {
    m_coords[0] = x;
    m_coords[1] = y;
  }
  VELTPoint2D(const VELTPoint2D& other) = default;
  VELTPoint2D& operator=(const VELTPoint2D& other) = default;
  ~VELTPoint2D() override;

  int GetDimension() const override;

  // Places this point by the morph: nothing for an identity morph; otherwise, skipping
  // the parts that are the identity, p = A * p, then p = scale * p, then (unless
  // `isVector`, for directions and displacements) p = p + t. Both forms are inline and
  // final, so that a loop over points runs them without a call per point.
  virtual void Transform(const VELTMorph2D& m, bool isVector) final;
  // p = A * p.
  virtual void Transform(const VELTAffine2D& A) final;

  VELTPoint2D& operator*=(double s) {
    m_coords[0] *= s;
    m_coords[1] *= s;
    return *this;
  }
  // No zero test: dividing by 0 gives infinities (or NaN for a zero coordinate).
  VELTPoint2D& operator/=(double s) {
    m_coords[0] /= s;
    m_coords[1] /= s;
    return *this;
  }
  VELTPoint2D& operator+=(const VELTPoint2D& q) {
    m_coords[0] += q.m_coords[0];
    m_coords[1] += q.m_coords[1];
    return *this;
  }
  VELTPoint2D& operator-=(const VELTPoint2D& q) {
    m_coords[0] -= q.m_coords[0];
    m_coords[1] -= q.m_coords[1];
    return *this;
  }
  VELTPoint2D operator-() const { return VELTPoint2D(-m_coords[0], -m_coords[1]); }

  VELTPoint2D Copy() const { return *this; }
  // Adds q to this point.
  void Shift(const VELTPoint2D& q) { *this += q; }
  // A copy divided by Length(); the copy unchanged when the length is exactly 0.
  VELTPoint2D Normalize() const;
  // A unit vector orthogonal to this one: (-y, x) / L when y > x, else (y, -x) / L.
  // A point within Gk_Def::FuzzReal of the origin gives (1, 0).
  VELTPoint2D Orthogonalize() const;

  double X() const { return m_coords[0]; }
  double Y() const { return m_coords[1]; }
};

typedef VELTTypedHandle<VELTPoint2D> VELTPoint2DHandle;

inline VELTPoint2D operator*(const VELTPoint2D& p, double s) { return VELTPoint2D(p) *= s; }
inline VELTPoint2D operator*(double s, const VELTPoint2D& p) { return VELTPoint2D(p) *= s; }
inline VELTPoint2D operator/(const VELTPoint2D& p, double s) { return VELTPoint2D(p) /= s; }
inline VELTPoint2D operator+(const VELTPoint2D& p, const VELTPoint2D& q) { return VELTPoint2D(p) += q; }
inline VELTPoint2D operator-(const VELTPoint2D& p, const VELTPoint2D& q) { return VELTPoint2D(p) -= q; }
// Dot product.
inline double operator*(const VELTPoint2D& p, const VELTPoint2D& q) { return p.X() * q.X() + p.Y() * q.Y(); }

// The transform members are defined inline with the morph, which needs this class
// complete: whichever of the two headers comes first, both are complete before them.
#include <VELTBase/VELTMorph2D.h>

#endif
