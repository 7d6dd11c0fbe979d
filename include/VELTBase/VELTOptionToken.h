#ifndef VELTBASE_VELTOPTIONTOKEN_H
#define VELTBASE_VELTOPTIONTOKEN_H

// One node of an option tree: named children (compared without letter case), a wildcard
// child for the token "*", and on the leaves, seven levels below the root, the option.
// VELTOptions builds and walks these; they are not used on their own.
// Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTHashMap.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTString.h>

#include <memory>

class VELTOption;

class VELTBASE_EXPORT VELTOptionToken {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  typedef VELTHashMap<VELTString, VELTOptionToken*> Children_t;

  // A token below `parent` (null for a root), with room for 12 named children.
  explicit VELTOptionToken(VELTOptionToken* parent);
  // Deletes the children and the option.
  virtual ~VELTOptionToken();
  VELTOptionToken(const VELTOptionToken&) = delete;
  VELTOptionToken& operator=(const VELTOptionToken&) = delete;

  VELTOptionToken* GetParent() const { return m_parent; }
  // The named child for `name` ("*" gives the wildcard child), or null.
  VELTOptionToken* GetChild(const VELTString& name) const;
  // The same for `length` UTF-16 units (no string is built).
  VELTOptionToken* GetChild(const char16_t* units, int length) const;
  // The same with the units' hash already computed (the hash the children map uses).
  VELTOptionToken* GetChild(const char16_t* units, int length, unsigned int hash) const;
  // The child for `name`, made when missing; null for an empty name.
  VELTOptionToken* GetOrCreateChild(const VELTString& name);
  VELTOptionToken* GetWildcardChild() const { return m_wildcard; }
  // The named children, or null before the first one is made.
  const Children_t* GetChildren() const { return m_children.get(); }

  // The option held by a leaf (owned), or null.
  VELTOption* GetOption() const { return m_option; }
  // Takes `option` (deleting the one held before).
  void SetOption(VELTOption* option);

  // Deletes every child and the option; the named children go back to 17 free slots.
  void Clear();

  // Enumeration: restarts at the first child; Next gives the next named child in slot
  // order, then the wildcard child, then null.
  void ResetCursor();
  VELTOptionToken* NextChild();

private:
  // Made with the first named child (room for 12, 17 slots): most tokens of a tree have
  // only the wildcard child, and a walk through them touches no map.
  std::unique_ptr<Children_t> m_children;
  int m_cursorSlot = 0;                  // next slot of m_children to look at
  VELTOptionToken* m_parent;             // not owned
  VELTOptionToken* m_lastVisited = nullptr;
  VELTOptionToken* m_wildcard = nullptr;  // owned
  VELTOption* m_option = nullptr;        // owned
  unsigned int m_nameHash = 0;           // the children map's hash of this token's name
};

#endif
