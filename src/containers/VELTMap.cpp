// The doubly linked list of (key, pointer) pairs.
#include <VELTBase/VELTMap.h>

#include "containers/VELTLinkedChain.h"

// The new nodes copy the key and the value pointer, so both maps point at the same values.
VELTMap::VELTMap(const VELTMap& other) : VELTMap() {
  VELTLinkedChain::CopyNodes(*this, other,
                             [](const VELTMapNode& node) { return new VELTMapNode(node.m_key, node.m_value); });
}

VELTMap& VELTMap::operator=(const VELTMap& other) { return VELTLinkedChain::CopyAssign(*this, other); }

// Swapping with a freshly made empty map leaves other empty.
VELTMap::VELTMap(VELTMap&& other) noexcept : VELTMap() { VELTLinkedChain::Swap(*this, other); }

VELTMap& VELTMap::operator=(VELTMap&& other) noexcept { return VELTLinkedChain::MoveAssign(*this, other); }

VELTMap::~VELTMap() { Clear(); }

void VELTMap::PushBack(long key, void* value) { VELTLinkedChain::LinkBack(*this, new VELTMapNode(key, value)); }

void VELTMap::PushFront(long key, void* value) { VELTLinkedChain::LinkFront(*this, new VELTMapNode(key, value)); }

void VELTMap::PopBack() { VELTLinkedChain::Unlink(*this, m_tail); }

void VELTMap::PopFront() { VELTLinkedChain::Unlink(*this, m_head); }

// Matches on the value pointer, not the key; FindByKey is the key lookup.
VELTMap::VELTMapIterator VELTMap::Find(void* const& value) {
  return VELTMapIterator(VELTLinkedChain::FindElement(m_head, value));
}

VELTMap::VELConstMapIterator VELTMap::Find(void* const& value) const {
  return VELConstMapIterator(VELTLinkedChain::FindElement(m_head, value));
}

// Walks forward from m_head and stops at the first matching key; with no match the iterator holds
// a null node. With keys pushed back as 5, 7, 5, it finds the first 5.
VELTMap::VELTMapIterator VELTMap::FindByKey(long key) {
  VELTMapNode* node = m_head;
  while (node != nullptr && node->m_key != key) node = node->m_next;
  return VELTMapIterator(node);
}

VELTMap::VELConstMapIterator VELTMap::FindByKey(long key) const {
  // The walk only reads, so the const overload reuses it through const_cast.
  return const_cast<VELTMap*>(this)->FindByKey(key);
}

// Walks backward from m_tail, so with duplicate keys it returns the last pushed back: for 5→a,
// 7→b, 5→c it gives c, while FindByKey finds a's node. A missing key and a key stored with a null
// value both give nullptr.
void* VELTMap::GetValueByKey(long key) const {
  for (const VELTMapNode* node = m_tail; node != nullptr; node = node->m_previous) {
    if (node->m_key == key) return node->m_value;
  }
  return nullptr;
}

void VELTMap::Erase(const VELTMapIterator& position) { VELTLinkedChain::Erase(*this, position.GetNode()); }

void VELTMap::Remove(void* const& value) { VELTLinkedChain::Unlink(*this, Find(value).GetNode()); }

// Unlinks the node FindByKey picks, the first from the head, so later entries with the same key
// remain.
void VELTMap::RemoveByKey(long key) { VELTLinkedChain::Unlink(*this, FindByKey(key).GetNode()); }

void VELTMap::Unique() { VELTLinkedChain::Unique(*this); }

void VELTMap::Clear() { VELTLinkedChain::Clear(*this); }
