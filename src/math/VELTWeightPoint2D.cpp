/*
 * Stores a 2D point in homogeneous form: m_coords hold x·w and y·w, and m_weight holds w. The
 * arithmetic overrides run the VELTPoint operation on the coordinates, then apply the same step to
 * the weight. The other point's weight is used only when dynamic_cast shows it is also a
 * VELTWeightPoint2D. GetCoords divides back to Cartesian form. The transforms act on the weighted
 * coordinates, so a translation enters through Shift, scaled by the weight.
 */
#include <VELTBase/Gk_Func.h>
#include <VELTBase/VELTAffine2D.h>
#include <VELTBase/VELTMorph2D.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTWeightPoint2D.h>

#include "math/VELTEuclid.h"

#include <cmath>

// With weigh true, p is Cartesian and is stored times w: p (2,3) with w 0.5 gives (1,1.5). With
// weigh false, p is taken as already weighted. A weight of 1 skips the multiply.
VELTWeightPoint2D::VELTWeightPoint2D(const VELTPoint2D& p, double w, bool weigh) : VELTPoint(2), m_weight(w) {
  const bool scale = weigh && w != 1.0;
  m_coords[0] = scale ? p.X() * w : p.X();
  m_coords[1] = scale ? p.Y() * w : p.Y();
}

VELTWeightPoint2D::~VELTWeightPoint2D() = default;

double VELTWeightPoint2D::operator[](int index) const {
  // A negative index reads x, indices below m_dimension read the coordinates, and any higher index
  // reads the weight.
  if (index < 0) return m_coords[0];
  return index < m_dimension ? m_coords[index] : m_weight;
}

double& VELTWeightPoint2D::operator[](int index) {
  if (index < 0) return m_coords[0];
  return index < m_dimension ? m_coords[index] : m_weight;
}

int VELTWeightPoint2D::GetDimension() const { return 2; }

double VELTWeightPoint2D::Length() const {
  // The length counts the weight as a third component: coordinates (2,1) with weight 2 give
  // sqrt(4+1+4) = 3.
  const double values[3] = {m_coords[0], m_coords[1], m_weight};
  return veltEuclidLength(values, 3);
}

void VELTWeightPoint2D::Negate() {
  VELTPoint::Negate();
  m_weight = -m_weight;
}

void VELTWeightPoint2D::Multiply(double factor) {
  VELTPoint::Multiply(factor);
  m_weight *= factor;
}

void VELTWeightPoint2D::Divide(double divisor) {
  // A zero divisor leaves coordinates and weight unchanged.
  if (divisor == 0.0) return;
  VELTPoint::Divide(divisor);
  m_weight /= divisor;
}

void VELTWeightPoint2D::Substract(const VELTPoint& other) {
  VELTPoint::Substract(other);
  // A plain VELTPoint operand changes only the coordinates; the weight stays.
  if (const auto* w = dynamic_cast<const VELTWeightPoint2D*>(&other)) m_weight -= w->m_weight;
}

void VELTWeightPoint2D::Add(const VELTPoint& other) {
  VELTPoint::Add(other);
  if (const auto* w = dynamic_cast<const VELTWeightPoint2D*>(&other)) m_weight += w->m_weight;
}

void VELTWeightPoint2D::CopyIn(VELTPoint& target) const {
  VELTPoint::CopyIn(target);
  // A target that is not a weighted point receives only what VELTPoint::CopyIn copies.
  if (auto* w = dynamic_cast<VELTWeightPoint2D*>(&target)) w->m_weight = m_weight;
}

void VELTWeightPoint2D::Dump(VELTStreamFormatter& out) const {
  VELTPoint::Dump(out);
  out << m_weight << out.blank;
}

VELTPoint2D VELTWeightPoint2D::GetCoords() const {
  VELTPoint2D p = GetWeightedCoords();
  // Weight 1: already Cartesian. Weight 0: a point at infinity, which has no Cartesian
  // form; the stored direction is the best answer.
  if (m_weight != 1.0 && m_weight != 0.0) p /= m_weight;
  // Weighted (1,1.5) with weight 0.5 gives Cartesian (2,3).
  return p;
}

bool VELTWeightPoint2D::IsWithinTolerance(const VELTWeightPoint2D& other, double tol) const {
  // The weights must also agree within |tol|, so a negative tol acts like a positive one for the
  // weight.
  return VELTPoint::IsWithinTolerance(other, tol) && Gk_Func::equal(m_weight, other.m_weight, std::fabs(tol));
}

bool VELTWeightPoint2D::IsWithinTolerance(const VELTWeightPoint2D& other, const VELTWeightPoint2D& tolerances) const {
  return VELTPoint::IsWithinTolerance(other, tolerances) &&
         Gk_Func::equal(m_weight, other.m_weight, std::fabs(tolerances.m_weight));
}

void VELTWeightPoint2D::Shift(const VELTPoint2D& q) {
  // Adding q·w to the weighted coordinates moves the Cartesian point by q: coordinates (2,4) with
  // w 2 and q (3,0) become (8,4), which is Cartesian (4,2).
  m_coords[0] += q.X() * m_weight;
  m_coords[1] += q.Y() * m_weight;
}

void VELTWeightPoint2D::Transform(const VELTAffine2D& A) {
  // The map acts on the weighted coordinates; the weight itself is kept.
  VELTPoint2D p = GetWeightedCoords();
  p.Transform(A);
  SetWeightedCoords(p);
}

void VELTWeightPoint2D::Transform(const VELTMorph2D& m, bool isVector) {
  if (m.isIdentity()) return;
  // The affine part, scale and translation are checked in turn, and each one that is present is
  // applied, so one morph can apply several of them.
  if (m.isAffine()) Transform(m.affine());
  if (m.isScale()) {
    m_coords[0] *= m.scale;
    m_coords[1] *= m.scale;
  }
  // The homogeneous form of + t: the translation enters weighted.
  if (m.isTranslation() && !isVector) Shift(m.translation());
}
