#ifndef VELTBASE_VELTOBJECT_H
#define VELTBASE_VELTOBJECT_H

// A reference-counted object that knows the name of its own type.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTReferenceCount.h>

class VELTBASE_EXPORT VELTObject : public VELTReferenceCount {
public:
  // Copies the name; a null or empty name leaves the object without one.
  explicit VELTObject(const char* typeName);
  VELTObject(const VELTObject& other);
  VELTObject& operator=(const VELTObject& other);
  ~VELTObject() override;

  // The stored name, or null.
  const char* GetTypeName() const { return m_typeName; }
  // True exactly when `name` equals the type name byte for byte; an object without a
  // name is of no kind, and a null name matches nothing.
  virtual bool IsKindOf(const char* name);

private:
  char* m_typeName;
};

#endif
