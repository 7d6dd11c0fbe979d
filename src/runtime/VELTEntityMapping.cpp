/*
 * Implements three entity containers and one observer kind. VELTOldToNewMapping maps old entity
 * pointers to new ones in a pointer-keyed hash map, and its callback forwards each replacement
 * entry to that entry's target. VELTSelectionSet keeps entity pointers as keys of a map of the
 * same kind. VELTLayerFilterC owns a heap copy of its name and its own array of layer numbers.
 * VELTEntityCallback reports the ENTITY_CALLBACK type, so Gk_ObsWraper::setEntityCallback reaches
 * it.
 */
#include <VELTBase/VELTEntityCallback.h>
#include <VELTBase/VELTLayerFilterC.h>
#include <VELTBase/VELTOldToNewMapping.h>
#include <VELTBase/VELTSelectionSet.h>

#include "runtime/VELTPointerHash.h"

using velt::runtime::PointerEqual;
using velt::runtime::PointerHash;

// VELTOldToNewMapping

VELTOldToNewMapping::ReplacementTarget_t::~ReplacementTarget_t() = default;
VELTOldToNewMapping::EntityReplacementCallback_t::~EntityReplacementCallback_t() = default;

void VELTOldToNewMapping::EntityReplacementCallback_t::Replace(const VELTDynamicArray<ReplacementData_t>& data) {
  for (int i = 0; i < data.size(); ++i) {
    const ReplacementData_t& entry = data[i];
    // Entries without a target are skipped; each target receives a pointer into `data` for its own
    // entry.
    if (entry.target != nullptr) entry.target->OnReplacement(&entry);
  }
}

namespace {

// A map made for a negative number of entries would have no slots and silently drop
// every pair added: such a size counts as 0.
int Expected(int n) { return n < 0 ? 0 : n; }

}  // namespace

// For example, VELTOldToNewMapping(-5) builds a map sized for 0 entries.
VELTOldToNewMapping::VELTOldToNewMapping(int expected) : m_map(Expected(expected), PointerHash, PointerEqual) {}

// The slot arrays are shared until either side changes them (VELTHashMap), which gives
// each mapping its own entries.
VELTOldToNewMapping::VELTOldToNewMapping(const VELTOldToNewMapping& other) = default;
VELTOldToNewMapping& VELTOldToNewMapping::operator=(const VELTOldToNewMapping& other) = default;
VELTOldToNewMapping::~VELTOldToNewMapping() = default;

void VELTOldToNewMapping::Add(void* oldEntity, void* newEntity) { (void)m_map.Insert(oldEntity, newEntity); }

// Only an existing key is changed: an unknown old entity returns false and, unlike Add, adds
// nothing.
bool VELTOldToNewMapping::Set(void* oldEntity, void* newEntity) {
  const int slot = m_map.Find(oldEntity);
  if (slot < 0) return false;
  m_map.GetValueAt(slot) = newEntity;
  return true;
}

bool VELTOldToNewMapping::Get(void* oldEntity, void*& newEntity) const { return m_map.Get(oldEntity, newEntity); }

void VELTOldToNewMapping::Remove(void* oldEntity) { (void)m_map.Remove(oldEntity); }

// The map is replaced by an empty one, so every pair added before Reserve is dropped.
void VELTOldToNewMapping::Reserve(int n) { m_map = Map_t(Expected(n), PointerHash, PointerEqual); }

// VELTSelectionSet

VELTSelectionSet::VELTSelectionSet(const VELTString& name, bool current)
    : m_name(name), m_current(current), m_members(12, PointerHash, PointerEqual) {}

VELTSelectionSet::VELTSelectionSet(const VELTSelectionSet& other) = default;
VELTSelectionSet& VELTSelectionSet::operator=(const VELTSelectionSet& other) = default;
VELTSelectionSet::~VELTSelectionSet() = default;

VELTResult VELTSelectionSet::AddMember(void* entity) {
  // Null is refused, so IsMember can treat null as never being a member.
  if (entity == nullptr) return VELTResult::Failure;
  (void)m_members.Insert(entity, true);
  return VELTResult::Success;
}

bool VELTSelectionSet::IsMember(void* entity) const { return entity != nullptr && m_members.Find(entity) >= 0; }

// VELTLayerFilterC

namespace {

// The type given to default-constructed filters and written back in the destructor.
constexpr VELTLayerFilterC::eLayerFilterType kDefaultType = 2;

// A null name stays null, so a nameless filter copies as nameless.
VELTString* CopyName(const VELTString* name) { return name != nullptr ? new VELTString(*name) : nullptr; }

}  // namespace

