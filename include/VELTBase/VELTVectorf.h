#ifndef VELTBASE_VELTVECTORF_H
#define VELTBASE_VELTVECTORF_H

// A single-precision vector of space, used with 4x4 matrices and VELTPointf. Equality
// is tolerant (Gk_Def::FuzzPos), as for VELTVector. Not synchronised: a value.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTPointf.h>

class VELTDirectionf;

class VELTBASE_EXPORT VELTVectorf {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  VELTVectorf(float x, float y, float z) : m_x(x), m_y(y), m_z(z) {}
  // Reads xyz[0..2].
  explicit VELTVectorf(const float* xyz) : m_x(xyz[0]), m_y(xyz[1]), m_z(xyz[2]) {}
  VELTVectorf(const VELTVectorf& other) = default;
  // The direction's unit vector.
  VELTVectorf(const VELTDirectionf& direction);
  // to - from.
  VELTVectorf(const VELTPointf& from, const VELTPointf& to)
      : m_x(to[0] - from[0]), m_y(to[1] - from[1]), m_z(to[2] - from[2]) {}
  VELTVectorf& operator=(const VELTVectorf& other) = default;

  void GetCoord(float& x, float& y, float& z) const {
    x = m_x;
    y = m_y;
    z = m_z;
  }
  // Writes xyz[0..2].
  void GetCoord(float* xyz) const { GetCoord(xyz[0], xyz[1], xyz[2]); }
  void SetCoord(float x, float y, float z) {
    m_x = x;
    m_y = y;
    m_z = z;
  }
  // Reads xyz[0..2].
  void SetCoord(const float* xyz) { SetCoord(xyz[0], xyz[1], xyz[2]); }
  float X() const { return m_x; }
  float Y() const { return m_y; }
  float Z() const { return m_z; }

  // Euclidean length.
  float Norm() const;
  // In place: multiplied by 1/length, or (1, 0, 0) when the sum of squares is at most
  // 1e-14.
  VELTVectorf& Normalize();
  // The angle to b in [0, pi]; 0 when either length is at most 1e-14.
  float AngleTo(const VELTVectorf& b) const;
  // The angle to b turning about `reference`, in (0, 2 pi]: theta when reference
  // points along this x b, 2 pi - theta otherwise (parallel vectors give 2 pi); 0 when
  // either length is at most 1e-14.
  float AngleTo(const VELTVectorf& b, const VELTVectorf& reference) const;

  // Parallel within Gk_Def::FuzzPos and of lengths within Gk_Def::FuzzPos: opposite
  // vectors of one length are equal.
  bool operator==(const VELTVectorf& other) const;
  bool operator!=(const VELTVectorf& other) const { return !(*this == other); }

private:
  float m_x;
  float m_y;
  float m_z;
};

// Dot product.
inline float operator*(const VELTVectorf& a, const VELTVectorf& b) {
  return a.X() * b.X() + a.Y() * b.Y() + a.Z() * b.Z();
}
// Cross product.
inline VELTVectorf operator^(const VELTVectorf& a, const VELTVectorf& b) {
  return VELTVectorf(a.Y() * b.Z() - a.Z() * b.Y(), a.Z() * b.X() - a.X() * b.Z(),
                     a.X() * b.Y() - a.Y() * b.X());
}
inline VELTVectorf operator*(const VELTVectorf& a, float s) { return VELTVectorf(a.X() * s, a.Y() * s, a.Z() * s); }
inline VELTVectorf operator*(float s, const VELTVectorf& a) { return VELTVectorf(s * a.X(), s * a.Y(), s * a.Z()); }
// No zero test.
inline VELTVectorf operator/(const VELTVectorf& a, float s) { return VELTVectorf(a.X() / s, a.Y() / s, a.Z() / s); }
inline VELTVectorf operator+(const VELTVectorf& a, const VELTVectorf& b) {
  return VELTVectorf(a.X() + b.X(), a.Y() + b.Y(), a.Z() + b.Z());
}
inline VELTVectorf operator-(const VELTVectorf& a, const VELTVectorf& b) {
  return VELTVectorf(a.X() - b.X(), a.Y() - b.Y(), a.Z() - b.Z());
}
inline VELTVectorf operator-(const VELTVectorf& a) { return VELTVectorf(-a.X(), -a.Y(), -a.Z()); }
// p moved by v.
inline VELTPointf operator+(const VELTVectorf& v, const VELTPointf& p) { return p + v; }

#endif
