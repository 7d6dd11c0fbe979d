#ifndef VELTBASE_VELTPROPERTIES_H
#define VELTBASE_VELTPROPERTIES_H

// A reference-counted dictionary of named values, filled from "name=value" lines and
// printed in the same form (sorted by name, numbers with a full stop whatever the
// locale). Names are compared ignoring letter case ("Path" and "PATH" are one entry,
// which keeps the spelling stored first).
// Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTHashMap.h>
#include <VELTBase/VELTReferenceCount.h>
#include <VELTBase/VELTReferenceHandle.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTValue.h>

class Gk_Source;
class VELTStreamFormatter;

class VELTBASE_EXPORT VELTProperties : public VELTReferenceCount {
public:
  // Empty, with room for 12 entries.
  VELTProperties();
  // A new object (nobody holds it yet) sharing the other's entries until either changes.
  VELTProperties(const VELTProperties& other);
  ~VELTProperties() override;

  // The i-th entry in slot order (0-based); Failure when i is not a valid index.
  virtual VELTResult Get(int i, VELTString& name, VELTValue& value) const;
  // Failure when the name is absent (value untouched).
  virtual VELTResult Get(const VELTString& name, VELTValue& value) const;
  // "name=value": split at the first "="; the value is stored as text (possibly empty).
  // Failure for a text without "=" or starting with it.
  virtual VELTResult Set(const VELTString& text);
  // Replaces the value of a present name, else inserts; Failure when the insert is
  // refused.
  virtual VELTResult Set(const VELTString& name, const VELTValue& value);
  virtual int GetCount() const;

private:
  friend VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& out, VELTProperties& properties);

  VELTHashMap<VELTString, VELTValue> m_entries;
};

typedef VELTTypedHandle<VELTProperties> VELTPropertiesHandle;

// Reads lines (only carriage return and line feed separate them) until the source is
// empty; a line that "=" splits into exactly two pieces sets the first to the text of
// the second, any other line is ignored.
VELTBASE_EXPORT Gk_Source& operator>>(Gk_Source& in, VELTProperties& properties);
// One "name=value" line per entry with a non-empty name, sorted by name.
VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& out, VELTProperties& properties);

#endif
