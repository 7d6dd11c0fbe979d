/*
 * A plane point: it fixes the dimension at 2 and adds unit and perpendicular vectors.
 */
#include <VELTBase/Gk_Def.h>
#include <VELTBase/Gk_Func.h>
#include <VELTBase/VELTPoint2D.h>

#include <cmath>

VELTPoint2D::~VELTPoint2D() = default;

int VELTPoint2D::GetDimension() const { return 2; }

VELTPoint2D VELTPoint2D::Normalize() const {
  VELTPoint2D result(*this);
  const double length = Length();
  if (length != 0.0) result /= length;
  return result;
}

VELTPoint2D VELTPoint2D::Orthogonalize() const {
  const double x = m_coords[0];
  const double y = m_coords[1];
  double length = std::sqrt(x * x + y * y);
  const bool nearZero = Gk_Func::equal(length, 0.0, Gk_Def::FuzzReal);
  if (nearZero) length = 1.0;
  // Turns a quarter turn one way or the other depending on y > x, then divides by the length to
  // give a unit vector: (3, 4) gives (-0.8, 0.6), and (0, 0) gives x = 1.
  if (y > x) {
    VELTPoint2D r(-y / length, x / length);
    if (nearZero) r.m_coords[1] = 1.0;
    return r;
  }
  VELTPoint2D r(y / length, -x / length);
  if (nearZero) r.m_coords[0] = 1.0;
  return r;
}
