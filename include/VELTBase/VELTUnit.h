#ifndef VELTBASE_VELTUNIT_H
#define VELTBASE_VELTUNIT_H

// Length units: the closed enumeration VELTUnit, each value with a fixed name and a
// fixed factor in metres per unit, the conversions between factors, units and Gk_Unit,
// and the process-wide sending and receiving system units of a conversion. The mass,
// temperature and time units and the unit systems are enumerated here too; their display
// names are given by VELTUnitUtils.
//
// The functions are free and stateless except for the sending and receiving settings,
// which are plain process-wide globals without a lock: set them before conversions run,
// from one thread, and only read them while conversions run.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTResult.h>

#include <cstdint>

class Gk_Unit;
class VELTString;

// Length units (32-bit). Name in GetUnitName, metres per unit in GetUnitScaleFactor. The
// enumerators carry the names GetUnitName writes; each has a prefixed twin
// (VELT_UNIT_INCH for INCH) for code that wants to keep short names out of its scope.
enum VELTUnit : int32_t {
  UNKNOWN = 0,      // "UNKNOWN", no factor
  MODELUNIT = 1,    // "MODELUNIT", no factor: the model's own unit
  NANOMETER = 2,    // "NANOMETER", 1e-9
  MICROMETER = 3,   // "MICROMETER", 1e-6
  MILLIMETER = 4,   // "MILLIMETER", 0.001
  CENTIMETER = 5,   // "CENTIMETER", 0.01
  DECIMETER = 6,    // "DECIMETER", 0.1
  METER = 7,        // "METER", 1.0
  INCH = 8,         // "INCH", 0.0254
  FOOT = 9,         // "FOOT", 12 x 0.0254 in doubles (0.30479999999999996)
  MILE = 10,        // "MILE", (5280 x 12) x 0.0254 in doubles (1609.3439999999998)
  KM = 11,          // "KM", 1000.0
  MILLIINCH = 12,   // "MILLIINCH", 2.54e-5
  MICROINCH = 13,   // "MICROINCH", 2.54e-8
  VELT_UNIT_UNKNOWN = UNKNOWN,
  VELT_UNIT_MODELUNIT = MODELUNIT,
  VELT_UNIT_NANOMETER = NANOMETER,
  VELT_UNIT_MICROMETER = MICROMETER,
  VELT_UNIT_MILLIMETER = MILLIMETER,
  VELT_UNIT_CENTIMETER = CENTIMETER,
  VELT_UNIT_DECIMETER = DECIMETER,
  VELT_UNIT_METER = METER,
  VELT_UNIT_INCH = INCH,
  VELT_UNIT_FOOT = FOOT,
  VELT_UNIT_MILE = MILE,
  VELT_UNIT_KM = KM,
  VELT_UNIT_MILLIINCH = MILLIINCH,
  VELT_UNIT_MICROINCH = MICROINCH
};

// Mass units (32-bit), 0 to 10.
enum VELTMassUnit : int32_t {
  VELT_MASS_UNKNOWN = 0,
  VELT_MASS_MODELUNIT = 1,
  VELT_MASS_MILLIGRAM = 2,
  VELT_MASS_CENTIGRAM = 3,
  VELT_MASS_DECIGRAM = 4,
  VELT_MASS_GRAM = 5,
  VELT_MASS_KILOGRAM = 6,
  VELT_MASS_POUNDMASS = 7,
  VELT_MASS_TONNE = 8,
  VELT_MASS_SLUG = 9,
  VELT_MASS_LBFSEC2_IN = 10  // pound-force second squared per inch
};

// Temperature units (32-bit), 0 to 4.
enum VELTTemperatureUnit : int32_t {
  VELT_TEMPERATURE_UNKNOWN = 0,
  VELT_TEMPERATURE_MODELUNIT = 1,
  VELT_TEMPERATURE_FAHRENHEIT = 2,
  VELT_TEMPERATURE_CELSIUS = 3,
  VELT_TEMPERATURE_KELVIN = 4
};

// Time units (32-bit), 0 to 8.
enum VELTTimeUnit : int32_t {
  VELT_TIME_UNKNOWN = 0,
  VELT_TIME_MODELUNIT = 1,
  VELT_TIME_NANOSECOND = 2,
  VELT_TIME_MICROSECOND = 3,
  VELT_TIME_MILLISECOND = 4,
  VELT_TIME_SECOND = 5,
  VELT_TIME_MINUTE = 6,
  VELT_TIME_HOUR = 7,
  VELT_TIME_DAY = 8
};

