/*
 * Turns values into text for an output stream it does not own: each dump method checks the stream,
 * formats into the fixed buffer (or a scratch block when that is too small) and hands the bytes to
 * write, and the << operators only forward to dump. Margin, line end, blank and empty text are
 * reference-counted objects that dump themselves back into the formatter; the stateless ones are
 * shared process-wide, and the margin is shared only with copies. Flags set by UpdateFastPaths
 * send the default number formats to fast conversions. The HTML formatter swaps in its own line
 * end, blank and margin, escapes text and writes anchors.
 */
#include <VELTBase/Gk_ROString.h>
#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTOutputStream.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringUtil.h>
#include <VELTBase/VELTValue.h>

#include "strings/VELTNumberText.h"

#include <cinttypes>
#include <clocale>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <type_traits>
#include <vector>

namespace {

// The '#' keeps the decimal point and trailing zeros, and G switches to an exponent for very large
// or very small values, with 15 significant digits. The zeros are then trimmed when
// removeTrailingZeros is 1.
const char kDefaultDoubleFormat[] = "%#.15G";
const char kDefaultIntFormat[] = "%d";
const char kDefaultUIntFormat[] = "%u";
const char kDefaultLongFormat[] = "%ld";
const char kDefaultULongFormat[] = "%lu";
// The exponent letter handed to RemoveTrailingZeros with each formatted double.
const char kExponentMarker[] = "E";

// The pointer test is the quick case for the constants below. The strcmp also accepts a caller's
// own copy of the same text, so a "%d" from elsewhere still takes the fast path. A null format
// never matches.
bool IsFormat(const char* format, const char* initial) {
  return format == initial || (format != nullptr && std::strcmp(format, initial) == 0);
}

// The objects every formatter shares with its copies.
class LineEndObject : public VELTStreamFormatter::VELTStreamFormatterObject {
public:
  LineEndObject() : VELTStreamFormatterObject("\n") {}
  // Written raw rather than as a text, so the line end bypasses dump(const char*) and any escaping
  // a derived formatter adds there.
  void dump(VELTStreamFormatter& f) const override { f.writeRaw("\n", 1); }
};

class BlankObject : public VELTStreamFormatter::VELTStreamFormatterObject {
public:
  BlankObject() : VELTStreamFormatterObject(" ") {}
  void dump(VELTStreamFormatter& f) const override { f.writeRaw(" ", 1); }
};

class LongReference : public VELTStreamFormatter::VELTStreamFormatterObject {
public:
  explicit LongReference(long id) : m_id(id) {}
  // The id is written through operator<<(long), so it follows the formatter's current long format.
  void dump(VELTStreamFormatter& f) const override { f << m_id; }

private:
  long m_id;
};

class PointerReference : public VELTStreamFormatter::VELTStreamFormatterObject {
public:
  explicit PointerReference(const void* p) : m_pointer(p) {}
  // Written the way dump(const void*) writes it: "NULL", or hexadecimal with a 0x prefix.
  void dump(VELTStreamFormatter& f) const override { f << m_pointer; }

private:
  const void* m_pointer;
};

// The objects without state are shared by every formatter of the process: made once,
// held by one reference that is never given back, so they are never deleted (not even
// while static objects are torn down). A formatter then allocates only its margin.
template <class Object>
VELTStreamFormatter::VELTStreamFormatterObject* SharedObject() {
  // A function-local static is built once, even under concurrent first calls. The extra reference
  // keeps the count above zero for good, so handles that release the object never delete it.
  static VELTStreamFormatter::VELTStreamFormatterObject* const object = [] {
    VELTStreamFormatter::VELTStreamFormatterObject* made = new Object;
    made->RaiseReference();
    return made;
  }();
  return object;
}

class EmptyObject : public VELTStreamFormatter::VELTStreamFormatterObject {
public:
  // Its text is empty, so the base dump writes nothing: dump(const char*) passes a length of zero,
  // which write ignores.
  EmptyObject() : VELTStreamFormatterObject("") {}
};

// The text of the last format() call of each thread: one buffer per thread, so that
// threads reporting at once do not garble each other's messages.
std::string& FormatBuffer() {
  // format() builds its handle from this text, and the next format() on the same thread clears and
  // refills it.
  thread_local std::string text;
  return text;
}

}  // namespace

