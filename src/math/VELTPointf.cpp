/*
 * A single-precision point with vector differences, distances and componentwise bounds.
 */
#include <VELTBase/VELTPointf.h>
#include <VELTBase/VELTVectorf.h>

#include <algorithm>
#include <cmath>

VELTVectorf VELTPointf::operator-(const VELTPointf& from) const { return VELTVectorf(from, *this); }

VELTPointf VELTPointf::operator+(const VELTVectorf& v) const {
  return VELTPointf(m_x + v.X(), m_y + v.Y(), m_z + v.Z());
}

// The Euclidean length of the difference vector. DistanceL1To instead sums the absolute
// differences: (0, 0, 0) to (1, -2, 3) gives 6.
float VELTPointf::DistanceTo(const VELTPointf& other) const { return (*this - other).Norm(); }

float VELTPointf::DistanceL1To(const VELTPointf& other) const {
  return std::fabs(m_x - other.m_x) + std::fabs(m_y - other.m_y) + std::fabs(m_z - other.m_z);
}

// Raises each coordinate to q's wherever q is larger. Repeated calls over a set of points,
// together with GetMinimum, build its bounding corners.
void VELTPointf::GetMaximum(const VELTPointf& q) {
  m_x = std::max(m_x, q.m_x);
  m_y = std::max(m_y, q.m_y);
  m_z = std::max(m_z, q.m_z);
}

void VELTPointf::GetMinimum(const VELTPointf& q) {
  m_x = std::min(m_x, q.m_x);
  m_y = std::min(m_y, q.m_y);
  m_z = std::min(m_z, q.m_z);
}
