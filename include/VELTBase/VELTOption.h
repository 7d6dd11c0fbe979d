#ifndef VELTBASE_VELTOPTION_H
#define VELTBASE_VELTOPTION_H

// A named, typed setting: a default value, whose kind fixes the option's type for life,
// and a current value. A getter may let the environment variable "VELT" + name override
// the stored value.
// Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTOptionName.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTValue.h>

class VELTOptions;

class VELTBASE_EXPORT VELTOption {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Undefined (no type), empty name, not private.
  VELTOption();
  // Defined: both the default and the current value are `value`.
  VELTOption(const VELTOptionName& name, VELTString& value, bool isPrivate);
  VELTOption(const VELTOptionName& name, VELTValue& value, bool isPrivate);
  VELTOption(const VELTOptionName& name, int value, bool isPrivate);
  VELTOption(const VELTOptionName& name, double value, bool isPrivate);
  VELTOption(const VELTOptionName& name, bool value, bool isPrivate);
  // A defined target keeps its default (and type); the current value, name and private
  // flag are always taken.
  VELTOption(const VELTOption& other);
  VELTOption& operator=(const VELTOption& other);
  virtual ~VELTOption();

  // Every operation below that returns a result answers "Not Found" (0x01000008) for an
  // undefined option and does nothing, unless said otherwise.

  // Success, also for an undefined option.
  VELTResult ChangeName(const VELTString& name);
  VELTResult GetName(VELTString& name) const;
  VELTResult IsPrivate(bool& isPrivate) const;
  // The default value's kind.
  VELTResult GetValueType(VELTValue::VELTValueType& type) const;

  // The default value, converted as VELTValue::GetValue converts.
  VELTResult GetDefaultValue(int& value) const;
  VELTResult GetDefaultValue(double& value) const;
  VELTResult GetDefaultValue(bool& value) const;
  VELTResult GetDefaultValue(VELTString& value) const;
  VELTResult GetDefaultValue(VELTValue& value) const;

  // The current value, converted; the conversion's failure leaves the output untouched.
  VELTResult GetValue(int& value) const;
  VELTResult GetValue(double& value) const;
  VELTResult GetValue(bool& value) const;
  VELTResult GetValue(VELTString& value) const;
  VELTResult GetValue(VELTValue& value) const;

  // With `useEnvironment`, a set and parsable variable "VELT" + name gives the value
  // instead (the stored value is neither read nor changed, and a warning says so); a
  // missing or unparsable variable falls back to GetValue(value).
  VELTResult GetValue(int& value, bool useEnvironment) const;
  VELTResult GetValue(double& value, bool useEnvironment) const;
  VELTResult GetValue(bool& value, bool useEnvironment) const;
  VELTResult GetValue(VELTString& value, bool useEnvironment) const;

  // An undefined option takes the value as default and current value (and so its type).
  // A value of another type is refused with "Error Encountered" (0x01000002) and a
  // message, the option unchanged: an int sets an int or a bool option; a double, bool
  // or text only an option of its own type.
  VELTResult SetValue(int value);
  VELTResult SetValue(double value);
  VELTResult SetValue(bool value);
  VELTResult SetValue(const VELTString& value);
  // The same as a VELTString (rather than a pointer read as a bool).
  VELTResult SetValue(const char* value);
  // A text is parsed into the option's type; any other kind is stored as it is.
  VELTResult SetValue(const VELTValue& value);

  // The name, and the current value as text ("\"\"" for an empty text).
  VELTResult GetNameAndValueAsString(VELTString& name, VELTString& value) const;

private:
  friend class VELTOptions;
  // Undefined, with a name: the option collections build options this way.
  explicit VELTOption(const VELTString& name);
  static VELTString FormEnvVarName(const VELTString& name);

  bool IsDefined() const { return m_default.IsValid(); }
  VELTResult Mismatch(VELTValue::VELTValueType given, bool asWarning) const;
  template <class T>
  VELTResult GetCurrent(T& value) const;

  VELTValue m_default;
  VELTValue m_current;
  VELTString m_name;
  bool m_private;
};

#endif
