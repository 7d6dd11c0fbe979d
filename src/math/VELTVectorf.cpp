#include <VELTBase/Gk_Def.h>
#include <VELTBase/Gk_Func.h>
#include <VELTBase/VELTDirectionf.h>
#include <VELTBase/VELTVectorf.h>

#include <cmath>

namespace {
// Below this a length (or a sum of squares) has no direction.
const float kTiny = 1e-14f;

// The sum of squares in double precision: squares of any float fit there, so huge
// vectors do not overflow to an infinite length nor tiny ones vanish.
double SumOfSquares(float x, float y, float z) {
  const double dx = x, dy = y, dz = z;
  return dx * dx + dy * dy + dz * dz;
}
}  // namespace

VELTVectorf::VELTVectorf(const VELTDirectionf& direction)
    : m_x(direction.X()), m_y(direction.Y()), m_z(direction.Z()) {}

float VELTVectorf::Norm() const { return static_cast<float>(std::sqrt(SumOfSquares(m_x, m_y, m_z))); }

VELTVectorf& VELTVectorf::Normalize() {
  const double sum = SumOfSquares(m_x, m_y, m_z);
  if (sum <= kTiny) {
    SetCoord(1.0f, 0.0f, 0.0f);
  } else {
    const double factor = 1.0 / std::sqrt(sum);
    SetCoord(static_cast<float>(m_x * factor), static_cast<float>(m_y * factor), static_cast<float>(m_z * factor));
  }
  return *this;
}

float VELTVectorf::AngleTo(const VELTVectorf& b) const {
  if (Norm() <= kTiny || b.Norm() <= kTiny) return 0.0f;
  return std::atan2((*this ^ b).Norm(), *this * b);
}

float VELTVectorf::AngleTo(const VELTVectorf& b, const VELTVectorf& reference) const {
  if (Norm() <= kTiny || b.Norm() <= kTiny) return 0.0f;
  const VELTVectorf cross = *this ^ b;
  const float theta = std::atan2(cross.Norm(), *this * b);
  if (reference * cross > 0.0f) return theta;
  return static_cast<float>(2.0 * Gk_Def::VELTPI) - theta;
}

bool VELTVectorf::operator==(const VELTVectorf& other) const {
  const VELTVectorf cross = *this ^ other;
  const float tol = static_cast<float>(Gk_Def::FuzzPos);
  return Gk_Func::equal(cross.m_x, 0.0f, tol) && Gk_Func::equal(cross.m_y, 0.0f, tol) &&
         Gk_Func::equal(cross.m_z, 0.0f, tol) && Gk_Func::equal(Norm(), other.Norm(), tol);
}
