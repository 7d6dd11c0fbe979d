// The doubly linked list of (key, pointer) pairs.
#include <VELTBase/VELTMap.h>

#include <utility>

VELTMap::VELTMap(const VELTMap& other) : VELTMap() {
  try {
    for (const VELTMapNode* node = other.m_head; node != nullptr; node = node->m_next) {
      PushBack(node->m_key, node->m_value);
    }
  } catch (...) {
    Clear();  // the destructor does not run for a constructor that throws
    throw;
  }
}

VELTMap& VELTMap::operator=(const VELTMap& other) {
  if (this != &other) {
    VELTMap copy(other);  // made before anything changes
    *this = std::move(copy);
  }
  return *this;
}

VELTMap::VELTMap(VELTMap&& other) noexcept : m_head(other.m_head), m_tail(other.m_tail), m_count(other.m_count) {
  other.m_head = nullptr;
  other.m_tail = nullptr;
  other.m_count = 0;
}

VELTMap& VELTMap::operator=(VELTMap&& other) noexcept {
  if (this != &other) {
    Clear();
    std::swap(m_head, other.m_head);
    std::swap(m_tail, other.m_tail);
    std::swap(m_count, other.m_count);
  }
  return *this;
}

VELTMap::~VELTMap() { Clear(); }

void VELTMap::PushBack(long key, void* value) {
  auto* node = new VELTMapNode(key, value, nullptr, m_tail);
  if (m_tail == nullptr) {
    m_head = node;
  } else {
    m_tail->m_next = node;
  }
  m_tail = node;
  ++m_count;
}

void VELTMap::PushFront(long key, void* value) {
  auto* node = new VELTMapNode(key, value, m_head, nullptr);
  if (m_head == nullptr) {
    m_tail = node;
  } else {
    m_head->m_previous = node;
  }
  m_head = node;
  ++m_count;
}

void VELTMap::PopBack() {
  if (m_tail != nullptr) Unlink(m_tail);
}

void VELTMap::PopFront() {
  if (m_head != nullptr) Unlink(m_head);
}

VELTMap::VELTMapIterator VELTMap::Find(void* const& value) {
  VELTMapNode* node = m_head;
  while (node != nullptr && node->m_value != value) node = node->m_next;
  return VELTMapIterator(node);
}

VELTMap::VELConstMapIterator VELTMap::Find(void* const& value) const {
  return const_cast<VELTMap*>(this)->Find(value);
}

VELTMap::VELTMapIterator VELTMap::FindByKey(long key) {
  VELTMapNode* node = m_head;
  while (node != nullptr && node->m_key != key) node = node->m_next;
  return VELTMapIterator(node);
}

VELTMap::VELConstMapIterator VELTMap::FindByKey(long key) const {
  return const_cast<VELTMap*>(this)->FindByKey(key);
}

void* VELTMap::GetValueByKey(long key) const {
  for (const VELTMapNode* node = m_tail; node != nullptr; node = node->m_previous) {
    if (node->m_key == key) return node->m_value;
  }
  return nullptr;
}

void VELTMap::Erase(const VELTMapIterator& position) {
  VELTMapNode* const target = position.GetNode();
  if (target == nullptr) return;
  // The node is looked for from the head rather than trusted: an iterator of another map
  // (or of a node already gone) must not unlink nodes that this map does not own.
  for (VELTMapNode* node = m_head; node != nullptr; node = node->m_next) {
    if (node == target) {
      Unlink(node);
      return;
    }
  }
}

void VELTMap::Remove(void* const& value) {
  VELTMapNode* node = Find(value).GetNode();
  if (node != nullptr) Unlink(node);
}

void VELTMap::RemoveByKey(long key) {
  VELTMapNode* node = FindByKey(key).GetNode();
  if (node != nullptr) Unlink(node);
}

void VELTMap::Unique() {
  if (m_head == nullptr) return;
  VELTMapNode* kept = m_head;
  while (VELTMapNode* next = kept->m_next) {
    if (next->m_value == kept->m_value) {
      Unlink(next);
    } else {
      kept = next;
    }
  }
}

void VELTMap::Clear() {
  VELTMapNode* node = m_head;
  while (node != nullptr) {
    VELTMapNode* next = node->m_next;
    delete node;
    node = next;
  }
  m_head = nullptr;
  m_tail = nullptr;
  m_count = 0;
}

void VELTMap::Unlink(VELTMapNode* node) {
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
