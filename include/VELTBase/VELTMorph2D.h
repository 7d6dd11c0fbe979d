#ifndef VELTBASE_VELTMORPH2D_H
#define VELTBASE_VELTMORPH2D_H

// A placement of the plane p' = scale * (A * p) + t (VELTPoint2D::Transform applies it
// to a point).
// Not synchronised: a value.

#include <VELTBase/VELTAffine2D.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMorph.h>
#include <VELTBase/VELTPoint2D.h>

class VELTBASE_EXPORT VELTMorph2D : public VELTMorph {
public:
  // The identity: A = I, t = 0, scale 1.
  VELTMorph2D();
  // A = I, t = 0, the scale s.
  explicit VELTMorph2D(double s);
  // A = I, the translation t, scale 1.
  explicit VELTMorph2D(const VELTPoint2D& t);
  // The three parts as passed.
  VELTMorph2D(const VELTAffine2D& A, const VELTPoint2D& t, double s);
  // The rotation of the plane by `angle` (radians, counter-clockwise: right-handed about
  // the plane's normal) about the origin; translation 0, scale 1. The plane has only the
  // one rotation axis, its normal through the origin, so the coordinates of `axis` do not
  // enter.
  VELTMorph2D(const VELTPoint2D& axis, double angle);
  VELTMorph2D(const VELTMorph2D& other) = default;
  VELTMorph2D& operator=(const VELTMorph2D& other) = default;
  ~VELTMorph2D() override;

  void SetToIdentity();

  // This morph first, then `other` (see Multiply).
  VELTMorph2D multiply(const VELTMorph2D& other) const;
  // The morph that undoes this one. For a singular affine part or a zero scale every part
  // of the result is NaN; use Inverse(out) where that can happen.
  VELTMorph2D inverse() const;

  // The parts. After changing them through the references, call fixMorphFlags().
  const VELTAffine2D& affine() const { return m_affine; }
  VELTAffine2D& affine() { return m_affine; }
  const VELTPoint2D& translation() const { return m_translation; }
  VELTPoint2D& translation() { return m_translation; }

protected:
  const VELTPoint& GetTranslation() const override;
  VELTPoint& GetTranslation() override;
  const VELTAffine& GetAffine() const override;
  VELTAffine& GetAffine() override;

private:
  VELTAffine2D m_affine;
  VELTPoint2D m_translation;
};

// Placing a point is inline, so that loops over many points run without a call per
// point. Every part of the morph is read before the point is written (in one store at the
// end), so the point may be the morph's own translation.
inline void VELTPoint2D::Transform(const VELTMorph2D& m, bool isVector) {
  if (m.isIdentity()) return;
  double x = m_coords[0], y = m_coords[1];
  if (m.isAffine()) {
    const double* a = m.affine().GetElements();
    const double ax = a[0] * x + a[1] * y;
    const double ay = a[3] * x + a[4] * y;
    x = ax;
    y = ay;
  }
  if (m.isScale()) {
    x *= m.scale;
    y *= m.scale;
  }
  if (m.isTranslation() && !isVector) {
    x += m.translation().X();
    y += m.translation().Y();
  }
  m_coords[0] = x;
  m_coords[1] = y;
}

inline void VELTPoint2D::Transform(const VELTAffine2D& A) {
  const double* a = A.GetElements();
  const double x = m_coords[0], y = m_coords[1];
  m_coords[0] = a[0] * x + a[1] * y;
  m_coords[1] = a[3] * x + a[4] * y;
}

#endif
