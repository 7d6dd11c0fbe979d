// VELTString on ICU's UnicodeString: construction from every supported encoding,
// comparison, search, substrings and the conversions into callers' buffers.

#include "strings/VELTStringText.h"

#include <VELTBase/VELTStringCodepageConverter.h>
#include <VELTBase/VELTUnrecoverableError.h>

#include <unicode/stringoptions.h>
#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <climits>
#include <cstring>
#include <utility>

// The reinterpret_casts below, between the public unsigned short and int units and ICU's UChar and
// UChar32, rely on these sizes.
static_assert(sizeof(unsigned short) == sizeof(UChar), "UTF-16 units are 16 bits");
static_assert(sizeof(int) == sizeof(UChar32), "UTF-32 units are 32 bits");

namespace {

// Every stored text ends in this unit. So length() is the stored length minus one, and the
// conversions hand ICU the units without it.
constexpr UChar kNul = 0;

// The stored units of a string that is known to be initialised.
const UChar* Data(const icu::UnicodeString& units) { return units.getBuffer(); }

// A capacity count plus one for the terminator, or 0 when that does not fit an int.
int WithTerminator(int32_t count) {
  // Example: 5 gives 6. INT_MAX gives 0 because adding one would overflow.
  if (count < 0 || count >= INT_MAX) return 0;
  return count + 1;
}

// Only a conversion without any error or warning counts; on anything else the buffer
// is left empty.
template <typename Unit>
VELTResult ConversionResult(UErrorCode status, Unit* buf) {
  // Warnings fail too. ICU reports U_STRING_NOT_TERMINATED_WARNING when the text fills the buffer
  // exactly, so "abc" into three bytes of UTF-8 fails and leaves buf empty.
  if (status == U_ZERO_ERROR) return VELTResult::Success;
  buf[0] = 0;
  return VELTResult::Failure;
}

// The UTF-8, UTF-32 and wide conversions differ only in the ICU routine `to`, of the
// shape Unit* to(Unit* dest, int32_t capacity, int32_t* needed, const UChar* src,
// int32_t srcLength, UErrorCode*). `text` is the stored units, terminator included
// (null: an uninitialised string).

// The capacity the text needs in the target, terminator included; 0 when uninitialised.
template <typename Unit, typename ToUnits>
int UnitsNeeded(const icu::UnicodeString* text, ToUnits to) {
  if (text == nullptr) return 0;
  int32_t n = 0;
  UErrorCode status = U_ZERO_ERROR;
  // This is a preflight: with no target and no capacity, ICU only stores the needed count in n and
  // reports an overflow, which is ignored. The terminator is left out of the source and added back
  // by WithTerminator, so an empty string needs 1.
  to(static_cast<Unit*>(nullptr), 0, &n, Data(*text), text->length() - 1, &status);
  return WithTerminator(n);
}

// The text and its terminator into `buf`, by the rules every conversion out shares.
template <typename Unit, typename ToUnits>
VELTResult ConvertInto(const icu::UnicodeString* text, Unit* buf, int size, ToUnits to) {
  // The checks run in this order so that a null buffer is never written and a zero size writes
  // nothing. Past them buf is emptied first, so every later failure leaves it empty and
  // terminated.
  if (buf == nullptr) return VELTResult::InvalidArgument;
  if (size < 1) return VELTResult::Failure;
  buf[0] = 0;
  if (text == nullptr) return VELTResult::Failure;
  int32_t n = 0;
  UErrorCode status = U_ZERO_ERROR;
  to(buf, size, &n, Data(*text), text->length() - 1, &status);
  return ConversionResult(status, buf);
}

}  // namespace

// ---------------------------------------------------------------------------------
// Storage

VELTString::Text_t* VELTStringAccess::NewText() {
  // An allocation failure reported as VELTAllocException becomes null, which callers carry on as
  // an uninitialised string.
  try {
    return new VELTString::Text_t;
  } catch (const VELTAllocException&) {
    return nullptr;
  }
}

