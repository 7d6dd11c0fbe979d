#ifndef VELTBASE_VELTLIST_H
#define VELTBASE_VELTLIST_H

// A doubly linked list of untyped pointers: constant-time push and pop at both ends,
// linear search and erase. The list owns its nodes, never what the pointers point to.
//
// Nodes come from VELTMemoryManager; a node that cannot be had throws VELTAllocException
// and leaves the list as it was. Copies are independent lists of the same pointers.
// Thread safety: not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

#include <type_traits>

class VELTBASE_EXPORT VELTList {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // One element of a list: its pointer and the links to its neighbours (null at the
  // ends). Made and freed by its list only.
  class VELTListNode {
    template <bool Const, bool Reverse>
    class Iterator_t;

  public:
    VELT_DECLARE_MEMORY_OPERATORS

    // A position in a list: one node pointer, null being the end. A forward iterator
    // steps along the next links and a reverse one along the previous links; -- steps
    // the other way (not from the end, which has no node). *it is the node's pointer.
    // An iterator stays valid until its node is erased.
    using VELTListIterator = Iterator_t<false, false>;
    using VELTConstListIterator = Iterator_t<true, false>;
    using VELTReverseListIterator = Iterator_t<false, true>;
    using VELTConstReverseListIterator = Iterator_t<true, true>;

    void* GetData() const { return m_data; }
    VELTListNode* GetNext() const { return m_next; }
    VELTListNode* GetPrevious() const { return m_previous; }

    VELTListNode(const VELTListNode&) = delete;
    VELTListNode& operator=(const VELTListNode&) = delete;

  private:
    friend class VELTList;
    VELTListNode(void* data, VELTListNode* next, VELTListNode* previous)
        : m_data(data), m_next(next), m_previous(previous) {}

    void* m_data;              // not owned
    VELTListNode* m_next;      // null for the tail
    VELTListNode* m_previous;  // null for the head

    template <bool Const, bool Reverse>
    class Iterator_t {
    public:
      using Node = std::conditional_t<Const, const VELTListNode, VELTListNode>;
      using Data = std::conditional_t<Const, void* const, void*>;

      // The end, or the position of `node`.
      Iterator_t(Node* node = nullptr) : m_node(node) {}
      // A mutable iterator converts to the const one of the same direction.
      template <bool C = Const, std::enable_if_t<C, int> = 0>
      Iterator_t(const Iterator_t<false, Reverse>& other) : m_node(other.GetNode()) {}

      // The node's pointer; requires a node (not the end).
      Data& operator*() const { return m_node->m_data; }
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

  using VELTListIterator = VELTListNode::VELTListIterator;
  using VELTConstListIterator = VELTListNode::VELTConstListIterator;
  using VELTReverseListIterator = VELTListNode::VELTReverseListIterator;
  using VELTConstReverseListIterator = VELTListNode::VELTConstReverseListIterator;

  // Empty.
  VELTList() : m_head(nullptr), m_tail(nullptr), m_count(0) {}
  // A list of its own holding the same pointers in the same order.
  VELTList(const VELTList& other);
  // Replaces the elements by the other's pointers; on an exception the list is as it was.
  VELTList& operator=(const VELTList& other);
  // Takes the other's nodes; the other is left empty.
  VELTList(VELTList&& other) noexcept;
  VELTList& operator=(VELTList&& other) noexcept;
  // Frees every node.
  virtual ~VELTList();

  // Push, PushBack and Append are one operation: append after the tail.
  void Push(void* data) { PushBack(data); }
  void PushBack(void* data);
  void Append(void* data) { PushBack(data); }
  // Inserts before the head.
  void PushFront(void* data);

  // Pop and PopBack erase the tail, PopFront the head; nothing on an empty list.
  void Pop() { PopBack(); }
  void PopBack();
  void PopFront();

  // The head's pointer; GetTop and GetBack the tail's. Null when the list is empty.
  void* GetFront() const { return m_head == nullptr ? nullptr : m_head->m_data; }
  void* GetTop() const { return GetBack(); }
  void* GetBack() const { return m_tail == nullptr ? nullptr : m_tail->m_data; }

  // The first node, from the head, holding `data`; End() when there is none.
  VELTListIterator Find(void* const data);
  VELTConstListIterator Find(void* const data) const;

  // Unlinks and frees the node at `position`. The end, or a node of another list,
  // erases nothing. Linear: the node is looked for from the head.
  void Erase(const VELTListIterator& position);
  // Erases the first node holding `data`, if any.
  void Remove(void* const& data);
  // Erases every node whose pointer equals that of the node before it, keeping the first
  // of each run of equal neighbours (a, a, b, a gives a, b, a).
  void Unique();
  // Erases every node.
  void Clear();

  bool IsEmpty() const { return m_head == nullptr; }
  unsigned int GetSize() const { return m_count; }

  // Head, end (null), tail, end (null).
  VELTListIterator Begin() { return VELTListIterator(m_head); }
  VELTConstListIterator Begin() const { return VELTConstListIterator(m_head); }
  VELTListIterator End() { return VELTListIterator(); }
  VELTConstListIterator End() const { return VELTConstListIterator(); }
  VELTReverseListIterator ReverseBegin() { return VELTReverseListIterator(m_tail); }
  VELTConstReverseListIterator ReverseBegin() const { return VELTConstReverseListIterator(m_tail); }
  VELTReverseListIterator ReverseEnd() { return VELTReverseListIterator(); }
  VELTConstReverseListIterator ReverseEnd() const { return VELTConstReverseListIterator(); }

private:
  // Takes a node of this list out of the links, frees it, count - 1.
  void Unlink(VELTListNode* node);

  VELTListNode* m_head;  // owned, as is every node reached from it
  VELTListNode* m_tail;
  unsigned int m_count;
};

#endif
