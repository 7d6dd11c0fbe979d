// The doubly linked list of untyped pointers.
#include <VELTBase/VELTList.h>

#include "containers/VELTLinkedChain.h"

// Starts from the empty list the default constructor makes; the lambda gives each new node the
// same data pointer, so both lists point at the same data.
VELTList::VELTList(const VELTList& other) : VELTList() {
  VELTLinkedChain::CopyNodes(*this, other, [](const VELTListNode& node) { return new VELTListNode(node.m_data); });
}

VELTList& VELTList::operator=(const VELTList& other) { return VELTLinkedChain::CopyAssign(*this, other); }

// Swapping with a freshly made empty list leaves other empty.
VELTList::VELTList(VELTList&& other) noexcept : VELTList() { VELTLinkedChain::Swap(*this, other); }

VELTList& VELTList::operator=(VELTList&& other) noexcept { return VELTLinkedChain::MoveAssign(*this, other); }

VELTList::~VELTList() { Clear(); }

// One node is allocated per push and the pointer is stored as is; nothing here checks for
// duplicates.
void VELTList::PushBack(void* data) { VELTLinkedChain::LinkBack(*this, new VELTListNode(data)); }

void VELTList::PushFront(void* data) { VELTLinkedChain::LinkFront(*this, new VELTListNode(data)); }

void VELTList::PopBack() { VELTLinkedChain::Unlink(*this, m_tail); }

void VELTList::PopFront() { VELTLinkedChain::Unlink(*this, m_head); }

VELTList::VELTListIterator VELTList::Find(void* const data) {
  return VELTListIterator(VELTLinkedChain::FindElement(m_head, data));
}

VELTList::VELTConstListIterator VELTList::Find(void* const data) const {
  return VELTConstListIterator(VELTLinkedChain::FindElement(m_head, data));
}

void VELTList::Erase(const VELTListIterator& position) { VELTLinkedChain::Erase(*this, position.GetNode()); }

// Only the one node Find returns is unlinked; other nodes holding the same pointer stay.
void VELTList::Remove(void* const& data) { VELTLinkedChain::Unlink(*this, Find(data).GetNode()); }

void VELTList::Unique() { VELTLinkedChain::Unique(*this); }

void VELTList::Clear() { VELTLinkedChain::Clear(*this); }
