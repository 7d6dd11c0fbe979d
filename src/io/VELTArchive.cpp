#include <VELTBase/VELTArchive.h>

#include <VELTBase/VELTInputStream.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

VELTArchiveException::~VELTArchiveException() = default;

namespace {

// The first step of a string body read; later steps double with the bytes received, so
// a body announced far beyond the input costs at most about twice what arrived.
constexpr std::size_t kFirstStep = 4096;

// Class names of 64 bytes or more are refused.
constexpr unsigned kMaxClassName = 64;

// Class-tag values of the wire format.
constexpr unsigned kBigTag = 0x7FFF;       // a 32-bit tag follows
constexpr unsigned kNewClassTag = 0xFFFF;  // a class description follows
constexpr unsigned kClassFlag16 = 0x8000;
constexpr std::uint32_t kClassFlag32 = 0x80000000u;

// String length markers.
constexpr unsigned kLongLength8 = 0xFF;
constexpr unsigned kWideMarker = 0xFFFE;
constexpr unsigned kLongLength16 = 0xFFFF;

[[noreturn]] void Throw(int cause) { throw new VELTArchiveException(cause); }

std::uint32_t LittleEndian(const unsigned char* b, int n) {
  std::uint32_t v = 0;
  for (int i = n - 1; i >= 0; --i) v = (v << 8) | b[i];
  return v;
}

}  // namespace

VELTArchive::VELTArchive(VELTInputStream* in) : m_in(in), m_bytesRead(0) {}

VELTArchive::~VELTArchive() = default;

void VELTArchive::Read(char* dst, int n) {
  int done = 0;
  while (done < n) {
    const int got = m_in == nullptr ? -1 : m_in->read(dst + done, n - done);
    if (got <= 0) Throw(VELTArchiveException::EndOfArchive);
    done += got;
    m_bytesRead += static_cast<unsigned long>(got);
  }
}

namespace {

template <int N>
std::uint32_t ReadLE(VELTArchive& archive) {
  unsigned char bytes[N];
  archive.Read(reinterpret_cast<char*>(bytes), N);
  return LittleEndian(bytes, N);
}

}  // namespace

VELTArchive& VELTArchive::operator>>(char& value) {
  value = static_cast<char>(ReadLE<1>(*this));
  return *this;
}

VELTArchive& VELTArchive::operator>>(unsigned char& value) {
  value = static_cast<unsigned char>(ReadLE<1>(*this));
  return *this;
}

VELTArchive& VELTArchive::operator>>(short& value) {
  value = static_cast<short>(static_cast<std::uint16_t>(ReadLE<2>(*this)));
  return *this;
}

VELTArchive& VELTArchive::operator>>(unsigned short& value) {
  value = static_cast<unsigned short>(ReadLE<2>(*this));
  return *this;
}

VELTArchive& VELTArchive::operator>>(int& value) {
  value = static_cast<int>(ReadLE<4>(*this));
  return *this;
}

VELTArchive& VELTArchive::operator>>(unsigned int& value) {
  value = static_cast<unsigned int>(ReadLE<4>(*this));
  return *this;
}

VELTArchive& VELTArchive::operator>>(long& value) {
  value = static_cast<long>(static_cast<std::int32_t>(ReadLE<4>(*this)));
  return *this;
}

VELTArchive& VELTArchive::operator>>(float& value) {
  std::uint32_t bits = ReadLE<4>(*this);
  // All exponent bits set: infinity or NaN, neither of which a model value may hold.
  if ((bits & 0x7F800000u) == 0x7F800000u) bits = 0x7F7FFFFFu;
  std::memcpy(&value, &bits, sizeof value);
  return *this;
}

VELTArchive& VELTArchive::operator>>(double& value) {
  const std::uint64_t low = ReadLE<4>(*this);
  const std::uint64_t high = ReadLE<4>(*this);
  const std::uint64_t bits = (high << 32) | low;
  double read = 0.0;
  std::memcpy(&read, &bits, sizeof read);
  if (read != read) Throw(VELTArchiveException::NotANumber);
  value = read;
  return *this;
}

