#ifndef VELTBASE_VELTMORPH3D_H
#define VELTBASE_VELTMORPH3D_H

// A placement of space p' = scale * (A * p) + t: the type with which translators place
// model coordinates (VELTPoint3D::Transform applies it to a point).
// Not synchronised: a value.

#include <VELTBase/VELTAffine3D.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMorph.h>
#include <VELTBase/VELTPoint3D.h>

class VELTAssemblyComponentTransform;

class VELTBASE_EXPORT VELTMorph3D : public VELTMorph {
public:
  // The identity: A = I, t = 0, scale 1.
  VELTMorph3D();
  // A = I, t = 0, the scale s.
  explicit VELTMorph3D(double s);
  // A = I, the translation t, scale 1.
  explicit VELTMorph3D(const VELTPoint3D& t);
  // The three parts as passed.
  VELTMorph3D(const VELTAffine3D& A, const VELTPoint3D& t, double s);
  // The right-handed rotation by `angle` (radians) about `axis` through the origin;
  // translation 0, scale 1. An axis of length 0 has no direction: the identity.
  VELTMorph3D(const VELTPoint3D& axis, double angle);
  // A from x's rotation, t from x's translation, the scale from x's scale.
  explicit VELTMorph3D(const VELTAssemblyComponentTransform& x);
  VELTMorph3D(const VELTMorph3D& other) = default;
  VELTMorph3D& operator=(const VELTMorph3D& other) = default;
  ~VELTMorph3D() override;

  // When the scale is not 1: the translation is multiplied by the scale and the scale
  // becomes 1; the affine part is left as it is. The placement changes with it:
  // s * A * p + t becomes A * p + s * t.
  void FixScaleFactor();
  void SetToIdentity();

  // This morph first, then `other` (see Multiply).
  VELTMorph3D multiply(const VELTMorph3D& other) const;
  // The morph that undoes this one. For a singular affine part or a zero scale every part
  // of the result is NaN; use Inverse(out) where that can happen.
  VELTMorph3D inverse() const;

  // The parts. After changing them through the references, call fixMorphFlags().
  const VELTAffine3D& affine() const { return m_affine; }
  VELTAffine3D& affine() { return m_affine; }
  const VELTPoint3D& translation() const { return m_translation; }
  VELTPoint3D& translation() { return m_translation; }

protected:
  const VELTPoint& GetTranslation() const override;
  VELTPoint& GetTranslation() override;
  const VELTAffine& GetAffine() const override;
  VELTAffine& GetAffine() override;

private:
  VELTAffine3D m_affine;
  VELTPoint3D m_translation;
};

// Placing a point is inline, so that loops over many points run without a call per
// point. Every part of the morph is read before the point is written (in one store at the
// end), so the point may be the morph's own translation.
inline void VELTPoint3D::Transform(const VELTMorph3D& m, bool isVector) {
  if (m.isIdentity()) return;
  double x = m_coords[0], y = m_coords[1], z = m_coords[2];
  if (m.isAffine()) {
    const double* a = m.affine().GetElements();
    const double ax = a[0] * x + a[1] * y + a[2] * z;
    const double ay = a[3] * x + a[4] * y + a[5] * z;
    const double az = a[6] * x + a[7] * y + a[8] * z;
    x = ax;
    y = ay;
    z = az;
  }
  if (m.isScale()) {
    const double s = m.scale;
    x *= s;
    y *= s;
    z *= s;
  }
  if (m.isTranslation() && !isVector) {
    const VELTPoint3D& t = m.translation();
    x += t.X();
    y += t.Y();
    z += t.Z();
  }
  m_coords[0] = x;
  m_coords[1] = y;
  m_coords[2] = z;
}

inline void VELTPoint3D::Transform(const VELTAffine3D& A) {
  const double* a = A.GetElements();
  const double x = m_coords[0], y = m_coords[1], z = m_coords[2];
  m_coords[0] = a[0] * x + a[1] * y + a[2] * z;
  m_coords[1] = a[3] * x + a[4] * y + a[5] * z;
  m_coords[2] = a[6] * x + a[7] * y + a[8] * z;
}

#endif
