/*
 * Parses text values from the buffer manager: numbers, unset markers, characters, booleans,
 * escaped strings and lines. A table built at compile time sorts bytes into number characters,
 * blanks and line breaks. A number is first looked for entirely inside the current window, and
 * otherwise read byte by byte with ReadByte and BackUpOneChar; a run of line breaks inside a
 * number is passed over, so a number can go on across lines. Most reads skip leading white space
 * and accept UNSET_CHAR as an unset field. Writes send bytes one at a time through SetByte.
 */
#include <VELTBase/VELTDefaultTxtBuffer.h>

#include <VELTBase/VELTErrorEvent.h>
#include <VELTBase/VELTFloatUtil.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTWarningEvent.h>

#include <charconv>
#include <climits>
#include <cstring>
#include <string>

namespace {

const char kInvalidDigitLength[] = " Found number with invalid digit length.\n";
const char kNumberTooLong[] = " Found number with digit length more than maximum possible length of %d.\n";
const char kShortOutOfRange[] = "\n Found short with value out of range.\n";
const char kInvalidLine[] = "\n Found line with invalid length.\n";
const char kLineTooLong[] = "\n Found line longer than %d characters.\n";

// Byte classes: one table lookup per byte on the reading paths.
enum : unsigned char { kNumberChar = 1, kBlankChar = 2, kBreakChar = 4 };

// Each byte belongs to at most one class. Signs, "e", "E" and "." count as number characters, so
// "1.5e-3" is scanned as one token.
struct ByteClasses {
  unsigned char of[256] = {};
  constexpr ByteClasses() {
    for (int c = '0'; c <= '9'; ++c) of[c] = kNumberChar;
    for (unsigned char c : {'+', '-', 'e', 'E', '.'}) of[c] = kNumberChar;
    of[static_cast<unsigned char>(VELTDefaultTxtBuffer::SPACE_CHAR)] = kBlankChar;
    of[static_cast<unsigned char>(VELTDefaultTxtBuffer::TAB_CHAR)] = kBlankChar;
    of[static_cast<unsigned char>(VELTDefaultTxtBuffer::CR_CHAR)] = kBreakChar;
    of[static_cast<unsigned char>(VELTDefaultTxtBuffer::LF_CHAR)] = kBreakChar;
  }
};
constexpr ByteClasses kClasses;

bool IsBreak(unsigned char c) { return kClasses.of[c] == kBreakChar; }
bool IsBlank(unsigned char c) { return kClasses.of[c] == kBlankChar; }
bool IsNumberChar(unsigned char c) { return kClasses.of[c] == kNumberChar; }
// This tests both bits, so it accepts blanks and line breaks.
bool IsWhiteSpace(unsigned char c) { return (kClasses.of[c] & (kBlankChar | kBreakChar)) != 0; }

// [sign] digits, stopping at the first other character; 0 without digits. Saturates far
// beyond any 32-bit range so that callers can range-check.
long long ParseInteger(const char* text) {
  // For example, "-42x" gives -42, and "+" alone gives 0.
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  long long value = 0;
  for (; *text >= '0' && *text <= '9'; ++text) {
    // Once the value reaches (LLONG_MAX - 9) / 10, further digits are dropped, so the result stays
    // far outside the 32-bit range without overflowing.
    if (value < (LLONG_MAX - 9) / 10) value = value * 10 + (*text - '0');
  }
  return negative ? -value : value;
}

// For example, 3000000000 becomes INT_MAX.
int ToInt(long long value) {
  if (value > INT_MAX) return INT_MAX;
  if (value < INT_MIN) return INT_MIN;
  return static_cast<int>(value);
}

}  // namespace

VELTDefaultTxtBuffer::VELTDefaultTxtBuffer(const VELTFileHandle& file, bool forWriting)
    : VELTDefaultBuffer(file, forWriting) {}