// ---------------------------------------------------------------------------------------
// Objects

VELTStreamFormatter::VELTStreamFormatterObject::~VELTStreamFormatterObject() = default;

// This is the default for objects made by format(): the stored text goes through operator<<, which
// calls dump(const char*).
void VELTStreamFormatter::VELTStreamFormatterObject::dump(VELTStreamFormatter& f) const {
  f << text;
}

VELTStreamFormatter::VELTStreamFormatterMargin::~VELTStreamFormatterMargin() = default;

void VELTStreamFormatter::VELTStreamFormatterMargin::dump(VELTStreamFormatter& f) const {
  static const char kIndent[] = "                                                                ";
  // Four blanks per level, written from a 64-blank constant in pieces: level 20 gives 80 blanks,
  // written as 64 then 16. A level of zero or below writes nothing. Every copy of the formatter
  // shares this margin, so raising the level through one copy indents them all.
  int blanks = level.load() * 4;
  while (blanks > 0) {
    const int n = blanks < 64 ? blanks : 64;
    f.writeRaw(kIndent, n);
    blanks -= n;
  }
}

// ---------------------------------------------------------------------------------------
// Construction

VELTStreamFormatter::VELTStreamFormatter(VELTOutputStream* out)
    : margin(new VELTStreamFormatterMargin(this)),
      blank(SharedObject<BlankObject>()),
      newline(SharedObject<LineEndObject>()),
      nothing(SharedObject<EmptyObject>()),
      stream(out),
      doubleFormat(kDefaultDoubleFormat),
      exponentMarker(kExponentMarker),
      intFormat(kDefaultIntFormat),
      uintFormat(kDefaultUIntFormat),
      ulongFormat(kDefaultULongFormat),
      longFormat(kDefaultLongFormat),
      removeTrailingZeros(1) {
  // The buffer starts as an empty text. The shared objects come from SharedObject, so only the
  // margin is allocated here.
  buffer[0] = '\0';
}

// A copy writes to the same stream and shares the margin object, and with it the indentation
// level. The format fields are pointers, so both formatters use the same format texts, which must
// outlive them.
VELTStreamFormatter::VELTStreamFormatter(const VELTStreamFormatter& other)
    : margin(other.margin),
      blank(other.blank),
      newline(other.newline),
      nothing(other.nothing),
      stream(other.stream),
      doubleFormat(other.doubleFormat),
      exponentMarker(other.exponentMarker),
      intFormat(other.intFormat),
      uintFormat(other.uintFormat),
      ulongFormat(other.ulongFormat),
      longFormat(other.longFormat),
      removeTrailingZeros(other.removeTrailingZeros) {
  std::memcpy(buffer, other.buffer, sizeof(buffer));
  // The fast-path flags are recomputed from the copied formats rather than copied.
  UpdateFastPaths();
}

VELTStreamFormatter& VELTStreamFormatter::operator=(const VELTStreamFormatter& other) {
  if (this == &other) return *this;
  margin = other.margin;
  blank = other.blank;
  newline = other.newline;
  nothing = other.nothing;
  stream = other.stream;
  doubleFormat = other.doubleFormat;
  exponentMarker = other.exponentMarker;
  intFormat = other.intFormat;
  uintFormat = other.uintFormat;
  ulongFormat = other.ulongFormat;
  longFormat = other.longFormat;
  removeTrailingZeros = other.removeTrailingZeros;
  std::memcpy(buffer, other.buffer, sizeof(buffer));
  UpdateFastPaths();
  return *this;
}

