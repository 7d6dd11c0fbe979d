/*
 * Keeps a graph of nodes, each with a data pointer and arrays of parents and children; a node may
 * have several parents and links may form cycles. The iterator walks depth first from a start
 * node, with a stack of heap frames and a visited map, so each reachable node is returned once. An
 * owning node's destructor deletes the children no other parent holds and unlinks itself from its
 * parents, while node copies are views that own nothing. VELTTree handles share one root through a
 * heap holder count, and the last handle to leave deletes the root. Counting, search and dump all
 * run the iterator from the root.
 */
#include <VELTBase/VELTTree.h>

#include <atomic>
#include <cstdio>
#include <memory>

namespace {

// Numbers the nodes made with data, from 0, for the life of the process.
std::atomic<int> g_nextNodeId{0};

// Removes the first `node` from `array`; false when absent.
bool RemoveFirst(VELTDynamicArray<VELTTree::VELTTreeNode*>& array, const VELTTree::VELTTreeNode* node) {
  // Returns the result of removeAt, so a failed removal also gives false.
  for (int i = 0; i < array.size(); ++i) {
    if (array[i] == node) return array.removeAt(i);
  }
  return false;
}

void RemoveAll(VELTDynamicArray<VELTTree::VELTTreeNode*>& array, const VELTTree::VELTTreeNode* node) {
  // Each pass removes one entry, so a node listed k times goes after k passes.
  while (RemoveFirst(array, node)) {
  }
}

// True when a node other than `node` itself lists it as a child.
bool HasOtherParents(const VELTTree::VELTTreeNode* node) {
  // Self-links are skipped, so a node that lists itself does not keep itself alive.
  const VELTDynamicArray<VELTTree::VELTTreeNode*>& parents = *node->GetParents();
  for (int i = 0; i < parents.size(); ++i) {
    if (parents[i] != node) return true;
  }
  return false;
}

// The non-null entries of an array.
int CountLinked(const VELTDynamicArray<VELTTree::VELTTreeNode*>& array) {
  int n = 0;
  // AddChildPtr can store null entries; these are not counted.
  for (int i = 0; i < array.size(); ++i) n += array[i] != nullptr ? 1 : 0;
  return n;
}

// The number of distinct nodes reachable from `start`, itself included.
int CountFrom(VELTTree::VELTTreeNode* start) {
  if (start == nullptr) return 0;
  // The iterator never returns its start, so n starts at 1 for it. For A with children B and C,
  // and C also a child of B, the result is 3, as C is visited once.
  VELTTree::VELTTreeNode::VELTTreeNodeIterator it(start);
  int n = 1;
  while (it.GetNextNode() != nullptr) ++n;
  return n;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// VELTTreeNodeIterator

struct VELTTree::VELTTreeNode::VELTTreeNodeIterator::Frame_t {
  // A saved position: the node and the index of the child the walk went into.
  VELT_DECLARE_MEMORY_OPERATORS
  VELTTreeNode* node;
  // The walk resumes at index + 1 after that child's subtree is done.
  int index;
};

// With no current node, GetNextNode returns nullptr until SetNode is called.
VELTTree::VELTTreeNode::VELTTreeNodeIterator::VELTTreeNodeIterator()
    : m_current(nullptr), m_start(nullptr), m_visited(12), m_index(0) {}

VELTTree::VELTTreeNode::VELTTreeNodeIterator::VELTTreeNodeIterator(VELTTreeNode* start)
    : m_current(start), m_start(start), m_visited(12), m_index(0) {}

VELTTree::VELTTreeNode::VELTTreeNodeIterator::VELTTreeNodeIterator(const VELTTreeNodeIterator& other)
    : m_current(nullptr), m_start(nullptr), m_visited(12), m_index(0) {
  // Frames are copied into new heap frames, so each iterator deletes only its own.
  CopyWalk(other);
}

VELTTree::VELTTreeNode::VELTTreeNodeIterator& VELTTree::VELTTreeNode::VELTTreeNodeIterator::operator=(
    const VELTTreeNodeIterator& other) {
  if (this != &other) {
    // This iterator's own frames are freed before the copies are taken.
    Clear();
    CopyWalk(other);
  }
  return *this;
}

VELTTree::VELTTreeNode::VELTTreeNodeIterator::~VELTTreeNodeIterator() { FreeFrames(); }

void VELTTree::VELTTreeNode::VELTTreeNodeIterator::CopyWalk(const VELTTreeNodeIterator& other) {
  for (VELTList::VELTConstListIterator it = other.m_stack.Begin(); it != other.m_stack.End(); ++it) {
    const Frame_t* frame = static_cast<const Frame_t*>(*it);
    Frame_t* copy = new Frame_t{frame->node, frame->index};
    // If PushBack throws, the unstored frame is deleted here.
    try {
      m_stack.PushBack(copy);
    } catch (...) {
      delete copy;
      throw;
    }
  }
  m_visited = other.m_visited;  // the maps share slots until one of them changes
  m_current = other.m_current;
  m_start = other.m_start;
  m_index = other.m_index;
}

void* VELTTree::VELTTreeNode::VELTTreeNodeIterator::GetCurrentObject() {
  return m_current != nullptr ? m_current->m_data : nullptr;
}

// Preorder depth first, without the start node. For A→[B, C] and B→[C]: B is returned with frame
// (A,0) pushed, then C with (B,0); C has no children, so (B,0) pops, B has no more, (A,0) pops and
// resumes at index 1, C is already visited, the stack is empty, and the call returns nullptr.
VELTTree::VELTTreeNode* VELTTree::VELTTreeNode::VELTTreeNodeIterator::GetNextNode() {
  if (m_current == nullptr) return nullptr;
  // The node the walk starts from counts as visited, so a link back to it (a cycle)
  // cannot return it a second time.
  if (m_visited.GetCount() == 0) m_visited.Insert(m_current, true);
  for (;;) {
    const VELTDynamicArray<VELTTreeNode*>& children = m_current->m_children;
    // m_index persists between calls, so the scan resumes where the last call stopped.
    for (; m_index < children.size(); ++m_index) {
      VELTTreeNode* child = children[m_index];
      if (child == nullptr || !m_visited.Insert(child, true)) continue;  // false: seen before
      Frame_t* frame = new Frame_t{m_current, m_index};
      try {
        m_stack.PushBack(frame);
      } catch (...) {
        delete frame;
        throw;
      }
      m_current = child;
      m_index = 0;
      return child;
    }
    // The stack is empty only after the start's last child is done.
    if (m_stack.IsEmpty()) {
      // Ended: the visited set stays until the walk is restarted or the iterator goes.
      m_current = nullptr;
      m_index = 0;
      return nullptr;
    }
    // Pops back to the parent and resumes after the child just finished.
    Frame_t* frame = static_cast<Frame_t*>(m_stack.GetBack());
    m_stack.PopBack();
    m_current = frame->node;
    m_index = frame->index + 1;
    delete frame;
  }
}

void* VELTTree::VELTTreeNode::VELTTreeNodeIterator::GetNextObject() {
  VELTTreeNode* node = GetNextNode();
  return node != nullptr ? node->m_data : nullptr;
}

// Clears the frames and the visited set; m_start is only set the first time, so later calls keep
// the first start.
void VELTTree::VELTTreeNode::VELTTreeNodeIterator::SetNode(VELTTreeNode* node) {
  Clear();
  m_current = node;
  if (m_start == nullptr) m_start = node;
}

void VELTTree::VELTTreeNode::VELTTreeNodeIterator::FreeFrames() {
  while (!m_stack.IsEmpty()) {
    // The list holds raw frame pointers, so each frame is deleted before its entry is popped.
    delete static_cast<Frame_t*>(m_stack.GetBack());
    m_stack.PopBack();
  }
}

void VELTTree::VELTTreeNode::VELTTreeNodeIterator::Clear() {
  FreeFrames();
  m_visited.Clear();
  m_current = nullptr;
  // m_start is kept across Clear.
  m_index = 0;
}

// ---------------------------------------------------------------------------------------
// VELTTreeNode

VELTTree::VELTTreeNode::VELTTreeNode() : m_id(0), m_data(nullptr), m_ownsChildren(true), m_dying(false) {}

// Each node made with data takes the next id from the counter; a node made without data keeps id
// 0, which the first data node also gets.
VELTTree::VELTTreeNode::VELTTreeNode(void* data)
    : m_id(g_nextNodeId.fetch_add(1, std::memory_order_relaxed)),
      m_data(data),
      m_ownsChildren(true),
      m_dying(false) {}

// A view: with m_ownsChildren false, its destructor and assignment release nothing.
VELTTree::VELTTreeNode::VELTTreeNode(const VELTTreeNode& other)
    : m_id(other.m_id),
      m_parents(other.m_parents),
      m_children(other.m_children),
      m_data(other.m_data),
      m_ownsChildren(false),
      m_dying(false) {}

VELTTree::VELTTreeNode& VELTTree::VELTTreeNode::operator=(const VELTTreeNode& other) {
  if (this == &other) return *this;
  // An owning node deletes its children before it becomes a view.
  if (m_ownsChildren) ReleaseChildren();
  m_id = other.m_id;
  m_parents = other.m_parents;
  m_children = other.m_children;
  m_data = other.m_data;
  m_ownsChildren = false;
  return *this;
}

// m_dying is set first, so a cycle that leads back here through a child's destructor does not
// delete this node again; children go before the parent links.
VELTTree::VELTTreeNode::~VELTTreeNode() {
  if (!m_ownsChildren) return;  // a view: the arrays belong to the original
  m_dying = true;
  ReleaseChildren();
  DetachFromParents();
}

void VELTTree::VELTTreeNode::ReleaseChildren() {
  // Work on a private list: the shared array is emptied first, so that views and the
  // children's destructors never meet a node that is gone.
  VELTDynamicArray<VELTTreeNode*> children = m_children.copy();
  m_children.clear();
  for (int i = 0; i < children.size(); ++i) {
    VELTTreeNode* child = children[i];
    // Skipping self-links keeps a node from deleting itself.
    if (child == nullptr || child == this) continue;
    // One parent entry goes per child entry, so a child listed twice loses both links.
    RemoveFirst(child->m_parents, this);
    // A child with other parents (itself aside) stays theirs; one already being deleted (reached again
    // through a cycle) is left to the destructor under way.
    if (!HasOtherParents(child) && !child->m_dying) delete child;
  }
}

// Removes every entry of this node from each parent's children, so no parent keeps a pointer to
// it.
void VELTTree::VELTTreeNode::DetachFromParents() {
  VELTDynamicArray<VELTTreeNode*> parents = m_parents.copy();
  m_parents.clear();
  for (int i = 0; i < parents.size(); ++i) {
    if (parents[i] != this) RemoveAll(parents[i]->m_children, this);
  }
}

// Null data is refused; unique_ptr deletes the node if AddChildPtr throws, and release passes it
// on once it is linked.
VELTTree::VELTTreeNode* VELTTree::VELTTreeNode::AddChild(void* data) {
  if (data == nullptr) return nullptr;
  std::unique_ptr<VELTTreeNode> child(new VELTTreeNode(data));
  AddChildPtr(child.get());
  return child.release();
}

void VELTTree::VELTTreeNode::AddChildPtr(VELTTreeNode* child) {
  // A failed add links nothing; a null child is stored as an entry but gets no parent link.
  if (!m_children.add(child) || child == nullptr) return;
  try {
    child->AddParent(this);
  } catch (...) {
    m_children.removeAt(m_children.size() - 1);  // the entry just added: both links or none
    throw;
  }
}

void VELTTree::VELTTreeNode::AddParent(VELTTreeNode* parent) { m_parents.add(parent); }

// ---------------------------------------------------------------------------------------
// VELTTree

struct VELTTree::Holders_t {
  // The number of VELTTree handles sharing m_root.
  VELT_DECLARE_MEMORY_OPERATORS
  int count;
};

// A new tree has its own root and no holder; the holder is only made at the first share.
VELTTree::VELTTree() : m_root(new VELTTreeNode()), m_holders(nullptr) {}

VELTTree::VELTTree(void* data) : m_root(new VELTTreeNode(data)), m_holders(nullptr) {}

// Shares the root; no nodes are copied.
VELTTree::VELTTree(const VELTTree& other) : m_root(nullptr), m_holders(nullptr) { Share(other); }

VELTTree& VELTTree::operator=(const VELTTree& other) {
  // A handle already sharing the other's root and holder is left as is.
  if (this == &other || (m_root == other.m_root && m_holders != nullptr && m_holders == other.m_holders)) {
    return *this;
  }
  Leave(true);
  Share(other);
  return *this;
}

VELTTree::~VELTTree() { Leave(true); }

void VELTTree::Share(const VELTTree& other) {
  // The holder starts at 1 for other itself, so after this share two trees hold a count of 2.
  if (other.m_holders == nullptr) other.m_holders = new Holders_t{1};
  m_root = other.m_root;
  m_holders = other.m_holders;
  ++m_holders->count;
}

void VELTTree::Leave(bool deleteRoot) {
  // A handle without a holder counts as the last. With three handles the count goes 3, 2, 1, and
  // the third to leave deletes the holder and, if deleteRoot is set, the root.
  const bool last = m_holders == nullptr || --m_holders->count == 0;
  if (last) {
    delete m_holders;
    if (deleteRoot) delete m_root;
  }
  m_holders = nullptr;
}

VELTTree::VELTTreeNode* VELTTree::SetRoot(VELTTreeNode* node) {
  VELTTreeNode* previous = m_root;
  if (node == previous) return previous;
  // Leave(false) keeps the old root even for the last holder; it is returned to the caller, and
  // other handles keep it.
  Leave(false);
  m_root = node;
  return previous;
}

void VELTTree::SetRoot(void* data) {
  // Replaces only the root's data; without a root nothing happens.
  if (m_root != nullptr) m_root->m_data = data;
}

void VELTTree::ClearRoot() {
  Leave(false);
  m_root = nullptr;
}

// Counts the root too: a root with two children gives 3, no root gives 0.
int VELTTree::GetChildCount() { return CountFrom(m_root); }

int VELTTree::GetChildCount(void* data) {
  if (m_root == nullptr) return 0;
  VELTTreeNode::VELTTreeNodeIterator it(m_root);
  // The first node in walk order whose data matches is counted with everything reachable from it;
  // with no match the result is 0.
  for (VELTTreeNode* node = m_root; node != nullptr; node = it.GetNextNode()) {
    if (node->m_data == data) return CountFrom(node);
  }
  return 0;
}

VELTResult VELTTree::Find(void* key, bool (*match)(void* key, void* data), VELTDynamicArray<VELTTreeNode*>* found) {
  // found is appended to, never cleared; the root is tested first, then walk order.
  if (match == nullptr || found == nullptr) return VELTResult::InvalidArgument;
  int matched = 0;
  if (m_root != nullptr) {
    VELTTreeNode::VELTTreeNodeIterator it(m_root);
    for (VELTTreeNode* node = m_root; node != nullptr; node = it.GetNextNode()) {
      if (match(key, node->m_data)) {
        found->add(node);
        ++matched;
      }
    }
  }
  // Judged by this call alone: what the output held before is not a match.
  return matched > 0 ? VELTResult::Success : VELTResult::NoEntityToTranslate;
}

void VELTTree::Dump() {
  if (m_root == nullptr) {
    std::fputs("No Root Node found.\n", stdout);
    return;
  }
  std::fputs("\n\n", stdout);
  VELTTreeNode::VELTTreeNodeIterator it(m_root);
  for (VELTTreeNode* node = m_root; node != nullptr; node = it.GetNextNode()) {
    // Per node, one line of parents and one of children, with ids; null entries are left out of
    // counts and lists.
    std::printf("%d # Parents %d: ", node->m_id, CountLinked(node->m_parents));
    for (int i = 0; i < node->m_parents.size(); ++i) {
      if (node->m_parents[i] != nullptr) std::printf("%d ", node->m_parents[i]->m_id);
    }
    std::printf("\n%d # Children %d: ", node->m_id, CountLinked(node->m_children));
    for (int i = 0; i < node->m_children.size(); ++i) {
      if (node->m_children[i] != nullptr) std::printf("%d ", node->m_children[i]->m_id);
    }
    std::fputs("\n", stdout);
  }
}
