#include <VELTBase/VELTInternalOptionManager.h>

#include <VELTBase/VELTOptions.h>
#include <VELTBase/VELTValue.h>

#include "strings/VELTCaseFold.h"

#include <memory>

namespace {

// Equality of option names ignores letter case, so the hash must too: a name given in
// another case then starts its probe in the same slot.
unsigned int FoldedNameHash(const VELTString& name) { return velt::strings::CaseFoldedHash(name); }

const unsigned short kSlash = '/';

// True when `name` lies under the path `prefix`: the prefix ends where a component of the
// name ends (or itself ends with "/").
bool IsUnderComponent(const VELTString& name, const VELTString& prefix) {
  if (!name.startsWith(prefix)) return false;
  const int length = prefix.length();
  return prefix.charAt(length - 1) == kSlash || name.length() == length || name.charAt(length) == kSlash;
}

// Hands the value to the option through the setter of the value's own kind, so that the
// option's type check decides (an int option refuses 2.5); a text is parsed into the
// option's type.
void SetThroughTypeCheck(VELTOption& target, const VELTValue& value) {
  int asInt = 0;
  double asDouble = 0.0;
  bool asBool = false;
  switch (value.GetType()) {
    case VELTValue::Int:
      if (value.GetValue(asInt).IsSuccess()) (void)target.SetValue(asInt);
      break;
    case VELTValue::Double:
      if (value.GetValue(asDouble).IsSuccess()) (void)target.SetValue(asDouble);
      break;
    case VELTValue::Bool:
      if (value.GetValue(asBool).IsSuccess()) (void)target.SetValue(asBool);
      break;
    case VELTValue::String:
      (void)target.SetValue(value);
      break;
    default:
      break;
  }
}

}  // namespace

VELTInternalOptionManager::VELTInternalOptionsMap VELTInternalOptionManager::_options;

// ---------------------------------------------------------------------------------------
// VELTInternalOptionsMap

VELTInternalOptionManager::VELTInternalOptionsMap::VELTInternalOptionsMap() : m_map(12, &FoldedNameHash) {}

VELTInternalOptionManager::VELTInternalOptionsMap::VELTInternalOptionsMap(const VELTInternalOptionsMap& other)
    : m_map(12, &FoldedNameHash) {
  CopyFrom(other);
}

VELTInternalOptionManager::VELTInternalOptionsMap& VELTInternalOptionManager::VELTInternalOptionsMap::operator=(
    const VELTInternalOptionsMap& other) {
  if (this == &other) return *this;
  VELTInternalOptionsMap copy(other);  // first, so that a failure leaves this map as it was
  // The two maps trade their slots (sharing them costs no allocation, so nothing below
  // can throw); `copy` then deletes this map's old options as it goes.
  const Map_t previous = m_map;
  m_map = copy.m_map;
  copy.m_map = previous;
  return *this;
}

VELTInternalOptionManager::VELTInternalOptionsMap::~VELTInternalOptionsMap() { DeleteOptions(); }

void VELTInternalOptionManager::VELTInternalOptionsMap::DeleteOptions() {
  const Map_t& map = m_map;
  for (int slot = 0, n = map.GetCapacity(); slot < n; ++slot) {
    delete map.GetValueAt(slot);  // free slots hold null
  }
}

void VELTInternalOptionManager::VELTInternalOptionsMap::CopyFrom(const VELTInternalOptionsMap& other) {
  try {
    Map_t::Iterator_t it(other.m_map);
    VELTString name;
    VELTOption* option = nullptr;
    while (it.Next(name, option)) {
      std::unique_ptr<VELTOption> copy(option != nullptr ? new VELTOption(*option) : nullptr);
      if (m_map.Insert(name, copy.get())) copy.release();
    }
  } catch (...) {
    DeleteOptions();  // only called while constructing: no destructor follows
    throw;
  }
}

// ---------------------------------------------------------------------------------------
// VELTInternalOptionManager

VELTOption* VELTInternalOptionManager::GetOption(const VELTString& name) { return Fetch(name, false); }

VELTOption* VELTInternalOptionManager::Fetch(const VELTString& name, bool create) {
  VELTOption* option = nullptr;
  if (_options.m_map.Get(name, option) || !create) return option;
  option = new VELTOption();
  (void)option->ChangeName(name);
  try {
    if (_options.m_map.Insert(name, option)) return option;
  } catch (...) {
    delete option;
    throw;
  }
  delete option;
  return nullptr;
}

template <class T>
VELTOption* VELTInternalOptionManager::AddTyped(const VELTString& name, const T& value) {
  // A new option is undefined until its first value, which then fixes its type; an
  // existing one applies its own type check, whose refusal is not passed on.
  VELTOption* option = Fetch(name, true);
  if (option != nullptr) (void)option->SetValue(value);
  return option;
}

VELTOption* VELTInternalOptionManager::AddOption(const VELTString& name, const VELTString& value) {
  return AddTyped(name, value);
}

VELTOption* VELTInternalOptionManager::AddOption(const VELTString& name, const char* value) {
  return AddTyped(name, VELTString(value));
}

VELTOption* VELTInternalOptionManager::AddOption(const VELTString& name, int value) { return AddTyped(name, value); }

VELTOption* VELTInternalOptionManager::AddOption(const VELTString& name, double value) {
  return AddTyped(name, value);
}

VELTOption* VELTInternalOptionManager::AddOption(const VELTString& name, bool value) { return AddTyped(name, value); }

void VELTInternalOptionManager::FetchAllComponentOptions(const VELTString& prefix, VELTOptions& out) {
  const VELTInternalOptionsMap::Map_t& map = _options.m_map;
  for (int slot = 0, n = map.GetCapacity(); slot < n; ++slot) {
    const VELTOption* option = map.GetValueAt(slot);
    VELTString name;
    if (option == nullptr || !option->GetName(name).IsSuccess()) continue;  // undefined
    if (IsUnderComponent(name, prefix)) (void)out.AddOption(option);
  }
}

void VELTInternalOptionManager::SetComponentOptionsFor(const VELTString& component, const VELTOptions& options) {
  options.InitEnumeration();
  VELTOption* source = nullptr;
  while (options.GetNext(source).IsSuccess() && source != nullptr) {
    VELTString name;
    if (!source->GetName(name).IsSuccess()) continue;  // undefined: no name
    // The first component goes, the "/" after it stays; a name without one is the
    // component alone.
    const int cut = name.indexOf(kSlash, 1);
    const VELTString target = cut < 0 ? component : component + name.substring(cut);
    VELTOption* option = Fetch(target, false);
    VELTValue value;
    if (option == nullptr || !source->GetValue(value).IsSuccess()) continue;
    SetThroughTypeCheck(*option, value);
  }
}

void VELTInternalOptionManager::SynchOptionsBetweenComponents(const VELTString& from, const VELTString& to) {
  VELTOptions gathered;
  FetchAllComponentOptions(from, gathered);
  SetComponentOptionsFor(to, gathered);
}
