#ifndef VELTBASE_VELTWEIGHTPOINT3D_H
#define VELTBASE_VELTWEIGHTPOINT3D_H

// A point of space with a weight (a control point of a rational curve or surface), held
// in homogeneous form: the stored coordinates are the weighted ones (w*x, w*y, w*z) and
// the weight w is kept beside them. Arithmetic acts on the four homogeneous values;
// GetCoords() gives the Cartesian point back.
// Not synchronised: a value.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTPoint.h>
#include <VELTBase/VELTPoint3D.h>

class VELTAffine3D;
class VELTMorph3D;

class VELTBASE_EXPORT VELTWeightPoint3D : public VELTPoint {
public:
  // Weighted coordinates 0 and weight 0.
  VELTWeightPoint3D() : VELTPoint(3), m_weight(0.0) {}
  // Every weighted coordinate v and the weight v.
  explicit VELTWeightPoint3D(double v) : VELTPoint(3), m_weight(v) {
    for (double& c : m_coords) c = v;
  }
  // The point p with weight w: stored as p * w when `weigh` is true (and w is not 1),
  // otherwise p is taken as already weighted and stored as it is.
  VELTWeightPoint3D(const VELTPoint3D& p, double w, bool weigh = true);
  VELTWeightPoint3D(const VELTWeightPoint3D& other) = default;
  VELTWeightPoint3D& operator=(const VELTWeightPoint3D& other) = default;
  ~VELTWeightPoint3D() override;

  // Index i: the weighted coordinate 0 for i < 0, the weighted coordinate i for
  // 0 <= i < 3, the weight for i >= 3.
  double operator[](int index) const override;
  double& operator[](int index) override;
  // 3.
  int GetDimension() const override;
  // sqrt(x^2 + y^2 + z^2 + w^2) over the stored coordinates and the weight.
  double Length() const override;
  // The operations below act on the coordinates and the weight alike.
  void Negate() override;
  void Multiply(double factor) override;
  // Does nothing when `divisor` is 0.
  void Divide(double divisor) override;
  // Abort points. The weight takes part when `other` is a VELTWeightPoint3D too; a plain
  // point changes the stored coordinates only.
  void Substract(const VELTPoint& other) override;
  void Add(const VELTPoint& other) override;
  // Abort point. The stored coordinates, and the weight when `target` is a
  // VELTWeightPoint3D.
  void CopyIn(VELTPoint& target) const override;
  // The three stored coordinates, then the weight, each followed by a blank.
  void Dump(VELTStreamFormatter& out) const override;

  // The weight; setting it does not rescale the stored coordinates.
  double GetWeight() const { return m_weight; }
  void SetWeight(double w) { m_weight = w; }
  // The stored (weighted) coordinates.
  VELTPoint3D GetWeightedCoords() const { return VELTPoint3D(m_coords[0], m_coords[1], m_coords[2]); }
  void SetWeightedCoords(const VELTPoint3D& p) {
    m_coords[0] = p.X();
    m_coords[1] = p.Y();
    m_coords[2] = p.Z();
  }
  // The Cartesian point: the stored coordinates divided by the weight, or as they are
  // when the weight is exactly 1 or exactly 0.
  VELTPoint3D GetCoords() const;

  // Abort points. Every stored coordinate and the weight within |tol| of other's; within
  // |tolerances[i]| (the weight within |tolerances.GetWeight()|).
  using VELTPoint::IsWithinTolerance;
  bool IsWithinTolerance(const VELTWeightPoint3D& other, double tol) const;
  bool IsWithinTolerance(const VELTWeightPoint3D& other, const VELTWeightPoint3D& tolerances) const;

  // Homogeneous arithmetic: on (x, y, z, w) alike. No zero test in /=.
  VELTWeightPoint3D& operator*=(double s) {
    for (double& c : m_coords) c *= s;
    m_weight *= s;
    return *this;
  }
  VELTWeightPoint3D& operator/=(double s) {
    for (double& c : m_coords) c /= s;
    m_weight /= s;
    return *this;
  }
  VELTWeightPoint3D& operator+=(const VELTWeightPoint3D& q) {
    for (int i = 0; i < 3; ++i) m_coords[i] += q.m_coords[i];
    m_weight += q.m_weight;
    return *this;
  }
  VELTWeightPoint3D& operator-=(const VELTWeightPoint3D& q) {
    for (int i = 0; i < 3; ++i) m_coords[i] -= q.m_coords[i];
    m_weight -= q.m_weight;
    return *this;
  }
  VELTWeightPoint3D operator-() const { return VELTWeightPoint3D(*this) *= -1.0; }

  VELTWeightPoint3D Copy() const { return *this; }
  // Moves the Cartesian point by q: every stored coordinate i gains q_i * weight.
  void Shift(const VELTPoint3D& q);
  // Stored coordinates = A * stored coordinates (the weight is kept).
  void Transform(const VELTAffine3D& A);
  // Places the point by the morph, in homogeneous form: nothing for an identity morph;
  // otherwise A * p, then scale * p, then (unless `isVector`) p + t * weight. GetCoords()
  // of the result is the morph applied to GetCoords() before.
  void Transform(const VELTMorph3D& m, bool isVector);

private:
  double m_weight;
};

typedef VELTTypedHandle<VELTWeightPoint3D> VELTWeightPoint3DHandle;

inline VELTWeightPoint3D operator*(const VELTWeightPoint3D& p, double s) { return VELTWeightPoint3D(p) *= s; }
inline VELTWeightPoint3D operator*(double s, const VELTWeightPoint3D& p) { return VELTWeightPoint3D(p) *= s; }
inline VELTWeightPoint3D operator/(const VELTWeightPoint3D& p, double s) { return VELTWeightPoint3D(p) /= s; }
inline VELTWeightPoint3D operator+(const VELTWeightPoint3D& p, const VELTWeightPoint3D& q) {
  return VELTWeightPoint3D(p) += q;
}
inline VELTWeightPoint3D operator-(const VELTWeightPoint3D& p, const VELTWeightPoint3D& q) {
  return VELTWeightPoint3D(p) -= q;
}
// Dot product of the homogeneous values (x, y, z, w).
inline double operator*(const VELTWeightPoint3D& p, const VELTWeightPoint3D& q) {
  return p[0] * q[0] + p[1] * q[1] + p[2] * q[2] + p.GetWeight() * q.GetWeight();
}

#endif
