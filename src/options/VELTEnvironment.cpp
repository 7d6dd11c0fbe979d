/*
 * Reads and writes live process variables through the platform layer, turning names into narrow
 * code-page text and parsing typed reads from the variable's text. A process-wide snapshot of the
 * entries is built on the first GetEnv call and kept alive by an extra reference; the reads here
 * query the platform directly, not that snapshot. A scoped helper sets a variable and puts back or
 * removes it on destruction, and a locale helper switches the thread's numeric locale to C for its
 * lifetime and then restores it.
 */
#include <VELTBase/VELTEnvironment.h>
#include <VELTBase/VELTFileFinder.h>
#include <VELTBase/VELTStringUtil.h>

#include "platform/VELTPlatformEnvironment.h"

#include <string>

namespace vp = velt::platform;

namespace {

// The name as narrow text in the current code page, "_" for characters it cannot hold.
// False when nothing is left to name a variable with.
bool NarrowName(const VELTString& name, std::string& narrow) {
  // The size counts the terminator, so 1 or less means an empty name; the buffer is filled with
  // the terminator included and then trimmed.
  const int size = name.getConvertToMBCSSize(nullptr);
  if (size <= 1) return false;
  narrow.assign(static_cast<std::size_t>(size), '\0');
  if (name.convertToMBCS(&narrow[0], size, nullptr, true, '_').IsFailure()) return false;
  narrow.resize(static_cast<std::size_t>(size) - 1);
  return true;
}

// The variable's text parsed by `parse`; the output is written only when both succeed.
template <class T>
VELTResult ReadParsed(const VELTString& name, T& value, VELTResult (*parse)(const VELTString&, T&)) {
  VELTString text;
  VELTResult result = VELTEnvironment::GetVariable(name, text);
  if (result.IsFailure()) return result;
  // Parsing into a local leaves the caller's value untouched when parsing fails.
  T parsed = T();
  result = parse(text, parsed);
  if (result.IsSuccess()) value = parsed;
  return result;
}

bool IsSeparator(unsigned short c) { return c == u'\\' || c == u'/'; }

}  // namespace

VELTEnvironment* VELTEnvironment::_pVariables = nullptr;

VELTEnvironment::VELTEnvironment() {
  for (const std::string& entry : vp::EnvironmentEntries()) (void)Set(VELTString(entry.c_str()));
}

const VELTEnvironment* VELTEnvironment::GetEnv() {
  // Built once even when several threads call at the same time; later calls only refresh
  // _pVariables.
  static VELTEnvironment* const snapshot = [] {
    VELTEnvironment* made = new VELTEnvironment;
    made->RaiseReference();  // held for the life of the process
    return made;
  }();
  _pVariables = snapshot;
  return snapshot;
}

VELTResult VELTEnvironment::GetVariable(const VELTString& name, VELTString& value) {
  std::string narrow;
  if (!NarrowName(name, narrow)) return VELTResult::Failure;
  std::string text;
  if (!vp::GetEnvironmentVariable(narrow.c_str(), text)) return VELTResult::Failure;
  value = VELTString(text.c_str());
  return VELTResult::Success;
}

VELTResult VELTEnvironment::GetVariable(const VELTString& name, int& value) {
  return ReadParsed(name, value, VELTStringToInteger);
}

VELTResult VELTEnvironment::GetVariable(const VELTString& name, double& value) {
  return ReadParsed(name, value, VELTStringToDouble);
}

VELTResult VELTEnvironment::GetVariable(const VELTString& name, bool& value) {
  VELTString text;
  const VELTResult result = GetVariable(name, text);
  bool parsed = false;
  // Value is always written: a set variable whose text is not a boolean gives Success with value
  // false, and a failed read also leaves value false.
  value = result.IsSuccess() && VELTStringToBool(text, parsed).IsSuccess() && parsed;
  return result;
}

VELTResult VELTEnvironment::PutVariable(const VELTString& name, const VELTString& value) {
  std::string narrowName;
  if (!NarrowName(name, narrowName)) return VELTResult::Failure;
  if (value.length() <= 0) {
    // An empty value removes the variable, as "name=" does for the runtime library.
    return vp::RemoveEnvironmentVariable(narrowName.c_str()) ? VELTResult::Success : VELTResult::Failure;
  }
  // The converted value is released on both the success and the failure path.
  char* narrowValue = nullptr;
  VELTResult result = VELTStringToChars(value, narrowValue);
  if (result.IsSuccess()) {
    result = vp::SetEnvironmentVariable(narrowName.c_str(), narrowValue) ? VELTResult::Success
                                                                         : VELTResult::Failure;
  }
  VELTReleaseChars(narrowValue);
  return result;
}

