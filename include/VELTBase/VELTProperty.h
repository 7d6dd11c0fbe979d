#ifndef VELTBASE_VELTPROPERTY_H
#define VELTBASE_VELTPROPERTY_H

// One user-defined property of a document: a name, the value as text and the type the
// text stands for. Shared through VELTPropertyHandle. Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTReferenceCount.h>
#include <VELTBase/VELTReferenceHandle.h>
#include <VELTBase/VELTString.h>

#include <cstdint>

class VELTBASE_EXPORT VELTProperty : public VELTReferenceCount {
public:
  // What the value text stands for. The library only stores and returns it.
  enum ValueType : int32_t {
    Unknown = 0,
    Double = 1,
    Int = 2,
    Bool = 3,
    String = 4,
  };

  // Empty name and value, type Unknown.
  VELTProperty();
  VELTProperty(const VELTString& name, ValueType type, const VELTString& value);
  // A new object with the same name, value and type (nobody holds it yet).
  VELTProperty(const VELTProperty& other);
  // Copies name, value and type; who holds this object does not change.
  VELTProperty& operator=(const VELTProperty& other);
  ~VELTProperty() override;

  // Copies of name and value, and the type as its number.
  void GetData(VELTString& name, VELTString& value, int& type) const;

private:
  VELTString m_name;
  VELTString m_value;
  ValueType m_type;
};

typedef VELTTypedHandle<VELTProperty> VELTPropertyHandle;

#endif
