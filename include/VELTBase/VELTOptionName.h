#ifndef VELTBASE_VELTOPTIONNAME_H
#define VELTBASE_VELTOPTIONNAME_H

// The name of a known option: the constants of the option-name catalogue are of this
// type, and options are constructed from them.
// Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTString.h>

class VELTBASE_EXPORT VELTOptionName {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  explicit VELTOptionName(const VELTString& name) : m_name(name) {}
  // Copies and conversions copy the text.
  VELTOptionName(const VELTOptionName& other) = default;
  VELTOptionName& operator=(const VELTOptionName& other) = default;
  ~VELTOptionName() = default;

  operator VELTString() const { return m_name; }

private:
  VELTString m_name;
};

#endif
