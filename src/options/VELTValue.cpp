/*
 * Holds one value of kind double, int, bool or string, or Unknown, and converts between these
 * kinds on read. Scalars live in m_scalar and text only in m_text, so that the text of a
 * non-string value is empty. Strings read as numbers go through bool parsing first, then number
 * parsing. The conversion operators build char and wide-char copies of the text on demand and keep
 * them in m_narrow and m_wide, which ReleaseCaches frees on assignment and destruction.
 */
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTStringUtil.h>
#include <VELTBase/VELTValue.h>

#include <cstdint>

namespace {

const char* const kTypeNames[] = {"unknown", "double", "int", "bool", "string"};

}  // namespace

const char* VELTValue::GetTypeName(VELTValueType type) {
  const int index = static_cast<int>(type);
  // Any number outside the five names maps to "unknown".
  return index >= 0 && index < 5 ? kTypeNames[index] : kTypeNames[0];
}

VELTValue::VELTValue() : m_type(Unknown) { m_scalar.d = 0.0; }

VELTValue::VELTValue(int value) : m_type(Int) {
  m_scalar.d = 0.0;
  m_scalar.i = value;
}

VELTValue::VELTValue(double value) : m_type(Double) { m_scalar.d = value; }

VELTValue::VELTValue(bool value) : m_type(Bool) {
  m_scalar.d = 0.0;
  m_scalar.b = value;
}

VELTValue::VELTValue(const VELTString& value) : m_text(value), m_type(String) { m_scalar.d = 0.0; }

VELTValue::VELTValue(const char* value) : m_text(value), m_type(String) {
  m_scalar.d = 0.0;
  // A size below 1 leaves no narrow copy, and operator const char* then builds one on first use.
  const int size = m_text.getConvertToMBCSSize(nullptr);
  if (size < 1) return;
  m_narrow = static_cast<char*>(VELTMemoryManager::AllocateBytes(static_cast<std::size_t>(size)));
  // On a failed conversion the buffer is released, so a half-filled copy is never handed out.
  if (m_text.convertToMBCS(m_narrow, size, nullptr, true, '_').IsFailure()) {
    VELTReleaseChars(m_narrow);
  }
}

// m_type and m_scalar get defined values first, so operator= starts from a known state.
VELTValue::VELTValue(const VELTValue& other) : m_type(Unknown) {
  m_scalar.d = 0.0;
  *this = other;
}

// Caches are not copied but rebuilt on demand from the new value.
VELTValue& VELTValue::operator=(const VELTValue& other) {
  if (this == &other) return *this;
  ReleaseCaches();
  m_type = other.m_type;
  m_scalar = other.m_scalar;
  m_text = other.m_type == String ? other.m_text : VELTString();
  return *this;
}

VELTValue::~VELTValue() { ReleaseCaches(); }

void VELTValue::ReleaseCaches() const {
  VELTReleaseChars(m_narrow);
  VELTReleaseWideChars(m_wide);
}

VELTResult VELTValue::SetValue(const VELTString& value) {
  m_text = value;
  m_type = String;
  return VELTResult::Success;
}

VELTResult VELTValue::SetValue(const char* value) { return SetValue(VELTString(value)); }

VELTResult VELTValue::SetValue(int value) {
  m_scalar.d = 0.0;
  m_scalar.i = value;
  m_type = Int;
  return VELTResult::Success;
}

VELTResult VELTValue::SetValue(double value) {
  m_scalar.d = value;
  m_type = Double;
  return VELTResult::Success;
}

VELTResult VELTValue::SetValue(bool value) {
  m_scalar.d = 0.0;
  m_scalar.b = value;
  m_type = Bool;
  return VELTResult::Success;
}

VELTResult VELTValue::GetValue(int& value) const {
  switch (m_type) {
    case Double:
      // Any non-zero double (a NaN included) reads as 1: not the truncated value.
      value = m_scalar.d == 0.0 ? 0 : 1;
      return VELTResult::Success;
    case Int:
      value = m_scalar.i;
      return VELTResult::Success;
    case Bool:
      value = m_scalar.b ? 1 : 0;
      return VELTResult::Success;
    case String: {
      bool flag = false;
      if (VELTStringToBool(m_text, flag).IsSuccess()) {
        value = flag ? 1 : 0;
        return VELTResult::Success;
      }
      // Text that is neither a bool word nor an integer fails with the parser's result.
      return VELTStringToInteger(m_text, value);
    }
    default:
      return VELTResult::InvalidArgument;
  }
}

VELTResult VELTValue::GetValue(double& value) const {
  switch (m_type) {
    case Double:
      value = m_scalar.d;
      return VELTResult::Success;
    case Int:
      value = m_scalar.i;
      return VELTResult::Success;
    case Bool:
      value = m_scalar.b ? 1.0 : 0.0;
      return VELTResult::Success;
    case String: {
      bool flag = false;
      if (VELTStringToBool(m_text, flag).IsSuccess()) {
        value = flag ? 1.0 : 0.0;
        return VELTResult::Success;
      }
      return VELTStringToDouble(m_text, value);
    }
    default:
      return VELTResult::InvalidArgument;
  }
}