VELTString::Text_t* VELTStringAccess::NewText(int32_t units, UChar*& storage) {
  // One block holds the Text_t followed by `units` UTF-16 units. The assertion keeps the units
  // that start right after the object aligned.
  static_assert(sizeof(VELTString::Text_t) % alignof(UChar) == 0, "storage follows the object");
  void* block;
  try {
    block = VELTMemoryManager::AllocateBytes(sizeof(VELTString::Text_t) +
                                             sizeof(UChar) * static_cast<std::size_t>(units));
  } catch (const VELTAllocException&) {
    return nullptr;
  }
  storage = reinterpret_cast<UChar*>(static_cast<unsigned char*>(block) + sizeof(VELTString::Text_t));
  // The object is built in place at the start of the block, and `storage` is left for the caller
  // to alias.
  return new (block) VELTString::Text_t;
}

// Keeps the rule that a text ends in one U+0000 and holds no other. With mayHoldNul the text is
// first cut at an embedded U+0000, so "ab", U+0000, "c" becomes "ab". A string ICU could not grow
// is bogus: it is freed and null is returned.
VELTString::Text_t* VELTStringAccess::Seal(VELTString::Text_t* text, bool mayHoldNul) {
  if (text == nullptr) return nullptr;
  icu::UnicodeString& units = text->units;
  if (mayHoldNul) {
    const int32_t nul = units.indexOf(kNul);
    if (nul >= 0) units.truncate(nul);
  }
  units.append(kNul);
  if (units.isBogus()) {
    delete text;
    return nullptr;
  }
  return text;
}

// The caller's units are moved rather than copied. A bogus `text` or a failed allocation gives an
// uninitialised string that still carries badConversion.
VELTString VELTStringAccess::Adopt(icu::UnicodeString& text, bool badConversion) {
  VELTString::Text_t* t = NewText();
  if (t != nullptr) {
    if (text.isBogus()) {
      delete t;
      t = nullptr;
    } else {
      t->units = std::move(text);
    }
  }
  return VELTString(Seal(t, true), badConversion);
}

VELTString VELTStringAccess::FromUnits(const UChar* units, int32_t length) {
  VELTString::Text_t* t = NewText();
  // A length of zero or less gives the empty string.
  if (t != nullptr && length > 0) t->units.setTo(units, length);
  return VELTString(Seal(t, true));
}

bool VELTStringAccess::AppendDecoded(icu::UnicodeString& out,
                                     VELTStringCodepageConverter::Lease_t& lease,
                                     const char* bytes, int32_t length) {
  // An invalid lease fails before anything is read. An empty input succeeds and appends nothing.
  if (!lease.IsValid()) return false;
  if (length <= 0) return true;
  if (lease.IsUTF8()) {
    // UTF-8 never needs more UTF-16 units than it has bytes; the direct routine gives the
    // same text as the code-page converter (U+FFFD for each maximal ill-formed subpart).
    const int32_t old = out.length();
    // Keeps old + length + 1 from overflowing int32_t.
    if (length > INT32_MAX - old - 1) return false;
    const int32_t capacity = old + length + 1;
    UChar* dst = out.getBuffer(capacity);
    if (dst == nullptr) return false;
    int32_t written = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(dst + old, capacity - old, &written, bytes, length, 0xFFFD, nullptr,
                         &status);
    // On failure the units written after `old` are dropped, so `out` keeps its previous text.
    // Ill-formed bytes become U+FFFD and do not fail.
    out.releaseBuffer(U_FAILURE(status) ? old : old + written);
    return U_SUCCESS(status);
  }
  UConverter* converter = lease.Get();
  if (converter == nullptr) return false;
  UErrorCode status = U_ZERO_ERROR;
  // Other code pages decode into a temporary first, so a failure leaves `out` untouched.
  icu::UnicodeString piece(bytes, length, converter, status);
  if (U_FAILURE(status) || piece.isBogus()) return false;
  if (out.isEmpty()) {
    out = std::move(piece);  // nothing before it (the string constructor): no copy
  } else {
    out.append(piece);
  }
  return !out.isBogus();
}

VELTString::VELTString(Text_t* text, bool badConversion)
    : m_badConversion(badConversion), m_text(text) {}

// ---------------------------------------------------------------------------------
// Construction

VELTString::VELTString() : m_badConversion(false), m_text(nullptr) {
  // Builds an empty, terminated text. If allocation fails, the string is uninitialised and
  // length() is -1.
  m_text = VELTStringAccess::Seal(VELTStringAccess::NewText(), false);
}

