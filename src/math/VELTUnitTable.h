#ifndef VELTBASE_MATH_VELTUNITTABLE_H
#define VELTBASE_MATH_VELTUNITTABLE_H

// The unit tables: one row per value of each unit enumeration, in the order of the
// values. Everything the library says about a unit (names, texts, display names,
// factors) is read from here. Display names are kept as UTF-16 as well, built at compile
// time, so that the public constants of VELTUnitUtils point into these tables.

#include <VELTBase/VELTUnit.h>

#include <cstddef>
#include <cstdint>

namespace velt {
namespace math {

// A NUL-terminated UTF-16 copy of a short ASCII text, made at compile time.
struct DisplayName {
  static constexpr std::size_t kCapacity = 24;
  unsigned short units[kCapacity];
};

template <std::size_t N>
constexpr DisplayName Display(const char (&text)[N]) {
  static_assert(N <= DisplayName::kCapacity, "display name too long");
  DisplayName name{};
  for (std::size_t i = 0; i < N; ++i) name.units[i] = static_cast<unsigned char>(text[i]);
  return name;
}

// How closely GetVELTUnit must meet a factor: within Gk_Def::FuzzReal, or within 1e-5.
enum class FactorWindow { Fine, Coarse };
constexpr double kCoarseFactorWindow = 1e-5;

struct UnitRow {
  VELTUnit unit;
  const char* name;       // GetUnitName
  const char* text;       // VELTUnitValue::GetUnitAsString
  const char* alias;      // the second text GetUnitFromString accepts; null for none
  DisplayName display;    // VELTUnitUtils
  double metresPerUnit;   // 0.0: no factor
  FactorWindow window;
};

inline constexpr UnitRow kUnitTable[] = {
    {VELT_UNIT_UNKNOWN, "UNKNOWN", "UNKNOWN", nullptr, Display("Unknown"), 0.0, FactorWindow::Fine},
    {VELT_UNIT_MODELUNIT, "MODELUNIT", "MODEL UNIT", "model", Display("Model specific unit"), 0.0,
     FactorWindow::Fine},
    {VELT_UNIT_NANOMETER, "NANOMETER", "NANOMETER", "nm", Display("Nanometer"), 1e-9, FactorWindow::Fine},
    {VELT_UNIT_MICROMETER, "MICROMETER", "MICROMETER", "micr", Display("Micrometer"), 1e-6,
     FactorWindow::Fine},
    {VELT_UNIT_MILLIMETER, "MILLIMETER", "MILLIMETER", "mm", Display("Millimeter"), 0.001,
     FactorWindow::Fine},
    {VELT_UNIT_CENTIMETER, "CENTIMETER", "CENTIMETER", "cm", Display("Centimeter"), 0.01,
     FactorWindow::Fine},
    {VELT_UNIT_DECIMETER, "DECIMETER", "DECIMETER", "deci", Display("Decimeter"), 0.1, FactorWindow::Coarse},
    {VELT_UNIT_METER, "METER", "METER", "m", Display("Meter"), 1.0, FactorWindow::Coarse},
    {VELT_UNIT_INCH, "INCH", "INCH", "in", Display("Inch"), 0.0254, FactorWindow::Coarse},
    {VELT_UNIT_FOOT, "FOOT", "FOOT", "ft", Display("Foot"), 12 * 0.0254, FactorWindow::Coarse},
    {VELT_UNIT_MILE, "MILE", "MILE", nullptr, Display("Mile"), (5280 * 12) * 0.0254, FactorWindow::Coarse},
    {VELT_UNIT_KM, "KM", "KM", "kilometer", Display("Kilometer"), 1000.0, FactorWindow::Coarse},
    {VELT_UNIT_MILLIINCH, "MILLIINCH", "MILLIINCH", nullptr, Display("Milliinch"), 2.54e-5,
     FactorWindow::Fine},
    {VELT_UNIT_MICROINCH, "MICROINCH", "MICROINCH", nullptr, Display("Microinch"), 2.54e-8,
     FactorWindow::Fine},
};
constexpr int kUnitCount = static_cast<int>(sizeof(kUnitTable) / sizeof(kUnitTable[0]));

// The order in which GetVELTUnit tries the factors; the first match wins.
inline constexpr VELTUnit kFactorMatchOrder[] = {
    VELT_UNIT_NANOMETER, VELT_UNIT_MICROMETER, VELT_UNIT_MILLIMETER, VELT_UNIT_CENTIMETER,
    VELT_UNIT_METER,     VELT_UNIT_DECIMETER,  VELT_UNIT_KM,         VELT_UNIT_MICROINCH,
    VELT_UNIT_MILLIINCH, VELT_UNIT_INCH,       VELT_UNIT_FOOT,       VELT_UNIT_MILE};

inline constexpr DisplayName kMassUnitNames[] = {
    Display("Unknown"), Display("Model specific unit"), Display("Milligram"), Display("Centigram"),
    Display("Decigram"), Display("Gram"), Display("Kilogram"), Display("PoundMass"),
    Display("Tonne"), Display("Slug"), Display("lbf*sec2/in")};

inline constexpr DisplayName kTemperatureUnitNames[] = {
    Display("Unknown"), Display("Model specific unit"), Display("Fahrenheit"), Display("Celsius"),
    Display("Kelvin")};

inline constexpr DisplayName kTimeUnitNames[] = {
    Display("Unknown"), Display("Model specific unit"), Display("Nanosecond"), Display("Microsecond"),
    Display("Millisecond"), Display("Second"), Display("Minute"), Display("Hour"), Display("Day")};

inline constexpr DisplayName kUnitSystemNames[] = {
    Display("UNINITIALIZED"), Display("MKS"), Display("CGS"), Display("FPS"), Display("IPS"),
    Display("MMKS"), Display("MMNS"), Display("IPSCreo"), Display("SI"), Display("Not Applicable"),
    Display("Custom")};

template <class T, std::size_t N>
constexpr int CountOf(const T (&)[N]) {
  return static_cast<int>(N);
}

// The rows are in the order of the values.
constexpr bool RowsInOrder() {
  for (int i = 0; i < kUnitCount; ++i) {
    if (static_cast<int>(kUnitTable[i].unit) != i) return false;
  }
  return true;
}
static_assert(kUnitCount == VELT_UNIT_MICROINCH + 1, "one row per length unit");
static_assert(RowsInOrder(), "length units in the order of their values");
static_assert(CountOf(kMassUnitNames) == VELT_MASS_LBFSEC2_IN + 1, "one name per mass unit");
static_assert(CountOf(kTemperatureUnitNames) == VELT_TEMPERATURE_KELVIN + 1, "one name per temperature unit");
static_assert(CountOf(kTimeUnitNames) == VELT_TIME_DAY + 1, "one name per time unit");
static_assert(CountOf(kUnitSystemNames) == VELT_UNITSYSTEM_CUSTOM + 1, "one name per unit system");

// The row of a length unit, or null outside the enumeration (negative values included).
inline const UnitRow* FindUnitRow(VELTUnit unit) {
  const auto index = static_cast<uint32_t>(unit);
  return index < static_cast<uint32_t>(kUnitCount) ? &kUnitTable[index] : nullptr;
}

}  // namespace math
}  // namespace velt

#endif