VELTStreamFormatter::~VELTStreamFormatter() {
  // A held LogStream ignores this flush. The stream itself is not deleted.
  if (stream != nullptr) stream->flush();
  stream = nullptr;
}

// Returns the previous stream to the caller, who keeps it. Installing null silences every writer,
// since each one checks the stream first.
VELTOutputStream* VELTStreamFormatter::installOutputStream(VELTOutputStream* out) {
  VELTOutputStream* previous = stream;
  stream = out;
  return previous;
}

// ---------------------------------------------------------------------------------------
// Formats

void VELTStreamFormatter::UpdateFastPaths() {
  m_defaultDouble = IsFormat(doubleFormat, kDefaultDoubleFormat);
  m_defaultInt = IsFormat(intFormat, kDefaultIntFormat);
  m_defaultUInt = IsFormat(uintFormat, kDefaultUIntFormat);
  m_defaultLong = IsFormat(longFormat, kDefaultLongFormat);
  m_defaultULong = IsFormat(ulongFormat, kDefaultULongFormat);
}

const char* VELTStreamFormatter::setDoubleFormat(const char* format) {
  const char* previous = doubleFormat;
  doubleFormat = format;
  // A format containing 'G' resets the exponent marker to "E", and any other format keeps the
  // current marker. A null format makes double output write nothing, because the fast path is off
  // and writeFormatted returns on it.
  if (format != nullptr && std::strchr(format, 'G') != nullptr) exponentMarker = kExponentMarker;
  UpdateFastPaths();
  return previous;
}

// Each setter returns the format it replaces, so a caller can restore it later. The texts are
// stored by pointer and must stay alive while they are in use.
const char* VELTStreamFormatter::setIntFormat(const char* format) {
  const char* previous = intFormat;
  intFormat = format;
  UpdateFastPaths();
  return previous;
}

const char* VELTStreamFormatter::setUIntFormat(const char* format) {
  const char* previous = uintFormat;
  uintFormat = format;
  UpdateFastPaths();
  return previous;
}

const char* VELTStreamFormatter::setLongFormat(const char* format) {
  const char* previous = longFormat;
  longFormat = format;
  UpdateFastPaths();
  return previous;
}

const char* VELTStreamFormatter::setULongFormat(const char* format) {
  const char* previous = ulongFormat;
  ulongFormat = format;
  UpdateFastPaths();
  return previous;
}

void VELTStreamFormatter::InitializeFormats() {
  doubleFormat = kDefaultDoubleFormat;
  exponentMarker = kExponentMarker;
  intFormat = kDefaultIntFormat;
  uintFormat = kDefaultUIntFormat;
  longFormat = kDefaultLongFormat;
  ulongFormat = kDefaultULongFormat;
  // Restores the formats set at construction, trailing-zero removal included, and the fast paths
  // along with them.
  removeTrailingZeros = 1;
  UpdateFastPaths();
}

void VELTStreamFormatter::SetTrailingZerosRemovalFormat() { removeTrailingZeros = 1; }

// ---------------------------------------------------------------------------------------
// Objects made on request

VELTStreamFormatter::VELTStreamFormatterObjectHandle VELTStreamFormatter::define(long id) {
  // In this formatter a definition and a reference look the same; the HTML formatter turns them
  // into two kinds of anchor.
  return refer(id);
}

VELTStreamFormatter::VELTStreamFormatterObjectHandle VELTStreamFormatter::define(const void* p) {
  return refer(p);
}

VELTStreamFormatter::VELTStreamFormatterObjectHandle VELTStreamFormatter::refer(long id) {
  return VELTStreamFormatterObjectHandle(new LongReference(id));
}

VELTStreamFormatter::VELTStreamFormatterObjectHandle VELTStreamFormatter::refer(const void* p) {
  return VELTStreamFormatterObjectHandle(new PointerReference(p));
}