VELTResult VELTEnvironment::RemoveVariable(const VELTString& name) { return PutVariable(name, VELTString()); }

VELTResult VELTEnvironment::GetPathEnvName(VELTString& name) {
  name = VELTString("PATH");
  return VELTResult::Success;
}

VELTResult VELTEnvironment::GetWorkspaceDirectory(VELTString& dir) {
  VELTString text;
  if (GetVariable(VELTString("QTB_IMAGE_DOS_DIR"), text).IsSuccess()) {
    dir = text;
    return VELTResult::Success;
  }
  if (GetVariable(VELTString("QTB_ODT_IN"), text).IsFailure()) return VELTResult::Failure;
  // The last 24 characters go, then the last component of what remains.
  const int keep = text.length() > 24 ? text.length() - 24 : 0;
  int cut = keep - 1;
  while (cut >= 0 && !IsSeparator(text.charAt(cut))) --cut;
  dir = cut > 0 ? text.substring(0, cut) : VELTString();
  return VELTResult::Success;
}

VELTResult VELTEnvironment::FindSharedExternalLibrary(const VELTString& name, VELTString& path) {
  VELTSharedLibFileFinder finder(name);
  VELTString directory;
  const VELTResult result = finder.Find(directory);
  // An empty directory from the finder counts as failure, and path is left unchanged on failure.
  if (result.IsFailure() || directory.length() <= 0) return VELTResult::Failure;
  path = directory;
  return result;
}

// ---------------------------------------------------------------------------------------

VELTEnvironmentVariableScoped::VELTEnvironmentVariableScoped(const VELTString& name, const VELTString& value)
    : m_name(name), m_hadPreviousValue(false) {
  // The old value is read before the new one is written; a variable that was set but empty is put
  // back through PutVariable, which removes it for an empty value.
  m_hadPreviousValue = VELTEnvironment::GetVariable(name, m_previousValue).IsSuccess();
  (void)VELTEnvironment::PutVariable(name, value);
}

VELTEnvironmentVariableScoped::~VELTEnvironmentVariableScoped() {
  if (m_hadPreviousValue) {
    (void)VELTEnvironment::PutVariable(m_name, m_previousValue);
  } else {
    (void)VELTEnvironment::RemoveVariable(m_name);
  }
}

// ---------------------------------------------------------------------------------------

VELTLocalNumericLocaleOverride::VELTLocalNumericLocaleOverride() {
  // The switch to C happens only when the current locale name could be read first; the name
  // returned by InitializeNumericLocale is not used here.
  if (SaveCurrentNumericLocale().IsSuccess()) (void)InitializeNumericLocale();
}

VELTLocalNumericLocaleOverride::~VELTLocalNumericLocaleOverride() { (void)RestoreNumericLocale(); }

VELTResult VELTLocalNumericLocaleOverride::SaveCurrentNumericLocale() {
  std::string name;
  if (!vp::ThreadNumericLocaleName(name) || name.empty()) return VELTResult::Failure;
  // Kept as single-byte text.
  m_savedName = VELTString(name.c_str(), "US-ASCII");
  return VELTResult::Success;
}

VELTString VELTLocalNumericLocaleOverride::InitializeNumericLocale() {
  m_switch = vp::SwitchThreadNumericLocaleToC();
  std::string name;
  if (m_switch == nullptr || !vp::ThreadNumericLocaleName(name)) return VELTString();
  return VELTString(name.c_str());
}

VELTResult VELTLocalNumericLocaleOverride::RestoreNumericLocale() {
  if (m_switch == nullptr) return VELTResult::Failure;
  const bool restored = vp::RestoreThreadNumericLocale(static_cast<vp::ThreadNumericLocale*>(m_switch));
  // Clearing the handle makes a second restore answer Failure without touching the locale again.
  m_switch = nullptr;
  return restored ? VELTResult::Success : VELTResult::Failure;
}
