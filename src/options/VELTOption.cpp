/*
 * An option pairs a name and a private flag with two values: the default, whose kind fixes the
 * option's type, and the current value. While IsDefined is false the getters answer NotFound and
 * the first setter of any kind stores its value as both default and current. After that the typed
 * setters check the given kind against the default's type and report a mismatch through the
 * warning or error channel, while the VELTValue setter stores non-text values as given and parses
 * text by that type. The environment-aware getters first look for a variable named VELT plus the
 * option's name.
 */
#include <VELTBase/Gk_StringParser.h>
#include <VELTBase/VELTEnvironment.h>
#include <VELTBase/VELTError.h>
#include <VELTBase/VELTOption.h>
#include <VELTBase/VELTStringUtil.h>
#include <VELTBase/VELTWarning.h>

namespace {

// The format arguments are, in order, the given type name, the stored type name and the option
// name.
const char kSetMismatch[] =
    "VELTOption::SetValue: Specified type (%s) doesn't match stored type (%s) for option '%s'.";

// The name as single-byte text for messages, "_" for characters without a single-byte
// form.
class MessageName {
public:
  explicit MessageName(const VELTString& name) : m_text(name, true, '_') {}
  const char* c_str() const {
    // Yields an empty text instead of null, so the printf callers always receive a string.
    const char* text = m_text;
    return text != nullptr ? text : "";
  }

private:
  VELTStringAsciiCharUtil m_text;
};

}  // namespace

VELTOption::VELTOption() : m_private(false) {}

VELTOption::VELTOption(const VELTString& name) : m_name(name), m_private(false) {}

VELTOption::VELTOption(const VELTOptionName& name, VELTString& value, bool isPrivate)
    : m_default(value), m_current(value), m_name(name), m_private(isPrivate) {}

VELTOption::VELTOption(const VELTOptionName& name, VELTValue& value, bool isPrivate)
    : m_default(value), m_current(value), m_name(name), m_private(isPrivate) {}

VELTOption::VELTOption(const VELTOptionName& name, int value, bool isPrivate)
    : m_default(value), m_current(value), m_name(name), m_private(isPrivate) {}

VELTOption::VELTOption(const VELTOptionName& name, double value, bool isPrivate)
    : m_default(value), m_current(value), m_name(name), m_private(isPrivate) {}

VELTOption::VELTOption(const VELTOptionName& name, bool value, bool isPrivate)
    : m_default(value), m_current(value), m_name(name), m_private(isPrivate) {}

// Copy construction runs operator=, so whether the default is copied depends on IsDefined for the
// new object.
VELTOption::VELTOption(const VELTOption& other) : m_private(false) { *this = other; }

VELTOption& VELTOption::operator=(const VELTOption& other) {
  if (this == &other) return *this;
  // A defined option keeps its own default, and so its type, taking only the other's current
  // value, name and flag; the current value may then differ in kind from the default.
  if (!IsDefined()) m_default = other.m_default;
  m_current = other.m_current;
  m_name = other.m_name;
  m_private = other.m_private;
  return *this;
}

VELTOption::~VELTOption() = default;

VELTResult VELTOption::ChangeName(const VELTString& name) {
  m_name = name;
  return VELTResult::Success;
}

VELTResult VELTOption::GetName(VELTString& name) const {
  if (!IsDefined()) return VELTResult::NotFound;
  name = m_name;
  return VELTResult::Success;
}

VELTResult VELTOption::IsPrivate(bool& isPrivate) const {
  if (!IsDefined()) return VELTResult::NotFound;
  isPrivate = m_private;
  return VELTResult::Success;
}

VELTResult VELTOption::GetValueType(VELTValue::VELTValueType& type) const {
  if (!IsDefined()) return VELTResult::NotFound;
  // The type comes from the default, not from the current value, which the VELTValue setter can
  // change to another kind.
  return m_default.GetValueType(type);
}

