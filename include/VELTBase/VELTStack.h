#ifndef VELTBASE_VELTSTACK_H
#define VELTBASE_VELTSTACK_H

// A stack of untyped pointers on a growable array, bottom first. The stack does not own
// what the pointers point to. Copies are independent stacks of the same pointers.
//
// Growth comes from VELTMemoryManager: a push that cannot grow the array throws
// VELTAllocException and leaves the stack as it was.
// Thread safety: not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTBASE_EXPORT VELTStack {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Empty, with room for one element.
  VELTStack();
  // Both give this stack its own copy of the other's elements (not shared storage).
  VELTStack(const VELTStack& other);
  VELTStack& operator=(const VELTStack& other);

  // The number of elements.
  virtual int Size() const;
  // Puts `element` on top; returns the new size.
  virtual int Push(void* element);
  // Takes the top off and returns it; null on an empty stack.
  virtual void* Pop();
  // The top, or null when the stack is empty.
  virtual void* GetTop() const;
  virtual bool IsEmpty() const;
  // The i-th element from the bottom (0 is the first pushed); null unless
  // 0 <= i < Size().
  virtual void* ElementAt(int i) const;

  // Virtual, so that a derived stack deleted through a VELTStack pointer is destroyed
  // whole.
  virtual ~VELTStack();

private:
  VELTDynamicArray<void*> m_elements;  // bottom first
};

#endif
