/*
 * Keeps four process-wide unit settings in file-scope variables with plain getters and setters,
 * and converts between units and their names through the shared unit table. GetScalingFactor
 * builds Gk_Unit values and asks one for its ratio to the other. The string conversions use each
 * row's ASCII text and optional alias.
 */
#include <VELTBase/Gk_Unit.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTUnitValue.h>

#include "math/VELTAsciiText.h"
#include "math/VELTUnitTable.h"


using velt::math::AsciiString;
using velt::math::FindUnitRow;
using velt::math::UnitRow;

namespace {

// Constant-initialised settings: valid before any static constructor runs.
VELTUnit g_applicationUnit = VELT_UNIT_MODELUNIT;
// Writing starts in model units, while reading and the unspecified fallback start as unknown,
// which GetScalingFactor treats as factor 1.
VELTUnit g_writeUnit = VELT_UNIT_MODELUNIT;
VELTUnit g_readUnit = VELT_UNIT_UNKNOWN;
VELTUnit g_unitWhenUnspecified = VELT_UNIT_UNKNOWN;

}  // namespace

VELTUnit VELTUnitValue::GetApplicationUnit() { return g_applicationUnit; }
void VELTUnitValue::SetApplicationUnit(VELTUnit unit) { g_applicationUnit = unit; }
VELTUnit VELTUnitValue::GetWriteUnit() { return g_writeUnit; }
void VELTUnitValue::SetWriteUnit(VELTUnit unit) { g_writeUnit = unit; }
VELTUnit VELTUnitValue::GetReadUnit() { return g_readUnit; }
void VELTUnitValue::SetReadUnit(VELTUnit unit) { g_readUnit = unit; }
VELTUnit VELTUnitValue::GetUnitWhenUnspecified() { return g_unitWhenUnspecified; }
void VELTUnitValue::SetUnitWhenUnspecified(VELTUnit unit) { g_unitWhenUnspecified = unit; }

double VELTUnitValue::GetScalingFactor(VELTUnit from, VELTUnit to) {
  // Unknown on either side, or the same unit twice, means no conversion, decided before any
  // Gk_Unit is built.
  if (from == VELT_UNIT_UNKNOWN || to == VELT_UNIT_UNKNOWN || from == to) return 1.0;
  Gk_Unit fromUnit;
  Gk_Unit toUnit;
  // A unit without a factor leaves its Gk_Unit unset, which the test below catches.
  (void)GetGkUnitFromVELTUnit(from, fromUnit);
  (void)GetGkUnitFromVELTUnit(to, toUnit);
  if (!fromUnit.IsSet() || !toUnit.IsSet()) return 1.0;
  // The factor is whatever mapTo gives from fromUnit to toUnit.
  return fromUnit.mapTo(toUnit);
}

// A unit with no table row gives ErrorEncountered and leaves `text` unchanged.
VELTResult VELTUnitValue::GetUnitAsString(VELTUnit unit, VELTString& text) {
  const UnitRow* row = FindUnitRow(unit);
  if (row == nullptr) return VELTResult::ErrorEncountered;
  text = AsciiString(row->text);
  return VELTResult::Success;
}

// Rows are tried in table order, and the first whose text or alias matches ignoring case wins; no
// match gives Failure with `unit` unchanged.
VELTResult VELTUnitValue::GetUnitFromString(VELTUnit& unit, const VELTString& text) {
  for (const UnitRow& row : velt::math::kUnitTable) {
    if (text.equalsIgnoreCase(AsciiString(row.text)) ||
        (row.alias != nullptr && text.equalsIgnoreCase(AsciiString(row.alias)))) {
      unit = row.unit;
      return VELTResult::Success;
    }
  }
  return VELTResult::Failure;
}
