#ifndef VELTBASE_VELTLINKEDNODES_H
#define VELTBASE_VELTLINKEDNODES_H

// What the doubly linked containers of untyped pointers (VELTList, VELTMap) share in their
// declarations: the iterator over their nodes.
//
// A node class of such a container keeps the links to its neighbours as m_next and
// m_previous (null at the ends), names the pointer member an iterator's * reaches with a
// static kElement, and befriends VELTLinkedNodeIterator and VELTLinkedChain. The container
// keeps its nodes as m_head, m_tail and m_count and befriends VELTLinkedChain too: that
// one holds the linking operations both containers are built on, in the library's sources.

#include <type_traits>

struct VELTLinkedChain;

// A position in a container of `NodeClass` nodes: one node pointer, null being the end. A
// forward iterator steps along the next links and a reverse one along the previous
// links; -- steps the other way (not from the end, which has no node). *it is the node's
// element. An iterator stays valid until its node is erased.
template <class NodeClass, bool Const, bool Reverse>
class VELTLinkedNodeIterator {
public:
  using Node = std::conditional_t<Const, const NodeClass, NodeClass>;
  using Element = std::conditional_t<Const, void* const, void*>;
  // The element under the names the list (its data) and the map (its value) give it.
  using Data = Element;
  using Value = Element;

  // The end, or the position of `node`.
  VELTLinkedNodeIterator(Node* node = nullptr) : m_node(node) {}
  // A mutable iterator converts to the const one of the same direction.
  template <bool C = Const, std::enable_if_t<C, int> = 0>
  VELTLinkedNodeIterator(const VELTLinkedNodeIterator<NodeClass, false, Reverse>& other)
      : m_node(other.GetNode()) {}

  // The node's element; requires a node (not the end).
  Element& operator*() const { return m_node->*NodeClass::kElement; }
  Node* operator->() const { return m_node; }
  // The node, or null at the end.
  Node* GetNode() const { return m_node; }
  explicit operator bool() const { return m_node != nullptr; }

  VELTLinkedNodeIterator& operator++() {
    m_node = Reverse ? m_node->m_previous : m_node->m_next;
    return *this;
  }
  VELTLinkedNodeIterator operator++(int) {
    VELTLinkedNodeIterator before(*this);
    ++*this;
    return before;
  }
  VELTLinkedNodeIterator& operator--() {
    m_node = Reverse ? m_node->m_next : m_node->m_previous;
    return *this;
  }
  VELTLinkedNodeIterator operator--(int) {
    VELTLinkedNodeIterator before(*this);
    --*this;
    return before;
  }

  friend bool operator==(const VELTLinkedNodeIterator& a, const VELTLinkedNodeIterator& b) {
    return a.m_node == b.m_node;
  }
  friend bool operator!=(const VELTLinkedNodeIterator& a, const VELTLinkedNodeIterator& b) {
    return a.m_node != b.m_node;
  }

private:
  Node* m_node;
};

#endif
