#ifndef VELTBASE_VELTUSECOUNTED_H
#define VELTBASE_VELTUSECOUNTED_H

// A lighter shared-ownership scheme for objects that never cross threads: a plain use
// count, raised by AddRef and lowered by Release, which deletes the object at 0.
// VELTUseCountedHolder is its owner. Thread safety: not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

#include <cstdint>

class VELTBASE_EXPORT VELTUseCounted {
public:
  VELTUseCounted() : m_count(0) {}
  // A copy is a new object that no holder owns yet: its count starts at 0.
  VELTUseCounted(const VELTUseCounted&) : m_count(0) {}
  // Assignment copies a value, not ownership: the count is left as it is.
  VELTUseCounted& operator=(const VELTUseCounted&) { return *this; }

  void AddRef() { ++m_count; }
  // Deletes the object when the count reaches 0.
  void Release();
  int GetCount() const { return m_count; }

  // Objects of this class and of every derived class live in memory of VELTMemoryManager.
  VELT_DECLARE_MEMORY_OPERATORS

protected:
  virtual ~VELTUseCounted();

private:
  int32_t m_count;
};

// Owner of a VELTUseCounted object: adds a use while it holds the object.
class VELTBASE_EXPORT VELTUseCountedHolder {
public:
  VELTUseCountedHolder() : m_impl(nullptr) {}
  VELTUseCountedHolder(const VELTUseCounted* impl);
  VELTUseCountedHolder(const VELTUseCountedHolder& other);
  ~VELTUseCountedHolder();

  // The new object gets its use before the old one is released.
  VELTUseCountedHolder& operator=(const VELTUseCountedHolder& other);
  // The same as assignment from a holder of `impl`.
  void SetImpl(const VELTUseCounted* impl);

  VELTUseCounted* GetImpl() { return m_impl; }
  const VELTUseCounted* GetImpl() const { return m_impl; }
  bool IsEmpty() const { return m_impl == nullptr; }

private:
  VELTUseCounted* m_impl;
};

#endif
