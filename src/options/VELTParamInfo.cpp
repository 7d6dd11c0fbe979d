/*
 * Describes one parameter by name, type, unit and value, each behind a getter and setter that
 * report a VELTResult. The name and type calls always succeed, while the unit and value getters
 * fail while those fields are unset.
 */
#include <VELTBase/VELTParamInfo.h>

VELTParamInfo::VELTParamInfo() : m_type(Unknown) {}

VELTParamInfo::~VELTParamInfo() = default;

VELTResult VELTParamInfo::GetName(VELTString& name) const {
  name = m_name;
  return VELTResult::Success;
}

VELTResult VELTParamInfo::SetName(const VELTString& name) {
  m_name = name;
  return VELTResult::Success;
}

VELTResult VELTParamInfo::GetType(VELTParameterType& type) const {
  type = m_type;
  return VELTResult::Success;
}

VELTResult VELTParamInfo::SetType(VELTParameterType type) {
  m_type = type;
  return VELTResult::Success;
}

VELTResult VELTParamInfo::GetUnit(VELTString& unit) const {
  // An empty unit counts as unset: InvalidArgument, and unit is left unchanged.
  if (m_unit.length() <= 0) return VELTResult::InvalidArgument;
  unit = m_unit;
  return VELTResult::Success;
}

VELTResult VELTParamInfo::SetUnit(const VELTString& unit) {
  m_unit = unit;
  return VELTResult::Success;
}

VELTResult VELTParamInfo::GetValue(VELTValue& value) const {
  if (!m_value.IsValid()) return VELTResult::InvalidArgument;
  value = m_value;
  return VELTResult::Success;
}

VELTResult VELTParamInfo::SetValue(const VELTValue& value) {
  // An invalid value is refused and the stored one is kept, so GetValue fails only until a valid
  // value is set.
  if (!value.IsValid()) return VELTResult::InvalidArgument;
  m_value = value;
  return VELTResult::Success;
}
