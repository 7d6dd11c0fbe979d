#ifndef VELTBASE_VELTREFERENCEHANDLE_H
#define VELTBASE_VELTREFERENCEHANDLE_H

// A shared owner of a VELTReferenceCount object: each handle raises the object's count,
// and the handle that lowers it to 0 deletes the object. VELTTypedHandle<T> gives the
// typed handles (VELTFileHandle and the others) their public interface.
// Thread safety: handles to one object may be copied and destroyed on several threads;
// one handle object must not be assigned on one thread while another reads it.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTReferenceCount.h>

class VELTBASE_EXPORT VELTReferenceHandle {
public:
  // Releases the object: deletes it when this was the last handle.
  virtual ~VELTReferenceHandle();
  // True when the handle holds an object.
  virtual bool IsValid() const;
  // True when this is the only handle of its object; false for a null handle.
  bool IsLastCall() const;

protected:
  VELTReferenceHandle() : m_object(nullptr) {}
  // Takes the object and raises its count (null stays null).
  explicit VELTReferenceHandle(VELTReferenceCount* object);
  VELTReferenceHandle(const VELTReferenceHandle& other);
  // The new object is taken before the old one is released, so assigning from a handle
  // that the old object owns is safe.
  VELTReferenceHandle& operator=(const VELTReferenceHandle& other);
  // Address comparisons of the held objects.
  bool operator==(const VELTReferenceHandle& other) const { return m_object == other.m_object; }
  bool operator<(const VELTReferenceHandle& other) const { return m_object < other.m_object; }

  VELTReferenceCount* GetObject() const { return m_object; }
  // Holds `object` from now on (raising its count first), releasing the old one.
  void Reset(VELTReferenceCount* object);

private:
  VELTReferenceCount* m_object;
};

// The typed handle of a class T derived from VELTReferenceCount.
template <class T>
class VELTTypedHandle : public VELTReferenceHandle {
public:
  VELTTypedHandle() = default;
  VELTTypedHandle(T* object) : VELTReferenceHandle(ToBase(object)) {}
  VELTTypedHandle(const VELTTypedHandle& other) : VELTReferenceHandle(other) {}
  ~VELTTypedHandle() override = default;

  VELTTypedHandle& operator=(const VELTTypedHandle& other) {
    VELTReferenceHandle::operator=(other);
    return *this;
  }
  VELTTypedHandle& operator=(T* object) {
    Reset(ToBase(object));
    return *this;
  }
  bool operator==(const VELTTypedHandle& other) const { return VELTReferenceHandle::operator==(other); }
  bool operator!=(const VELTTypedHandle& other) const { return !(*this == other); }
  bool operator<(const VELTTypedHandle& other) const { return VELTReferenceHandle::operator<(other); }

  // The held object, unchecked: a null handle gives null. A const handle still gives
  // the object itself (constness of the handle is not constness of what it shares).
  operator T*() const { return Get(); }
  T* operator->() { return Get(); }
  T* operator->() const { return Get(); }
  T* Get() const { return static_cast<T*>(GetObject()); }

private:
  static VELTReferenceCount* ToBase(T* object) { return object; }
};

#endif