VELTString::VELTString(const VELTString& other)
    : m_badConversion(other.m_badConversion), m_text(nullptr) {
  // Copying an uninitialised string gives an uninitialised one. The units are copied with their
  // terminator, so no Seal is needed.
  if (other.m_text == nullptr) return;
  Text_t* t = VELTStringAccess::NewText();
  if (t == nullptr) return;
  t->units = other.m_text->units;
  if (t->units.isBogus()) {
    delete t;
    t = nullptr;
  }
  m_text = t;
}

VELTString::VELTString(VELTString&& other) noexcept
    : m_badConversion(other.m_badConversion), m_text(other.m_text) {
  // The source is left uninitialised, so its destructor frees nothing and its length() is -1.
  other.m_text = nullptr;
}

VELTString::VELTString(unsigned short c) : m_badConversion(false), m_text(nullptr) {
  Text_t* t = VELTStringAccess::NewText();
  // A zero unit gives the empty string, not a string holding U+0000.
  if (t != nullptr && c != 0) t->units.append(static_cast<UChar>(c));
  m_text = VELTStringAccess::Seal(t, false);
}

VELTString::VELTString(int c) : m_badConversion(false), m_text(nullptr) {
  Text_t* t = VELTStringAccess::NewText();
  // A value outside the code point range gives the empty string, flagged as a bad conversion. A
  // supplementary value such as 0x1F600 is appended as two surrogate units.
  if (c < 0 || c > 0x10FFFF) {
    m_badConversion = true;
  } else if (t != nullptr && c != 0) {
    // A surrogate code point becomes the one (lone) unit it is, as from a UTF-16 unit.
    t->units.append(static_cast<UChar32>(c));
  }
  m_text = VELTStringAccess::Seal(t, false);
}

VELTString::VELTString(const unsigned short* s) : m_badConversion(false), m_text(nullptr) {
  Text_t* t = VELTStringAccess::NewText();
  if (t != nullptr && s != nullptr) {
    const UChar* units = reinterpret_cast<const UChar*>(s);
    // Reads up to the first zero unit.
    t->units.setTo(units, u_strlen(units));
  }
  m_text = VELTStringAccess::Seal(t, false);
}

VELTString::VELTString(const int* s) : m_badConversion(false), m_text(nullptr) {
  Text_t* t = VELTStringAccess::NewText();
  if (t != nullptr && s != nullptr) {
    const UChar32* points = reinterpret_cast<const UChar32*>(s);
    // Count first: an overflow or a missing terminator are the expected answers of a
    // count into no buffer; anything else is an invalid code point.
    int32_t needed = 0;
    UErrorCode status = U_ZERO_ERROR;
    // A length of -1 makes ICU read up to the first zero code point.
    u_strFromUTF32(nullptr, 0, &needed, points, -1, &status);
    if (status != U_ZERO_ERROR && status != U_BUFFER_OVERFLOW_ERROR &&
        status != U_STRING_NOT_TERMINATED_WARNING) {
      m_badConversion = true;
    } else if (needed > 0 && needed < INT32_MAX) {
      UChar* dst = t->units.getBuffer(needed + 1);
      if (dst != nullptr) {
        int32_t written = 0;
        status = U_ZERO_ERROR;
        u_strFromUTF32(dst, needed + 1, &written, points, -1, &status);
        // On failure the units are discarded rather than kept half-written.
        t->units.releaseBuffer(U_SUCCESS(status) ? written : 0);
        if (U_FAILURE(status)) m_badConversion = true;
      }
    } else if (needed != 0) {
      m_badConversion = true;
    }
  }
  m_text = VELTStringAccess::Seal(t, false);
}

