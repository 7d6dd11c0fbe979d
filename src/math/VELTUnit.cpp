#include <VELTBase/Gk_Def.h>
#include <VELTBase/Gk_Unit.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTUnit.h>
#include <VELTBase/VELTUnitValue.h>

#include "math/VELTAsciiText.h"
#include "math/VELTUnitTable.h"

#include <cmath>

using velt::math::FindUnitRow;
using velt::math::UnitRow;

namespace {

// A setting that either holds its own value or follows a caller's variable (never
// released here). Until it is first set it reads as its default. The value of its own
// lives in the setting itself, so replacing it releases nothing and nothing is left to
// free at unload.
struct SystemUnitSetting {
  const VELTUnit fallback;
  VELTUnit own;
  const VELTUnit* current;  // &own, the caller's variable, or null before the first set

  VELTUnit Read() const { return current != nullptr ? *current : fallback; }
  void Store(VELTUnit unit) {
    own = unit;
    current = &own;
  }
  void Follow(const VELTUnit* unit) { current = unit; }
};

// Constant-initialised: valid before any static constructor of the library or its callers.
SystemUnitSetting g_sending{VELT_UNIT_UNKNOWN, VELT_UNIT_UNKNOWN, nullptr};
SystemUnitSetting g_receiving{VELT_UNIT_MODELUNIT, VELT_UNIT_MODELUNIT, nullptr};

bool IsLengthUnit(VELTUnit unit) { return FindUnitRow(unit) != nullptr; }

VELTResult SetByValue(SystemUnitSetting& setting, VELTUnit unit) {
  if (!IsLengthUnit(unit)) return VELTResult::ErrorEncountered;
  setting.Store(unit);
  return VELTResult::Success;
}

VELTResult SetByReference(SystemUnitSetting& setting, VELTUnit* unit) {
  if (unit == nullptr) return VELTResult::InvalidArgument;
  if (!IsLengthUnit(*unit)) return VELTResult::ErrorEncountered;
  setting.Follow(unit);
  return VELTResult::Success;
}

bool WithinWindow(const UnitRow& row, double metresPerUnit) {
  const double window = row.window == velt::math::FactorWindow::Fine ? Gk_Def::FuzzReal
                                                                      : velt::math::kCoarseFactorWindow;
  return std::fabs(metresPerUnit - row.metresPerUnit) < window;
}

}  // namespace

VELTResult GetUnitScaleFactor(VELTUnit unit, double& metresPerUnit) {
  const UnitRow* row = FindUnitRow(unit);
  if (row == nullptr || row->metresPerUnit <= 0.0) {
    metresPerUnit = 0.0;
    return VELTResult::ErrorEncountered;
  }
  metresPerUnit = row->metresPerUnit;
  return VELTResult::Success;
}

VELTResult GetUnitName(VELTUnit unit, VELTString& name) {
  const UnitRow* row = FindUnitRow(unit);
  if (row == nullptr) return VELTResult::ErrorEncountered;
  name = velt::math::AsciiString(row->name);
  // UNKNOWN and MODELUNIT are named, but are not units one can measure in.
  return row->metresPerUnit > 0.0 ? VELTResult::Success : VELTResult::ErrorEncountered;
}

VELTResult GetVELTUnit(double metresPerUnit, VELTUnit& unit) {
  for (VELTUnit candidate : velt::math::kFactorMatchOrder) {
    const UnitRow& row = *FindUnitRow(candidate);
    if (WithinWindow(row, metresPerUnit)) {
      unit = row.unit;
      return VELTResult::Success;
    }
  }
  // A factor that is no length at all (zero, negative, infinite, not a number) is an
  // error; a real length that is no known unit is merely unknown.
  if (!(metresPerUnit > 0.0) || std::isinf(metresPerUnit)) return VELTResult::ErrorEncountered;
  unit = VELT_UNIT_UNKNOWN;
  return VELTResult::Success;
}

VELTResult GetGkUnitFromVELTUnit(const VELTUnit& unit, Gk_Unit& out) {
  double metresPerUnit = 0.0;
  VELTResult result = GetUnitScaleFactor(unit, metresPerUnit);
  VELTString name;
  result &= GetUnitName(unit, name);
  if (result.IsSuccess()) {
    // The names are US-ASCII, so the table's text is the single-byte form of the name.
    out = Gk_Unit(FindUnitRow(unit)->name, metresPerUnit * 1000.0);
  }
  return result;
}

VELTResult GetVELTUnitFromGkUnit(const Gk_Unit& unit, VELTUnit& out) {
  out = VELT_UNIT_UNKNOWN;
  return GetVELTUnit(unit.getValue() / 1000.0, out);
}

VELTResult set_sending_system_unit(VELTUnit unit) { return SetByValue(g_sending, unit); }
VELTResult set_receiving_system_unit(VELTUnit unit) { return SetByValue(g_receiving, unit); }
VELTResult set_sending_system_unit(VELTUnit* unit) { return SetByReference(g_sending, unit); }
VELTResult set_receiving_system_unit(VELTUnit* unit) { return SetByReference(g_receiving, unit); }

VELTResult get_sending_system_unit(VELTUnit& unit) {
  unit = g_sending.Read();
  return VELTResult::Success;
}

VELTResult get_receiving_system_unit(VELTUnit& unit) {
  unit = g_receiving.Read();
  return VELTResult::Success;
}

VELTResult set_internal_unit(VELTUnit sending, VELTUnit receiving) {
  // Both or neither: a conversion must not run with one unit of the new pair and one of
  // the old.
  if (!IsLengthUnit(sending) || !IsLengthUnit(receiving)) return VELTResult::ErrorEncountered;
  VELTResult result = set_sending_system_unit(sending);
  result &= set_receiving_system_unit(receiving);
  return result;
}

VELTResult set_internal_unit(bool writing) {
  if (writing) return set_internal_unit(VELTUnitValue::GetApplicationUnit(), VELTUnitValue::GetWriteUnit());
  return set_internal_unit(VELTUnitValue::GetReadUnit(), VELTUnitValue::GetApplicationUnit());
}
