#ifndef VELTBASE_VELTROLONODE_H
#define VELTBASE_VELTROLONODE_H

// A directory of the registry tree: a nest with a name (one path component) and child
// nodes, which it owns and deletes with itself. The root is Gk_Nest::fetchRoot().
// Not synchronised: the tree grows under the registry lock of Gk_ObservableDoc.

#include <VELTBase/Gk_Nest.h>
#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTBASE_EXPORT VELTRoloNode : public Gk_Nest {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  explicit VELTRoloNode(const Gk_String& name);
  // Deletes the children, then (as a nest) the options and observables.
  ~VELTRoloNode() override;
  // Children are owned: a node is not copied.
  VELTRoloNode(const VELTRoloNode&) = delete;
  VELTRoloNode& operator=(const VELTRoloNode&) = delete;

  const Gk_String& getName() const { return m_name; }
  // The children in the order they were made (not copies).
  const VELTDynamicArray<VELTRoloNode*>& getChildren() const { return m_children; }
  // Adds a new child named `name` and returns it.
  VELTRoloNode* addChild(const Gk_String& name);

  // The name and "/", then, one margin level deeper, the contents and the children.
  void serialize(VELTStreamFormatter& out) const override;

private:
  VELTDynamicArray<VELTRoloNode*> m_children;  // owned
  Gk_String m_name;
};

#endif
