/*
 * Stores a 3D point in homogeneous form, with m_coords holding x·w, y·w and z·w and m_weight
 * holding w. The arithmetic overrides run the VELTPoint operation on the coordinates and then the
 * same step on the weight. The other point's weight joins in only when dynamic_cast finds a
 * VELTWeightPoint3D. GetCoords divides the weight back out. The transforms work on weighted
 * coordinates, so translation goes through Shift, which multiplies it by the weight.
 */
#include <VELTBase/Gk_Func.h>
#include <VELTBase/VELTAffine3D.h>
#include <VELTBase/VELTMorph3D.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTWeightPoint3D.h>

#include "math/VELTEuclid.h"

#include <cmath>

// With weigh true, a Cartesian p is stored times w: (2,4,6) with w 0.5 gives (1,2,3). With weigh
// false, p counts as already weighted. A weight of 1 skips the multiply.
VELTWeightPoint3D::VELTWeightPoint3D(const VELTPoint3D& p, double w, bool weigh) : VELTPoint(3), m_weight(w) {
  const bool scale = weigh && w != 1.0;
  m_coords[0] = scale ? p.X() * w : p.X();
  m_coords[1] = scale ? p.Y() * w : p.Y();
  m_coords[2] = scale ? p.Z() * w : p.Z();
}

VELTWeightPoint3D::~VELTWeightPoint3D() = default;

double VELTWeightPoint3D::operator[](int index) const {
  // A negative index falls back to x, indices below m_dimension give a coordinate, and anything
  // from there up gives the weight.
  if (index < 0) return m_coords[0];
  return index < m_dimension ? m_coords[index] : m_weight;
}

double& VELTWeightPoint3D::operator[](int index) {
  if (index < 0) return m_coords[0];
  return index < m_dimension ? m_coords[index] : m_weight;
}

int VELTWeightPoint3D::GetDimension() const { return 3; }

double VELTWeightPoint3D::Length() const {
  // The weight counts as a fourth component: coordinates (1,2,2) with weight 4 give sqrt(1+4+4+16)
  // = 5.
  const double values[4] = {m_coords[0], m_coords[1], m_coords[2], m_weight};
  return veltEuclidLength(values, 4);
}

void VELTWeightPoint3D::Negate() {
  VELTPoint::Negate();
  m_weight = -m_weight;
}

void VELTWeightPoint3D::Multiply(double factor) {
  VELTPoint::Multiply(factor);
  m_weight *= factor;
}

void VELTWeightPoint3D::Divide(double divisor) {
  // Dividing by zero is ignored, and the point keeps its coordinates and weight.
  if (divisor == 0.0) return;
  VELTPoint::Divide(divisor);
  m_weight /= divisor;
}

void VELTWeightPoint3D::Substract(const VELTPoint& other) {
  VELTPoint::Substract(other);
  // Against a plain VELTPoint, only the coordinates are subtracted.
  if (const auto* w = dynamic_cast<const VELTWeightPoint3D*>(&other)) m_weight -= w->m_weight;
}

void VELTWeightPoint3D::Add(const VELTPoint& other) {
  VELTPoint::Add(other);
  if (const auto* w = dynamic_cast<const VELTWeightPoint3D*>(&other)) m_weight += w->m_weight;
}

void VELTWeightPoint3D::CopyIn(VELTPoint& target) const {
  VELTPoint::CopyIn(target);
  // A target that is not a weighted point gets only what VELTPoint::CopyIn gives it.
  if (auto* w = dynamic_cast<VELTWeightPoint3D*>(&target)) w->m_weight = m_weight;
}

void VELTWeightPoint3D::Dump(VELTStreamFormatter& out) const {
  VELTPoint::Dump(out);
  out << m_weight << out.blank;
}

VELTPoint3D VELTWeightPoint3D::GetCoords() const {
  VELTPoint3D p = GetWeightedCoords();
  // Weight 1: already Cartesian. Weight 0: a point at infinity, which has no Cartesian
  // form; the stored direction is the best answer.
  if (m_weight != 1.0 && m_weight != 0.0) p /= m_weight;
  return p;
}

bool VELTWeightPoint3D::IsWithinTolerance(const VELTWeightPoint3D& other, double tol) const {
  // The weight must match within |tol| as well as the coordinates.
  return VELTPoint::IsWithinTolerance(other, tol) && Gk_Func::equal(m_weight, other.m_weight, std::fabs(tol));
}

bool VELTWeightPoint3D::IsWithinTolerance(const VELTWeightPoint3D& other, const VELTWeightPoint3D& tolerances) const {
  return VELTPoint::IsWithinTolerance(other, tolerances) &&
         Gk_Func::equal(m_weight, other.m_weight, std::fabs(tolerances.m_weight));
}

void VELTWeightPoint3D::Shift(const VELTPoint3D& q) {
  // Weighted coordinates (2,2,2) with w 2 and q (1,0,0) become (4,2,2), which is Cartesian
  // (2,1,1), the old point (1,1,1) moved by q.
  m_coords[0] += q.X() * m_weight;
  m_coords[1] += q.Y() * m_weight;
  m_coords[2] += q.Z() * m_weight;
}

void VELTWeightPoint3D::Transform(const VELTAffine3D& A) {
  // Only the weighted coordinates pass through the affine map; m_weight is left as it is.
  VELTPoint3D p = GetWeightedCoords();
  p.Transform(A);
  SetWeightedCoords(p);
}

void VELTWeightPoint3D::Transform(const VELTMorph3D& m, bool isVector) {
  if (m.isIdentity()) return;
  if (m.isAffine()) Transform(m.affine());
  if (m.isScale()) {
    // Scaling the weighted coordinates alone scales the Cartesian point by the same factor, since
    // the weight is unchanged.
    for (double& c : m_coords) c *= m.scale;
  }
  // The homogeneous form of + t: the translation enters weighted.
  if (m.isTranslation() && !isVector) Shift(m.translation());
}
