/*
 * Holds the arithmetic shared by fixed-size points. Coordinates live in m_coords, and each loop
 * runs over the first m_dimension places, so the plane and space subclasses share every operation
 * here. Another point is read through its index operator, which maps each index to a slot, while
 * this point's own storage is written directly. The stream operator hands off to Dump.
 */
#include <VELTBase/Gk_ErrMgr.h>
#include <VELTBase/Gk_Func.h>
#include <VELTBase/VELTPoint.h>
#include <VELTBase/VELTStreamFormatter.h>

#include "math/VELTEuclid.h"

#include <cmath>

// Copies coordinates only, and this point keeps its own dimension: assigning the plane point (1,
// 2) to a space point gives (1, 2, 0).
VELTPoint& VELTPoint::operator=(const VELTPoint& other) {
  if (this == &other) return *this;
  // Read through the source's index rule only for the places it uses: beyond them the
  // rule would repeat its last coordinate.
  for (int i = 0; i < 3; ++i) m_coords[i] = i < other.m_dimension ? other[i] : 0.0;
  return *this;
}

VELTPoint::~VELTPoint() = default;

double VELTPoint::operator[](int index) const { return m_coords[Slot(index)]; }

double& VELTPoint::operator[](int index) { return m_coords[Slot(index)]; }

// The base reports -1; the plane and space subclasses return 2 and 3.
int VELTPoint::GetDimension() const { return -1; }

double VELTPoint::Length() const { return veltEuclidLength(m_coords, m_dimension); }

void VELTPoint::Negate() {
  for (int i = 0; i < m_dimension; ++i) m_coords[i] = -m_coords[i];
}

void VELTPoint::Multiply(double factor) {
  for (int i = 0; i < m_dimension; ++i) m_coords[i] *= factor;
}

void VELTPoint::Divide(double divisor) {
  // A zero divisor leaves the point unchanged instead of producing infinities.
  if (divisor == 0.0) return;
  for (int i = 0; i < m_dimension; ++i) m_coords[i] /= divisor;
}

void VELTPoint::Substract(const VELTPoint& other) {
  Gk_ErrMgr::checkAbort();
  for (int i = 0; i < m_dimension; ++i) m_coords[i] -= other[i];
}

void VELTPoint::Add(const VELTPoint& other) {
  Gk_ErrMgr::checkAbort();
  for (int i = 0; i < m_dimension; ++i) m_coords[i] += other[i];
}

void VELTPoint::CopyIn(VELTPoint& target) const {
  Gk_ErrMgr::checkAbort();
  // Straight into the target's storage: its index rule would fold a third coordinate
  // onto the second place of a plane point.
  for (int i = 0; i < m_dimension; ++i) target.m_coords[i] = m_coords[i];
}

void VELTPoint::Dump(VELTStreamFormatter& out) const {
  for (int i = 0; i < m_dimension; ++i) out << m_coords[i] << out.blank;
}

double VELTPoint::DistanceTo(const VELTPoint& other) const {
  Gk_ErrMgr::checkAbort();
  double d[3];
  // d holds three places, so m_dimension must not exceed 3.
  for (int i = 0; i < m_dimension; ++i) d[i] = m_coords[i] - other[i];
  return veltEuclidLength(d, m_dimension);
}

bool VELTPoint::IsWithinTolerance(const VELTPoint& other, double tol) const {
  Gk_ErrMgr::checkAbort();
  // A negative tolerance counts as its magnitude, so -0.1 and 0.1 test alike.
  const double limit = std::fabs(tol);
  for (int i = 0; i < m_dimension; ++i) {
    if (!Gk_Func::equal(m_coords[i], other[i], limit)) return false;
  }
  return true;
}

bool VELTPoint::IsWithinTolerance(const VELTPoint& other, const VELTPoint& tolerances) const {
  Gk_ErrMgr::checkAbort();
  for (int i = 0; i < m_dimension; ++i) {
    if (!Gk_Func::equal(m_coords[i], other[i], std::fabs(tolerances[i]))) return false;
  }
  return true;
}

VELTStreamFormatter& operator<<(VELTStreamFormatter& f, const VELTPoint& point) {
  point.Dump(f);
  return f;
}