VELTResult VELTValue::GetValue(bool& value) const {
  switch (m_type) {
    case Double:
      value = m_scalar.d != 0.0;
      return VELTResult::Success;
    case Int:
      value = m_scalar.i != 0;
      return VELTResult::Success;
    case Bool:
      value = m_scalar.b;
      return VELTResult::Success;
    case String: {
      // A string that is not a bool word reads as true when it parses as a non-zero integer; on
      // failure value is left untouched.
      if (VELTStringToBool(m_text, value).IsSuccess()) return VELTResult::Success;
      int number = 0;
      const VELTResult result = VELTStringToInteger(m_text, number);
      if (result.IsSuccess()) value = number != 0;
      return result;
    }
    default:
      return VELTResult::InvalidArgument;
  }
}

VELTResult VELTValue::GetValue(VELTString& value) const {
  switch (m_type) {
    case Double:
      value = VELTStringFromDouble(m_scalar.d);
      return VELTResult::Success;
    case Int:
      value = VELTStringFromInteger(m_scalar.i);
      return VELTResult::Success;
    case Bool:
      value = VELTStringFromBool(m_scalar.b);
      return VELTResult::Success;
    case String:
      value = m_text;
      return VELTResult::Success;
    default:
      return VELTResult::InvalidArgument;
  }
}

VELTResult VELTValue::GetValueType(VELTValueType& type) const {
  type = m_type;
  return VELTResult::Success;
}

bool VELTValue::operator==(const VELTValue& other) const {
  // Unknown values never compare equal, not even to each other, and different kinds never do
  // either, so Int 1 and Double 1.0 differ; a NaN double is unequal to itself.
  if (m_type != other.m_type || m_type == Unknown) return false;
  switch (m_type) {
    case Double:
      return m_scalar.d == other.m_scalar.d;
    case Int:
      return m_scalar.i == other.m_scalar.i;
    case Bool:
      return m_scalar.b == other.m_scalar.b;
    case String:
      return m_text == other.m_text;
    default:
      return false;
  }
}

unsigned int VELTValue::GetHashCode(int key) {
  // Arithmetic modulo 2^32 on the bits of the signed key; right shifts are arithmetic.
  uint32_t k = static_cast<uint32_t>(key);
  const auto shiftRight = [](uint32_t v, int n) {
    return static_cast<uint32_t>(static_cast<int32_t>(v) >> n);
  };
  // Key 0 hashes to 0: the first step gives all ones, the arithmetic shift keeps all ones, and the
  // xor clears them; the same happens at the last two steps.
  k = k + ~(k << 15);
  k = k ^ shiftRight(k, 10);
  k = k * 9u;
  k = k ^ shiftRight(k, 6);
  k = k + ~(k << 11);
  k = k ^ shiftRight(k, 16);
  return k;
}

unsigned int VELTValue::GetHashCode() const {
  switch (m_type) {
    case Bool:
      return GetHashCode(m_scalar.b ? 1 : 0);
    case Double: {
      // Truncated towards zero; values beyond 32 bits (and NaN) saturate rather than
      // leave the conversion undefined.
      const double d = m_scalar.d;
      // Through truncation, 2.9 hashes like the Int 2 and NaN like 0, which operator== still keeps
      // apart.
      int32_t truncated = 0;
      if (d >= 2147483647.0) {
        truncated = INT32_MAX;
      } else if (d <= -2147483648.0) {
        truncated = INT32_MIN;
      } else if (d == d) {
        truncated = static_cast<int32_t>(d);
      }
      return GetHashCode(truncated);
    }
    case Int:
      return GetHashCode(m_scalar.i);
    case String:
      return m_text.hashCode();
    default:
      return 0;
  }
}

// The copy is built once and kept until ReleaseCaches runs; an Unknown value gives null.
VELTValue::operator const char*() const {
  if (m_narrow == nullptr) {
    VELTString text;
    if (GetValue(text).IsSuccess()) (void)VELTStringToChars(text, m_narrow);
  }
  return m_narrow;
}

VELTValue::operator const unsigned short*() const {
  if (m_wide == nullptr) {
    VELTString text;
    if (GetValue(text).IsSuccess()) (void)VELTStringToWideChars(text, m_wide);
  }
  return m_wide;
}

void VELTValue::Dump(VELTStreamFormatter& out) const {
  switch (m_type) {
    case String:
      out << m_text;
      break;
    case Int:
      out << m_scalar.i;
      break;
    case Bool:
      // Bools are written as 1 or 0, and Unknown writes nothing.
      out << (m_scalar.b ? 1 : 0);
      break;
    case Double:
      out << m_scalar.d;
      break;
    default:
      break;
  }
}