VELTStreamFormatter::VELTStreamFormatterObjectHandle VELTStreamFormatter::format(const char* fmt, ...) {
  std::string& text = FormatBuffer();
  text.clear();
  if (fmt != nullptr) {
    va_list args;
    va_start(args, fmt);
    va_list again;
    // Two passes are needed: the first measures and the second writes, and a va_list may be walked
    // only once, hence the copy. A length of n needs n + 1 bytes for vsnprintf's terminator, and
    // the string holds room for it past its size. An empty result or a failure leaves the text
    // empty.
    va_copy(again, args);
    const int n = std::vsnprintf(nullptr, 0, fmt, args);
    va_end(args);
    if (n > 0) {
      text.resize(static_cast<std::size_t>(n));
      std::vsnprintf(&text[0], static_cast<std::size_t>(n) + 1, fmt, again);
    }
    va_end(again);
  }
  return VELTStreamFormatterObjectHandle(new VELTStreamFormatterObject(text.c_str()));
}

// ---------------------------------------------------------------------------------------
// Writers

void VELTStreamFormatter::write(const char* data, int n) {
  // A null stream or a count of zero or less writes nothing, so empty pieces cost no call to the
  // stream.
  if (stream != nullptr && n > 0) stream->write(data, n);
}

void VELTStreamFormatter::writeRaw(const char* data, int n) { write(data, n); }

void VELTStreamFormatter::writeRaw(const char* text) {
  if (text != nullptr) write(text, static_cast<int>(std::strlen(text)));
}

template <class T>
void VELTStreamFormatter::writeFormatted(const char* fmt, T value, bool trimZeros) {
  if (fmt == nullptr) return;
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
  // snprintf returns the full length even when it cuts the output, which is how the overflow below
  // is detected. A failure leaves the buffer empty and writes nothing.
  int n = std::snprintf(buffer, sizeof(buffer), fmt, value);
  if (n < 0) {
    buffer[0] = '\0';
    return;
  }
  // Longer than the buffer (a wide "%f" of a large number): formatted again in full into
  // a scratch block, which is what is written; the buffer keeps what fits.
  std::vector<char> scratch;
  char* text = buffer;
  if (static_cast<std::size_t>(n) >= sizeof(buffer)) {
    scratch.resize(static_cast<std::size_t>(n) + 1);
    std::snprintf(scratch.data(), scratch.size(), fmt, value);
    text = scratch.data();
  }
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
  // Normalising and trimming may shorten the text, and n follows them. After a scratch result, the
  // buffer keeps its first sizeof(buffer) - 1 bytes, terminated.
  n = velt::strings::NormalizeDecimalPoint(text, n);
  if (trimZeros) n = velt::strings::RemoveTrailingZeros(text, n, exponentMarker);
  if (text != buffer) {
    std::memcpy(buffer, text, sizeof(buffer) - 1);
    buffer[sizeof(buffer) - 1] = '\0';
  }
  write(text, n);
}

void VELTStreamFormatter::dump(const char* text) {
  if (stream == nullptr || text == nullptr) return;
  write(text, static_cast<int>(std::strlen(text)));
}

void VELTStreamFormatter::dump(char c) {
  if (stream != nullptr) stream->writeChar(c);
}

template <class T>
void VELTStreamFormatter::writeInteger(T value, bool initialFormat, const char* fmt) {
  if (stream == nullptr) return;
  if (!initialFormat) {
    writeFormatted(fmt, value);
  } else if constexpr (std::is_signed<T>::value) {
    // The default formats bypass snprintf: IntegerText and UnsignedText put the digits in the
    // buffer, and their result is the length that is written.
    write(buffer, velt::strings::IntegerText(buffer, static_cast<long long>(value)));
  } else {
    write(buffer, velt::strings::UnsignedText(buffer, static_cast<unsigned long long>(value)));
  }
}

