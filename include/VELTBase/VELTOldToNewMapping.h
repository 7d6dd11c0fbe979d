#ifndef VELTBASE_VELTOLDTONEWMAPPING_H
#define VELTBASE_VELTOLDTONEWMAPPING_H

// Which new entity a translator made from which old one: a hash map of opaque entity
// pointers (old -> new), neither owned nor looked into.
// Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTHashMap.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTBASE_EXPORT VELTOldToNewMapping {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  typedef VELTHashMap<void*, void*> Map_t;

  // Walks the pairs in slot order, from slot 0.
  class VELTBASE_EXPORT Iterator_t {
  public:
    explicit Iterator_t(const VELTOldToNewMapping& mapping) : m_it(mapping.m_map) {}
    // Copies the next pair out; false after the last.
    bool Next(void*& oldEntity, void*& newEntity) { return m_it.Next(oldEntity, newEntity); }
    void Reset() { m_it.Reset(); }

  private:
    Map_t::Iterator_t m_it;
  };

  class ReplacementTarget_t;

  // One replacement to announce: the object told about it, and the entity concerned.
  struct ReplacementData_t {
    ReplacementTarget_t* target = nullptr;  // not owned; null entries are skipped
    void* entity = nullptr;                 // not owned
  };

  // An object that wants to hear about a replacement concerning it.
  class VELTBASE_EXPORT ReplacementTarget_t {
  public:
    virtual ~ReplacementTarget_t();
    // `data` is the entry naming this object; valid for the call only.
    virtual void OnReplacement(const ReplacementData_t* data) = 0;
  };

  // Tells each entry's target about the entry.
  class VELTBASE_EXPORT EntityReplacementCallback_t {
  public:
    virtual ~EntityReplacementCallback_t();
    // Calls target->OnReplacement(&entry) for each entry with a target, in order.
    virtual void Replace(const VELTDynamicArray<ReplacementData_t>& data);
  };

  // Room for `expected` entries before the first growth (a negative number counts as 0).
  explicit VELTOldToNewMapping(int expected = 12);
  // Copies are independent of the original.
  VELTOldToNewMapping(const VELTOldToNewMapping& other);
  VELTOldToNewMapping& operator=(const VELTOldToNewMapping& other);
  ~VELTOldToNewMapping();

  // An old entity already present keeps its first new entity.
  void Add(void* oldEntity, void* newEntity);
  // Replaces the new entity of a present old entity; false (nothing added) when absent.
  bool Set(void* oldEntity, void* newEntity);
  // False (newEntity untouched) when absent.
  bool Get(void* oldEntity, void*& newEntity) const;
  void Remove(void* oldEntity);
  // Empties the mapping and sizes it for n entries: trunc(n / 0.75) + 1 slots (n < 0 as 0).
  void Reserve(int n);
  int GetCount() const { return m_map.GetCount(); }

  Iterator_t GetIterator() const { return Iterator_t(*this); }

private:
  Map_t m_map;
};

#endif
