/*
 * Gk_LinMap is the one-dimensional map x -> a x + b. It caches two flags: one for a map that is x
 * or -x within FuzzReal, so apply and invert skip the arithmetic, and one for a negative scale.
 * The two-value constructor and compose refresh the flags through fixFlags. inverse builds y -> (y
 * - b) / a as a new map.
 */
#include <VELTBase/Gk_Def.h>
#include <VELTBase/Gk_Func.h>
#include <VELTBase/Gk_LinMap.h>
#include <VELTBase/VELTStreamFormatter.h>

#include <cmath>

Gk_LinMap::Gk_LinMap() : m_a(1.0), m_b(0.0), m_trivial(true), m_negative(false) {}

Gk_LinMap::Gk_LinMap(double a, double b) : m_a(a), m_b(b), m_trivial(false), m_negative(false) { fixFlags(); }

void Gk_LinMap::fixFlags() {
  // Trivial means |a| is 1 and b is 0 within FuzzReal. So a = -1 makes apply return -x exactly,
  // and a scale just off 1 is treated as exactly 1.
  m_trivial = Gk_Func::equal(std::fabs(m_a), 1.0, Gk_Def::FuzzReal) && Gk_Func::equal(m_b, 0.0, Gk_Def::FuzzReal);
  m_negative = m_a < 0.0;
}

double Gk_LinMap::apply(double x) const {
  if (m_trivial) return m_negative ? -x : x;
  return m_a * x + m_b;
}

double Gk_LinMap::invert(double y) const {
  if (m_trivial) return m_negative ? -y : y;
  return (y - m_b) / m_a;
}

Gk_LinMap Gk_LinMap::inverse() const { return Gk_LinMap(1.0 / m_a, -m_b / m_a); }

void Gk_LinMap::compose(const Gk_LinMap& m, bool after) {
  // Example with after true: this = 2x + 1 and m = 3x + 4 give m(this) = 6x + m.apply(1) = 6x + 7.
  if (m.isIdentity()) return;
  // The offset first: apply() reads this map as it was.
  m_b = after ? m.apply(m_b) : apply(m.m_b);
  m_a = m.m_a * m_a;
  fixFlags();
}

void Gk_LinMap::negate() {
  m_a = -m_a;
  m_b = -m_b;
  m_negative = !m_negative;
}

bool Gk_LinMap::operator==(const Gk_LinMap& other) const {
  return Gk_Func::equal(m_a, other.m_a, Gk_Def::FuzzReal) && Gk_Func::equal(m_b, other.m_b, Gk_Def::FuzzReal);
}

VELTStreamFormatter& operator<<(VELTStreamFormatter& f, const Gk_LinMap& map) {
  f << "LinMap( " << map.scale() << ", " << map.abscissa() << " )";
  return f;
}
