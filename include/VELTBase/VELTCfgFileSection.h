#ifndef VELTBASE_VELTCFGFILESECTION_H
#define VELTBASE_VELTCFGFILESECTION_H

// One section of a configuration file: its name as written between the brackets
// (trimmed; the empty name for the keys before any header) and its keys in file order.
// A key name may occur several times; each occurrence is a key of its own.
// Owns its keys and is owned by its file, so it cannot be copied. Not synchronised;
// safe for concurrent reads.

#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTCfgFileKey.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTBASE_EXPORT VELTCfgFileSection {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // No keys. The name is kept as the bytes given; null gives the empty name.
  explicit VELTCfgFileSection(const char* name);
  // Deletes every key.
  virtual ~VELTCfgFileSection();
  VELTCfgFileSection(const VELTCfgFileSection&) = delete;
  VELTCfgFileSection& operator=(const VELTCfgFileSection&) = delete;

  // The name's bytes; never null ("" for the unnamed section).
  const char* GetName() const;
  int GetNumKeys() const { return m_keys.size(); }
  // The i-th key in file order; null when i is negative or not below the count.
  VELTCfgFileKey* GetKey(int i);
  const VELTCfgFileKey* GetKey(int i) const;
  // The first key whose name equals `name` exactly (letter case included), the name
  // being read as VELTCfgFileKey reads it (null is the empty name); null when none.
  VELTCfgFileKey* findKey(const char* name);
  const VELTCfgFileKey* findKey(const char* name) const;
  // Always appends a new key, even when one of that name exists. Never null.
  VELTCfgFileKey* createKey(const char* name);

private:
  Gk_String m_name;
  VELTDynamicArray<VELTCfgFileKey*> m_keys;  // owned
};

#endif
