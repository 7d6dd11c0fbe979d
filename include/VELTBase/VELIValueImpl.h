#ifndef VELTBASE_VELIVALUEIMPL_H
#define VELTBASE_VELIVALUEIMPL_H

// The interface layer's value: one VELTValue, in an object named "VELIValue[n]".
// Not synchronised (the value fills its text caches on first use).

#include <VELTBase/VELIObjectImpl.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTValue.h>

class VELTBASE_EXPORT VELIValueImpl : public VELIObjectImpl {
public:
  // A value of kind Unknown.
  VELIValueImpl();
  explicit VELIValueImpl(const VELTValue& value);
  VELIValueImpl(const VELIValueImpl& other) = default;
  VELIValueImpl& operator=(const VELIValueImpl& other) = default;
  ~VELIValueImpl() override;

  // Success.
  VELTResult GetValue(VELTValue& value) const;

  // The value's text forms (VELTValue's conversions), owned by this object.
  operator const char*() const;
  operator const unsigned short*() const;

private:
  VELTValue m_value;
};

#endif