void VELTStreamFormatter::dump(int value) { writeInteger(value, m_defaultInt, intFormat); }
void VELTStreamFormatter::dump(unsigned int value) { writeInteger(value, m_defaultUInt, uintFormat); }
void VELTStreamFormatter::dump(long value) { writeInteger(value, m_defaultLong, longFormat); }
void VELTStreamFormatter::dump(unsigned long value) { writeInteger(value, m_defaultULong, ulongFormat); }
// No format of their own: always written in full.
void VELTStreamFormatter::dump(long long value) { writeInteger(value, true, nullptr); }
void VELTStreamFormatter::dump(unsigned long long value) { writeInteger(value, true, nullptr); }

void VELTStreamFormatter::dump(double value) {
  if (stream == nullptr) return;
  if (m_defaultDouble) {
    // The trimming flag reaches both paths; only a non-default format goes through snprintf.
    write(buffer, velt::strings::DefaultDoubleText(buffer, value, removeTrailingZeros == 1));
  } else {
    writeFormatted(doubleFormat, value, removeTrailingZeros == 1);
  }
}

void VELTStreamFormatter::dump(const void* p) {
  if (stream == nullptr) return;
  if (p == nullptr) {
    dump("NULL");
    return;
  }
  // PRIxPTR prints the address value in lowercase hexadecimal: a pointer of value 255 gives
  // "0xff".
  const int n = std::snprintf(buffer, sizeof(buffer), "0x%" PRIxPTR, reinterpret_cast<uintptr_t>(p));
  write(buffer, n);
}

void VELTStreamFormatter::dump(const VELTString& text) {
  // An empty string writes nothing, and characters outside US-ASCII become '_'.
  if (stream == nullptr || text.length() <= 0) return;
  const VELTStringAsciiCharUtil ascii(text, false, '_');
  dump(static_cast<const char*>(ascii));
}

void VELTStreamFormatter::dump(const VELTValue& value) {
  if (stream == nullptr) return;
  // The value decides its own text by calling back into this formatter.
  value.Dump(*this);
}

void VELTStreamFormatter::dump(const VELTStreamFormatterObject* object) {
  // A null object writes nothing; otherwise the object's own dump decides what goes out.
  if (object != nullptr) object->dump(*this);
}

// ---------------------------------------------------------------------------------------
// Stream operators

VELTStreamFormatter& operator<<(VELTStreamFormatter& f, const char* text) {
  f.dump(text);
  return f;
}
VELTStreamFormatter& operator<<(VELTStreamFormatter& f, char c) {
  f.dump(c);
  return f;
}
VELTStreamFormatter& operator<<(VELTStreamFormatter& f, int value) {
  f.dump(value);
  return f;
}
VELTStreamFormatter& operator<<(VELTStreamFormatter& f, unsigned int value) {
  f.dump(value);
  return f;
}
VELTStreamFormatter& operator<<(VELTStreamFormatter& f, long value) {
  f.dump(value);
  return f;
}
VELTStreamFormatter& operator<<(VELTStreamFormatter& f, unsigned long value) {
  f.dump(value);
  return f;
}
VELTStreamFormatter& operator<<(VELTStreamFormatter& f, long long value) {
  f.dump(value);
  return f;
}
VELTStreamFormatter& operator<<(VELTStreamFormatter& f, unsigned long long value) {
  f.dump(value);
  return f;
}
VELTStreamFormatter& operator<<(VELTStreamFormatter& f, double value) {
  f.dump(value);
  return f;
}
VELTStreamFormatter& operator<<(VELTStreamFormatter& f, const void* p) {
  f.dump(p);
  return f;
}
VELTStreamFormatter& operator<<(VELTStreamFormatter& f, const VELTString& text) {
  f.dump(text);
  return f;
}
VELTStreamFormatter& operator<<(VELTStreamFormatter& f, const VELTValue& value) {
  f.dump(value);
  return f;
}
VELTStreamFormatter& operator<<(VELTStreamFormatter& f,
                                const VELTStreamFormatter::VELTStreamFormatterObject* object) {
  f.dump(object);
  return f;
}
VELTStreamFormatter& operator<<(VELTStreamFormatter& f,
                                const VELTStreamFormatter::VELTStreamFormatterObjectHandle& object) {
  // The handle's object is reached through Get(), and a null result writes nothing.
  return f << static_cast<const VELTStreamFormatter::VELTStreamFormatterObject*>(object.Get());
}
VELTStreamFormatter& operator<<(VELTStreamFormatter& f,
                                const VELTStreamFormatter::VELTStreamFormatterMarginHandle& margin) {
  // This is how indentation reaches the output: streaming the margin handle dumps its current
  // level.
  return f << static_cast<const VELTStreamFormatter::VELTStreamFormatterObject*>(margin.Get());
}