VELTDefaultTxtBuffer::VELTDefaultTxtBuffer(const unsigned char* data, unsigned int size)
    : VELTDefaultBuffer(data, size) {}

VELTDefaultTxtBuffer::VELTDefaultTxtBuffer(const VELTDefaultTxtBuffer& other) : VELTDefaultBuffer(other) {}

VELTDefaultTxtBuffer::~VELTDefaultTxtBuffer() = default;

// For any other set, bytes are read while they belong to the set, and the offset is then backed up
// one byte so the first byte outside the set is read next. A NUL byte also ends the run.
bool VELTDefaultTxtBuffer::SkipChars(const char* set) {
  if (set != nullptr && std::strcmp(set, WHITE_SPACES) == 0) {
    SkipWhiteSpace();
    return true;
  }
  unsigned char c = 0;
  for (;;) {
    const bool read = ReadByte(c).IsSuccess();
    if (!read || set == nullptr || std::strchr(set, c) == nullptr || c == '\0') break;
  }
  BackUpOneChar();
  return true;
}

void VELTDefaultTxtBuffer::SkipWhiteSpace() {
  // White space inside the window is passed over at once; at the window's end the loop
  // below reads on byte by byte, which moves the window.
  const VELTBufferManager* manager = m_bufferManager.Get();
  if (manager != nullptr) {
    uint32_t available = 0;
    // PeekSpan gives the bytes from m_offset to the window's end, with their count, or null
    // outside the window. A span that is all white space lets the loop ask again from the new
    // offset.
    for (const unsigned char* at; (at = manager->PeekSpan(m_offset, available)) != nullptr;) {
      uint32_t n = 0;
      while (n < available && IsWhiteSpace(at[n])) ++n;
      m_offset += n;
      if (n < available) return;
    }
  }
  // SkipChars' rule: the first byte that is not white space is read next.
  unsigned char c = 0;
  // The byte-wise loop reads one byte past the white space and then backs up over it.
  while (ReadByte(c).IsSuccess() && IsWhiteSpace(c)) {
  }
  BackUpOneChar();
}

// This is the fast path: it returns false to hand over to the byte-wise path. The limit of
// maxLength - 1 leaves room for the NUL. For example, the window "12.5 x" gives "12.5", with the
// offset moved past the blank to "x".
bool VELTDefaultTxtBuffer::ExtractNumberInWindow(int maxLength, char* text) {
  const VELTBufferManager* manager = m_bufferManager.Get();
  if (manager == nullptr) return false;
  uint32_t available = 0;
  const unsigned char* at = manager->PeekSpan(m_offset, available);
  if (at == nullptr) return false;
  const uint32_t full = static_cast<uint32_t>(maxLength - 1);
  const uint32_t limit = available < full ? available : full;
  uint32_t n = 0;
  // Copied while scanned: the text is thrown away when the byte-wise path takes over.
  for (; n < limit && IsNumberChar(at[n]); ++n) text[n] = static_cast<char>(at[n]);
  // The byte-wise path decides when the number is empty, fills the text or reaches the
  // window's end.
  if (n == 0 || n == limit) return false;
  // A run of line breaks is passed over; the number goes on after it when a number
  // character follows (the byte-wise path joins the parts).
  uint32_t end = n;
  while (end < available && IsBreak(at[end])) ++end;
  if (end == available || (end > n && IsNumberChar(at[end]))) return false;
  text[n] = '\0';
  if (IsBlank(at[end])) {
    m_offset += end + 1;  // the blank ending the number is consumed
  } else {
    // Any other byte is read next, and the byte before it when the text ends with "e" or
    // "E" (the letter stays in the text).
    m_offset += end;
    if (at[n - 1] == 'e' || at[n - 1] == 'E') --m_offset;
  }
  return true;
}