VELTString::VELTString(const char* s, const char* codepage)
    : m_badConversion(false), m_text(nullptr) {
  // A null or empty name asks the lease for its default converter. A named page that fails to open
  // sets badConversion from the start.
  const bool named = codepage != nullptr && codepage[0] != '\0';
  VELTStringCodepageConverter::Lease_t lease(named ? codepage : nullptr, true);
  m_badConversion = lease.NamedFailed();
  const std::size_t length = s != nullptr ? std::strlen(s) : 0;
  // A text too long for an int32_t count gives the empty string, flagged as bad.
  if (length >= static_cast<std::size_t>(INT32_MAX)) {
    m_badConversion = true;
    m_text = VELTStringAccess::Seal(VELTStringAccess::NewText(), false);
    return;
  }
  const int32_t n = static_cast<int32_t>(length);
  if (n > 0 && lease.IsUTF8()) {
    // The common case, decoded straight into storage that shares the string's block:
    // UTF-8 never needs more UTF-16 units than it has bytes, and no byte but NUL
    // decodes to U+0000.
    UChar* storage = nullptr;
    // Allocates n + 1 units: at most one per byte, plus the terminator.
    Text_t* t = VELTStringAccess::NewText(n + 1, storage);
    // If the block cannot be allocated, the string stays uninitialised.
    if (t == nullptr) return;
    int32_t written = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(storage, n + 1, &written, s, n, 0xFFFD, nullptr, &status);
    // Ill-formed bytes become U+FFFD without an error, so any error here flags the string and
    // leaves it empty after Seal.
    if (status == U_ZERO_ERROR) {
      // The string aliases the block's storage as a writable buffer of capacity n + 1. Since
      // written is at most n, ICU wrote a terminator, and the length written + 1 takes it in, so
      // no Seal is needed.
      t->units.setTo(storage, written + 1, n + 1);
    } else {
      m_badConversion = true;
    }
    m_text = status == U_ZERO_ERROR ? t : VELTStringAccess::Seal(t, false);
    return;
  }
  Text_t* t = VELTStringAccess::NewText();
  // A failed decode clears whatever was appended and flags the string.
  if (t != nullptr && n > 0 && !VELTStringAccess::AppendDecoded(t->units, lease, s, n)) {
    t->units.remove();
    m_badConversion = true;
  }
  // Only a code page that maps some byte to U+0000 can bring one in.
  m_text = VELTStringAccess::Seal(t, true);
}

VELTString::~VELTString() { delete m_text; }

VELTString& VELTString::operator=(const VELTString& other) {
  if (this == &other) return *this;
  // The copy is made first, so the old text is freed only once its replacement exists. An
  // uninitialised `other`, or a failed copy, leaves this string uninitialised.
  VELTString copy(other);
  delete m_text;
  m_text = copy.m_text;
  copy.m_text = nullptr;
  m_badConversion = other.m_badConversion;
  return *this;
}

VELTString& VELTString::operator=(VELTString&& other) noexcept {
  if (this == &other) return *this;
  delete m_text;
  m_text = other.m_text;
  m_badConversion = other.m_badConversion;
  other.m_text = nullptr;
  return *this;
}

VELTString VELTString::operator+(const VELTString& other) const {
  // An uninitialised left side gives a new empty string, not an uninitialised one. An
  // uninitialised right side adds nothing.
  if (m_text == nullptr) return VELTString();
  Text_t* t = VELTStringAccess::NewText();
  if (t != nullptr) {
    const icu::UnicodeString& mine = m_text->units;
    // Both sides are taken without their terminators, and Seal adds one: "ab" plus "c" stores
    // "abc" and U+0000.
    t->units.setTo(mine, 0, mine.length() - 1);
    if (other.m_text != nullptr) {
      const icu::UnicodeString& theirs = other.m_text->units;
      t->units.append(theirs, 0, theirs.length() - 1);
    }
  }
  return VELTString(VELTStringAccess::Seal(t, false));
}

// ---------------------------------------------------------------------------------
// Comparison

int VELTString::compareTo(const VELTString& other) const {
  // An uninitialised string sorts first, even against another uninitialised one, so two of them
  // each give -1 against the other.
  if (m_text == nullptr) return -1;
  if (other.m_text == nullptr) return 1;
  // The terminators take part: U+0000 sorts below everything, so a prefix comes first.
  const int8_t r = m_text->units.compareCodePointOrder(other.m_text->units);
  // The comparison uses code point order, so a supplementary character sorts after U+FFFF rather
  // than among the surrogates. ICU's result is reduced to -1, 0 or 1.
  return (r > 0) - (r < 0);
}

