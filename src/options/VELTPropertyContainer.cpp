/*
 * Wraps a fixed copy of a list of property handles together with a property name that may be
 * changed later; handles are read by index.
 */
#include <VELTBase/VELTPropertyContainer.h>

VELTPropertyContainer::VELTPropertyContainer(const VELTDynamicArray<VELTPropertyHandle>& properties,
                                             const VELTString& name)
    : m_userProperties(properties), m_propertyName(name) {}

VELTPropertyContainer::~VELTPropertyContainer() = default;

int VELTPropertyContainer::GetNumberOfUserProperties() const { return m_userProperties.size(); }

VELTResult VELTPropertyContainer::GetIthUserProperties(int i, VELTPropertyHandle& out) const {
  // An index outside 0 to size - 1 fails and leaves out unchanged.
  if (i < 0 || i >= m_userProperties.size()) return VELTResult::Failure;
  out = m_userProperties[i];
  return VELTResult::Success;
}

VELTString VELTPropertyContainer::GetPropertyName() const { return m_propertyName; }

void VELTPropertyContainer::SetPropertyName(const VELTString& name) { m_propertyName = name; }
