/*
 * Gk_Unit pairs a length unit's name with its size in millimetres, and supplies the common units
 * as constants. A default unit carries the name "unset" and factor -1, which IsSet rejects.
 * Comparison and conversion read only the factor.
 */
#include <VELTBase/Gk_Def.h>
#include <VELTBase/Gk_Func.h>
#include <VELTBase/Gk_Unit.h>

#include <cmath>
#include <cstring>

namespace {

const char kUnsetName[] = "unset";
constexpr double kUnsetFactor = -1.0;
constexpr double kFootInMillimetres = 12 * 25.4;

}  // namespace

// The common units: name and millimetres per unit.
const Gk_Unit Gk_Unit::meter("meter", 1000.0);
const Gk_Unit Gk_Unit::inch("inch", 25.4);
const Gk_Unit Gk_Unit::cm("cm", 10.0);
const Gk_Unit Gk_Unit::mm("mm", 1.0);
const Gk_Unit Gk_Unit::foot("foot", kFootInMillimetres);
// With a foot of 12 * 25.4 = 304.8 mm, a yard is 914.4 mm and a mile 1609344 mm.
const Gk_Unit Gk_Unit::yard("yard", 3 * kFootInMillimetres);
const Gk_Unit Gk_Unit::mile("mile", 5280 * kFootInMillimetres);
const Gk_Unit Gk_Unit::mils("mils", 0.0254);
const Gk_Unit Gk_Unit::micr("micron", 0.001);
const Gk_Unit Gk_Unit::deci("decimeter", 100.0);
const Gk_Unit Gk_Unit::km("km", 1000000.0);
const Gk_Unit Gk_Unit::uinch("microinch", 25.4 / 1000000);

Gk_Unit::Gk_Unit() : m_factor(kUnsetFactor), m_name(kUnsetName) {}

Gk_Unit::Gk_Unit(const char* name, double millimetresPerUnit) : m_factor(millimetresPerUnit), m_name(name) {}

Gk_Unit::Gk_Unit(const Gk_Unit& other) = default;
Gk_Unit& Gk_Unit::operator=(const Gk_Unit& other) = default;
Gk_Unit::~Gk_Unit() = default;

Gk_ROString Gk_Unit::getName() const {
  const char* text = m_name;
  return Gk_ROString(text != nullptr ? text : "");
}

bool Gk_Unit::IsSet() const {
  const char* text = m_name;
  const bool unsetName = text != nullptr && std::strcmp(text, kUnsetName) == 0;
  return !unsetName && m_factor > 0.0;
}

// Names play no part: two units with equal factors compare equal.
bool Gk_Unit::operator==(const Gk_Unit& other) const {
  return Gk_Func::equal(m_factor, other.m_factor, Gk_Def::FuzzReal);
}

// Millimetres per this unit over millimetres per the other. inch.mapTo(mm) is 25.4 / 1 = 25.4, the
// number to multiply inch lengths by to get millimetres.
double Gk_Unit::mapTo(const Gk_Unit& other) const { return std::fabs(m_factor / other.m_factor); }
