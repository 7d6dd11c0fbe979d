/*
 * A 3D morph holding an affine part, a translation and a scale. It can be built as a rotation
 * about an axis or from an assembly component transform. Every constructor that sets fields ends
 * with fixMorphFlags, as do FixScaleFactor and SetToIdentity.
 */
#include <VELTBase/VELTAssemblyComponentTransform.h>
#include <VELTBase/VELTMorph3D.h>

#include <cmath>
#include <limits>

VELTMorph3D::VELTMorph3D() { m_affine.MakeIdentity(); }

VELTMorph3D::VELTMorph3D(double s) {
  m_affine.MakeIdentity();
  scale = s;
  fixMorphFlags();
}

VELTMorph3D::VELTMorph3D(const VELTPoint3D& t) : m_translation(t) {
  m_affine.MakeIdentity();
  fixMorphFlags();
}

VELTMorph3D::VELTMorph3D(const VELTAffine3D& A, const VELTPoint3D& t, double s) : m_affine(A), m_translation(t) {
  scale = s;
  fixMorphFlags();
}

// A zero-length axis yields the identity. Otherwise the block is c I + (1 - c) n n^T plus the skew
// part added below.
VELTMorph3D::VELTMorph3D(const VELTPoint3D& axis, double angle) {
  const VELTPoint3D n = axis.Normalize();
  if (n.Length() == 0.0) {
    m_affine.MakeIdentity();
    fixMorphFlags();
    return;
  }
  const double s = std::sin(angle);
  const double c = std::cos(angle);
  const double k = 1.0 - c;
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) m_affine.SetElement(i, j, k * n[i] * n[j] + (i == j ? c : 0.0));
  }
  // The skew part s [n]x: for the pair (i, j) the remaining index m gives +-s n[m], the
  // sign set by the parity of i + j so that the rotation is right-handed.
  for (int i = 0; i < 3; ++i) {
    for (int j = i + 1; j < 3; ++j) {
      const int m = 3 - i - j;
      // Example: (i, j) = (0, 1) gives m = 2 and sigma -1, so (0, 1) gets -s n2 and (1, 0) gets +s
      // n2. (0, 2) gives m = 1 and sigma +1.
      const double sigma = (i + j) % 2 == 1 ? -1.0 : 1.0;
      m_affine.SetElement(i, j, m_affine.GetElement(i, j) + sigma * s * n[m]);
      m_affine.SetElement(j, i, m_affine.GetElement(j, i) - sigma * s * n[m]);
    }
  }
  fixMorphFlags();
}

// The results of the three getters are ignored, and s starts at 1.0.
VELTMorph3D::VELTMorph3D(const VELTAssemblyComponentTransform& x) {
  double rotation[9];
  double translation[3];
  double s = 1.0;
  (void)x.GetRotation(rotation);
  (void)x.GetTranslation(translation);
  (void)x.GetScale(s);
  // The component keeps its rotation column by column.
  for (int r = 0; r < 3; ++r) {
    // Element (r, c) is read from rotation[c * 3 + r].
    for (int c = 0; c < 3; ++c) m_affine.SetElement(r, c, rotation[c * 3 + r]);
  }
  m_translation = VELTPoint3D(translation);
  scale = s;
  fixMorphFlags();
}

VELTMorph3D::~VELTMorph3D() = default;

// Folds the scale into the translation only; the affine part is untouched. Scale 2 with
// translation (1, 0, 0) becomes translation (2, 0, 0) with scale 1.
void VELTMorph3D::FixScaleFactor() {
  if (scale == 1.0) return;
  m_translation *= scale;
  scale = 1.0;
  fixMorphFlags();
}

void VELTMorph3D::SetToIdentity() {
  m_affine.MakeIdentity();
  m_translation = VELTPoint3D();
  scale = 1.0;
  fixMorphFlags();
}

VELTMorph3D VELTMorph3D::multiply(const VELTMorph3D& other) const {
  VELTMorph3D result;
  Multiply(other, result);
  return result;
}

// A morph that cannot be inverted yields NaN in every field, with flags recomputed.
VELTMorph3D VELTMorph3D::inverse() const {
  VELTMorph3D result;
  if (!Inverse(result)) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    result.m_affine.Initialize(nan);
    result.m_translation = VELTPoint3D(nan, nan, nan);
    result.scale = nan;
    result.fixMorphFlags();
  }
  return result;
}

// Base-typed references let VELTMorph::Inverse and Multiply read and write these members.
const VELTPoint& VELTMorph3D::GetTranslation() const { return m_translation; }
VELTPoint& VELTMorph3D::GetTranslation() { return m_translation; }
const VELTAffine& VELTMorph3D::GetAffine() const { return m_affine; }
VELTAffine& VELTMorph3D::GetAffine() { return m_affine; }
