// The pointer stack on a growable array.
#include <VELTBase/VELTStack.h>

VELTStack::VELTStack() = default;

// Takes its own copy of the array, so pushes on one stack do not show in the other; the pointers
// in it are shared.
VELTStack::VELTStack(const VELTStack& other) : m_elements(other.m_elements.copy()) {}

VELTStack& VELTStack::operator=(const VELTStack& other) {
  if (this != &other) m_elements = other.m_elements.copy();  // the copy is made first
  return *this;
}

VELTStack::~VELTStack() = default;

int VELTStack::Size() const { return m_elements.size(); }

// Returns the new size: the first push on an empty stack returns 1.
int VELTStack::Push(void* element) {
  m_elements.add(element);
  return m_elements.size();
}

void* VELTStack::Pop() {
  const int n = m_elements.size();
  // An empty stack gives nullptr, as a stored nullptr does; IsEmpty tells them apart.
  if (n == 0) return nullptr;
  void* top = m_elements[n - 1];
  m_elements.removeAt(n - 1);
  return top;
}

void* VELTStack::GetTop() const {
  const int n = m_elements.size();
  return n == 0 ? nullptr : m_elements[n - 1];
}

bool VELTStack::IsEmpty() const { return m_elements.size() == 0; }

void* VELTStack::ElementAt(int i) const {
  // Index 0 is the bottom, the first pushed; an index out of range gives nullptr.
  return i >= 0 && i < m_elements.size() ? m_elements[i] : nullptr;
}
