#ifndef VELTBASE_VELTPARAMINFO_H
#define VELTBASE_VELTPARAMINFO_H

// One named, typed parameter with a value and a unit, as translators describe the
// parameters of a feature or a document.
// Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTValue.h>

#include <cstdint>

class VELTBASE_EXPORT VELTParamInfo {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // What the parameter measures; the library only stores it.
  enum VELTParameterType : int32_t {
    Unknown = 0,
    Length = 1,
    Angle = 2,
    Count = 3,
    Ratio = 4,
    Text = 5,
    Flag = 6
  };

  // Type Unknown, empty name and unit, no value.
  VELTParamInfo();
  VELTParamInfo(const VELTParamInfo& other) = default;
  VELTParamInfo& operator=(const VELTParamInfo& other) = default;
  virtual ~VELTParamInfo();

  // All answer Success, except: GetUnit with no unit, GetValue with no value and
  // SetValue given no value answer "Invalid Argument" and change nothing.
  VELTResult GetName(VELTString& name) const;
  VELTResult SetName(const VELTString& name);
  VELTResult GetType(VELTParameterType& type) const;
  VELTResult SetType(VELTParameterType type);
  VELTResult GetUnit(VELTString& unit) const;
  VELTResult SetUnit(const VELTString& unit);
  VELTResult GetValue(VELTValue& value) const;
  VELTResult SetValue(const VELTValue& value);

private:
  VELTParameterType m_type;
  VELTString m_name;
  VELTValue m_value;
  VELTString m_unit;
};

#endif
