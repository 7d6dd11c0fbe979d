/*
 * Turns unit enumerators into display names, all read from the tables in VELTUnitTable.h. Length
 * units are found through FindUnitRow. Mass, temperature, time and unit-system values index their
 * own name arrays through NameAt, whose bounds check turns a bad value into ErrorEncountered
 * instead of a read past the array. A successful call replaces the output with a VELTString built
 * from the table's 16-bit text. A failed call leaves the output as it was. The named constants at
 * the end point into the same tables, so a constant and the converted string for one enumerator
 * share an entry.
 */
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTUnitUtils.h>

#include "math/VELTUnitTable.h"

#include <cstdint>

using velt::math::DisplayName;
using velt::math::kMassUnitNames;
using velt::math::kTemperatureUnitNames;
using velt::math::kTimeUnitNames;
using velt::math::kUnitSystemNames;
using velt::math::kUnitTable;

namespace {

// The name of entry `value` of a table of `count` names, or null outside it.
const unsigned short* NameAt(const DisplayName* names, int count, int32_t value) {
  // The unsigned casts let one comparison reject both ends: value -1 becomes 4294967295, which no
  // int count exceeds, so the result is null; with count 5, value 4 yields names[4].units and
  // value 5 yields null.
  return static_cast<uint32_t>(value) < static_cast<uint32_t>(count) ? names[value].units : nullptr;
}

// N is deduced from the array reference, so each caller passes its table without a separate count
// and the bound always matches the table it indexes.
template <std::size_t N>
VELTResult NameOf(const DisplayName (&names)[N], int32_t value, VELTString& out) {
  const unsigned short* name = NameAt(names, static_cast<int>(N), value);
  // Null covers both an index outside the table and an entry whose name pointer is null; either
  // way the caller gets ErrorEncountered and `out` keeps its old value.
  if (name == nullptr) return VELTResult::ErrorEncountered;
  out = VELTString(name);
  return VELTResult::Success;
}

}  // namespace

// The length row is looked up by FindUnitRow rather than indexed, and a unit with no row gives
// ErrorEncountered with `name` unchanged.
VELTResult VELTUnitUtils::VELTUnit_To_String(const VELTUnit& unit, VELTString& name) {
  const velt::math::UnitRow* row = velt::math::FindUnitRow(unit);
  if (row == nullptr) return VELTResult::ErrorEncountered;
  name = VELTString(row->display.units);
  return VELTResult::Success;
}

VELTResult VELTUnitUtils::VELTMassUnit_To_String(const VELTMassUnit& unit, VELTString& name) {
  // The enumerator converts to int32_t, so its numeric value is the index into kMassUnitNames; the
  // same holds for the three converters below with their own tables.
  return NameOf(kMassUnitNames, unit, name);
}

VELTResult VELTUnitUtils::VELTTemperatureUnit_To_String(const VELTTemperatureUnit& unit, VELTString& name) {
  return NameOf(kTemperatureUnitNames, unit, name);
}

VELTResult VELTUnitUtils::VELTTimeUnit_To_String(const VELTTimeUnit& unit, VELTString& name) {
  return NameOf(kTimeUnitNames, unit, name);
}

VELTResult VELTUnitUtils::VELTUnitSystem_To_String(const VELTUnitSystem& system, VELTString& name) {
  // Unit systems follow the same rule: the enumerator's number selects the entry in
  // kUnitSystemNames.
  return NameOf(kUnitSystemNames, system, name);
}

