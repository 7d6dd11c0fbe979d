/*
 * Holds a property's name, its value as text and a type tag, and copies all three together with
 * its reference-count base.
 */
#include <VELTBase/VELTProperty.h>

VELTProperty::VELTProperty() : m_type(Unknown) {}

VELTProperty::VELTProperty(const VELTString& name, ValueType type, const VELTString& value)
    : m_name(name), m_value(value), m_type(type) {}

VELTProperty::VELTProperty(const VELTProperty& other)
    : VELTReferenceCount(other), m_name(other.m_name), m_value(other.m_value), m_type(other.m_type) {}

VELTProperty& VELTProperty::operator=(const VELTProperty& other) {
  VELTReferenceCount::operator=(other);
  m_name = other.m_name;
  m_value = other.m_value;
  m_type = other.m_type;
  return *this;
}

VELTProperty::~VELTProperty() = default;

// The type goes out as a plain int, so callers compare it with ValueType's numbers.
void VELTProperty::GetData(VELTString& name, VELTString& value, int& type) const {
  name = m_name;
  value = m_value;
  type = static_cast<int>(m_type);
}