// When c is a break, the run of breaks that follows is also consumed, and the offset is restored
// to the first byte that is not a break. So "\r\n\r\nA" counts as one line end and "A" is read
// next.
bool VELTDefaultTxtBuffer::IsLineFeed(unsigned char c) {
  if (!IsBreak(c)) return false;
  for (;;) {
    const uint32_t before = m_offset;
    unsigned char next = 0;
    if (ReadByte(next).IsFailure() || !IsBreak(next)) {
      m_offset = before;
      return true;
    }
  }
}

// The byte-wise path rejoins a number split by line breaks or by the window's end; the text must
// hold maxLength bytes.
VELTResult VELTDefaultTxtBuffer::ExtractNumberBuffer(int maxLength, char* text) {
  if (ExtractNumberInWindow(maxLength, text)) return VELTResult::Success;
  unsigned char c = 0;
  if (ReadByte(c).IsFailure()) {
    VELTWarningEvent::Fire(kInvalidDigitLength);
    return VELTResult::Failure;
  }
  int count = 0;
  bool ended = false;
  for (;;) {
    // A blank that ends a number is consumed.
    if (IsBlank(c)) {
      ended = true;
      break;
    }
    if (IsLineFeed(c)) {
      // The number goes on after the line break.
    } else if (!IsNumberChar(c)) {
      // A byte outside the number is left to be read next, and the "e" before it too when the text
      // ends in one, as in the window path.
      BackUpOneChar();
      if (count > 0 && (text[count - 1] == 'e' || text[count - 1] == 'E')) BackUpOneChar();
      ended = true;
      break;
    } else {
      text[count++] = static_cast<char>(c);
      // A full text stops the loop without ending the number; the check after the loop decides.
      if (count >= maxLength - 1) break;
    }
    if (ReadByte(c).IsFailure()) {
      // The end of the data ends the number.
      BackUpOneChar();
      ended = true;
      break;
    }
  }
  // With no number characters at all, the read fails with a warning.
  if (count == 0) {
    VELTWarningEvent::Fire(kInvalidDigitLength);
    return VELTResult::Failure;
  }
  text[count] = '\0';
  if (ended) return VELTResult::Success;
  // The text is full: the number must end right here.
  VELTResult read = ReadByte(c);
  while (read.IsSuccess() && IsBreak(c)) read = ReadByte(c);
  // When the data ends right after a full text, the number ends with it.
  if (read.IsFailure()) {
    BackUpOneChar();
    return VELTResult::Success;
  }
  if (IsBlank(c)) return VELTResult::Success;
  // A number character, or any other byte, right after a full text means the number is too long;
  // the byte is left to be read next.
  VELTErrorEvent::Fire(kNumberTooLong, maxLength);
  BackUpOneChar();
  return VELTResult::Failure;
}

// The marker is consumed when present; any other byte is put back.
VELTResult VELTDefaultTxtBuffer::CheckUnsetField(bool& unset) {
  unset = false;
  unsigned char c = 0;
  if (ReadByte(c).IsFailure()) return VELTResult::Failure;
  if (c == UNSET_CHAR) {
    unset = true;
  } else {
    BackUpOneChar();
  }
  return VELTResult::Success;
}

bool VELTDefaultTxtBuffer::IsUnsetField() {
  bool unset = false;
  if (CheckUnsetField(unset).IsFailure()) BackUpOneChar();
  return unset;
}

// An unset field leaves value at UNSET_DOUBLE and still succeeds.
VELTResult VELTDefaultTxtBuffer::ReadDouble(double& value) {
  value = UNSET_DOUBLE;
  SkipWhiteSpace();
  bool unset = false;
  if (CheckUnsetField(unset).IsFailure()) return VELTResult::Failure;
  if (unset) return VELTResult::Success;
  char text[SIZE_OF_DIGITS_IN_DOUBLE];
  const VELTResult result = ExtractNumberBuffer(SIZE_OF_DIGITS_IN_DOUBLE, text);
  if (result.IsSuccess()) value = VELTFloatUtil::veltstrtod(text, nullptr);
  return result;
}