unsigned long VELTArchive::RestoreCount() {
  const std::uint32_t count = ReadLE<2>(*this);
  if (count != 0xFFFF) return count;
  return ReadLE<4>(*this);
}

unsigned long VELTArchive::RestoreStringLength(bool& wide) {
  wide = false;
  for (;;) {
    const std::uint32_t length8 = ReadLE<1>(*this);
    if (length8 < kLongLength8) return length8;
    const std::uint32_t length16 = ReadLE<2>(*this);
    if (length16 == kLongLength16) return ReadLE<4>(*this);
    if (length16 != kWideMarker) return length16;
    // A wide marker is followed by the length of the wide string; a second marker
    // there is not part of the format (and would let a hostile archive loop).
    if (wide) Throw(VELTArchiveException::Malformed);
    wide = true;
  }
}

void VELTArchive::RestoreCString(VELTString& text) {
  bool wide = false;
  const unsigned long length = RestoreStringLength(wide);
  // A VELTString holds at most INT_MAX code units.
  if (length > static_cast<unsigned long>(std::numeric_limits<int>::max()) / 2) {
    Throw(VELTArchiveException::Malformed);
  }
  const std::size_t bytes = static_cast<std::size_t>(length) * (wide ? 2 : 1);

  // The body arrives in steps, each no larger than what has arrived so far (and at least
  // kFirstStep): a length that the input does not back ends in EndOfArchive after a
  // bounded allocation, never in one allocation of the announced size.
  std::vector<char> body;
  std::size_t done = 0;
  while (done < bytes) {
    const std::size_t step = std::min(bytes - done, std::max(kFirstStep, done));
    body.resize(done + step);
    Read(body.data() + done, static_cast<int>(step));
    done += step;
  }

  if (wide) {
    std::vector<unsigned short> units(length + 1, 0);
    for (unsigned long i = 0; i < length; ++i) {
      units[i] = static_cast<unsigned short>(static_cast<unsigned char>(body[2 * i]) |
                                             (static_cast<unsigned char>(body[2 * i + 1]) << 8));
    }
    text = VELTString(units.data());
  } else {
    body.push_back('\0');
    text = VELTString(body.data());
  }
}

VELTResult VELTArchive::RestoreClassTag(VELTString& name, bool& isNew, unsigned short* tag) {
  isNew = false;
  const std::uint32_t tag16 = ReadLE<2>(*this);
  if (tag != nullptr) *tag = static_cast<unsigned short>(tag16);
  if (tag16 == kBigTag) {
    // A 32-bit tag is always a class reference or an object reference.
    const std::uint32_t tag32 = ReadLE<4>(*this);
    return (tag32 & kClassFlag32) != 0 ? VELTResult(VELTResult::Success)
                                       : VELTResult(VELTResult::Failure);
  }
  if ((tag16 & kClassFlag16) == 0) return VELTResult(VELTResult::Failure);
  if (tag16 != kNewClassTag) return VELTResult(VELTResult::Success);

  (void)ReadLE<2>(*this);  // the schema number
  const std::uint32_t nameLength = ReadLE<2>(*this);
  if (nameLength >= kMaxClassName) return VELTResult(VELTResult::Failure);
  char bytes[kMaxClassName + 1] = {};
  Read(bytes, static_cast<int>(nameLength));
  name = VELTString(static_cast<const char*>(bytes));
  isNew = true;
  return VELTResult(VELTResult::Success);
}

VELTResult VELTArchive::RestoreClassObject(VELTString& className, unsigned short* tag) {
  VELTString name;
  bool isNew = false;
  const VELTResult result = RestoreClassTag(name, isNew, tag);
  if (result.IsFailure() || !isNew) return result;
  if (className.length() == 0) {
    className = name;
    return result;
  }
  return name == className ? result : VELTResult(VELTResult::Failure);
}

VELTResult VELTArchive::RestoreClassObject(const char* className, unsigned short* tag) {
  VELTString name;
  bool isNew = false;
  const VELTResult result = RestoreClassTag(name, isNew, tag);
  if (result.IsFailure() || !isNew) return result;
  if (className == nullptr || className[0] == '\0') return result;
  return name == VELTString(className) ? result : VELTResult(VELTResult::Failure);
}
