#ifndef VELTBASE_VELTCFGFILEKEY_H
#define VELTBASE_VELTCFGFILEKEY_H

// One key of a configuration file: its name and the values written after it, each kept
// as the text between two commas, exactly as written (blanks included).
// Owned by its section, so it cannot be copied. Not synchronised; safe for concurrent
// reads.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTString.h>

class VELTBASE_EXPORT VELTCfgFileKey {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // No values. The name is read in the process's default narrow code page (bytes that
  // do not decode become U+FFFD); null gives the empty name.
  explicit VELTCfgFileKey(const char* name);
  virtual ~VELTCfgFileKey();
  VELTCfgFileKey(const VELTCfgFileKey&) = delete;
  VELTCfgFileKey& operator=(const VELTCfgFileKey&) = delete;

  const VELTString& GetName() const { return m_name; }
  // The i-th value (0-based); an empty string when i is negative or not below the count.
  VELTString GetValue(int i) const;
  int GetNumValues() const { return m_values.size(); }
  // Appends one value, read as the name is; null gives an empty value.
  void AppendValue(const char* text);
  // The values joined with "," between them (the text as it was written after the
  // separator, trimmed); empty when there is none.
  VELTString GetAllValues() const;

private:
  VELTString m_name;
  VELTDynamicArray<VELTString> m_values;
};

#endif