int VELTString::compareToIgnoreCase(const VELTString& other) const {
  if (m_text == nullptr) return -1;
  if (other.m_text == nullptr) return 1;
  // Compares after full case folding, in code point order, with the terminators taking part as in
  // compareTo.
  const int8_t r = m_text->units.caseCompare(other.m_text->units,
                                             U_FOLD_CASE_DEFAULT | U_COMPARE_CODE_POINT_ORDER);
  return (r > 0) - (r < 0);
}

bool VELTString::equals(const VELTString& other) const {
  // Two uninitialised strings are never equal.
  return m_text != nullptr && other.m_text != nullptr && m_text->units == other.m_text->units;
}

bool VELTString::equalsIgnoreCase(const VELTString& other) const {
  return m_text != nullptr && other.m_text != nullptr && compareToIgnoreCase(other) == 0;
}

bool VELTString::operator<(const VELTString& other) const { return compareTo(other) < 0; }
bool VELTString::operator<=(const VELTString& other) const { return compareTo(other) <= 0; }
bool VELTString::operator>(const VELTString& other) const { return compareTo(other) > 0; }
bool VELTString::operator>=(const VELTString& other) const { return compareTo(other) >= 0; }

// ---------------------------------------------------------------------------------
// Access and search

int VELTString::length() const { return m_text != nullptr ? m_text->units.length() - 1 : -1; }

// Index length() reads the terminator, 0. ICU gives 0xFFFF for an index outside the stored units,
// the same value returned here for an uninitialised string.
unsigned short VELTString::charAt(int i) const {
  return m_text != nullptr ? m_text->units.charAt(i) : 0xFFFF;
}

int VELTString::indexOf(unsigned short c) const {
  // Searching for 0 finds the terminator at length().
  return m_text != nullptr ? m_text->units.indexOf(static_cast<UChar>(c)) : -1;
}

int VELTString::indexOf(unsigned short c, int from) const {
  return m_text != nullptr ? m_text->units.indexOf(static_cast<UChar>(c), from) : -1;
}

int VELTString::lastIndexOf(unsigned short c) const {
  // lastIndexOf(0) likewise finds the terminator at length().
  return m_text != nullptr ? m_text->units.lastIndexOf(static_cast<UChar>(c)) : -1;
}

int VELTString::lastIndexOf(unsigned short c, int from) const {
  return m_text != nullptr ? m_text->units.lastIndexOf(static_cast<UChar>(c), from) : -1;
}

int VELTString::indexOf(const VELTString& s, int from) const {
  if (m_text == nullptr || s.m_text == nullptr) return -1;
  const int len = length();
  const int n = s.length();
  if (n == 0) return from < len ? len : -1;
  if (from < 0) from = 0;
  // A negative `from` starts at 0, and a start past len - n cannot fit `s`. The search covers
  // units from..len-1, never the terminator, and uses the n units of `s` without its own. Example:
  // "bc" in "abcbc" from 2 gives 3.
  if (from > len - n) return -1;
  return m_text->units.indexOf(s.m_text->units, 0, n, from, len - from);
}

int VELTString::lastIndexOf(const VELTString& s, int from) const {
  if (m_text == nullptr || s.m_text == nullptr) return -1;
  const int len = length();
  const int n = s.length();
  if (n == 0) return from <= len ? len : -1;
  if (from < 0) from = 0;
  if (from > len - n) return -1;
  // Searches the same window as indexOf, from its end. Example: "bc" in "abcbc" from 0 gives 3,
  // and from 4 gives -1 because 4 exceeds 5 - 2.
  return m_text->units.lastIndexOf(s.m_text->units, 0, n, from, len - from);
}

bool VELTString::startsWith(const VELTString& prefix) const {
  if (m_text == nullptr || prefix.m_text == nullptr) return false;
  const int n = prefix.length();
  // An empty prefix never matches, and neither does one longer than the string.
  return n > 0 && n <= length() &&
         m_text->units.compare(0, n, prefix.m_text->units, 0, n) == 0;
}

bool VELTString::endsWith(const VELTString& suffix) const {
  if (m_text == nullptr || suffix.m_text == nullptr) return false;
  const int len = length();
  const int n = suffix.length();
  // Compares the last n units before the terminator. An empty suffix never matches.
  return n > 0 && n <= len && m_text->units.compare(len - n, n, suffix.m_text->units, 0, n) == 0;
}

