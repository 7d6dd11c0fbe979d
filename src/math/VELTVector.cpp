/*
 * Gives length, normalisation, angle and fuzzy comparison for a double 3-vector, all built on
 * Magnitude, with kTinyLength as the length below which a vector has no direction.
 */
#include <VELTBase/Gk_Def.h>
#include <VELTBase/Gk_Func.h>
#include <VELTBase/VELTVector.h>

#include "math/VELTEuclid.h"

#include <cmath>

namespace {
// The smallest length that is still a direction: the single-precision 1e-14, as a double.
const double kTinyLength = static_cast<double>(1e-14f);
}  // namespace

double VELTVector::Magnitude() const {
  const double v[3] = {x, y, z};
  return veltEuclidLength(v, 3);
}

VELTVector& VELTVector::Normalize() {
  const double length = Magnitude();
  // A direction-less vector becomes the x axis instead of being divided by a near-zero length.
  if (length <= kTinyLength) {
    x = 1.0;
    y = 0.0;
    z = 0.0;
  } else {
    x /= length;
    y /= length;
    z /= length;
  }
  return *this;
}

double VELTVector::AngleTo(const VELTVector& other) const {
  const double la = Magnitude();
  const double lb = other.Magnitude();
  if (la <= kTinyLength || lb <= kTinyLength) return 0.0;
  const double c = (*this * other) / (la * lb);
  // Rounding can push c just past ±1; within FuzzReal it is pinned, giving 0 or π rather than acos
  // of an out-of-range value.
  if (Gk_Func::lesseq(1.0, c, Gk_Def::FuzzReal)) return std::acos(1.0);
  if (Gk_Func::lesseq(c, -1.0, Gk_Def::FuzzReal)) return std::acos(-1.0);
  return std::acos(c);
}

bool VELTVector::operator==(const VELTVector& other) const {
  // Equal means parallel within FuzzPos and of equal length, so (1,0,0) and (-1,0,0) also compare
  // equal.
  const VELTVector cross = *this ^ other;
  const double tol = Gk_Def::FuzzPos;
  return Gk_Func::equal(cross.x, 0.0, tol) && Gk_Func::equal(cross.y, 0.0, tol) &&
         Gk_Func::equal(cross.z, 0.0, tol) && Gk_Func::equal(Magnitude(), other.Magnitude(), tol);
}
