#ifndef VELTBASE_VELTVALUE_H
#define VELTBASE_VELTVALUE_H

// The library's variant: a double, an integer, a boolean or a text, with conversions
// between the four. Options, properties and parameters hold their values in it.
// Not synchronised: the text caches are filled on first use, even through const access.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

#include <cstdint>

class VELTStreamFormatter;

class VELTBASE_EXPORT VELTValue {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  enum VELTValueType : int32_t { Unknown = 0, Double = 1, Int = 2, Bool = 3, String = 4 };

  // "unknown", "double", "int", "bool", "string"; "unknown" for any other number.
  static const char* GetTypeName(VELTValueType type);

  // Kind Unknown: no value.
  VELTValue();
  VELTValue(int value);
  VELTValue(double value);
  VELTValue(bool value);
  VELTValue(const VELTString& value);
  // Text in the default narrow code page; the narrow cache is filled at once, with "_"
  // for characters the code page cannot represent.
  VELTValue(const char* value);
  // As assignment: the copy starts with empty caches.
  VELTValue(const VELTValue& other);
  VELTValue& operator=(const VELTValue& other);
  virtual ~VELTValue();

  // Store the value and its kind; Success. A filled text cache is left as it is.
  VELTResult SetValue(const VELTString& value);
  VELTResult SetValue(int value);
  VELTResult SetValue(double value);
  VELTResult SetValue(bool value);
  // Text in the default narrow code page (rather than a pointer read as a bool).
  VELTResult SetValue(const char* value);

  // The value converted to the type asked for (a double gives 0 or 1 as an integer; a
  // text is parsed, booleans first). "Invalid Argument" for kind Unknown, the parser's
  // failure for a text that does not convert; the output is then left untouched.
  VELTResult GetValue(int& value) const;
  VELTResult GetValue(double& value) const;
  VELTResult GetValue(bool& value) const;
  VELTResult GetValue(VELTString& value) const;
  // Always Success.
  VELTResult GetValueType(VELTValueType& type) const;
  VELTValueType GetType() const { return m_type; }
  bool IsValid() const { return m_type != Unknown; }
  bool IsInteger() const { return m_type == Int; }

  // Equal kinds other than Unknown and equal values (doubles compared exactly).
  bool operator==(const VELTValue& other) const;
  bool operator!=(const VELTValue& other) const { return !(*this == other); }

  // Integer hash of the value (a double truncated towards zero); the text hash for a
  // text; 0 for Unknown.
  unsigned int GetHashCode() const;
  static unsigned int GetHashCode(int key);

  // The value as text, converted on first use and kept until the value is destroyed or
  // assigned; null when the conversion failed. Owned by the value.
  operator const char*() const;
  operator const unsigned short*() const;

  // The text, the integer, 0 or 1, or the double; nothing for Unknown.
  void Dump(VELTStreamFormatter& out) const;

private:
  void ReleaseCaches() const;

  VELTString m_text;
  mutable char* m_narrow = nullptr;          // owned
  mutable unsigned short* m_wide = nullptr;  // owned
  union Scalar_t {
    double d;
    int32_t i;
    bool b;
  } m_scalar;
  VELTValueType m_type;
};

// The defaults of VELTHashMap for VELTValue keys: the value's own hash and equality (kind
// and exact value, so Int 2 and Double 2.0 are different keys).
template <class K>
struct VELTHashMapTraits;

template <>
struct VELTHashMapTraits<VELTValue> {
  static unsigned int Hash(const VELTValue& key) { return key.GetHashCode(); }
  static bool Equal(const VELTValue& a, const VELTValue& b) { return a == b; }
};

#endif
