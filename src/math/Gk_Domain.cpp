#include <VELTBase/Gk_Def.h>
#include <VELTBase/Gk_Domain.h>
#include <VELTBase/Gk_Func.h>
#include <VELTBase/VELTStreamFormatter.h>

#include <cmath>
#include <utility>

namespace {

// The condition with the roles of the two ends exchanged (1 <-> 2; 0 and 3 stay).
Gk_Domain::EndCondn Swapped(Gk_Domain::EndCondn c) {
  const int bits = static_cast<int>(c);
  return static_cast<Gk_Domain::EndCondn>(((bits & Gk_Domain::LowBounded) << 1) |
                                          ((bits & Gk_Domain::HighBounded) >> 1));
}

}  // namespace

Gk_Domain::Gk_Domain() : m_low(0.0), m_high(0.0), m_tol(Gk_Def::FuzzKnot), m_endCondition(Empty) {}

Gk_Domain::Gk_Domain(double low, double high, double tol)
    : m_low(low), m_high(high), m_tol(tol), m_endCondition(Finite) {}

Gk_Domain::Gk_Domain(EndCondn condition, double low, double high, double tol)
    : m_low(low), m_high(high), m_tol(tol), m_endCondition(condition) {}

double Gk_Domain::length() const { return std::fabs(m_high - m_low); }

bool Gk_Domain::isDegenerate() const { return isFinite() && std::fabs(m_high - m_low) < m_tol; }

bool Gk_Domain::isContained(double x) const {
  if (isEmpty()) return false;
  return (!lowBounded() || Gk_Func::lesseq(m_low, x, m_tol)) && (!highBounded() || Gk_Func::lesseq(x, m_high, m_tol));
}

bool Gk_Domain::isContained(const Gk_Domain& d) const {
  if (d.isEmpty()) return true;
  if (isEmpty()) return false;
  // An open end of d reaches beyond any bound: only an open end here holds it.
  const bool lowOk = d.lowBounded() ? isContained(d.m_low) : !lowBounded();
  const bool highOk = d.highBounded() ? isContained(d.m_high) : !highBounded();
  return lowOk && highOk;
}

bool Gk_Domain::isInside(double x) const { return isContained(x) && !isBoundary(x); }

bool Gk_Domain::isInside(const Gk_Domain& d) const {
  if (d.isEmpty()) return true;
  if (isEmpty()) return false;
  const bool lowOk = d.lowBounded() ? isInside(d.m_low) : !lowBounded();
  const bool highOk = d.highBounded() ? isInside(d.m_high) : !highBounded();
  return lowOk && highOk;
}

bool Gk_Domain::isBelow(double x) const { return lowBounded() && x < m_low - m_tol; }

bool Gk_Domain::isAbove(double x) const { return highBounded() && x > m_high + m_tol; }

bool Gk_Domain::isLow(double x) const { return lowBounded() && Gk_Func::equal(x, m_low, m_tol); }

bool Gk_Domain::isHigh(double x) const { return highBounded() && Gk_Func::equal(x, m_high, m_tol); }

bool Gk_Domain::isSame(const Gk_Domain& d, double t) const {
  const double tolerance = t < 0.0 ? m_tol : t;
  if (m_endCondition != d.m_endCondition) return false;
  if (lowBounded() && !Gk_Func::equal(m_low, d.m_low, tolerance)) return false;
  if (highBounded() && !Gk_Func::equal(m_high, d.m_high, tolerance)) return false;
  return true;
}

bool Gk_Domain::expand(double e) {
  if (lowBounded()) m_low -= e;
  if (highBounded()) m_high += e;
  return true;
}

bool Gk_Domain::extend(double x) {
  if (isEmpty()) {
    m_low = x;
    m_high = x;
    m_endCondition = Finite;
    return true;
  }
  if (isContained(x)) return false;
  // Not contained: x lies beyond a bounded end, and that end moves.
  if (isBelow(x)) {
    m_low = x;
  } else {
    m_high = x;
  }
  return true;
}

