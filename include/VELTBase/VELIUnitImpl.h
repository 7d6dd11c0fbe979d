#ifndef VELTBASE_VELIUNITIMPL_H
#define VELTBASE_VELIUNITIMPL_H

// The interface layer's length unit: one VELTUnit, in an object named "VELIUnit[n]".
// Not synchronised.

#include <VELTBase/VELIObjectImpl.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTUnit.h>

class VELTBASE_EXPORT VELIUnitImpl : public VELIObjectImpl {
public:
  // UNKNOWN.
  VELIUnitImpl();
  explicit VELIUnitImpl(VELTUnit unit);
  VELIUnitImpl(const VELIUnitImpl& other) = default;
  VELIUnitImpl& operator=(const VELIUnitImpl& other) = default;
  ~VELIUnitImpl() override;

  // Both Success.
  VELTResult GetUnit(VELTUnit& unit) const;
  VELTResult SetUnit(const VELTUnit& unit);

private:
  VELTUnit m_unit = UNKNOWN;
};

#endif
