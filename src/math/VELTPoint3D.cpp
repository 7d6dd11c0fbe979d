/*
 * A space point: it fixes the dimension at 3 and adds unit and perpendicular vectors, the cross
 * product, and a helper that transforms three loose doubles through a point.
 */
#include <VELTBase/Gk_Def.h>
#include <VELTBase/Gk_Func.h>
#include <VELTBase/VELTMorph3D.h>
#include <VELTBase/VELTPoint3D.h>

#include <cmath>
#include <utility>

VELTPoint3D::~VELTPoint3D() = default;

int VELTPoint3D::GetDimension() const { return 3; }

VELTPoint3D VELTPoint3D::Normalize() const {
  VELTPoint3D result(*this);
  const double length = Length();
  if (length != 0.0) result /= length;
  return result;
}

VELTPoint3D VELTPoint3D::Orthogonalize() const {
  const double* c = m_coords;
  // Rank the places by two comparisons of the signed values: rank[0] ends as the place
  // of the largest coordinate.
  int rank[3] = {0, 1, 2};
  if (c[2] > c[1]) std::swap(rank[1], rank[2]);
  if (c[rank[1]] > c[0]) std::swap(rank[0], rank[1]);
  const int p0 = rank[0];
  const int p1 = rank[1];
  const int p2 = rank[2];

  // The largest place becomes zero, and the other two swap with one sign flipped, so the result is
  // perpendicular and of unit length. For (1, 2, 3), the ranking gives p0 = 2, p1 = 0 and p2 = 1,
  // and the result is (2/√5, -1/√5, 0). When the other two places are near zero, place p1 is set
  // to 1.
  double length = std::sqrt(c[p1] * c[p1] + c[p2] * c[p2]);
  const bool nearZero = Gk_Func::equal(length, 0.0, Gk_Def::FuzzReal);
  if (nearZero) length = 1.0;
  VELTPoint3D r;
  r.m_coords[p0] = 0.0;
  r.m_coords[p1] = nearZero ? 1.0 : c[p2] / length;
  r.m_coords[p2] = -c[p1] / length;
  return r;
}

VELTPoint3D VELTPoint3D::VectorProduct(const VELTPoint3D& a, const VELTPoint3D& b) {
  return VELTPoint3D(a.Y() * b.Z() - a.Z() * b.Y(), a.Z() * b.X() - a.X() * b.Z(),
                     a.X() * b.Y() - a.Y() * b.X());
}

void Transform(double& x, double& y, double& z, const VELTMorph3D& m, bool isVector) {
  VELTPoint3D p(x, y, z);
  p.Transform(m, isVector);
  x = p.X();
  y = p.Y();
  z = p.Z();
}