// No white space is skipped here; ReadInt skips it first and ReadIntOrWhiteSpace does not. Values
// outside int saturate, so "99999999999" gives INT_MAX.
VELTResult VELTDefaultTxtBuffer::ReadIntegerValue(int& value) {
  value = UNSET_INT;
  bool unset = false;
  if (CheckUnsetField(unset).IsFailure()) return VELTResult::Failure;
  if (unset) return VELTResult::Success;
  char text[SIZE_OF_DIGITS_IN_INT];
  const VELTResult result = ExtractNumberBuffer(SIZE_OF_DIGITS_IN_INT, text);
  if (result.IsSuccess()) value = ToInt(ParseInteger(text));
  return result;
}

VELTResult VELTDefaultTxtBuffer::ReadInt(int& value) {
  value = UNSET_INT;
  SkipWhiteSpace();
  return ReadIntegerValue(value);
}

VELTResult VELTDefaultTxtBuffer::ReadIntOrWhiteSpace(int& value) {
  value = UNSET_INT;
  return ReadIntegerValue(value);
}

VELTResult VELTDefaultTxtBuffer::ReadShort(short& value) {
  value = static_cast<short>(UNSET_INT);
  SkipWhiteSpace();
  bool unset = false;
  if (CheckUnsetField(unset).IsFailure()) return VELTResult::Failure;
  if (unset) return VELTResult::Success;
  char text[SIZE_OF_DIGITS_IN_SHORT];
  const VELTResult result = ExtractNumberBuffer(SIZE_OF_DIGITS_IN_SHORT, text);
  if (result.IsFailure()) return result;
  const long long number = ParseInteger(text);
  // For example, "40000" is refused, and value keeps the unset value cast to short.
  if (number < SHRT_MIN || number > SHRT_MAX) {
    VELTErrorEvent::Fire(kShortOutOfRange);
    return VELTResult::Failure;
  }
  value = static_cast<short>(number);
  return VELTResult::Success;
}

// The value is left untouched when the field is unset or the read fails; "-1" gives ULONG_MAX.
VELTResult VELTDefaultTxtBuffer::ReadULngInt(unsigned long& value) {
  SkipWhiteSpace();
  bool unset = false;
  if (CheckUnsetField(unset).IsFailure()) return VELTResult::Failure;
  if (unset) return VELTResult::Success;
  char text[SIZE_OF_DIGITS_IN_INT];
  const VELTResult result = ExtractNumberBuffer(SIZE_OF_DIGITS_IN_INT, text);
  // A minus sign wraps around, as the standard unsigned conversion does.
  if (result.IsSuccess()) value = static_cast<unsigned long>(ParseInteger(text));
  return result;
}

VELTResult VELTDefaultTxtBuffer::ReadSingleByteAsInt(int& value) { return ReadInt(value); }

VELTResult VELTDefaultTxtBuffer::ReadChar(char& value) {
  // UNSET_CHAR stays in value when no byte can be read.
  value = UNSET_CHAR;
  SkipWhiteSpace();
  unsigned char c = 0;
  if (ReadByte(c).IsFailure()) return VELTResult::Failure;
  value = static_cast<char>(c);
  return VELTResult::Success;
}

VELTResult VELTDefaultTxtBuffer::ReadUChar(unsigned char& value) {
  char c = UNSET_CHAR;
  const VELTResult result = ReadChar(c);
  value = static_cast<unsigned char>(c);
  return result;
}

// Only TRUE_CHAR and FALSE_CHAR are accepted; any other character is consumed and the read fails.
VELTResult VELTDefaultTxtBuffer::ReadBoolean(bool& value) {
  value = false;
  char c = UNSET_CHAR;
  if (ReadChar(c).IsFailure()) return VELTResult::Failure;
  if (c == TRUE_CHAR) {
    value = true;
  } else if (c != FALSE_CHAR) {
    return VELTResult::Failure;
  }
  return VELTResult::Success;
}

