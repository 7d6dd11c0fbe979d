#ifndef VELTBASE_VELTBOX3D_H
#define VELTBASE_VELTBOX3D_H

// An axis-aligned box of space: one Gk_Domain per axis (x, y, z) and a tolerance. The
// bounding box of model data: start from an empty box and extend it by points and boxes.
// Not synchronised: a value.

#include <VELTBase/Gk_Def.h>
#include <VELTBase/Gk_Domain.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTBox.h>
#include <VELTBase/VELTPoint3D.h>
#include <VELTBase/VELTResult.h>

class VELTMorph3D;

class VELTBASE_EXPORT VELTBox3D : public VELTBox {
public:
  // Three empty domains; the box tolerance is Gk_Def::FuzzKnot.
  VELTBox3D();
  // As Set(a, b, tol).
  VELTBox3D(const VELTPoint3D& a, const VELTPoint3D& b, double tol = Gk_Def::FuzzKnot);
  VELTBox3D(const VELTBox3D& other) = default;
  VELTBox3D& operator=(const VELTBox3D& other) = default;

  // Every axis becomes the empty domain with tolerance Gk_Def::FuzzKnot; the box
  // tolerance is kept. Success.
  VELTResult Reset() override;
  // expand(e) of every axis. True.
  bool expand(double e) override;
  // 3.
  int GetDimension() const override;
  ~VELTBox3D() override;

  // The box tolerance becomes tol and each axis i the finite domain
  // [min(a_i, b_i), max(a_i, b_i)] with tolerance tol: the corners may come in any order.
  // Success.
  virtual VELTResult Set(const VELTPoint3D& a, const VELTPoint3D& b, double tol);
  // Each axis extended by the other box's domain on it (an empty one adds nothing); true
  // when any axis moved.
  virtual bool ExtendTo(const VELTBox3D& other);
  // Each axis extended by the point's coordinate on it (an empty axis becomes that one
  // value); true when any axis moved.
  virtual bool ExtendTo(const VELTPoint3D& p);
  // The corner of the lows and the corner of the highs ((0, 0, 0) for an empty box).
  virtual VELTPoint3D low() const;
  virtual VELTPoint3D high() const;
  // The distance between the two corners; 0 for an empty box.
  virtual double diagonal() const;
  // Places the box by the morph: the corners low() and high() are transformed as points
  // and the box is rebuilt from them with its own tolerance, as by Set. Only these two
  // corners count, so a rotated box is not enlarged to cover its other six. A box with an
  // empty axis has nothing to place and is left as it is.
  virtual void apply(const VELTMorph3D& m);
  // Every axis of `other` lies within this box's (tolerance of this box's axes).
  virtual bool isContained(const VELTBox3D& other) const;
  // Every axis isSame as other's within this box's axis tolerances.
  virtual bool isEqual(const VELTBox3D& other) const;

  // The domains of the axes and the box tolerance.
  const Gk_Domain& x() const { return m_x; }
  const Gk_Domain& y() const { return m_y; }
  const Gk_Domain& z() const { return m_z; }
  double tol() const { return m_tol; }

private:
  bool HasEmptyAxis() const { return m_x.isEmpty() || m_y.isEmpty() || m_z.isEmpty(); }

  Gk_Domain m_x;
  Gk_Domain m_y;
  Gk_Domain m_z;
  double m_tol;
};

#endif
