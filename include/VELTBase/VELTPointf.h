#ifndef VELTBASE_VELTPOINTF_H
#define VELTBASE_VELTPOINTF_H

// A single-precision point of space, the position type used with 4x4 matrices.
// Equality is exact. Not synchronised: a value.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTVectorf;

class VELTBASE_EXPORT VELTPointf {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // The origin.
  VELTPointf() : m_x(0.0f), m_y(0.0f), m_z(0.0f) {}
  VELTPointf(float x, float y, float z) : m_x(x), m_y(y), m_z(z) {}
  // Reads xyz[0..2].
  explicit VELTPointf(const float* xyz) : m_x(xyz[0]), m_y(xyz[1]), m_z(xyz[2]) {}
  VELTPointf(const VELTPointf& other) = default;
  VELTPointf& operator=(const VELTPointf& other) = default;

  // Exact, component by component.
  bool operator==(const VELTPointf& other) const {
    return m_x == other.m_x && m_y == other.m_y && m_z == other.m_z;
  }
  bool operator!=(const VELTPointf& other) const { return !(*this == other); }
  // Index 0 and below give x, 1 gives y, anything else z.
  float operator[](int index) const { return index <= 0 ? m_x : (index == 1 ? m_y : m_z); }

  // The vector from `from` to this point.
  VELTVectorf operator-(const VELTPointf& from) const;
  // This point moved by v.
  VELTPointf operator+(const VELTVectorf& v) const;

  // Euclidean distance.
  float DistanceTo(const VELTPointf& other) const;
  // Sum of the absolute differences of the components.
  float DistanceL1To(const VELTPointf& other) const;
  // Componentwise maximum / minimum with q, into this point.
  void GetMaximum(const VELTPointf& q);
  void GetMinimum(const VELTPointf& q);
  // Writes the three components to out[0..2].
  void GetValue(float* out) const {
    out[0] = m_x;
    out[1] = m_y;
    out[2] = m_z;
  }

private:
  float m_x;
  float m_y;
  float m_z;
};

#endif
