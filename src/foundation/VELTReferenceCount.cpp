/*
 * Implements two intrusive reference-counting schemes and an object that carries its own type
 * name. VELTReferenceHandle raises the atomic count of a VELTReferenceCount when it takes an
 * object and lowers it when it lets go, deleting the object once LowerReference returns 0.
 * VELTUseCountedHolder plays the same part for VELTUseCounted, through AddRef and Release.
 * VELTObject keeps a private copy of its type name in a block from the memory manager and compares
 * against it by text.
 */
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTObject.h>
#include <VELTBase/VELTReferenceCount.h>
#include <VELTBase/VELTReferenceHandle.h>
#include <VELTBase/VELTUseCounted.h>

#include <cstring>

// VELTReferenceCount

VELTReferenceCount::~VELTReferenceCount() = default;

unsigned int VELTReferenceCount::RaiseReference() {
  return static_cast<unsigned int>(m_count.AtomicIncrement());
}

// Release deletes the object when this returns 0, so a caller that lowers the count by hand must
// not touch the object afterwards.
unsigned int VELTReferenceCount::LowerReference() {
  return static_cast<unsigned int>(m_count.AtomicDecrement());
}

const char* VELTReferenceCount::GetName() { return nullptr; }

// VELTReferenceHandle

namespace {

// Null is ignored. Deletion happens only for the call that brings the count to 0.
void Release(VELTReferenceCount* object) {
  if (object != nullptr && object->LowerReference() == 0) delete object;
}

}  // namespace

VELTReferenceHandle::VELTReferenceHandle(VELTReferenceCount* object) : m_object(object) {
  if (m_object != nullptr) m_object->RaiseReference();
}

VELTReferenceHandle::VELTReferenceHandle(const VELTReferenceHandle& other)
    : m_object(other.m_object) {
  if (m_object != nullptr) m_object->RaiseReference();
}

// The member is cleared before the release, so anything the dying object's destructor does through
// this handle finds it already empty.
VELTReferenceHandle::~VELTReferenceHandle() {
  VELTReferenceCount* object = m_object;
  m_object = nullptr;
  Release(object);
}

// Assigning a handle to itself, or to another handle on the same object, changes nothing, because
// Reset returns early.
VELTReferenceHandle& VELTReferenceHandle::operator=(const VELTReferenceHandle& other) {
  Reset(other.m_object);
  return *this;
}

void VELTReferenceHandle::Reset(VELTReferenceCount* object) {
  if (object == m_object) return;
  // Take the new object before letting go of the old one: the old object may own the
  // handle `object` was read from.
  if (object != nullptr) object->RaiseReference();
  VELTReferenceCount* old = m_object;
  m_object = object;
  Release(old);
}

bool VELTReferenceHandle::IsValid() const { return m_object != nullptr; }

// An empty handle answers false; otherwise the object's own IsLastCall decides.
bool VELTReferenceHandle::IsLastCall() const {
  return m_object != nullptr && m_object->IsLastCall();
}

// VELTUseCounted

VELTUseCounted::~VELTUseCounted() = default;

// The object deletes itself at 0, so it must have been made with new.
void VELTUseCounted::Release() {
  if (--m_count == 0) delete this;
}

// The const is cast away so that the count can change. The holder takes one reference, or none for
// null.
VELTUseCountedHolder::VELTUseCountedHolder(const VELTUseCounted* impl)
    : m_impl(const_cast<VELTUseCounted*>(impl)) {
  if (m_impl != nullptr) m_impl->AddRef();
}

VELTUseCountedHolder::VELTUseCountedHolder(const VELTUseCountedHolder& other)
    : m_impl(other.m_impl) {
  if (m_impl != nullptr) m_impl->AddRef();
}

VELTUseCountedHolder::~VELTUseCountedHolder() {
  VELTUseCounted* impl = m_impl;
  m_impl = nullptr;
  if (impl != nullptr) impl->Release();
}

VELTUseCountedHolder& VELTUseCountedHolder::operator=(const VELTUseCountedHolder& other) {
  SetImpl(other.m_impl);
  return *this;
}

// As in VELTReferenceHandle::Reset, the new object is raised before the old one is released.
void VELTUseCountedHolder::SetImpl(const VELTUseCounted* impl) {
  VELTUseCounted* fresh = const_cast<VELTUseCounted*>(impl);
  if (fresh == m_impl) return;
  if (fresh != nullptr) fresh->AddRef();
  VELTUseCounted* old = m_impl;
  m_impl = fresh;
  if (old != nullptr) old->Release();
}

// VELTObject

namespace {

// A block of exactly the name's length + 1 from the memory manager.
char* CopyTypeName(const char* name) {
  // Null and empty names both give a null copy, so IsKindOf is false for every name on such an
  // object.
  if (name == nullptr || *name == '\0') return nullptr;
  const std::size_t size = std::strlen(name) + 1;
  char* copy = static_cast<char*>(VELTMemoryManager::AllocateBytes(size));
  std::memcpy(copy, name, size);
  return copy;
}

}  // namespace

VELTObject::VELTObject(const char* typeName) : m_typeName(CopyTypeName(typeName)) {}

VELTObject::VELTObject(const VELTObject& other)
    : VELTReferenceCount(other), m_typeName(CopyTypeName(other.m_typeName)) {}

// Only the type name is assigned. The reference-count base part of this object is left as it was.
VELTObject& VELTObject::operator=(const VELTObject& other) {
  if (this != &other) {
    char* copy = CopyTypeName(other.m_typeName);
    VELTMemoryManager::Deallocate(m_typeName);
    m_typeName = copy;
  }
  return *this;
}

VELTObject::~VELTObject() { VELTMemoryManager::Deallocate(m_typeName); }

// This is an exact, case-sensitive comparison with the stored name alone.
bool VELTObject::IsKindOf(const char* name) {
  if (name == nullptr || m_typeName == nullptr) return false;
  return std::strcmp(name, m_typeName) == 0;
}
