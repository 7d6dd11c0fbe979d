#ifndef VELTBASE_GK_UNIT_H
#define VELTBASE_GK_UNIT_H

// A length unit as a plain value: a factor in millimetres per unit and a name. An unset
// unit (factor -1.0, name "unset") stands for "no unit known". Two units are equal when
// their factors are (names are not compared).
// Not synchronised: a value. The static constants are built when the library loads.

#include <VELTBase/Gk_ROString.h>
#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTBASE_EXPORT Gk_Unit {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Unset: factor -1.0, name "unset".
  Gk_Unit();
  // `name` is copied (null gives an empty name); `millimetresPerUnit` as given.
  Gk_Unit(const char* name, double millimetresPerUnit);
  Gk_Unit(const Gk_Unit& other);
  Gk_Unit& operator=(const Gk_Unit& other);
  ~Gk_Unit();

  // Millimetres per unit.
  double getValue() const { return m_factor; }
  // A copy of the name.
  Gk_ROString getName() const;
  // The name is not "unset" and the factor is above 0.
  bool IsSet() const;
  // Factors equal within 1e-10 (Gk_Def::FuzzReal); names are not compared.
  bool operator==(const Gk_Unit& other) const;
  bool operator!=(const Gk_Unit& other) const { return !(*this == other); }
  // |this factor / other factor|: the number of other units in one of this unit.
  double mapTo(const Gk_Unit& other) const;

  // The common units, in millimetres per unit.
  static const Gk_Unit meter;  // "meter", 1000.0
  static const Gk_Unit inch;   // "inch", 25.4
  static const Gk_Unit cm;     // "cm", 10.0
  static const Gk_Unit mm;     // "mm", 1.0
  static const Gk_Unit foot;   // "foot", 12 x 25.4 (304.79999999999995)
  static const Gk_Unit yard;   // "yard", 3 x the foot (914.3999999999999)
  static const Gk_Unit mile;   // "mile", 5280 x the foot (1609343.9999999998)
  static const Gk_Unit mils;   // "mils", 0.0254
  static const Gk_Unit micr;   // "micron", 0.001
  static const Gk_Unit deci;   // "decimeter", 100.0
  static const Gk_Unit km;     // "km", 1000000.0
  static const Gk_Unit uinch;  // "microinch", 25.4 / 1000000 (2.5399999999999997e-05)

private:
  double m_factor;
  Gk_String m_name;
};

#endif
