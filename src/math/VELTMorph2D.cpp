/*
 * A 2D morph holding an affine part, a translation and a scale. The constructors set the fields
 * and then call fixMorphFlags so the cached flags match them. The shared VELTMorph routines reach
 * the fields through the base-typed accessors at the end.
 */
#include <VELTBase/VELTMorph2D.h>

#include <cmath>
#include <limits>

VELTMorph2D::VELTMorph2D() { m_affine.MakeIdentity(); }

VELTMorph2D::VELTMorph2D(double s) {
  m_affine.MakeIdentity();
  scale = s;
  fixMorphFlags();
}

VELTMorph2D::VELTMorph2D(const VELTPoint2D& t) : m_translation(t) {
  m_affine.MakeIdentity();
  fixMorphFlags();
}

VELTMorph2D::VELTMorph2D(const VELTAffine2D& A, const VELTPoint2D& t, double s) : m_affine(A), m_translation(t) {
  scale = s;
  fixMorphFlags();
}

// axis is not used; the 2x2 block is filled with the cosine and sine of angle, in radians.
VELTMorph2D::VELTMorph2D(const VELTPoint2D& /*axis*/, double angle) {
  const double s = std::sin(angle);
  const double c = std::cos(angle);
  m_affine.SetElement(0, 0, c);
  m_affine.SetElement(0, 1, -s);
  m_affine.SetElement(1, 0, s);
  m_affine.SetElement(1, 1, c);
  fixMorphFlags();
}

VELTMorph2D::~VELTMorph2D() = default;

void VELTMorph2D::SetToIdentity() {
  m_affine.MakeIdentity();
  m_translation = VELTPoint2D();
  scale = 1.0;
  fixMorphFlags();
}

// Both operands are 2D, so the size check in Multiply passes; its result is not checked.
VELTMorph2D VELTMorph2D::multiply(const VELTMorph2D& other) const {
  VELTMorph2D result;
  Multiply(other, result);
  return result;
}

// A morph that cannot be inverted yields NaN in every field, with flags recomputed.
VELTMorph2D VELTMorph2D::inverse() const {
  VELTMorph2D result;
  if (!Inverse(result)) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    result.m_affine.Initialize(nan);
    result.m_translation = VELTPoint2D(nan, nan);
    result.scale = nan;
    result.fixMorphFlags();
  }
  return result;
}

// Base-typed references let VELTMorph::Inverse and Multiply read and write these members.
const VELTPoint& VELTMorph2D::GetTranslation() const { return m_translation; }
VELTPoint& VELTMorph2D::GetTranslation() { return m_translation; }
const VELTAffine& VELTMorph2D::GetAffine() const { return m_affine; }
VELTAffine& VELTMorph2D::GetAffine() { return m_affine; }