// The constants point into the tables; constant-initialised.
const unsigned short* const VELTUnitUtils::VELTUNIT_Unknown = kUnitTable[VELT_UNIT_UNKNOWN].display.units;
// These subscripts use the enumerators directly and unchecked, so each length enumerator must lie
// inside kUnitTable and its row must sit at that index.
const unsigned short* const VELTUnitUtils::VELTUNIT_ModelUnit = kUnitTable[VELT_UNIT_MODELUNIT].display.units;
const unsigned short* const VELTUnitUtils::VELTUNIT_Nanometer = kUnitTable[VELT_UNIT_NANOMETER].display.units;
const unsigned short* const VELTUnitUtils::VELTUNIT_Micrometer = kUnitTable[VELT_UNIT_MICROMETER].display.units;
const unsigned short* const VELTUnitUtils::VELTUNIT_Millimeter = kUnitTable[VELT_UNIT_MILLIMETER].display.units;
const unsigned short* const VELTUnitUtils::VELTUNIT_Centimeter = kUnitTable[VELT_UNIT_CENTIMETER].display.units;
const unsigned short* const VELTUnitUtils::VELTUNIT_Decimeter = kUnitTable[VELT_UNIT_DECIMETER].display.units;
const unsigned short* const VELTUnitUtils::VELTUNIT_Meter = kUnitTable[VELT_UNIT_METER].display.units;
const unsigned short* const VELTUnitUtils::VELTUNIT_Inch = kUnitTable[VELT_UNIT_INCH].display.units;
const unsigned short* const VELTUnitUtils::VELTUNIT_Foot = kUnitTable[VELT_UNIT_FOOT].display.units;
const unsigned short* const VELTUnitUtils::VELTUNIT_Mile = kUnitTable[VELT_UNIT_MILE].display.units;
const unsigned short* const VELTUnitUtils::VELTUNIT_Km = kUnitTable[VELT_UNIT_KM].display.units;
const unsigned short* const VELTUnitUtils::VELTUNIT_Milliinch = kUnitTable[VELT_UNIT_MILLIINCH].display.units;
const unsigned short* const VELTUnitUtils::VELTUNIT_Microinch = kUnitTable[VELT_UNIT_MICROINCH].display.units;

// Mass constants and VELTMassUnit_To_String read the same slot of kMassUnitNames, so both give one
// text for one enumerator.
const unsigned short* const VELTUnitUtils::VELTMASSUnit_Unknown = kMassUnitNames[VELT_MASS_UNKNOWN].units;
const unsigned short* const VELTUnitUtils::VELTMASSUnit_ModelUnit = kMassUnitNames[VELT_MASS_MODELUNIT].units;
const unsigned short* const VELTUnitUtils::VELTMASSUnit_Milligram = kMassUnitNames[VELT_MASS_MILLIGRAM].units;
const unsigned short* const VELTUnitUtils::VELTMASSUnit_Centigram = kMassUnitNames[VELT_MASS_CENTIGRAM].units;
const unsigned short* const VELTUnitUtils::VELTMASSUnit_Decigram = kMassUnitNames[VELT_MASS_DECIGRAM].units;
const unsigned short* const VELTUnitUtils::VELTMASSUnit_Gram = kMassUnitNames[VELT_MASS_GRAM].units;
const unsigned short* const VELTUnitUtils::VELTMASSUnit_Kilogram = kMassUnitNames[VELT_MASS_KILOGRAM].units;
const unsigned short* const VELTUnitUtils::VELTMASSUnit_PoundMass = kMassUnitNames[VELT_MASS_POUNDMASS].units;
const unsigned short* const VELTUnitUtils::VELTMASSUnit_Tonne = kMassUnitNames[VELT_MASS_TONNE].units;
const unsigned short* const VELTUnitUtils::VELTMASSUnit_Slug = kMassUnitNames[VELT_MASS_SLUG].units;
const unsigned short* const VELTUnitUtils::VELTMASSUnit_lbfsec2_in = kMassUnitNames[VELT_MASS_LBFSEC2_IN].units;

// Temperature names come from kTemperatureUnitNames at the enumerator's index, as
// VELTTemperatureUnit_To_String reads them.
const unsigned short* const VELTUnitUtils::VELTTEMPUnit_Unknown =
    kTemperatureUnitNames[VELT_TEMPERATURE_UNKNOWN].units;
const unsigned short* const VELTUnitUtils::VELTTEMPUnit_ModelUnit =
    kTemperatureUnitNames[VELT_TEMPERATURE_MODELUNIT].units;