namespace {

// The bytes up to the first NUL among `n`, written as a text.
VELTStreamFormatter& WriteBytes(VELTStreamFormatter& f, const char* data, int n) {
  // Stops at the first NUL among the n bytes and copies what comes before it into a terminated
  // string: "ab\0cd" with n of 5 writes "ab".
  if (data == nullptr || n <= 0) return f;
  const void* nul = std::memchr(data, '\0', static_cast<std::size_t>(n));
  const std::size_t length = nul != nullptr ? static_cast<std::size_t>(static_cast<const char*>(nul) - data)
                                            : static_cast<std::size_t>(n);
  const std::string text(data, length);
  return f << text.c_str();
}

}  // namespace

VELTStreamFormatter& operator<<(VELTStreamFormatter& f, const Gk_String& text) {
  return WriteBytes(f, static_cast<const char*>(text), text.dataLen());
}

VELTStreamFormatter& operator<<(VELTStreamFormatter& f, const Gk_ROString& text) {
  return WriteBytes(f, text.textBytes(), text.textLength());
}

// ---------------------------------------------------------------------------------------
// HTML

namespace {

class HtmlLineEnd : public VELTStreamFormatter::VELTStreamFormatterObject {
public:
  // Written raw so that the tags are not escaped into visible text.
  HtmlLineEnd() : VELTStreamFormatterObject("<br>\r\n") {}
  void dump(VELTStreamFormatter& f) const override { f.writeRaw(text); }
};

class HtmlBlank : public VELTStreamFormatter::VELTStreamFormatterObject {
public:
  HtmlBlank() : VELTStreamFormatterObject("&nbsp;") {}
  void dump(VELTStreamFormatter& f) const override { f.writeRaw(text); }
};

// Each level is a block: writing the margin opens the blocks raised since it was last
// written and closes the ones lowered.
class HtmlMargin : public VELTStreamFormatter::VELTStreamFormatterMargin {
public:
  explicit HtmlMargin(VELTStreamFormatter* owner) : VELTStreamFormatterMargin(owner) {}
  // m_open counts the blocks already written; it is mutable because dump is const. Going from
  // level 0 to 2 writes two <BLOCKQUOTE>, and a later level 1 writes one </BLOCKQUOTE>. A negative
  // level counts as 0.
  void dump(VELTStreamFormatter& f) const override { Settle(f, level.load()); }
  void Settle(VELTStreamFormatter& f, int target) const {
    if (target < 0) target = 0;
    for (; m_open < target; ++m_open) f.writeRaw("<BLOCKQUOTE>");
    for (; m_open > target; --m_open) f.writeRaw("</BLOCKQUOTE>");
  }

private:
  mutable int m_open = 0;
};

class HtmlAnchor : public VELTStreamFormatter::VELTStreamFormatterObject {
public:
  HtmlAnchor(const VELTStreamFormatter::VELTStreamFormatterObjectHandle& id, bool definition)
      : m_id(id), m_label(id), m_definition(definition) {}
  // The id is written twice through the same handle, as target and as label. For a reference with
  // a LongReference of 42, this gives <a href="#42">42</a>.
  void dump(VELTStreamFormatter& f) const override {
    f.writeRaw(m_definition ? "<a name= \"" : "<a href=\"#");
    f << m_id;
    f.writeRaw("\">");
    f << m_label;
    f.writeRaw("</a>");
  }

private:
  VELTStreamFormatter::VELTStreamFormatterObjectHandle m_id;
  VELTStreamFormatter::VELTStreamFormatterObjectHandle m_label;
  bool m_definition;
};

}  // namespace

