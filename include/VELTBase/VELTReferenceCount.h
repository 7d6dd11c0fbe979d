#ifndef VELTBASE_VELTREFERENCECOUNT_H
#define VELTBASE_VELTREFERENCECOUNT_H

// Base of the library's shared heap objects: an atomic count of the handles that hold
// the object. The handle that lowers the count to 0 deletes the object.
// Thread safety: the count is atomic, so handles to one object may be copied and
// destroyed on several threads at once.

#include <VELTBase/VELTAtomicCounter.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTBASE_EXPORT VELTReferenceCount {
public:
  VELTReferenceCount(unsigned int count = 0) : m_count(static_cast<long>(count)) {}
  // A copy is a new object: nobody holds it yet, so its count is 0.
  VELTReferenceCount(const VELTReferenceCount&) : m_count(0) {}

  virtual ~VELTReferenceCount();
  // Both change the count atomically and return the new count.
  virtual unsigned int RaiseReference();
  virtual unsigned int LowerReference();
  // The name of the object's type; the base has none (null).
  virtual const char* GetName();

  unsigned int GetReferenceCount() const { return static_cast<unsigned int>(m_count.GetCount()); }
  // True when exactly one handle holds the object.
  bool IsLastCall() const { return m_count.GetCount() == 1; }

  // Objects of this class and of every derived class live in memory of VELTMemoryManager.
  VELT_DECLARE_MEMORY_OPERATORS

protected:
  // Assigning the value of another object does not change who holds this one: the
  // count is left as it is.
  VELTReferenceCount& operator=(const VELTReferenceCount&) { return *this; }

private:
  VELTAtomicCounter m_count;
};

#endif
