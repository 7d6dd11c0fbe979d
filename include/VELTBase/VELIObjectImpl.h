#ifndef VELTBASE_VELIOBJECTIMPL_H
#define VELTBASE_VELIOBJECTIMPL_H

// Base of the implementation objects behind the interface layer: a generated object name
// ("VELIFile[3]") and a reference count that the interface layer raises and lowers.
// Not synchronised, except for the process-wide name counter, which is atomic.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTString.h>

class VELTBASE_EXPORT VELIObjectImpl {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // An empty name; the name counter is not touched.
  VELIObjectImpl();
  // Raises the process-wide counter and names the object typeName + "[" + counter + "]".
  explicit VELIObjectImpl(const char* typeName);
  // A copy has the same name; nobody holds it yet, so its count is 0. Assignment copies
  // the name and leaves the count as it is.
  VELIObjectImpl(const VELIObjectImpl& other);
  VELIObjectImpl& operator=(const VELIObjectImpl& other);
  virtual ~VELIObjectImpl();

  // Count + 1 / - 1; both return the new count. Nothing is deleted here: the interface
  // layer decides what happens at 0.
  int Ref() { return ++m_refCount; }
  int Unref() { return --m_refCount; }
  int GetRefCount() const { return m_refCount; }
  const VELTString& GetObjectName() const { return m_objectName; }

  // `p` taken as an object pointer (unchecked).
  static VELIObjectImpl* Cast(void* p) { return static_cast<VELIObjectImpl*>(p); }

protected:
  void SetName(const VELTString& name) { m_objectName = name; }

private:
  int m_refCount = 0;
  VELTString m_objectName;
};

#endif
