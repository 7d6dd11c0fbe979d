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
#include <VELTBase/VELTMemoryManager.h>

#include <type_traits>

class VELTBASE_EXPORT VELTMap {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // One pair of a map and the links to its neighbours (null at the ends). Made and
  // freed by its map only.
  class VELTMapNode {
    template <bool Const, bool Reverse>
    class Iterator_t;

  public:
    VELT_DECLARE_MEMORY_OPERATORS

    // A position in a map: one node pointer, null being the end. A forward iterator
    // steps along the next links and a reverse one along the previous links; -- steps
    // the other way (not from the end, which has no node). *it is the node's value and
    // it->GetKey() its key. An iterator stays valid until its node is erased.
    using VELTMapIterator = Iterator_t<false, false>;
    using VELConstMapIterator = Iterator_t<true, false>;
    using VELReverseMapIterator = Iterator_t<false, true>;
    // The same types under the library's usual prefix, and the const reverse iterator.
    using VELTConstMapIterator = VELConstMapIterator;
    using VELTReverseMapIterator = VELReverseMapIterator;
    using VELTConstReverseMapIterator = Iterator_t<true, true>;

    long GetKey() const { return m_key; }
    void* GetValue() const { return m_value; }
    VELTMapNode* GetNext() const { return m_next; }
    VELTMapNode* GetPrevious() const { return m_previous; }

    VELTMapNode(const VELTMapNode&) = delete;
    VELTMapNode& operator=(const VELTMapNode&) = delete;

  private:
    friend class VELTMap;
    VELTMapNode(long key, void* value, VELTMapNode* next, VELTMapNode* previous)
        : m_key(key), m_value(value), m_next(next), m_previous(previous) {}

    long m_key;
    void* m_value;            // not owned
    VELTMapNode* m_next;      // null for the tail
    VELTMapNode* m_previous;  // null for the head

    template <bool Const, bool Reverse>
    class Iterator_t {
    public:
      using Node = std::conditional_t<Const, const VELTMapNode, VELTMapNode>;
      using Value = std::conditional_t<Const, void* const, void*>;

      // The end, or the position of `node`.
      Iterator_t(Node* node = nullptr) : m_node(node) {}
      // A mutable iterator converts to the const one of the same direction.
      template <bool C = Const, std::enable_if_t<C, int> = 0>
      Iterator_t(const Iterator_t<false, Reverse>& other) : m_node(other.GetNode()) {}

      // The node's value; requires a node (not the end).
      Value& operator*() const { return m_node->m_value; }
      Node* operator->() const { return m_node; }
      // The node, or null at the end.
      Node* GetNode() const { return m_node; }
      explicit operator bool() const { return m_node != nullptr; }

      Iterator_t& operator++() {
        m_node = Reverse ? m_node->m_previous : m_node->m_next;
        return *this;
      }
      Iterator_t operator++(int) {
        Iterator_t before(*this);
        ++*this;
        return before;
      }
      Iterator_t& operator--() {
        m_node = Reverse ? m_node->m_next : m_node->m_previous;
        return *this;
      }
      Iterator_t operator--(int) {
        Iterator_t before(*this);
        --*this;
        return before;
      }

      friend bool operator==(const Iterator_t& a, const Iterator_t& b) { return a.m_node == b.m_node; }
      friend bool operator!=(const Iterator_t& a, const Iterator_t& b) { return a.m_node != b.m_node; }

    private:
      Node* m_node;
    };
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
  // Takes a node of this map out of the links, frees it, count - 1.
  void Unlink(VELTMapNode* node);

  VELTMapNode* m_head;  // owned, as is every node reached from it
  VELTMapNode* m_tail;
  unsigned int m_count;
};

#endif
