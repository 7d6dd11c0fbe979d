#ifndef VELTBASE_VELTLIST_H
#define VELTBASE_VELTLIST_H

// A doubly linked list of untyped pointers: constant-time push and pop at both ends,
// linear search and erase. The list owns its nodes, never what the pointers point to.
//
// Nodes come from VELTMemoryManager; a node that cannot be had throws VELTAllocException
// and leaves the list as it was. Copies are independent lists of the same pointers.
// Thread safety: not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTLinkedNodes.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTBASE_EXPORT VELTList {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // One element of a list: its pointer and the links to its neighbours (null at the
  // ends). Made and freed by its list only.
  class VELTListNode {
  public:
    VELT_DECLARE_MEMORY_OPERATORS

    // A position in a list: one node pointer, null being the end. A forward iterator
    // steps along the next links and a reverse one along the previous links; -- steps
    // the other way (not from the end, which has no node). *it is the node's pointer.
    // An iterator stays valid until its node is erased.
    using VELTListIterator = VELTLinkedNodeIterator<VELTListNode, false, false>;
    using VELTConstListIterator = VELTLinkedNodeIterator<VELTListNode, true, false>;
    using VELTReverseListIterator = VELTLinkedNodeIterator<VELTListNode, false, true>;
    using VELTConstReverseListIterator = VELTLinkedNodeIterator<VELTListNode, true, true>;

    void* GetData() const { return m_data; }
    VELTListNode* GetNext() const { return m_next; }
    VELTListNode* GetPrevious() const { return m_previous; }

    VELTListNode(const VELTListNode&) = delete;
    VELTListNode& operator=(const VELTListNode&) = delete;

  private:
    friend class VELTList;
    friend struct VELTLinkedChain;
    template <class, bool, bool>
    friend class VELTLinkedNodeIterator;
    // Unlinked: the list links it.
    explicit VELTListNode(void* data) : m_data(data), m_next(nullptr), m_previous(nullptr) {}

    void* m_data;              // not owned
    VELTListNode* m_next;      // null for the tail
    VELTListNode* m_previous;  // null for the head
    // What an iterator's * reaches.
    static constexpr void* VELTListNode::*kElement = &VELTListNode::m_data;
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
  friend struct VELTLinkedChain;  // the linking operations, shared with VELTMap

  VELTListNode* m_head;  // owned, as is every node reached from it
  VELTListNode* m_tail;
  unsigned int m_count;
};

#endif
