#ifndef VELTBASE_SRC_CONTAINERS_VELTLINKEDCHAIN_H
#define VELTBASE_SRC_CONTAINERS_VELTLINKEDCHAIN_H

// The linking operations of the doubly linked containers (VELTList, VELTMap), written once
// for both. A chain is a container's m_head and m_tail (both null when it is empty) and
// m_count; its nodes carry m_next and m_previous (null at the ends) and name their element
// with kElement (see VELTLinkedNodes.h). Nodes come from the memory manager through the
// node classes' own operators; every operation that does not make a node cannot fail.

#include <utility>

struct VELTLinkedChain {
  // The pointer `node` holds.
  template <class Node>
  static void* Element(const Node* node) noexcept {
    return node->*Node::kElement;
  }

  // Links `node`, made unlinked, before `position`: one of the chain's nodes, or null
  // for after the tail.
  template <class Container, class Node>
  static void LinkBefore(Container& chain, Node* node, Node* position) noexcept {
    Node* const previous = position == nullptr ? chain.m_tail : position->m_previous;
    node->m_next = position;
    node->m_previous = previous;
    if (previous == nullptr) {
      chain.m_head = node;
    } else {
      previous->m_next = node;
    }
    if (position == nullptr) {
      chain.m_tail = node;
    } else {
      position->m_previous = node;
    }
    ++chain.m_count;
  }

  // Links `node`, made unlinked, after the tail; before the head.
  template <class Container, class Node>
  static void LinkBack(Container& chain, Node* node) noexcept {
    LinkBefore(chain, node, static_cast<Node*>(nullptr));
  }
  template <class Container, class Node>
  static void LinkFront(Container& chain, Node* node) noexcept {
    LinkBefore(chain, node, chain.m_head);
  }

  // Takes `node`, one of the chain's, out of the links and frees it; null does nothing.
  template <class Container, class Node>
  static void Unlink(Container& chain, Node* node) noexcept {
    if (node == nullptr) return;
    if (node->m_previous == nullptr) {
      chain.m_head = node->m_next;
    } else {
      node->m_previous->m_next = node->m_next;
    }
    if (node->m_next == nullptr) {
      chain.m_tail = node->m_previous;
    } else {
      node->m_next->m_previous = node->m_previous;
    }
    --chain.m_count;
    delete node;
  }

  // Unlinks and frees `target` if it is one of the chain's nodes. The node is looked for
  // from the head rather than trusted: an iterator of another container (or of a node
  // already gone) must not unlink nodes that this one does not own.
  template <class Container, class Node>
  static void Erase(Container& chain, const Node* target) noexcept {
    if (target == nullptr) return;
    for (auto* node = chain.m_head; node != nullptr; node = node->m_next) {
      if (node == target) {
        Unlink(chain, node);
        return;
      }
    }
  }

  // The first node from `head` whose element is `element`; null when there is none.
  template <class Node>
  static Node* FindElement(Node* head, const void* element) noexcept {
    Node* node = head;
    while (node != nullptr && Element(node) != element) node = node->m_next;
    return node;
  }

  // Frees every node whose element equals that of the node before it.
  template <class Container>
  static void Unique(Container& chain) noexcept {
    if (chain.m_head == nullptr) return;
    auto* kept = chain.m_head;
    while (auto* next = kept->m_next) {
      if (Element(next) == Element(kept)) {
        Unlink(chain, next);
      } else {
        kept = next;
      }
    }
  }

  // Frees every node; the chain is left empty.
  template <class Container>
  static void Clear(Container& chain) noexcept {
    auto* node = chain.m_head;
    while (node != nullptr) {
      auto* next = node->m_next;
      delete node;
      node = next;
    }
    chain.m_head = nullptr;
    chain.m_tail = nullptr;
    chain.m_count = 0;
  }

  // Fills the empty `chain` with copies of the nodes of `other`, in order; `copy` makes
  // the unlinked copy of one node. When a copy cannot be made the nodes copied so far are
  // freed (for a constructor, whose destructor would not run) and the exception goes on.
  template <class Container, class CopyNode>
  static void CopyNodes(Container& chain, const Container& other, CopyNode copy) {
    try {
      for (const auto* node = other.m_head; node != nullptr; node = node->m_next) LinkBack(chain, copy(*node));
    } catch (...) {
      Clear(chain);
      throw;
    }
  }

  // Copy assignment: the copy is made before anything changes, so that a failure leaves
  // `chain` as it was.
  template <class Container>
  static Container& CopyAssign(Container& chain, const Container& other) {
    if (&chain != &other) {
      Container copy(other);
      chain = std::move(copy);
    }
    return chain;
  }

  // Move assignment: frees the chain's nodes and takes those of `other`, which is left
  // empty.
  template <class Container>
  static Container& MoveAssign(Container& chain, Container& other) noexcept {
    if (&chain != &other) {
      Clear(chain);
      Swap(chain, other);
    }
    return chain;
  }

  // Exchanges the nodes of two chains.
  template <class Container>
  static void Swap(Container& a, Container& b) noexcept {
    std::swap(a.m_head, b.m_head);
    std::swap(a.m_tail, b.m_tail);
    std::swap(a.m_count, b.m_count);
  }
};

#endif