VELTResult VELTOption::GetDefaultValue(int& value) const {
  return IsDefined() ? m_default.GetValue(value) : VELTResult(VELTResult::NotFound);
}
VELTResult VELTOption::GetDefaultValue(double& value) const {
  return IsDefined() ? m_default.GetValue(value) : VELTResult(VELTResult::NotFound);
}
VELTResult VELTOption::GetDefaultValue(bool& value) const {
  return IsDefined() ? m_default.GetValue(value) : VELTResult(VELTResult::NotFound);
}
VELTResult VELTOption::GetDefaultValue(VELTString& value) const {
  return IsDefined() ? m_default.GetValue(value) : VELTResult(VELTResult::NotFound);
}
VELTResult VELTOption::GetDefaultValue(VELTValue& value) const {
  if (!IsDefined()) return VELTResult::NotFound;
  value = m_default;
  return VELTResult::Success;
}

template <class T>
VELTResult VELTOption::GetCurrent(T& value) const {
  if (!IsDefined()) return VELTResult::NotFound;
  // A failed conversion is a debug trace point only: nothing is printed or sent.
  return m_current.GetValue(value);
}

VELTResult VELTOption::GetValue(int& value) const { return GetCurrent(value); }
VELTResult VELTOption::GetValue(double& value) const { return GetCurrent(value); }
VELTResult VELTOption::GetValue(bool& value) const { return GetCurrent(value); }
VELTResult VELTOption::GetValue(VELTString& value) const { return GetCurrent(value); }
VELTResult VELTOption::GetValue(VELTValue& value) const {
  if (!IsDefined()) return VELTResult::NotFound;
  value = m_current;
  return VELTResult::Success;
}

// Example: an option named Tolerance is read from VELTTolerance.
VELTString VELTOption::FormEnvVarName(const VELTString& name) {
  return VELTString("VELT") + name;
}

// A variable that is set and parses as an integer wins and prints a warning on every read; a
// missing or unparsable one falls back to the stored current value without any message.
VELTResult VELTOption::GetValue(int& value, bool useEnvironment) const {
  if (useEnvironment) {
    VELTString text;
    int parsed = 0;
    if (VELTEnvironment::GetVariable(FormEnvVarName(m_name), text).IsSuccess() &&
        VELTStringToInteger(text, parsed).IsSuccess()) {
      value = parsed;
      VELTWarning::Printf("%s value overridden to %d by environment variable", MessageName(m_name).c_str(),
                          parsed);
      return VELTResult::Success;
    }
  }
  return GetValue(value);
}

VELTResult VELTOption::GetValue(double& value, bool useEnvironment) const {
  if (useEnvironment) {
    VELTString text;
    double parsed = 0.0;
    if (VELTEnvironment::GetVariable(FormEnvVarName(m_name), text).IsSuccess() &&
        VELTStringToDouble(text, parsed).IsSuccess()) {
      value = parsed;
      // %7.3g keeps three significant digits for the message only: 1234.5 is printed as 1.23e+03
      // while value keeps it in full.
      VELTWarning::Printf("%s value overridden to %7.3g by environment variable", MessageName(m_name).c_str(),
                          parsed);
      return VELTResult::Success;
    }
  }
  return GetValue(value);
}

VELTResult VELTOption::GetValue(bool& value, bool useEnvironment) const {
  if (useEnvironment) {
    const VELTString variable = FormEnvVarName(m_name);
    VELTString text;
    bool parsed = false;
    // The boolean read answers Success for any set variable, so the text is parsed here
    // as well: an unparsable text falls back to the stored value.
    if (VELTEnvironment::GetVariable(variable, text).IsSuccess() && VELTStringToBool(text, parsed).IsSuccess()) {
      value = parsed;
      VELTWarning::Printf("%s value overridden to %s by environment variable", MessageName(m_name).c_str(),
                          parsed ? "On" : "Off");
      return VELTResult::Success;
    }
  }
  return GetValue(value);
}

VELTResult VELTOption::GetValue(VELTString& value, bool useEnvironment) const {
  if (useEnvironment) {
    VELTString text;
    // Any text the read returns is taken as it is, with no parsing or check against the option's
    // kind.
    if (VELTEnvironment::GetVariable(FormEnvVarName(m_name), text).IsSuccess()) {
      value = text;
      VELTWarning::Printf("%s value overridden to %s by environment variable", MessageName(m_name).c_str(),
                          MessageName(text).c_str());
      return VELTResult::Success;
    }
  }
  return GetValue(value);
}

