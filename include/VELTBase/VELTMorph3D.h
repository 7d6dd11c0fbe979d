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

  // Places `count` points (or, when `isVector`, vectors) in place, each exactly as
  // VELTPoint3D::Transform does. The morph is read once for the whole array instead of
  // once per point, so long arrays run as fast as a hand-written loop. The points must not
  // hold this morph's own translation.
  void TransformPoints(VELTPoint3D* points, int count, bool isVector) const;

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
  template <bool Affine, bool Scaled, bool Translated>
  static void PlaceAll(VELTPoint3D* points, int count, const double* a, double s, const double* t);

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

// One loop per combination of the morph's parts, so that no test is left inside the loop.
template <bool Affine, bool Scaled, bool Translated>
inline void VELTMorph3D::PlaceAll(VELTPoint3D* points, int count, const double* a, double s, const double* t) {
  const double a0 = a[0], a1 = a[1], a2 = a[2], a3 = a[3], a4 = a[4], a5 = a[5], a6 = a[6], a7 = a[7], a8 = a[8];
  const double tx = t[0], ty = t[1], tz = t[2];
  for (int i = 0; i < count; ++i) {
    double* c = points[i].m_coords;
    double x = c[0], y = c[1], z = c[2];
    if (Affine) {
      const double ax = a0 * x + a1 * y + a2 * z;
      const double ay = a3 * x + a4 * y + a5 * z;
      const double az = a6 * x + a7 * y + a8 * z;
      x = ax;
      y = ay;
      z = az;
    }
    if (Scaled) {
      x *= s;
      y *= s;
      z *= s;
    }
    if (Translated) {
      x += tx;
      y += ty;
      z += tz;
    }
    c[0] = x;
    c[1] = y;
    c[2] = z;
  }
}

inline void VELTMorph3D::TransformPoints(VELTPoint3D* points, int count, bool isVector) const {
  if (points == nullptr || count <= 0 || isIdentity()) return;
  // The parts are copied first: the compiler then keeps them in registers, since stores to
  // the points cannot change the copies.
  const double* e = m_affine.GetElements();
  const double a[9] = {e[0], e[1], e[2], e[3], e[4], e[5], e[6], e[7], e[8]};
  const double t[3] = {m_translation.X(), m_translation.Y(), m_translation.Z()};
  const double s = scale;
  const int parts = (isAffine() ? 4 : 0) | (isScale() ? 2 : 0) | (isTranslation() && !isVector ? 1 : 0);
  switch (parts) {
    case 1: PlaceAll<false, false, true>(points, count, a, s, t); break;
    case 2: PlaceAll<false, true, false>(points, count, a, s, t); break;
    case 3: PlaceAll<false, true, true>(points, count, a, s, t); break;
    case 4: PlaceAll<true, false, false>(points, count, a, s, t); break;
    case 5: PlaceAll<true, false, true>(points, count, a, s, t); break;
    case 6: PlaceAll<true, true, false>(points, count, a, s, t); break;
    case 7: PlaceAll<true, true, true>(points, count, a, s, t); break;
    default: break;
  }
}

inline void VELTPoint3D::Transform(const VELTAffine3D& A) {
  const double* a = A.GetElements();
  const double x = m_coords[0], y = m_coords[1], z = m_coords[2];
  m_coords[0] = a[0] * x + a[1] * y + a[2] * z;
  m_coords[1] = a[3] * x + a[4] * y + a[5] * z;
  m_coords[2] = a[6] * x + a[7] * y + a[8] * z;
}

#endif
