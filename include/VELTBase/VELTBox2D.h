#ifndef VELTBASE_VELTBOX2D_H
#define VELTBASE_VELTBOX2D_H

// An axis-aligned box of the plane: one Gk_Domain per axis (x, y), each with its own
// tolerance. The bounding box of plane data, such as a parameter range of a surface.
// Not synchronised: a value.

#include <VELTBase/Gk_Domain.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTBox.h>
#include <VELTBase/VELTPoint2D.h>
#include <VELTBase/VELTResult.h>

class VELTMorph2D;

class VELTBASE_EXPORT VELTBox2D : public VELTBox {
public:
  // Two empty domains.
  VELTBox2D();
  // As Set(a, b).
  VELTBox2D(const VELTPoint2D& a, const VELTPoint2D& b);
  VELTBox2D(const VELTBox2D& other) = default;
  VELTBox2D& operator=(const VELTBox2D& other) = default;

  // Every axis becomes the empty domain with tolerance Gk_Def::FuzzKnot. Success.
  VELTResult Reset() override;
  // expand(e) of every axis. True.
  bool expand(double e) override;
  // 2.
  int GetDimension() const override;
  ~VELTBox2D() override;

  // Each axis i becomes the finite domain [min(a_i, b_i), max(a_i, b_i)] with tolerance
  // Gk_Def::FuzzKnot: the corners may come in any order. Success.
  virtual VELTResult Set(const VELTPoint2D& a, const VELTPoint2D& b);
  // Each axis extended by the other box's domain on it; true when any axis moved.
  virtual bool ExtendTo(const VELTBox2D& other);
  // Each axis extended by the point's coordinate on it; true when any axis moved.
  virtual bool ExtendTo(const VELTPoint2D& p);
  // The corner of the lows and the corner of the highs ((0, 0) for an empty box).
  virtual VELTPoint2D low() const;
  virtual VELTPoint2D high() const;
  // The distance between the two corners; 0 for an empty box.
  virtual double diagonal() const;
  // Places the box by the morph through its two corners low() and high(), rebuilt as by
  // Set (see VELTBox3D::apply). A box with an empty axis is left as it is.
  virtual void apply(const VELTMorph2D& m);
  // Every axis of `other` lies within this box's.
  virtual bool isContained(const VELTBox2D& other) const;
  // Every axis isSame as other's within this box's axis tolerances.
  virtual bool isEqual(const VELTBox2D& other) const;

  const Gk_Domain& x() const { return m_x; }
  const Gk_Domain& y() const { return m_y; }

private:
  bool HasEmptyAxis() const { return m_x.isEmpty() || m_y.isEmpty(); }

  Gk_Domain m_x;
  Gk_Domain m_y;
};

#endif