VELTLayerFilterC::VELTLayerFilterC() : name(nullptr), current(false), type(kDefaultType) {}

// Set's result is dropped: a count and list it refuses leave the defaults, with no name, no layers
// and the default type.
VELTLayerFilterC::VELTLayerFilterC(int count, int* layerList, const VELTString& filterName, bool isCurrent,
                                   eLayerFilterType filterType)
    : VELTLayerFilterC() {
  (void)Set(count, layerList, filterName, isCurrent, filterType);
}

VELTLayerFilterC::VELTLayerFilterC(const VELTLayerFilterC& other)
    : name(CopyName(other.name)), current(other.current), type(other.type), layers(other.layers.copy()) {}

VELTLayerFilterC& VELTLayerFilterC::operator=(const VELTLayerFilterC& other) {
  if (this == &other) return *this;
  // Both copies are made before this object changes, so a throw while copying the layers leaves it
  // as it was and does not leak the copied name.
  VELTString* copied = CopyName(other.name);
  VELTDynamicArray<int> copiedLayers;
  try {
    copiedLayers = other.layers.copy();
  } catch (...) {
    delete copied;
    throw;
  }
  delete name;
  name = copied;
  current = other.current;
  type = other.type;
  layers = copiedLayers;
  return *this;
}

VELTLayerFilterC::~VELTLayerFilterC() {
  delete name;
  name = nullptr;
  type = kDefaultType;
}

VELTResult VELTLayerFilterC::Set(int count, int* layerList, const VELTString& filterName, bool isCurrent,
                                 eLayerFilterType filterType) {
  // For example, count 3 with a list, or count 0 with null, is accepted; count 0 with a list, or
  // count -1, fails and changes nothing.
  const bool valid = (count >= 1 && layerList != nullptr) || (count == 0 && layerList == nullptr);
  if (!valid) return VELTResult::Failure;
  VELTDynamicArray<int> list;
  (void)list.reserve(count);
  for (int i = 0; i < count; ++i) list.add(layerList[i]);
  // An empty name is stored as null, after which GetName fails.
  VELTString* copied = filterName.length() > 0 ? new VELTString(filterName) : nullptr;
  // The old name and layers are replaced only after the new list has been fully built.
  delete name;
  name = copied;
  layers = list;
  current = isCurrent;
  type = filterType;
  return VELTResult::Success;
}

VELTResult VELTLayerFilterC::GetLayerAt(int index, int& layer) const {
  if (index < 0 || index >= layers.size()) {
    // An index out of range answers -1 as well as failure.
    layer = -1;
    return VELTResult::Failure;
  }
  layer = layers[index];
  return VELTResult::Success;
}

VELTResult VELTLayerFilterC::GetNumLayers(int& count) const {
  count = layers.size();
  return VELTResult::Success;
}

VELTResult VELTLayerFilterC::GetName(VELTString& filterName) const {
  if (name == nullptr) return VELTResult::Failure;
  filterName = *name;
  return VELTResult::Success;
}

VELTResult VELTLayerFilterC::SetName(const VELTString& filterName) {
  // An empty name is refused here, whereas Set accepts one and clears the name.
  if (filterName.length() <= 0) return VELTResult::Failure;
  VELTString* copied = new VELTString(filterName);
  delete name;
  name = copied;
  return VELTResult::Success;
}

VELTResult VELTLayerFilterC::IsALLLayerFilter(bool& all) const {
  // Only type 0 counts as an all-layers filter.
  all = type == 0;
  return VELTResult::Success;
}

VELTResult VELTLayerFilterC::IsCurrent(bool& isCurrent) const {
  isCurrent = current;
  return VELTResult::Success;
}

VELTResult VELTLayerFilterC::SetCurrent(bool isCurrent) {
  current = isCurrent;
  return VELTResult::Success;
}

VELTResult VELTLayerFilterC::GetLayerFilterType(eLayerFilterType& filterType) const {
  filterType = type;
  return VELTResult::Success;
}

VELTResult VELTLayerFilterC::SetLayerFilterType(eLayerFilterType filterType) {
  type = filterType;
  return VELTResult::Success;
}

// VELTEntityCallback

VELTEntityCallback::~VELTEntityCallback() = default;

// This type makes Publish deliver setEntityCallback's pair to the observer, and lets
// attachObserver accept it only on an ENTITY_CALLBACK observable.
Gk_Observer::Type VELTEntityCallback::getType() { return ENTITY_CALLBACK; }
