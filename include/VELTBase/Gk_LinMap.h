#ifndef VELTBASE_GK_LINMAP_H
#define VELTBASE_GK_LINMAP_H

// The affine map x -> a * x + b between two parameter ranges (Gk_Domain::mapTo builds
// one, Gk_Domain::apply moves a range by one). Two flags remember whether the map is the
// identity or the negation (`trivial`) and whether it reverses the order (`negative`), so
// that the common cases are applied without arithmetic.
// Not synchronised: a value.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTStreamFormatter;

class VELTBASE_EXPORT Gk_LinMap {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // The identity: a = 1, b = 0.
  Gk_LinMap();
  // x -> a * x + b.
  Gk_LinMap(double a, double b);

  // trivial: x or -x (b is then within Gk_Def::FuzzReal of 0 and left out); otherwise
  // a * x + b.
  double apply(double x) const;
  // The x with apply(x) = y. A map with a = 0 has no inverse: the answer is then infinite
  // or NaN.
  double invert(double y) const;
  // (1/a, -b/a); infinite or NaN parts for a = 0.
  Gk_LinMap inverse() const;
  // Chains `m` with this map (nothing when m is the identity). With `after` true the
  // result applies this map first and m second, otherwise m first and this map second.
  void compose(const Gk_LinMap& m, bool after);
  // a = -a, b = -b; the order is reversed (`negative` flips).
  void negate();

  // Neither scales, moves nor reverses: |a| within Gk_Def::FuzzReal of 1, b within it
  // of 0, and a not negative.
  bool isIdentity() const { return m_trivial && !m_negative; }
  // Reverses the order (a < 0).
  bool isNegate() const { return m_negative; }
  // |a| within Gk_Def::FuzzReal of 1 and b within it of 0: the identity or the negation.
  bool isTrivial() const { return m_trivial; }
  // The factor a.
  double scale() const { return m_a; }
  // The offset b.
  double abscissa() const { return m_b; }

  // a and b each within Gk_Def::FuzzReal of the other's.
  bool operator==(const Gk_LinMap& other) const;
  bool operator!=(const Gk_LinMap& other) const { return !(*this == other); }

private:
  void fixFlags();

  double m_a;
  double m_b;
  bool m_trivial;
  bool m_negative;
};

// "LinMap( ", a, ", ", b, " )", the numbers in the formatter's double format.
VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& f, const Gk_LinMap& map);

#endif