// The answer is always ErrorEncountered; asWarning only chooses the channel, and only the int
// setter passes true.
VELTResult VELTOption::Mismatch(VELTValue::VELTValueType given, bool asWarning) const {
  const MessageName name(m_name);
  const char* givenName = VELTValue::GetTypeName(given);
  const char* storedName = VELTValue::GetTypeName(m_default.GetType());
  if (asWarning) {
    VELTWarning::Printf(kSetMismatch, givenName, storedName, name.c_str());
  } else {
    VELTError::Printf(kSetMismatch, givenName, storedName, name.c_str());
  }
  return VELTResult::ErrorEncountered;
}

VELTResult VELTOption::SetValue(int value) {
  if (!IsDefined()) {
    m_default = VELTValue(value);
    m_current = m_default;
    return VELTResult::Success;
  }
  // An int reaches a Bool option as nonzero-is-true (5 gives true); a Double or String option
  // refuses it with a warning.
  switch (m_default.GetType()) {
    case VELTValue::Int:
      return m_current.SetValue(value);
    case VELTValue::Bool:
      return m_current.SetValue(value != 0);
    default:
      return Mismatch(VELTValue::Int, true);
  }
}

VELTResult VELTOption::SetValue(double value) {
  if (!IsDefined()) {
    m_default = VELTValue(value);
    m_current = m_default;
    return VELTResult::Success;
  }
  // The double, bool and text setters accept only their own kind and report any other through the
  // error channel, so an int option refuses 2.5.
  if (m_default.GetType() != VELTValue::Double) return Mismatch(VELTValue::Double, false);
  return m_current.SetValue(value);
}

VELTResult VELTOption::SetValue(bool value) {
  if (!IsDefined()) {
    m_default = VELTValue(value);
    m_current = m_default;
    return VELTResult::Success;
  }
  if (m_default.GetType() != VELTValue::Bool) return Mismatch(VELTValue::Bool, false);
  return m_current.SetValue(value);
}

VELTResult VELTOption::SetValue(const VELTString& value) {
  if (!IsDefined()) {
    m_default = VELTValue(value);
    m_current = m_default;
    return VELTResult::Success;
  }
  // Unlike the VELTValue setter, text is never parsed here: a text for an Int option is refused.
  if (m_default.GetType() != VELTValue::String) return Mismatch(VELTValue::String, false);
  return m_current.SetValue(value);
}

VELTResult VELTOption::SetValue(const char* value) { return SetValue(VELTString(value)); }

VELTResult VELTOption::SetValue(const VELTValue& value) {
  if (!IsDefined()) {
    m_default = value;
    m_current = value;
    return VELTResult::Success;
  }
  if (value.GetType() != VELTValue::String) {
    // Stored as given, without a type check: the current value takes the given kind.
    m_current = value;
    return VELTResult::Success;
  }
  VELTString text;
  (void)value.GetValue(text);
  // Text is parsed by the default's type: for an Int option 42 gives 42 and a text
  // VELTStringToBool accepts gives 1 or 0; a Bool option tries the boolean reading first, then any
  // integer as nonzero-is-true; a Double option needs a real number.
  Gk_StringParser parser(text);
  bool flag = false;
  switch (m_default.GetType()) {
    case VELTValue::Double:
      if (parser.isReal(0)) return m_current.SetValue(parser.realValue());
      break;
    case VELTValue::Int:
      if (parser.isInteger(0)) return m_current.SetValue(parser.intValue());
      if (VELTStringToBool(text, flag).IsSuccess()) return m_current.SetValue(flag ? 1 : 0);
      break;
    case VELTValue::Bool:
      if (VELTStringToBool(text, flag).IsSuccess()) return m_current.SetValue(flag);
      if (parser.isInteger(0)) return m_current.SetValue(parser.intValue() != 0);
      break;
    case VELTValue::String:
      return m_current.SetValue(text);
    default:
      break;
  }
  // Text that fits none of these readings, or an option of another type, ends as an error-channel
  // mismatch reported as a String.
  return Mismatch(VELTValue::String, false);
}

VELTResult VELTOption::GetNameAndValueAsString(VELTString& name, VELTString& value) const {
  if (!IsDefined()) return VELTResult::NotFound;
  name = m_name;
  VELTString text;
  const VELTResult result = m_current.GetValue(text);
  // An empty value is shown as two double-quote characters so it stays visible; on failure name is
  // set but value is left unchanged.
  if (result.IsSuccess()) value = text.length() > 0 ? text : VELTString("\"\"");
  return result;
}