// ReadChar skips white space first, and only the byte after it is put back, so the white space
// stays skipped.
bool VELTDefaultTxtBuffer::IsNull() {
  char c = 0;
  if (ReadChar(c).IsFailure()) {
    BackUpOneChar();
    return false;
  }
  if (c == UNSET_CHAR) return true;
  BackUpOneChar();
  return false;
}

// Line breaks are dropped. A backslash followed by "9" pads with spaces up to the lesser of the
// wanted length and SEQUENCE_OF_NINE_SPACES, an absolute length rather than nine more spaces.
// "\\\\" gives one backslash, a backslash before a line break is dropped together with the break,
// and any other backslash is kept with its next byte read again. Each step stops at the wanted
// length, so the text never exceeds it.
VELTResult VELTDefaultTxtBuffer::ReadString(VELTString& text, int length) {
  text = VELTString();
  if (length <= 0) return VELTResult::Success;
  const std::size_t wanted = static_cast<std::size_t>(length);
  std::string collected;
  VELTResult result = VELTResult::Success;
  while (collected.size() < wanted) {
    unsigned char c = 0;
    if (ReadByte(c).IsFailure()) {
      result = VELTResult::Failure;
      break;
    }
    if (IsLineFeed(c)) continue;
    if (c != '\\') {
      collected += static_cast<char>(c);
      continue;
    }
    unsigned char escaped = 0;
    if (ReadByte(escaped).IsFailure()) {
      // A backslash as the last byte of the data.
      BackUpOneChar();
      result = VELTResult::Failure;
      break;
    }
    if (escaped == '9') {
      const std::size_t target = wanted < SEQUENCE_OF_NINE_SPACES ? wanted : SEQUENCE_OF_NINE_SPACES;
      if (collected.size() < target) collected.append(target - collected.size(), SPACE_CHAR);
    } else if (escaped == '\\') {
      collected += '\\';
    } else if (!IsLineFeed(escaped)) {
      collected += '\\';
      BackUpOneChar();
    }
  }
  text = VELTString(collected.c_str(), "US-ASCII");
  return result;
}

// The bytes are taken exactly as they are, with no escapes or line handling; on failure the text
// keeps what was read.
VELTResult VELTDefaultTxtBuffer::ReadLngString(VELTString& text, unsigned long length) {
  std::string collected;
  VELTResult result = VELTResult::Success;
  for (unsigned long i = 0; i < length; ++i) {
    unsigned char c = 0;
    if (ReadByte(c).IsFailure()) {
      result = VELTResult::Failure;
      break;
    }
    collected += static_cast<char>(c);
  }
  text = VELTString(collected.c_str(), "US-ASCII");
  return result;
}

// The buffer must hold length + 1 bytes. A line end stops the read and is consumed.
VELTResult VELTDefaultTxtBuffer::ReadAsciiString(char*& buffer, int length) {
  if (buffer == nullptr) return VELTResult::Failure;
  SkipWhiteSpace();
  int count = 0;
  VELTResult result = VELTResult::Success;
  while (count < length) {
    unsigned char c = 0;
    if (ReadByte(c).IsFailure()) {
      result = VELTResult::Failure;
      break;
    }
    if (IsLineFeed(c)) break;
    buffer[count++] = static_cast<char>(c);
  }
  buffer[count] = '\0';
  return result;
}

