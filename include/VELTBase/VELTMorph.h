#ifndef VELTBASE_VELTMORPH_H
#define VELTBASE_VELTMORPH_H

// The base of the similarity placements p' = scale * (A * p) + t of VELTMorph2D and
// VELTMorph3D: an affine part A, a uniform scale and a translation, with flags that let
// the parts equal to the identity be skipped when points are transformed.
// Not synchronised: a value.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTAffine;
class VELTPoint;
class VELTStreamFormatter;

class VELTBASE_EXPORT VELTMorph {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  virtual ~VELTMorph();

  // Multiplies the current scale by f; scaleIsOne becomes true when the new scale lies
  // within Gk_Def::FuzzReal of 1.
  virtual void setScale(double f);
  // The morph that undoes this one, written to `out` (which may be this morph): the
  // general inverse of the affine part, 1/scale and the translation to match. False, with
  // `out` untouched, when the affine part is singular, the scale is 0 or not finite, or
  // `out` is of the other dimension.
  virtual bool Inverse(VELTMorph& out) const;
  // Composition, this morph first and then `other`, written to `out` (which may be either
  // operand): out.A = other.A * A, out.scale = other.scale * scale, out.t = `other`
  // applied to t. False, with `out` untouched, when the dimensions differ.
  virtual bool Multiply(const VELTMorph& other, VELTMorph& out) const;
  // Scales within Gk_Def::FuzzReal, translations within Gk_Def::FuzzPos per coordinate
  // and affine parts equal (VELTAffine::operator==). False between dimensions.
  virtual bool isEqual(const VELTMorph& other) const;

  // All three parts are the identity: transforming a point does nothing.
  bool isIdentity() const { return scaleIsOne && affineIsIdentity && translationIsZero; }
  bool isAffine() const { return !affineIsIdentity; }
  bool isScale() const { return !scaleIsOne; }
  bool isTranslation() const { return !translationIsZero; }
  // The affine part has a negative determinant.
  bool isMirror() const;

  // Recomputes the three flags from the parts: scaleIsOne when the scale is exactly 1,
  // affineIsIdentity from VELTAffine::IsIdentity, translationIsZero when the
  // translation's length lies within Gk_Def::FuzzPos of 0. Every constructor and every
  // operation that makes a new morph calls it; call it after changing the fields or the
  // parts directly.
  void fixMorphFlags();

  double scale;            // 1 by default
  bool scaleIsOne;         // true by default
  bool affineIsIdentity;   // true by default
  bool translationIsZero;  // true by default

protected:
  VELTMorph() : scale(1.0), scaleIsOne(true), affineIsIdentity(true), translationIsZero(true) {}
  VELTMorph(const VELTMorph& other) = default;
  VELTMorph& operator=(const VELTMorph& other) = default;

  virtual const VELTPoint& GetTranslation() const = 0;
  virtual VELTPoint& GetTranslation() = 0;
  virtual const VELTAffine& GetAffine() const = 0;
  virtual VELTAffine& GetAffine() = 0;

  friend VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& f, const VELTMorph& morph);
};

// "{ ", a line end, then one level deeper in the margin "Affine:" and the matrix rows,
// "Translation: " and the point, "Scale: " and the scale, each on its own line, and "}"
// on a line of its own at the former margin.
VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& f, const VELTMorph& morph);

#endif
