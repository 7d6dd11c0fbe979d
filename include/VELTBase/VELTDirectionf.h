#ifndef VELTBASE_VELTDIRECTIONF_H
#define VELTBASE_VELTDIRECTIONF_H

// A single-precision unit vector: every constructor and the negation normalise, so a
// direction is always of length 1 (a zero vector becomes (1, 0, 0)).
// Not synchronised: a value.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTPointf.h>
#include <VELTBase/VELTVectorf.h>

class VELTBASE_EXPORT VELTDirectionf {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  VELTDirectionf(float x, float y, float z) : m_x(x), m_y(y), m_z(z) { Normalize(); }
  // Reads xyz[0..2].
  explicit VELTDirectionf(const float* xyz) : VELTDirectionf(xyz[0], xyz[1], xyz[2]) {}
  explicit VELTDirectionf(const VELTVectorf& v) : VELTDirectionf(v.X(), v.Y(), v.Z()) {}
  VELTDirectionf(const VELTDirectionf& other) = default;
  // The direction from `from` to `to`.
  VELTDirectionf(const VELTPointf& from, const VELTPointf& to) : VELTDirectionf(VELTVectorf(from, to)) {}
  VELTDirectionf& operator=(const VELTDirectionf& other) = default;

  void GetCoord(float& x, float& y, float& z) const {
    x = m_x;
    y = m_y;
    z = m_z;
  }
  // Writes xyz[0..2].
  void GetCoord(float* xyz) const { GetCoord(xyz[0], xyz[1], xyz[2]); }
  float X() const { return m_x; }
  float Y() const { return m_y; }
  float Z() const { return m_z; }

  // Normalised again (the rule of VELTVectorf::Normalize).
  VELTDirectionf& Normalize();
  // The opposite direction, normalised.
  VELTDirectionf operator-() const { return VELTDirectionf(-m_x, -m_y, -m_z); }

private:
  float m_x;
  float m_y;
  float m_z;
};

inline VELTVectorf operator*(const VELTDirectionf& d, float s) { return VELTVectorf(d.X() * s, d.Y() * s, d.Z() * s); }
inline VELTVectorf operator*(float s, const VELTDirectionf& d) { return VELTVectorf(s * d.X(), s * d.Y(), s * d.Z()); }
// Cross products.
inline VELTVectorf operator^(const VELTDirectionf& d, const VELTDirectionf& e) {
  return VELTVectorf(d) ^ VELTVectorf(e);
}
inline VELTVectorf operator^(const VELTDirectionf& d, const VELTVectorf& v) { return VELTVectorf(d) ^ v; }

#endif