const unsigned short* const VELTUnitUtils::VELTTEMPUnit_Fahrenheit =
    kTemperatureUnitNames[VELT_TEMPERATURE_FAHRENHEIT].units;
const unsigned short* const VELTUnitUtils::VELTTEMPUnit_Celsius =
    kTemperatureUnitNames[VELT_TEMPERATURE_CELSIUS].units;
const unsigned short* const VELTUnitUtils::VELTTEMPUnit_Kelvin = kTemperatureUnitNames[VELT_TEMPERATURE_KELVIN].units;

// Time names: each constant is the kTimeUnitNames entry that VELTTimeUnit_To_String returns for
// that enumerator.
const unsigned short* const VELTUnitUtils::VELTTIMEUnit_Unknown = kTimeUnitNames[VELT_TIME_UNKNOWN].units;
const unsigned short* const VELTUnitUtils::VELTTIMEUnit_ModelUnit = kTimeUnitNames[VELT_TIME_MODELUNIT].units;
const unsigned short* const VELTUnitUtils::VELTTIMEUnit_Nanosecond = kTimeUnitNames[VELT_TIME_NANOSECOND].units;
const unsigned short* const VELTUnitUtils::VELTTIMEUnit_Microsecond = kTimeUnitNames[VELT_TIME_MICROSECOND].units;
const unsigned short* const VELTUnitUtils::VELTTIMEUnit_Millisecond = kTimeUnitNames[VELT_TIME_MILLISECOND].units;
const unsigned short* const VELTUnitUtils::VELTTIMEUnit_Second = kTimeUnitNames[VELT_TIME_SECOND].units;
const unsigned short* const VELTUnitUtils::VELTTIMEUnit_Minute = kTimeUnitNames[VELT_TIME_MINUTE].units;
const unsigned short* const VELTUnitUtils::VELTTIMEUnit_Hour = kTimeUnitNames[VELT_TIME_HOUR].units;
const unsigned short* const VELTUnitUtils::VELTTIMEUnit_Day = kTimeUnitNames[VELT_TIME_DAY].units;

// Unit-system constants, including the uninitialised, not-applicable and custom values, are
// entries of kUnitSystemNames at those enumerators.
const unsigned short* const VELTUnitUtils::VELTUNITSystem_UNINITIALIZED =
    kUnitSystemNames[VELT_UNITSYSTEM_UNINITIALIZED].units;
const unsigned short* const VELTUnitUtils::VELTUNITSystem_MKS = kUnitSystemNames[VELT_UNITSYSTEM_MKS].units;
const unsigned short* const VELTUnitUtils::VELTUNITSystem_CGS = kUnitSystemNames[VELT_UNITSYSTEM_CGS].units;
const unsigned short* const VELTUnitUtils::VELTUNITSystem_FPS = kUnitSystemNames[VELT_UNITSYSTEM_FPS].units;
const unsigned short* const VELTUnitUtils::VELTUNITSystem_IPS = kUnitSystemNames[VELT_UNITSYSTEM_IPS].units;
const unsigned short* const VELTUnitUtils::VELTUNITSystem_MMKS = kUnitSystemNames[VELT_UNITSYSTEM_MMKS].units;
const unsigned short* const VELTUnitUtils::VELTUNITSystem_MMNS = kUnitSystemNames[VELT_UNITSYSTEM_MMNS].units;
const unsigned short* const VELTUnitUtils::VELTUNITSystem_IPSCreo = kUnitSystemNames[VELT_UNITSYSTEM_IPSCREO].units;
const unsigned short* const VELTUnitUtils::VELTUNITSystem_SI = kUnitSystemNames[VELT_UNITSYSTEM_SI].units;
const unsigned short* const VELTUnitUtils::VELTUNITSystem_NOT_APPLICABLE =
    kUnitSystemNames[VELT_UNITSYSTEM_NOT_APPLICABLE].units;
// The last constant follows the same indexing rule as every other constant here, with no bounds
// check.
const unsigned short* const VELTUnitUtils::VELTUNITSystem_CUSTOM = kUnitSystemNames[VELT_UNITSYSTEM_CUSTOM].units;
