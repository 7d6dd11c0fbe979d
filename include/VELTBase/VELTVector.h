#ifndef VELTBASE_VELTVECTOR_H
#define VELTBASE_VELTVECTOR_H

// A plain double-precision vector of space: three public components, inline
// arithmetic, and the tolerant equality of directions and lengths (Gk_Def::FuzzPos).
// Not synchronised: a value.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTBASE_EXPORT VELTVector {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // (1, 0, 0).
  VELTVector() : x(1.0), y(0.0), z(0.0) {}
  VELTVector(double vx, double vy, double vz) : x(vx), y(vy), z(vz) {}
  // Reads xyz[0..2].
  explicit VELTVector(const double* xyz) : x(xyz[0]), y(xyz[1]), z(xyz[2]) {}
  VELTVector(const VELTVector& other) = default;
  VELTVector& operator=(const VELTVector& other) = default;

  // Index below 0 gives x, 1 gives y, 2 and above give z.
  double operator[](int index) const { return index <= 0 ? x : (index == 1 ? y : z); }
  double& operator[](int index) { return index <= 0 ? x : (index == 1 ? y : z); }

  // Euclidean length.
  double Magnitude() const;
  // In place: divided by the length, or (1, 0, 0) when the length is at most 1e-14.
  VELTVector& Normalize();
  // The angle to `other` in [0, pi]; 0 when either length is at most 1e-14. Cosines
  // within Gk_Def::FuzzReal of 1 or -1 give exactly 0 or pi.
  double AngleTo(const VELTVector& other) const;

  // Parallel (every component of the cross product within Gk_Def::FuzzPos of 0) and of
  // lengths within Gk_Def::FuzzPos: opposite vectors of one length are equal.
  bool operator==(const VELTVector& other) const;
  bool operator!=(const VELTVector& other) const { return !(*this == other); }

  double x;
  double y;
  double z;
};

// Dot product.
inline double operator*(const VELTVector& a, const VELTVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
// Cross product.
inline VELTVector operator^(const VELTVector& a, const VELTVector& b) {
  return VELTVector(a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x);
}
inline VELTVector operator+(const VELTVector& a, const VELTVector& b) { return VELTVector(a.x + b.x, a.y + b.y, a.z + b.z); }
inline VELTVector operator-(const VELTVector& a, const VELTVector& b) { return VELTVector(a.x - b.x, a.y - b.y, a.z - b.z); }
inline VELTVector operator-(const VELTVector& a) { return VELTVector(-a.x, -a.y, -a.z); }
inline VELTVector operator*(double s, const VELTVector& a) { return VELTVector(s * a.x, s * a.y, s * a.z); }
inline VELTVector operator*(const VELTVector& a, double s) { return VELTVector(a.x * s, a.y * s, a.z * s); }
// No zero test: dividing by 0 gives infinities (or NaN for a zero component).
inline VELTVector operator/(const VELTVector& a, double s) { return VELTVector(a.x / s, a.y / s, a.z / s); }

#endif