VELTString VELTString::substring(int begin, int end) const {
  if (m_text == nullptr) return VELTString();
  const int len = length();
  // Bounds are clamped: (-2, 99) on "hello" gives "hello", and a begin at or past the end gives
  // the empty string. The result is a new copy of the units.
  if (begin < 0) begin = 0;
  if (end > len) end = len;
  if (end <= begin) return VELTString();
  return VELTStringAccess::FromUnits(Data(m_text->units) + begin, end - begin);
}

VELTString VELTString::substring(int begin) const {
  return m_text != nullptr ? substring(begin, length()) : VELTString();
}

VELTString VELTString::replace(unsigned short oldChar, unsigned short newChar) const {
  if (m_text == nullptr) return VELTString();
  Text_t* t = VELTStringAccess::NewText();
  // A failed allocation gives an uninitialised string.
  if (t == nullptr) return VELTString(static_cast<Text_t*>(nullptr));
  // The stored units are replaced terminator included, then read back up to the first
  // U+0000: replacing 0 appends one unit, replacing by 0 cuts the text.
  const icu::UnicodeString& src = m_text->units;
  const int32_t total = src.length();
  const UChar* from = Data(src);
  // total + 1 units leave room for the terminator that Seal appends.
  UChar* dst = t->units.getBuffer(total + 1);
  int32_t n = 0;
  if (dst != nullptr) {
    for (int32_t i = 0; i < total; ++i) {
      const UChar c = from[i] == oldChar ? static_cast<UChar>(newChar) : from[i];
      if (c == 0) break;
      dst[n++] = c;
    }
    t->units.releaseBuffer(n);
  }
  return VELTString(VELTStringAccess::Seal(t, false));
}

unsigned int VELTString::hashCode() const {
  if (m_text == nullptr) return 0;
  // The magnitude of the signed hash, taken in unsigned arithmetic so that the most
  // negative value needs no negation that overflows.
  const int32_t h = m_text->units.hashCode();
  const uint32_t u = static_cast<uint32_t>(h);
  // Example: -5 gives 5, and INT32_MIN gives 0x80000000. ICU's hash covers the terminator as well.
  return h < 0 ? 0u - u : u;
}

// ---------------------------------------------------------------------------------
// Conversions out

int VELTString::getConvertToUTF16Size() const {
  // The count includes the terminator: "ab" needs 3, and an uninitialised string gives 0.
  return m_text != nullptr ? m_text->units.length() : 0;
}

VELTResult VELTString::convertToUTF16(unsigned short* buf, int size) const {
  if (buf == nullptr) return VELTResult::InvalidArgument;
  if (size < 1) return VELTResult::Failure;
  // The buffer must also hold the terminator, which the memcpy copies along with the text.
  if (m_text == nullptr || size < m_text->units.length()) {
    buf[0] = 0;
    return VELTResult::Failure;
  }
  std::memcpy(buf, Data(m_text->units), sizeof(UChar) * m_text->units.length());
  return VELTResult::Success;
}

int VELTString::getConvertToUTF8Size() const {
  // The same templates serve UTF-32 and wide characters below, with only the ICU routine changed.
  return UnitsNeeded<char>(VELTStringAccess::Units(*this), u_strToUTF8);
}

VELTResult VELTString::convertToUTF8(char* buf, int size) const {
  return ConvertInto(VELTStringAccess::Units(*this), buf, size, u_strToUTF8);
}

int VELTString::getConvertToUTF32Size() const {
  return UnitsNeeded<UChar32>(VELTStringAccess::Units(*this), u_strToUTF32);
}

VELTResult VELTString::convertToUTF32(int* buf, int size) const {
  return ConvertInto(VELTStringAccess::Units(*this), reinterpret_cast<UChar32*>(buf), size,
                     u_strToUTF32);
}

int VELTString::getConvertToWideCharacterSize() const {
  return UnitsNeeded<wchar_t>(VELTStringAccess::Units(*this), u_strToWCS);
}

VELTResult VELTString::convertToWideCharacter(wchar_t* buf, int size) const {
  return ConvertInto(VELTStringAccess::Units(*this), buf, size, u_strToWCS);
}

