#ifndef VELTBASE_VELTTREE_H
#define VELTBASE_VELTTREE_H

// A rooted graph of nodes in which a node may have several parents as well as several
// children (one part instanced under several sub-assemblies), with a depth-first walk
// that visits every node once, a search with a caller's predicate, node counts and a dump.
// Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTHashMap.h>
#include <VELTBase/VELTList.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>

#include <cstddef>

class VELTBASE_EXPORT VELTTree {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // One node: an opaque data pointer (not owned), an identifier, and its parents and
  // children in the order they were linked. A node owns its children: the last of a
  // child's parents to be deleted deletes the child, so a shared child goes exactly once.
  class VELTBASE_EXPORT VELTTreeNode {
  public:
    VELT_DECLARE_MEMORY_OPERATORS

    // A pre-order depth-first walk from a start node that returns each node once, however
    // many paths lead to it; null children are passed over. The start node is the current
    // node before the first step. The structure must not change while a walk is under way.
    class VELTBASE_EXPORT VELTTreeNodeIterator {
    public:
      VELT_DECLARE_MEMORY_OPERATORS

      // Starts nowhere: every step answers null until SetNode.
      VELTTreeNodeIterator();
      explicit VELTTreeNodeIterator(VELTTreeNode* start);
      // The copy continues the same walk independently (its own frames and visited set).
      VELTTreeNodeIterator(const VELTTreeNodeIterator& other);
      VELTTreeNodeIterator& operator=(const VELTTreeNodeIterator& other);
      virtual ~VELTTreeNodeIterator();

      // The current node's data; null without a current node.
      void* GetCurrentObject();
      VELTTreeNode* GetCurrentNode() const { return m_current; }
      // Advances to the next node not yet returned and answers it; null at the end, after
      // which the walk stays ended.
      VELTTreeNode* GetNextNode();
      // The data of GetNextNode(), or null at the end (or for a node without data).
      void* GetNextObject();
      // Restarts the walk from `node` (Clear, then current = node); the start node is
      // set as well when it was null.
      void SetNode(VELTTreeNode* node);
      // Forgets the walk: frames, visited nodes and the current node.
      void Clear();

    private:
      struct Frame_t;  // a node on the path from the start, and the child taken from it
      void CopyWalk(const VELTTreeNodeIterator& other);
      void FreeFrames();

      VELTTreeNode* m_current;  // not owned
      VELTTreeNode* m_start;    // not owned
      VELTHashMap<const VELTTreeNode*, bool> m_visited;  // nodes already returned
      VELTList m_stack;  // Frame_t*, owned
      int m_index;       // the next child of m_current to look at
    };

    // No data, identifier 0 (takes no number).
    VELTTreeNode();
    // Takes the next number of the process-wide counter (0 for the first such node).
    explicit VELTTreeNode(void* data);
    // A view of the same node: identifier and data copied, parent and child arrays shared.
    // Only the original deletes the children.
    VELTTreeNode(const VELTTreeNode& other);
    // Releases the children this node owned (as its destructor would), then becomes a
    // view of the other node.
    VELTTreeNode& operator=(const VELTTreeNode& other);
    // Unlinks the node from its parents and children; deletes each child of which it was
    // the last parent.
    virtual ~VELTTreeNode();

    // A new node with `data` appended to the children (this node becomes its parent);
    // null data adds nothing and answers null.
    VELTTreeNode* AddChild(void* data);
    // Appends `child` (which the node then owns with its other parents) to the children;
    // a null child is stored too and passed over by walks, counts and dumps.
    void AddChildPtr(VELTTreeNode* child);
    // The node's own child array (null entries included).
    VELTDynamicArray<VELTTreeNode*>* GetChildren() { return &m_children; }
    const VELTDynamicArray<VELTTreeNode*>* GetParents() const { return &m_parents; }

    int GetId() const { return m_id; }
    void* GetData() const { return m_data; }

  private:
    friend class VELTTree;
    void AddParent(VELTTreeNode* parent);
    // Empties the child array and deletes each child of which this node was the last
    // parent; the others only forget this node.
    void ReleaseChildren();
    void DetachFromParents();

    int m_id;
    VELTDynamicArray<VELTTreeNode*> m_parents;   // not owned
    VELTDynamicArray<VELTTreeNode*> m_children;  // owned with their other parents
    void* m_data;                                // not owned
    bool m_ownsChildren;                         // false for a view made by copying
    bool m_dying;                                // inside the destructor
  };

  // The root is a new node without data (identifier 0).
  VELTTree();
  // The root is a new node with `data` (and the next identifier).
  explicit VELTTree(void* data);
  // The copy refers to the same root; the last tree holding it deletes it.
  VELTTree(const VELTTree& other);
  VELTTree& operator=(const VELTTree& other);
  // Deletes the root, and with it the structure, unless a copy still holds it.
  virtual ~VELTTree();

  // Installs `node` (taken over) as root and answers the previous root, which is not
  // deleted: it goes to the caller unless a copy of this tree still holds it.
  VELTTreeNode* SetRoot(VELTTreeNode* node);
  // The same with no root: SetRoot(nullptr) would otherwise be ambiguous.
  VELTTreeNode* SetRoot(std::nullptr_t) { return SetRoot(static_cast<VELTTreeNode*>(nullptr)); }
  // Sets the root's data; nothing without a root.
  void SetRoot(void* data);
  // Forgets the root without deleting it.
  void ClearRoot();
  VELTTreeNode* GetRoot() const { return m_root; }

  // The number of distinct nodes reachable from the root, the root included; 0 without
  // a root.
  int GetChildCount();
  // The same from the first node in walk order (root first) whose data is `data`; 0 when
  // no node holds it.
  int GetChildCount(void* data);

  // Appends to `found`, in walk order, every node whose data `match(key, data)` accepts.
  // Success when this call found at least one, else "No Entity to Translate" (found
  // unchanged); "Invalid Argument" for a null predicate or output.
  VELTResult Find(void* key, bool (*match)(void* key, void* data), VELTDynamicArray<VELTTreeNode*>* found);

  // Prints every node on standard output: its identifier, its parents' and its
  // children's identifiers; "No Root Node found.\n" without a root.
  void Dump();

private:
  struct Holders_t;  // how many trees hold the root
  void Share(const VELTTree& other);
  // Gives up this tree's hold on the root: deletes it when it was the last holder and
  // `deleteRoot` is set. The root pointer is left as it is.
  void Leave(bool deleteRoot);

  VELTTreeNode* m_root;           // owned with the copies of this tree; may be null
  mutable Holders_t* m_holders;   // null while no copy shares the root
};

#endif
