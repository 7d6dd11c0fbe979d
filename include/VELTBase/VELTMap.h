#ifndef VELTBASE_VELTMAP_H
#define VELTBASE_VELTMAP_H

// A doubly linked list of (key, pointer) pairs in insertion order, searched linearly:
// keys need not be unique and nothing is sorted. Constant-time push and pop at both
// ends. The map owns its nodes, never what the pointers point to.
//
// Nodes come from VELTMemoryManager; a node that cannot be had throws VELTAllocException
// and leaves the map as it was. Copies are independent maps of the same pairs.
// Thread safety: not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTLinkedNodes.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTBASE_EXPORT VELTMap {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // One pair of a map and the links to its neighbours (null at the ends). Made and
  // freed by its map only.
  class VELTMapNode {
  public:
    VELT_DECLARE_MEMORY_OPERATORS

    // A position in a map: one node pointer, null being the end. A forward iterator
    // steps along the next links and a reverse one along the previous links; -- steps
    // the other way (not from the end, which has no node). *it is the node's value and
    // it->GetKey() its key. An iterator stays valid until its node is erased.
    using VELTMapIterator = VELTLinkedNodeIterator<VELTMapNode, false, false>;
    using VELConstMapIterator = VELTLinkedNodeIterator<VELTMapNode, true, false>;
    using VELReverseMapIterator = VELTLinkedNodeIterator<VELTMapNode, false, true>;
    // The same types under the library's usual prefix, and the const reverse iterator.
    using VELTConstMapIterator = VELConstMapIterator;
    using VELTReverseMapIterator = VELReverseMapIterator;
    using VELTConstReverseMapIterator = VELTLinkedNodeIterator<VELTMapNode, true, true>;

    long GetKey() const { return m_key; }
    void* GetValue() const { return m_value; }
    VELTMapNode* GetNext() const { return m_next; }
    VELTMapNode* GetPrevious() const { return m_previous; }

    VELTMapNode(const VELTMapNode&) = delete;
    VELTMapNode& operator=(const VELTMapNode&) = delete;

  private:
    friend class VELTMap;
    friend struct VELTLinkedChain;
    template <class, bool, bool>
    friend class VELTLinkedNodeIterator;
    // Unlinked: the map links it.
    VELTMapNode(long key, void* value) : m_key(key), m_value(value), m_next(nullptr), m_previous(nullptr) {}

    long m_key;
    void* m_value;            // not owned
    VELTMapNode* m_next;      // null for the tail
    VELTMapNode* m_previous;  // null for the head
    // What an iterator's * reaches.
    static constexpr void* VELTMapNode::*kElement = &VELTMapNode::m_value;
  };

  using VELTMapIterator = VELTMapNode::VELTMapIterator;
  using VELConstMapIterator = VELTMapNode::VELConstMapIterator;
  using VELReverseMapIterator = VELTMapNode::VELReverseMapIterator;
  using VELTConstMapIterator = VELTMapNode::VELTConstMapIterator;
  using VELTReverseMapIterator = VELTMapNode::VELTReverseMapIterator;
  using VELTConstReverseMapIterator = VELTMapNode::VELTConstReverseMapIterator;

  // Empty.
  VELTMap() : m_head(nullptr), m_tail(nullptr), m_count(0) {}
  // A map of its own holding the same pairs in the same order.
  VELTMap(const VELTMap& other);
  // Replaces the pairs by the other's; on an exception the map is as it was.
  VELTMap& operator=(const VELTMap& other);
  // Takes the other's nodes; the other is left empty.
  VELTMap(VELTMap&& other) noexcept;
  VELTMap& operator=(VELTMap&& other) noexcept;
  // Frees every node.
  virtual ~VELTMap();

  // Push, PushBack and Append are one operation: append the pair after the tail.
  void Push(long key, void* value) { PushBack(key, value); }
  void PushBack(long key, void* value);
  void Append(long key, void* value) { PushBack(key, value); }
  // Inserts the pair before the head.
  void PushFront(long key, void* value);

  // Pop and PopBack erase the tail, PopFront the head; nothing on an empty map.
  void Pop() { PopBack(); }
  void PopBack();
  void PopFront();

  // The head's value; GetTop and GetBack the tail's. Null when the map is empty.
  void* GetFront() const { return m_head == nullptr ? nullptr : m_head->m_value; }
  void* GetTop() const { return GetBack(); }
  void* GetBack() const { return m_tail == nullptr ? nullptr : m_tail->m_value; }
  // The head's key; GetTopKey and GetBackKey the tail's. 0 when the map is empty.
  long GetFrontKey() const { return m_head == nullptr ? 0 : m_head->m_key; }
  long GetTopKey() const { return GetBackKey(); }
  long GetBackKey() const { return m_tail == nullptr ? 0 : m_tail->m_key; }

  // The first node, from the head, holding `value`; End() when there is none.
  VELTMapIterator Find(void* const& value);
  VELConstMapIterator Find(void* const& value) const;
  // The first node, from the head, with `key`; End() when there is none.
  VELTMapIterator FindByKey(long key);
  VELConstMapIterator FindByKey(long key) const;
  // The value of the last node with `key` (searched from the tail back, so the pair
  // pushed last wins); null when no node has it.
  void* GetValueByKey(long key) const;

  // Unlinks and frees the node at `position`. The end, or a node of another map, erases
  // nothing. Linear: the node is looked for from the head.
  void Erase(const VELTMapIterator& position);
  // Erases the first node holding `value`, if any.
  void Remove(void* const& value);
  // Erases the first node with `key`, if any.
  void RemoveByKey(long key);
  // Erases every node whose value equals that of the node before it, keeping the first
  // of each run of equal neighbours (keys are not compared).
  void Unique();
  // Erases every node.
  void Clear();

  bool IsEmpty() const { return m_head == nullptr; }
  unsigned int GetSize() const { return m_count; }

  // Head, end (null), tail, end (null).
  VELTMapIterator Begin() { return VELTMapIterator(m_head); }
  VELConstMapIterator Begin() const { return VELConstMapIterator(m_head); }
  VELTMapIterator End() { return VELTMapIterator(); }
  VELConstMapIterator End() const { return VELConstMapIterator(); }
  VELReverseMapIterator ReverseBegin() { return VELReverseMapIterator(m_tail); }
  VELTConstReverseMapIterator ReverseBegin() const { return VELTConstReverseMapIterator(m_tail); }
  VELReverseMapIterator ReverseEnd() { return VELReverseMapIterator(); }
  VELTConstReverseMapIterator ReverseEnd() const { return VELTConstReverseMapIterator(); }

private:
  friend struct VELTLinkedChain;  // the linking operations, shared with VELTList

  VELTMapNode* m_head;  // owned, as is every node reached from it
  VELTMapNode* m_tail;
  unsigned int m_count;
};

#endif
