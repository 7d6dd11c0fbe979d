// The doubly linked list of untyped pointers.
#include <VELTBase/VELTList.h>

#include <utility>

VELTList::VELTList(const VELTList& other) : VELTList() {
  try {
    for (const VELTListNode* node = other.m_head; node != nullptr; node = node->m_next) PushBack(node->m_data);
  } catch (...) {
    Clear();  // the destructor does not run for a constructor that throws
    throw;
  }
}

VELTList& VELTList::operator=(const VELTList& other) {
  if (this != &other) {
    VELTList copy(other);  // made before anything changes
    *this = std::move(copy);
  }
  return *this;
}

VELTList::VELTList(VELTList&& other) noexcept : m_head(other.m_head), m_tail(other.m_tail), m_count(other.m_count) {
  other.m_head = nullptr;
  other.m_tail = nullptr;
  other.m_count = 0;
}

VELTList& VELTList::operator=(VELTList&& other) noexcept {
  if (this != &other) {
    Clear();
    std::swap(m_head, other.m_head);
    std::swap(m_tail, other.m_tail);
    std::swap(m_count, other.m_count);
  }
  return *this;
}

VELTList::~VELTList() { Clear(); }

void VELTList::PushBack(void* data) {
  auto* node = new VELTListNode(data, nullptr, m_tail);
  if (m_tail == nullptr) {
    m_head = node;
  } else {
    m_tail->m_next = node;
  }
  m_tail = node;
  ++m_count;
}

void VELTList::PushFront(void* data) {
  auto* node = new VELTListNode(data, m_head, nullptr);
  if (m_head == nullptr) {
    m_tail = node;
  } else {
    m_head->m_previous = node;
  }
  m_head = node;
  ++m_count;
}

void VELTList::PopBack() {
  if (m_tail != nullptr) Unlink(m_tail);
}

void VELTList::PopFront() {
  if (m_head != nullptr) Unlink(m_head);
}

VELTList::VELTListIterator VELTList::Find(void* const data) {
  VELTListNode* node = m_head;
  while (node != nullptr && node->m_data != data) node = node->m_next;
  return VELTListIterator(node);
}

VELTList::VELTConstListIterator VELTList::Find(void* const data) const {
  return const_cast<VELTList*>(this)->Find(data);
}

void VELTList::Erase(const VELTListIterator& position) {
  VELTListNode* const target = position.GetNode();
  if (target == nullptr) return;
  // The node is looked for from the head rather than trusted: an iterator of another
  // list (or of a node already gone) must not unlink nodes that this list does not own.
  for (VELTListNode* node = m_head; node != nullptr; node = node->m_next) {
    if (node == target) {
      Unlink(node);
      return;
    }
  }
}

void VELTList::Remove(void* const& data) {
  VELTListNode* node = Find(data).GetNode();
  if (node != nullptr) Unlink(node);
}

void VELTList::Unique() {
  if (m_head == nullptr) return;
  VELTListNode* kept = m_head;
  while (VELTListNode* next = kept->m_next) {
    if (next->m_data == kept->m_data) {
      Unlink(next);
    } else {
      kept = next;
    }
  }
}

void VELTList::Clear() {
  VELTListNode* node = m_head;
  while (node != nullptr) {
    VELTListNode* next = node->m_next;
    delete node;
    node = next;
  }
  m_head = nullptr;
  m_tail = nullptr;
  m_count = 0;
}

void VELTList::Unlink(VELTListNode* node) {
  if (node->m_previous == nullptr) {
    m_head = node->m_next;
  } else {
    node->m_previous->m_next = node->m_next;
  }
  if (node->m_next == nullptr) {
    m_tail = node->m_previous;
  } else {
    node->m_next->m_previous = node->m_previous;
  }
  --m_count;
  delete node;
}