bool Gk_Domain::extend(const Gk_Domain& d) {
  bool moved = false;
  if (d.lowBounded() && extend(d.m_low)) moved = true;
  if (d.highBounded() && extend(d.m_high)) moved = true;
  return moved;
}

Gk_Domain Gk_Domain::intersection(const Gk_Domain& d) const {
  if (isEmpty() || d.isEmpty()) return Gk_Domain();
  // Apart: all of d lies below or above this domain. Taking the ends below would then
  // give back one of the operands as if it were the common part.
  if ((d.highBounded() && isBelow(d.m_high)) || (d.lowBounded() && isAbove(d.m_low))) return Gk_Domain();

  int condition = Empty;
  double low = m_low;
  double high = m_high;
  if (d.lowBounded() && isContained(d.m_low)) {
    low = d.m_low;
    condition |= LowBounded;
  } else if (lowBounded()) {
    condition |= LowBounded;
  }
  if (d.highBounded() && isContained(d.m_high)) {
    high = d.m_high;
    condition |= HighBounded;
  } else if (highBounded()) {
    condition |= HighBounded;
  }
  return Gk_Domain(static_cast<EndCondn>(condition), low, high, Gk_Def::FuzzKnot);
}

Gk_Domain Gk_Domain::operator-() const { return Gk_Domain(Swapped(m_endCondition), -m_high, -m_low, m_tol); }

double Gk_Domain::locate(double t) const { return (1.0 - t) * m_low + t * m_high; }

double Gk_Domain::principalParam(double t) const {
  if (!isFinite()) return t;
  const double period = std::fabs(m_high - m_low);
  if (period == 0.0) return m_low;
  // A t that is not finite has no place in the period, and stepping by the period would
  // never end (infinity minus the period is infinity; NaN compares false).
  if (!std::isfinite(t) || !std::isfinite(period)) return t;

  // Far from the domain, jump to within one period of it first (fmod is exact), so that
  // the steps below are few whatever t is; near it, step as the periodic rule says.
  const double far = 64.0 * period;
  if (t > m_high + far) {
    t = m_high + std::fmod(t - m_high, period);
  } else if (t < m_low - far) {
    t = m_low - std::fmod(m_low - t, period);
  }
  // Each loop takes at most a few steps now; the bound only guards rounding at the
  // limits of the double range.
  const int kMaxSteps = 256;
  for (int i = 0; i < kMaxSteps && t > m_high; ++i) t -= period;
  for (int i = 0; i < kMaxSteps && !Gk_Func::lesseq(m_low, t, Gk_Def::FuzzReal); ++i) t += period;
  if (m_low > t) t = m_low;
  return t;
}

double Gk_Domain::stick(double x) const {
  if (x < m_low || Gk_Func::equal(x, m_low, m_tol)) return m_low;
  if (x > m_high || Gk_Func::equal(x, m_high, m_tol)) return m_high;
  return x;
}

Gk_LinMap Gk_Domain::mapTo(const Gk_Domain& d) const {
  const double from = length();
  // No length to scale: the shift that takes the only value to d.low (a division would
  // give an infinite or NaN map).
  if (from == 0.0) return Gk_LinMap(1.0, d.m_low - m_low);
  const double a = d.length() / from;
  return Gk_LinMap(a, d.m_low - m_low * a);
}

void Gk_Domain::apply(const Gk_LinMap& m) {
  if (lowBounded()) m_low = m.apply(m_low);
  if (highBounded()) m_high = m.apply(m_high);
  m_tol *= std::fabs(m.scale());
  if (m.isNegate()) {
    std::swap(m_low, m_high);
    m_endCondition = Swapped(m_endCondition);
  }
}

void Gk_Domain::dump(VELTStreamFormatter& f) const { f << "Domain" << "( " << m_low << ", " << m_high << " )"; }
