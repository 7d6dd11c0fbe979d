#include <VELTBase/VELTCfgFileKey.h>

#include "strings/VELTStringText.h"

VELTCfgFileKey::VELTCfgFileKey(const char* name) : m_name(name) {}

VELTCfgFileKey::~VELTCfgFileKey() = default;

VELTString VELTCfgFileKey::GetValue(int i) const {
  if (i < 0 || i >= m_values.size()) return VELTString();
  return m_values[i];
}

void VELTCfgFileKey::AppendValue(const char* text) { m_values.add(VELTString(text)); }

VELTString VELTCfgFileKey::GetAllValues() const {
  // Built in one ICU text: joining string by string would copy the text so far for
  // every value.
  icu::UnicodeString all;
  for (int i = 0; i < m_values.size(); ++i) {
    if (i > 0) all.append(static_cast<UChar>(u','));
    const icu::UnicodeString* units = VELTStringAccess::Units(m_values[i]);
    // The stored units end with one U+0000, which is not part of the text.
    if (units != nullptr && units->length() > 1) all.append(*units, 0, units->length() - 1);
  }
  return VELTStringAccess::Adopt(all);
}