int VELTString::getConvertToMBCSSize(const char* codepage) const {
  if (m_text == nullptr) return 0;
  VELTStringCodepageConverter::Lease_t lease(codepage, true);
  UConverter* converter = lease.Get();
  if (converter == nullptr) return 0;
  UErrorCode status = U_ZERO_ERROR;
  // This is a preflight that leaves out the stored terminator; WithTerminator adds it back. A
  // missing converter, or an uninitialised string, gives 0.
  const int32_t n =
      ucnv_fromUChars(converter, nullptr, 0, Data(m_text->units), length(), &status);
  return WithTerminator(n);
}

VELTResult VELTString::convertToMBCS(char* buf, int size, const char* codepage, bool replace,
                                     char replacement) const {
  if (buf == nullptr) return VELTResult::InvalidArgument;
  if (size < 1) return VELTResult::Failure;
  // buf is emptied before anything can fail, so each failure after this leaves it empty and
  // terminated.
  buf[0] = 0;
  if (m_text == nullptr) return VELTResult::Failure;
  VELTStringCodepageConverter::Lease_t lease(codepage, true);
  UConverter* converter = lease.Get();
  if (converter == nullptr) return VELTResult::UnexpectedError;
  UErrorCode status = U_ZERO_ERROR;
  ucnv_fromUChars(converter, buf, size, Data(m_text->units), length(), &status);
  // Only a result that fits together with its terminator counts as success.
  const VELTResult result = ConversionResult(status, buf);
  if (result == VELTResult::Success && replace) {
    char subst[32];  // ICU's substitution sequences are at most 4 bytes
    int8_t substLength = static_cast<int8_t>(sizeof subst);
    UErrorCode substStatus = U_ZERO_ERROR;
    ucnv_getSubstChars(converter, subst, &substLength, &substStatus);
    if (U_SUCCESS(substStatus) && substLength > 0) {
      // Every output byte that occurs anywhere in the converter's substitution sequence becomes
      // `replacement`; the scan stops at the terminator.
      for (int i = 0; i < size && buf[i] != '\0'; ++i) {
        if (std::memchr(subst, buf[i], static_cast<std::size_t>(substLength)) != nullptr) {
          buf[i] = replacement;
        }
      }
    }
  }
  return result;
}

int VELTString::getConvertToRestrictedASCIISize() const {
  return getConvertToMBCSSize("US-ASCII");
}

namespace {

// The bytes kept by the restricted-ASCII conversion: the control characters but line
// feed, space, double quote, % & ' ( ) * + , - . / : ; < = > ?, digits, letters and
// underscore.
bool IsRestrictedASCII(unsigned char c) {
  if (c >= 0x01 && c <= 0x1F) return c != 0x0A;
  if (c >= 0x25 && c <= 0x3F) return true;
  if ((c >= 0x41 && c <= 0x5A) || (c >= 0x61 && c <= 0x7A)) return true;
  return c == 0x20 || c == 0x22 || c == 0x5F || c == 0x7F;
}

}  // namespace

VELTResult VELTString::convertToRestrictedASCII(char* buf, int size) const {
  if (buf == nullptr) return VELTResult::InvalidArgument;
  if (size < 1) return VELTResult::Failure;
  char* scratch;
  try {
    // The scratch buffer has the caller's size, so the conversion fails exactly when buf would be
    // too small. An allocation failure leaves buf empty.
    scratch = static_cast<char*>(VELTMemoryManager::Allocate(static_cast<unsigned int>(size)));
  } catch (const VELTAllocException&) {
    buf[0] = 0;
    return VELTResult::Failure;
  }
  // No substitution pass runs here. The filter below turns byte 0x1A, and every byte outside the
  // kept set, into '_'.
  const VELTResult result = convertToMBCS(scratch, size, "US-ASCII", false, '_');
  if (result != VELTResult::Success) {
    buf[0] = 0;
    VELTMemoryManager::Deallocate(scratch);
    return result;
  }
  int i = 0;
  for (; i < size && scratch[i] != '\0'; ++i) {
    const unsigned char c = static_cast<unsigned char>(scratch[i]);
    // Example: "a#b" becomes "a_b".
    buf[i] = (c != 0x1A && IsRestrictedASCII(c)) ? static_cast<char>(c) : '_';
  }
  // A successful conversion left its terminator within `size`.
  buf[i < size ? i : size - 1] = '\0';
  VELTMemoryManager::Deallocate(scratch);
  return result;
}