VELTHTMLStreamFormatter::VELTHTMLStreamFormatter(VELTOutputStream* out, const char* title,
                                                 const char* background)
    : VELTStreamFormatter(out) {
  // The base constructor has already set the plain objects. They are replaced here, before
  // anything is written, so the HTML line end, blank and margin apply from the header on.
  newline = SharedObject<HtmlLineEnd>();
  blank = SharedObject<HtmlBlank>();
  margin = new HtmlMargin(this);
  writeRaw("<HTML> <title>");
  // The title and background are escaped like any text, and null ones are left out.
  if (title != nullptr) WriteEscaped(title, static_cast<int>(std::strlen(title)));
  writeRaw("</title><BODY BGCOLOR=\"");
  if (background != nullptr) WriteEscaped(background, static_cast<int>(std::strlen(background)));
  writeRaw("\" > ");
}

VELTHTMLStreamFormatter::~VELTHTMLStreamFormatter() {
  // Closes every block still open before the closing tags are written. When the margin is no
  // longer an HtmlMargin, as after assignment from a plain formatter, the cast fails and nothing
  // is closed. The base destructor then flushes.
  if (HtmlMargin* blocks = dynamic_cast<HtmlMargin*>(margin.Get())) blocks->Settle(*this, 0);
  writeRaw("</BODY> </HTML>");
}

VELTStreamFormatter::VELTStreamFormatterObjectHandle VELTHTMLStreamFormatter::Anchor(
    const VELTStreamFormatterObjectHandle& id, bool definition) {
  return VELTStreamFormatterObjectHandle(new HtmlAnchor(id, definition));
}

VELTStreamFormatter::VELTStreamFormatterObjectHandle VELTHTMLStreamFormatter::define(long id) {
  // Definitions and references wrap the plain reference object, so the id keeps the formatter's
  // long or pointer format.
  return Anchor(VELTStreamFormatter::refer(id), true);
}

VELTStreamFormatter::VELTStreamFormatterObjectHandle VELTHTMLStreamFormatter::define(const void* p) {
  return Anchor(VELTStreamFormatter::refer(p), true);
}

VELTStreamFormatter::VELTStreamFormatterObjectHandle VELTHTMLStreamFormatter::refer(long id) {
  return Anchor(VELTStreamFormatter::refer(id), false);
}

VELTStreamFormatter::VELTStreamFormatterObjectHandle VELTHTMLStreamFormatter::refer(const void* p) {
  return Anchor(VELTStreamFormatter::refer(p), false);
}

void VELTHTMLStreamFormatter::WriteEscaped(const char* text, int n) {
  int run = 0;
  // Plain characters are written in runs between entities: "a<b" goes out as "a", "&lt;", "b".
  // Only &, <, > and " are replaced; every other character passes unchanged.
  for (int i = 0; i < n; ++i) {
    const char* entity = nullptr;
    switch (text[i]) {
      case '&': entity = "&amp;"; break;
      case '<': entity = "&lt;"; break;
      case '>': entity = "&gt;"; break;
      case '"': entity = "&quot;"; break;
      default: break;
    }
    if (entity == nullptr) continue;
    write(text + run, i - run);
    writeRaw(entity);
    run = i + 1;
  }
  write(text + run, n - run);
}

void VELTHTMLStreamFormatter::dump(const char* text) {
  if (stream == nullptr || text == nullptr) return;
  // Every text is escaped here, while the line end and blank objects write raw and so keep their
  // markup.
  WriteEscaped(text, static_cast<int>(std::strlen(text)));
}

void VELTHTMLStreamFormatter::dump(char c) {
  // A single character is escaped as a one-byte text: '&' becomes "&amp;".
  if (stream != nullptr) WriteEscaped(&c, 1);
}
