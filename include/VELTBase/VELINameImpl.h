#ifndef VELTBASE_VELINAMEIMPL_H
#define VELTBASE_VELINAMEIMPL_H

// The interface layer's name: one VELTString, in an object named "VELIName[n]".
// Not synchronised.

#include <VELTBase/VELIObjectImpl.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

class VELTBASE_EXPORT VELINameImpl : public VELIObjectImpl {
public:
  VELINameImpl();
  explicit VELINameImpl(const VELTString& name);
  // Copies take the name and the object name.
  VELINameImpl(const VELINameImpl& other) = default;
  VELINameImpl& operator=(const VELINameImpl& other) = default;
  ~VELINameImpl() override;

  // Both Success. SetName changes the wrapped name, not the object name.
  VELTResult GetName(VELTString& name) const;
  VELTResult SetName(const VELTString& name);

private:
  VELTString m_name;
};

#endif
