#ifndef VELTBASE_VELTUNITVALUE_H
#define VELTBASE_VELTUNITVALUE_H

// The process-wide length-unit settings of an application (its own unit, the units it
// reads and writes, the unit assumed when a file names none), the scaling factor between
// two units, and unit names as text.
//
// All static. The settings are plain globals without a lock: set them before conversions
// run, from one thread, and only read them while conversions run.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTUnit.h>

class VELTString;

class VELTBASE_EXPORT VELTUnitValue {
public:
  VELTUnitValue() = delete;

  // The settings; each setter stores the value as given. Values at load: application
  // and write unit MODELUNIT, read unit and unit when unspecified UNKNOWN.
  static VELTUnit GetApplicationUnit();
  static void SetApplicationUnit(VELTUnit unit);
  static VELTUnit GetWriteUnit();
  static void SetWriteUnit(VELTUnit unit);
  static VELTUnit GetReadUnit();
  static void SetReadUnit(VELTUnit unit);
  static VELTUnit GetUnitWhenUnspecified();
  static void SetUnitWhenUnspecified(VELTUnit unit);

  // The number by which a length in `from` units is multiplied to be expressed in `to`
  // units (25.4 from inches to millimetres). 1.0 when either unit is UNKNOWN, when both
  // are equal, or when either has no factor (MODELUNIT, values outside the enumeration).
  static double GetScalingFactor(VELTUnit from, VELTUnit to);

  // The unit's text: its name, with "MODEL UNIT" (a blank) for MODELUNIT. Success;
  // ErrorEncountered with `text` untouched for values outside the enumeration.
  static VELTResult GetUnitAsString(VELTUnit unit, VELTString& text);
  // The unit whose text, or alias, `text` is, ignoring letter case: "nm", "model",
  // "micr", "mm", "cm", "deci", "m", "in", "ft" and "kilometer" are the aliases (MILE,
  // MILLIINCH, MICROINCH and UNKNOWN have none). No blanks are trimmed, and "MODELUNIT"
  // is not a text. Success; Failure with `unit` untouched for any other text.
  static VELTResult GetUnitFromString(VELTUnit& unit, const VELTString& text);
};

#endif