// Unit systems (32-bit), 0 to 10.
enum VELTUnitSystem : int32_t {
  VELT_UNITSYSTEM_UNINITIALIZED = 0,
  VELT_UNITSYSTEM_MKS = 1,
  VELT_UNITSYSTEM_CGS = 2,
  VELT_UNITSYSTEM_FPS = 3,
  VELT_UNITSYSTEM_IPS = 4,
  VELT_UNITSYSTEM_MMKS = 5,
  VELT_UNITSYSTEM_MMNS = 6,
  VELT_UNITSYSTEM_IPSCREO = 7,
  VELT_UNITSYSTEM_SI = 8,
  VELT_UNITSYSTEM_NOT_APPLICABLE = 9,
  VELT_UNITSYSTEM_CUSTOM = 10
};

// --- Units and factors ---

// The unit's metres per unit, Success. UNKNOWN, MODELUNIT and values outside the
// enumeration have none: `metresPerUnit` becomes 0.0 and the result is ErrorEncountered.
VELTBASE_EXPORT VELTResult GetUnitScaleFactor(VELTUnit unit, double& metresPerUnit);
// The enumerator's name ("MODELUNIT" without a blank), Success. For UNKNOWN and
// MODELUNIT the name is written and the result is ErrorEncountered; for values outside
// the enumeration `name` is untouched and the result is ErrorEncountered.
VELTBASE_EXPORT VELTResult GetUnitName(VELTUnit unit, VELTString& name);
// The unit whose factor `metresPerUnit` is: closer than 1e-10 (Gk_Def::FuzzReal) to the
// factor of NANOMETER, MICROMETER, MILLIMETER, CENTIMETER, MICROINCH or MILLIINCH, or
// closer than 1e-5 to that of METER, DECIMETER, KM, INCH, FOOT or MILE (0.3048 is a
// FOOT). Another positive factor gives UNKNOWN with Success. A factor that is not a
// finite positive number (0, negative, infinite, NaN) gives ErrorEncountered and leaves
// `unit` untouched.
VELTBASE_EXPORT VELTResult GetVELTUnit(double metresPerUnit, VELTUnit& unit);
// The unit as a Gk_Unit named with the enumerator's name, with millimetres per unit
// (metres per unit x 1000). For a unit without a factor `out` is untouched and the
// result is ErrorEncountered.
VELTBASE_EXPORT VELTResult GetGkUnitFromVELTUnit(const VELTUnit& unit, Gk_Unit& out);
// `out` becomes UNKNOWN, then GetVELTUnit(millimetres per unit / 1000): an unset
// Gk_Unit thus gives UNKNOWN and ErrorEncountered.
VELTBASE_EXPORT VELTResult GetVELTUnitFromGkUnit(const Gk_Unit& unit, VELTUnit& out);

// --- Sending and receiving system units (process-wide) ---
// Until set, the sending unit reads as UNKNOWN and the receiving unit as MODELUNIT.

// Stores a copy of `unit`. A value outside the enumeration (compared unsigned, so a
// negative one too) gives ErrorEncountered and keeps the old setting.
VELTBASE_EXPORT VELTResult set_sending_system_unit(VELTUnit unit);
VELTBASE_EXPORT VELTResult set_receiving_system_unit(VELTUnit unit);
// Refers to the caller's variable (not owned): later reads follow it, so it must
// outlive the setting. Its current value is checked as above; a null pointer gives
// InvalidArgument. On failure the old setting stays.
VELTBASE_EXPORT VELTResult set_sending_system_unit(VELTUnit* unit);
VELTBASE_EXPORT VELTResult set_receiving_system_unit(VELTUnit* unit);
// The current value (or the default above). Always Success.
VELTBASE_EXPORT VELTResult get_sending_system_unit(VELTUnit& unit);
VELTBASE_EXPORT VELTResult get_receiving_system_unit(VELTUnit& unit);
// Sets both by value. When either is outside the enumeration neither is changed and the
// result is ErrorEncountered.
VELTBASE_EXPORT VELTResult set_internal_unit(VELTUnit sending, VELTUnit receiving);
// Writing: sending = application unit, receiving = write unit (VELTUnitValue). Reading:
// sending = read unit, receiving = application unit. Fails as the other overload when a
// stored setting is outside the enumeration.
VELTBASE_EXPORT VELTResult set_internal_unit(bool writing);

#endif
