#ifndef VELTBASE_VELTWEIGHTPOINT2D_H
#define VELTBASE_VELTWEIGHTPOINT2D_H

// A point of the plane with a weight (a control point of a rational plane curve), held in
// homogeneous form: the stored coordinates are the weighted ones (w*x, w*y) and the
// weight w is kept beside them. Arithmetic acts on the three homogeneous values;
// GetCoords() gives the Cartesian point back.
// Not synchronised: a value.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTPoint.h>
#include <VELTBase/VELTPoint2D.h>

class VELTAffine2D;
class VELTMorph2D;

class VELTBASE_EXPORT VELTWeightPoint2D : public VELTPoint {
public:
  // Weighted coordinates 0 and weight 0.
  VELTWeightPoint2D() : VELTPoint(2), m_weight(0.0) {}
  // Both weighted coordinates v and the weight v.
  explicit VELTWeightPoint2D(double v) : VELTPoint(2), m_weight(v) {
    m_coords[0] = v;
    m_coords[1] = v;
  }
  // The point p with weight w: stored as p * w when `weigh` is true (and w is not 1),
  // otherwise p is taken as already weighted and stored as it is.
  VELTWeightPoint2D(const VELTPoint2D& p, double w, bool weigh = true);
  VELTWeightPoint2D(const VELTWeightPoint2D& other) = default;
  VELTWeightPoint2D& operator=(const VELTWeightPoint2D& other) = default;
  ~VELTWeightPoint2D() override;

  // Index i: the weighted coordinate 0 for i < 0, the weighted coordinate i for
  // 0 <= i < 2, the weight for i >= 2.
  double operator[](int index) const override;
  double& operator[](int index) override;
  // 2.
  int GetDimension() const override;
  // sqrt(x^2 + y^2 + w^2) over the stored coordinates and the weight.
  double Length() const override;
  // The operations below act on the coordinates and the weight alike.
  void Negate() override;
  void Multiply(double factor) override;
  // Does nothing when `divisor` is 0.
  void Divide(double divisor) override;
  // Abort points. The weight takes part when `other` is a VELTWeightPoint2D too; a plain
  // point changes the stored coordinates only.
  void Substract(const VELTPoint& other) override;
  void Add(const VELTPoint& other) override;
  // Abort point. The stored coordinates, and the weight when `target` is a
  // VELTWeightPoint2D.
  void CopyIn(VELTPoint& target) const override;
  // The two stored coordinates, then the weight, each followed by a blank.
  void Dump(VELTStreamFormatter& out) const override;

  // The weight; setting it does not rescale the stored coordinates.
  double GetWeight() const { return m_weight; }
  void SetWeight(double w) { m_weight = w; }
  // The stored (weighted) coordinates.
  VELTPoint2D GetWeightedCoords() const { return VELTPoint2D(m_coords[0], m_coords[1]); }
  void SetWeightedCoords(const VELTPoint2D& p) {
    m_coords[0] = p.X();
    m_coords[1] = p.Y();
  }
  // The Cartesian point: the stored coordinates divided by the weight, or as they are
  // when the weight is exactly 1 or exactly 0.
  VELTPoint2D GetCoords() const;

  // Abort points. Both stored coordinates and the weight within |tol| of other's; within
  // |tolerances[i]| (the weight within |tolerances.GetWeight()|).
  using VELTPoint::IsWithinTolerance;
  bool IsWithinTolerance(const VELTWeightPoint2D& other, double tol) const;
  bool IsWithinTolerance(const VELTWeightPoint2D& other, const VELTWeightPoint2D& tolerances) const;

  // Homogeneous arithmetic: on (x, y, w) alike. No zero test in /=.
  VELTWeightPoint2D& operator*=(double s) {
    m_coords[0] *= s;
    m_coords[1] *= s;
    m_weight *= s;
    return *this;
  }
  VELTWeightPoint2D& operator/=(double s) {
    m_coords[0] /= s;
    m_coords[1] /= s;
    m_weight /= s;
    return *this;
  }
  VELTWeightPoint2D& operator+=(const VELTWeightPoint2D& q) {
    m_coords[0] += q.m_coords[0];
    m_coords[1] += q.m_coords[1];
    m_weight += q.m_weight;
    return *this;
  }
  VELTWeightPoint2D& operator-=(const VELTWeightPoint2D& q) {
    m_coords[0] -= q.m_coords[0];
    m_coords[1] -= q.m_coords[1];
    m_weight -= q.m_weight;
    return *this;
  }
  VELTWeightPoint2D operator-() const { return VELTWeightPoint2D(*this) *= -1.0; }

  VELTWeightPoint2D Copy() const { return *this; }
  // Moves the Cartesian point by q: every stored coordinate i gains q_i * weight.
  void Shift(const VELTPoint2D& q);
  // Stored coordinates = A * stored coordinates (the weight is kept).
  void Transform(const VELTAffine2D& A);
  // Places the point by the morph, in homogeneous form: nothing for an identity morph;
  // otherwise A * p, then scale * p, then (unless `isVector`) p + t * weight. GetCoords()
  // of the result is the morph applied to GetCoords() before.
  void Transform(const VELTMorph2D& m, bool isVector);

private:
  double m_weight;
};

typedef VELTTypedHandle<VELTWeightPoint2D> VELTWeightPoint2DHandle;

inline VELTWeightPoint2D operator*(const VELTWeightPoint2D& p, double s) { return VELTWeightPoint2D(p) *= s; }
inline VELTWeightPoint2D operator*(double s, const VELTWeightPoint2D& p) { return VELTWeightPoint2D(p) *= s; }
inline VELTWeightPoint2D operator/(const VELTWeightPoint2D& p, double s) { return VELTWeightPoint2D(p) /= s; }
inline VELTWeightPoint2D operator+(const VELTWeightPoint2D& p, const VELTWeightPoint2D& q) {
  return VELTWeightPoint2D(p) += q;
}
inline VELTWeightPoint2D operator-(const VELTWeightPoint2D& p, const VELTWeightPoint2D& q) {
  return VELTWeightPoint2D(p) -= q;
}
// Dot product of the homogeneous values (x, y, w).
inline double operator*(const VELTWeightPoint2D& p, const VELTWeightPoint2D& q) {
  return p[0] * q[0] + p[1] * q[1] + p.GetWeight() * q.GetWeight();
}

#endif