VELTResult VELTDefaultTxtBuffer::ReadLine(VELTString& text) {
  text = VELTString();
  // After a cut line, the rest is read exactly from the cut, so its leading blanks are kept.
  if (!m_lineCut || m_offset != m_lineCutOffset) SkipWhiteSpace();
  m_lineCut = false;
  constexpr int maxChars = SIZE_OF_CHARS_IN_LINE - 1;
  char line[SIZE_OF_CHARS_IN_LINE];
  int count = 0;
  bool complete = false;
  while (count < maxChars) {
    unsigned char c = 0;
    if (ReadByte(c).IsFailure()) {
      // The end of the data ends the line as a complete one.
      BackUpOneChar();
      complete = true;
      break;
    }
    if (IsLineFeed(c)) {
      complete = true;
      break;
    }
    line[count++] = static_cast<char>(c);
  }
  line[count] = '\0';
  // A read that finds no characters, as at the end of the data, fails.
  if (count == 0) {
    VELTErrorEvent::Fire(kInvalidLine);
    return VELTResult::Failure;
  }
  text = VELTString(line, "US-ASCII");
  if (complete) return VELTResult::Success;
  // 81 characters: the line may end right here; otherwise the rest is the next line.
  const uint32_t rest = m_offset;
  unsigned char next = 0;
  // The data ends right after a full line, which is accepted as it is.
  if (ReadByte(next).IsFailure()) {
    m_offset = rest;
    return VELTResult::Success;
  }
  if (IsLineFeed(next)) return VELTResult::Success;
  // The offset goes back to the cut, and the flag lets the next ReadLine return the rest without
  // skipping white space.
  m_offset = rest;
  m_lineCut = true;
  m_lineCutOffset = rest;
  VELTErrorEvent::Fire(kLineTooLong, maxChars);
  return VELTResult::Failure;
}

// Bytes are appended with SetByte, which takes no position; m_offset is only reset to 0 when the
// handler rejects it, and it is never advanced here.
VELTResult VELTDefaultTxtBuffer::WriteAsciiString(char*& text) {
  if (text == nullptr || m_bufferManager.Get() == nullptr) return VELTResult::Failure;
  for (const char* c = text; *c != '\0'; ++c) {
    if (!m_bufferManager->IsPointerPositionValid(m_offset)) m_offset = 0;
    unsigned char byte = static_cast<unsigned char>(*c);
    if (!m_bufferManager->SetByte(byte)) return VELTResult::Failure;
  }
  return VELTResult::Success;
}

VELTResult VELTDefaultTxtBuffer::WriteDouble(double& value) {
  // Formatted without the process locale: "." whatever the locale says.
  char text[64];
  const std::to_chars_result formatted =
      std::to_chars(text, text + sizeof(text) - 2, value, std::chars_format::scientific, 6);
  if (formatted.ec != std::errc()) return VELTResult::Failure;
  char* end = formatted.ptr;
  *end++ = SPACE_CHAR;
  *end = '\0';
  char* start = text;
  return WriteAsciiString(start);
}

// Bytes held by the output handler reach the file only through this flush.
VELTResult VELTDefaultTxtBuffer::FlushBuffer() {
  if (m_bufferManager.Get() == nullptr) return VELTResult::Failure;
  return m_bufferManager->FlushBuffer();
}

// Text buffers refuse these conversions with Failure, while ReadIntOrShort and ReadNodeIndex
// report Success and leave the value unchanged.
VELTResult VELTDefaultTxtBuffer::ReadWideChar(unsigned short&) { return VELTResult::Failure; }
VELTResult VELTDefaultTxtBuffer::WriteShort(short&) { return VELTResult::Failure; }
VELTResult VELTDefaultTxtBuffer::ReadLong(long&) { return VELTResult::Failure; }
VELTResult VELTDefaultTxtBuffer::ReadUInt(unsigned int&) { return VELTResult::Failure; }
VELTResult VELTDefaultTxtBuffer::ReadULong(unsigned long&) { return VELTResult::Failure; }
VELTResult VELTDefaultTxtBuffer::ReadIntOrShort(int, int&) { return VELTResult::Success; }
VELTResult VELTDefaultTxtBuffer::ReadNodeIndex(int&) { return VELTResult::Success; }
VELTResult VELTDefaultTxtBuffer::WriteSingleByteAsInt(int&) { return VELTResult::Failure; }
