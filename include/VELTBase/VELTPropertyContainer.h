#ifndef VELTBASE_VELTPROPERTYCONTAINER_H
#define VELTBASE_VELTPROPERTYCONTAINER_H

// The user-defined properties of a document under one name: an array of shared
// VELTProperty objects. Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTProperty.h>
#include <VELTBase/VELTReferenceCount.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

class VELTBASE_EXPORT VELTPropertyContainer : public VELTReferenceCount {
public:
  // Shares the array with the caller: properties added to it later are seen here too.
  VELTPropertyContainer(const VELTDynamicArray<VELTPropertyHandle>& properties, const VELTString& name);
  ~VELTPropertyContainer() override;

  int GetNumberOfUserProperties() const;
  // `out` refers to the i-th property (0-based); Failure with `out` unchanged when i is
  // not within 0 .. count - 1.
  [[nodiscard]] VELTResult GetIthUserProperties(int i, VELTPropertyHandle& out) const;
  VELTString GetPropertyName() const;
  void SetPropertyName(const VELTString& name);

private:
  VELTDynamicArray<VELTPropertyHandle> m_userProperties;
  VELTString m_propertyName;
};

#endif
