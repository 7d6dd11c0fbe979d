/*
 * A named section owns the keys made by createKey, frees them in its destructor, and finds them by
 * position or by name, answering null when none matches; the non-const lookups reuse the const
 * ones.
 */
#include <VELTBase/VELTCfgFileSection.h>

#include <memory>

VELTCfgFileSection::VELTCfgFileSection(const char* name) : m_name(name != nullptr ? name : "") {}

VELTCfgFileSection::~VELTCfgFileSection() {
  for (int i = 0; i < m_keys.size(); ++i) delete m_keys[i];
}

const char* VELTCfgFileSection::GetName() const {
  const char* name = m_name;
  return name != nullptr ? name : "";
}

const VELTCfgFileKey* VELTCfgFileSection::GetKey(int i) const {
  return i >= 0 && i < m_keys.size() ? m_keys[i] : nullptr;
}

VELTCfgFileKey* VELTCfgFileSection::GetKey(int i) {
  return const_cast<VELTCfgFileKey*>(static_cast<const VELTCfgFileSection*>(this)->GetKey(i));
}

const VELTCfgFileKey* VELTCfgFileSection::findKey(const char* name) const {
  // Keys hold their names decoded, so the name asked for is decoded the same way.
  const VELTString wanted(name);
  // Linear search; createKey never checks for an existing name, so with duplicate names the
  // earliest key created is the one found.
  for (int i = 0; i < m_keys.size(); ++i) {
    if (m_keys[i]->GetName() == wanted) return m_keys[i];
  }
  return nullptr;
}

VELTCfgFileKey* VELTCfgFileSection::findKey(const char* name) {
  return const_cast<VELTCfgFileKey*>(static_cast<const VELTCfgFileSection*>(this)->findKey(name));
}

VELTCfgFileKey* VELTCfgFileSection::createKey(const char* name) {
  // The unique_ptr frees the key if add throws; once added, the section owns it and its destructor
  // deletes it.
  std::unique_ptr<VELTCfgFileKey> key(new VELTCfgFileKey(name));
  m_keys.add(key.get());
  return key.release();
}
