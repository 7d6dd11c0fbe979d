#ifndef VELTBASE_VELTSELECTIONSET_H
#define VELTBASE_VELTSELECTIONSET_H

// A named set of entities (opaque pointers, neither owned nor looked into), with a flag
// telling whether it is the current selection.
// Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTHashMap.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

class VELTBASE_EXPORT VELTSelectionSet {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  typedef VELTHashMap<void*, bool> Members_t;

  // Walks the members in slot order, from slot 0.
  class VELTBASE_EXPORT Iterator_t {
  public:
    explicit Iterator_t(const VELTSelectionSet& set) : m_it(set.m_members) {}
    // The next member; false after the last.
    bool Next(void*& entity) {
      bool member = false;
      return m_it.Next(entity, member);
    }
    void Reset() { m_it.Reset(); }

  private:
    Members_t::Iterator_t m_it;
  };

  VELTSelectionSet(const VELTString& name, bool current);
  // Copies are independent of the original.
  VELTSelectionSet(const VELTSelectionSet& other);
  VELTSelectionSet& operator=(const VELTSelectionSet& other);
  virtual ~VELTSelectionSet();

  // Failure (0x01000001) for null; otherwise Success, adding the entity unless present.
  VELTResult AddMember(void* entity);
  bool IsMember(void* entity) const;
  int SelectionSetLength() const { return m_members.GetCount(); }
  VELTString GetName() const { return m_name; }
  bool IsCurrent() const { return m_current; }
  Iterator_t GetIterator() const { return Iterator_t(*this); }

private:
  VELTString m_name;
  bool m_current;
  Members_t m_members;
};

#endif
