#ifndef VELTBASE_GK_DOMAIN_H
#define VELTBASE_GK_DOMAIN_H

// A one-dimensional parameter or coordinate range [low, high] with its own tolerance and
// optional open ends: the axis of a box, the range of a curve parameter. Every comparison
// uses the domain's tolerance (|a - b| <= tol counts as equal).
// Not synchronised: a value.

#include <VELTBase/Gk_Def.h>
#include <VELTBase/Gk_LinMap.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTStreamFormatter;

class VELTBASE_EXPORT Gk_Domain {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Which ends are bounded, as a bit set. Empty is a domain without values yet: it
  // contains nothing (not: unbounded on both sides).
  enum EndCondn { Empty = 0, LowBounded = 1, HighBounded = 2, Finite = 3 };

  // The empty domain: low = high = 0, tol = Gk_Def::FuzzKnot.
  Gk_Domain();
  // The finite interval [low, high], taken as given (not reordered).
  Gk_Domain(double low, double high, double tol = Gk_Def::FuzzKnot);
  // All four parts as given; a bound of an open end is kept but not consulted.
  Gk_Domain(EndCondn condition, double low, double high, double tol = Gk_Def::FuzzKnot);

  double low() const { return m_low; }
  double high() const { return m_high; }
  double tol() const { return m_tol; }
  EndCondn endCondition() const { return m_endCondition; }
  // (low + high) / 2.
  double mid() const { return (m_low + m_high) / 2.0; }
  // |high - low|.
  double length() const;

  bool isEmpty() const { return m_endCondition == Empty; }
  // Both ends bounded.
  bool isFinite() const { return m_endCondition == Finite; }
  // Finite and |high - low| < tol.
  bool isDegenerate() const;

  // The queries below ask only the bounded ends; the empty domain contains nothing and
  // has no ends.
  // x >= low - tol where low is bounded and x <= high + tol where high is bounded.
  bool isContained(double x) const;
  // Every value of d lies in this domain (its bounded ends contained, its open ends
  // open here too). The empty d is contained in every domain.
  bool isContained(const Gk_Domain& d) const;
  // Contained and not within tol of a bounded end.
  bool isInside(double x) const;
  // As isContained(d), with d's bounded ends strictly inside.
  bool isInside(const Gk_Domain& d) const;
  // x < low - tol (low bounded); x > high + tol (high bounded).
  bool isBelow(double x) const;
  bool isAbove(double x) const;
  // x within tol of the bounded low end; of the bounded high end; of either.
  bool isLow(double x) const;
  bool isHigh(double x) const;
  bool isBoundary(double x) const { return isLow(x) || isHigh(x); }
  // Same end condition and the bounded ends equal within t (a negative t, by default,
  // means this domain's tol).
  bool isSame(const Gk_Domain& d, double t = -1.0) const;

  // Moves each bounded end outwards by e (inwards for a negative e). Always true.
  bool expand(double e);
  // The empty domain becomes [x, x], finite (true). Otherwise false when x is already
  // contained (tolerance included); else the end on x's side moves to x (true).
  bool extend(double x);
  // extend() by each bounded end of d; true when either moved.
  bool extend(const Gk_Domain& d);

  // The common part of the two domains, with tol Gk_Def::FuzzKnot: its low is d.low when
  // that lies within this domain, else this low; its high likewise. An end open in both
  // stays open. Domains that do not meet (with this domain's tolerance), or an empty
  // operand, give the empty domain.
  Gk_Domain intersection(const Gk_Domain& d) const;
  // [-high, -low] with the same tol; the ends exchange their conditions.
  Gk_Domain operator-() const;

  // (1 - t) * low + t * high.
  double locate(double t) const;
  // t brought into a finite domain as a periodic parameter of period |high - low|: a
  // value above high steps down to at most high, one below low - Gk_Def::FuzzReal steps
  // up to at least that, and a value still below low becomes low. A domain of zero length
  // answers low; a t that is not finite and the other domains answer t unchanged.
  double principalParam(double t) const;
  // low when x is below low or within tol of it; otherwise high when x is above high or
  // within tol of it; otherwise x. The end condition is not consulted.
  double stick(double x) const;

  // The map that takes this domain onto d: a = d.length / length, b = d.low - low * a.
  // A domain of zero length has no scale to take: its map is the shift low -> d.low.
  Gk_LinMap mapTo(const Gk_Domain& d) const;
  // Moves the domain by m: each bounded end is mapped, the tolerance scaled by |a|; a
  // reversing map exchanges the ends and their conditions.
  void apply(const Gk_LinMap& m);

  // "Domain( ", low, ", ", high, " )", the numbers in the formatter's double format.
  void dump(VELTStreamFormatter& f) const;

private:
  bool lowBounded() const { return (m_endCondition & LowBounded) != 0; }
  bool highBounded() const { return (m_endCondition & HighBounded) != 0; }

  double m_low;
  double m_high;
  double m_tol;
  EndCondn m_endCondition;
};

#endif
