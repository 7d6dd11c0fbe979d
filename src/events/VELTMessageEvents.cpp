// The message events: each formats or takes its text, describes itself with its prefix
// and sends itself through its static Fire.

#include <VELTBase/VELTAssertEvent.h>
#include <VELTBase/VELTDebugEvent.h>
#include <VELTBase/VELTError.h>
#include <VELTBase/VELTErrorEvent.h>
#include <VELTBase/VELTMessageEvent.h>
#include <VELTBase/VELTOutputStream.h>
#include <VELTBase/VELTTestEvent.h>
#include <VELTBase/VELTVerboseEvent.h>
#include <VELTBase/VELTWarningEvent.h>

#include <VELC/VELCEventBus.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

// Writes `prefix` (null for none), the text and a line end, then flushes the stream:
// the bytes and the flush a formatter on the stream would give, without building one
// (this runs once per logged message).
void Describe(VELTOutputStream* stream, const char* prefix, const char* text) {
  // A null stream is ignored, and a null prefix or text is left out. In every other case the line
  // end and the flush are written, so an event with no text still gives an empty line.
  if (stream == nullptr) return;
  if (prefix != nullptr) stream->write(prefix, static_cast<int>(std::strlen(prefix)));
  if (text != nullptr) stream->write(text, static_cast<int>(std::strlen(text)));
  stream->write("\n", 1);
  // On a held LogStream this flush keeps the bytes, so a file logger gathers the whole description
  // before the logger decides whether it goes out.
  stream->flush();
}

// Builds an event of type Event from the arguments with its protected (level-lowering)
// constructor and sends it.
template <class Event>
struct Sender : Event {
  // Sender adds only access: because it derives from Event, FireFormatted can reach the protected
  // va_list constructor, and the bus receives the object as an Event.
  Sender(va_list args, const char* format) : Event(args, format) {}
};

template <class Event>
void FireFormatted(const char* format, va_list args) {
  // The event lives on this stack frame only for the Fire call. A bus that keeps events for later
  // works on the copy that Clone makes, which is a plain Event.
  Sender<Event> event(args, format);
  VELCEventBus::Fire(event);
}

}  // namespace

// One definition set per class: the public formatting constructor at the class's own
// level, the protected one at the level of Fire, the copy, and Fire itself.
#define VELT_DEFINE_MESSAGE_EVENT(Class, Name, PublicLevel, FireLevel)   \
  Class::Class(const char* format, ...) : VELTTextEvent(Name, PublicLevel, nullptr) { \
    char text[kTextBufferSize];                                           \
    va_list args;                                                         \
    va_start(args, format);                                               \
    FormatText(text, format, args);                                       \
    va_end(args);                                                         \
    SetText(text);                                                        \
  }                                                                       \
  Class::Class(va_list args, const char* format)                          \
      : VELTTextEvent(Name, FireLevel, args, format) {}                   \
  Class::~Class() = default;                                              \
  VELCEvent* Class::Clone() const { return new Class(*this); }            \
  void Class::Fire(const char* format, ...) {                             \
    va_list args;                                                         \
    va_start(args, format);                                               \
    FireFormatted<Class>(format, args);                                   \
    va_end(args);                                                         \
  }

// The last argument is the level an event sent through Fire carries. A warning fired this way
// travels at Info and an assert at Verbose. A listener whose threshold lies between the two levels
// takes the directly built event but not the fired one.
VELT_DEFINE_MESSAGE_EVENT(VELTWarningEvent, "VELTWarningEvent", VELTEventLevelWarning, VELTEventLevelInfo)
VELT_DEFINE_MESSAGE_EVENT(VELTVerboseEvent, "VELTVerboseEvent", VELTEventLevelVerbose, VELTEventLevelVerbose)
VELT_DEFINE_MESSAGE_EVENT(VELTDebugEvent, "VELTDebugEvent", VELTEventLevelDebug, VELTEventLevelDebug)
VELT_DEFINE_MESSAGE_EVENT(VELTTestEvent, "VELTTestEvent", VELTEventLevelTest, VELTEventLevelTest)
VELT_DEFINE_MESSAGE_EVENT(VELTAssertEvent, "VELTAssertEvent", VELTEventLevelAssert, VELTEventLevelVerbose)
VELT_DEFINE_MESSAGE_EVENT(VELTMessageEvent, "VELTMessageEvent", VELTEventLevelInfo, VELTEventLevelInfo)

#undef VELT_DEFINE_MESSAGE_EVENT

void VELTWarningEvent::GetFormattedDescription(VELTOutputStream* stream) {
  Describe(stream, "Warning : ", GetText());
}

// Formats into size + 1 bytes, so the text is cut after size characters: size 5 with "%d" and
// 1234567 gives "12345". A negative size or a null format sends nothing, and a formatting failure
// sends an empty text.
void VELTWarningEvent::Fire(int size, const char* format, ...) {
  if (size < 0 || format == nullptr) return;
  std::vector<char> text(static_cast<std::size_t>(size) + 1, '\0');
  va_list args;
  va_start(args, format);
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
  if (std::vsnprintf(text.data(), text.size(), format, args) < 0) text[0] = '\0';
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
  va_end(args);
  // The text is passed through "%s" so that a percent sign in it is not read as a conversion a
  // second time.
  Fire("%s", text.data());
}

void VELTVerboseEvent::GetFormattedDescription(VELTOutputStream* stream) { Describe(stream, nullptr, GetText()); }

void VELTDebugEvent::GetFormattedDescription(VELTOutputStream* stream) { Describe(stream, nullptr, GetText()); }

void VELTTestEvent::GetFormattedDescription(VELTOutputStream* stream) { Describe(stream, nullptr, GetText()); }

void VELTAssertEvent::GetFormattedDescription(VELTOutputStream* stream) {
  Describe(stream, "Assert : ", GetText());
}

void VELTMessageEvent::GetFormattedDescription(VELTOutputStream* stream) {
  // Whether "Message : " precedes the text is the event's own choice, kept in m_showPrefix.
  Describe(stream, m_showPrefix ? "Message : " : nullptr, GetText());
}

// ---------------------------------------------------------------------------------------
// Errors

VELTErrorEvent::VELTErrorEvent(const char* format, ...)
    : VELTTextEvent("VELTErrorEvent", VELTEventLevelError, nullptr), m_error(&VELTError::FAIL_ERROR) {
  char text[kTextBufferSize];
  va_list args;
  va_start(args, format);
  FormatText(text, format, args);
  va_end(args);
  SetText(text);
}

VELTErrorEvent::VELTErrorEvent(va_list args, const char* format)
    : VELTTextEvent("VELTErrorEvent", VELTEventLevelError, args, format), m_error(&VELTError::FAIL_ERROR) {}

// No text is formatted here; the description comes from the error itself. The error is held by
// pointer, so it must still exist when listeners describe the event.
VELTErrorEvent::VELTErrorEvent(VELTError& error)
    : VELTTextEvent("VELTErrorEvent", VELTEventLevelError, nullptr), m_error(&error) {}

VELTErrorEvent::~VELTErrorEvent() = default;

VELCEvent* VELTErrorEvent::Clone() const { return new VELTErrorEvent(*this); }

// A text, when present, takes precedence over the error. The error describes itself only when the
// event holds no text.
void VELTErrorEvent::GetFormattedDescription(VELTOutputStream* stream) {
  if (GetText() != nullptr) {
    Describe(stream, "Error : ", GetText());
  } else if (m_error != nullptr) {
    m_error->GetFormattedDescription(stream);
  }
}

void VELTErrorEvent::Fire(const char* format, ...) {
  va_list args;
  va_start(args, format);
  FireFormatted<VELTErrorEvent>(format, args);
  va_end(args);
}

// The source file and line are stored on the error before sending, so listeners that describe it
// see them. The result carries the error's type back to the caller.
VELTResult VELTErrorEvent::Fire(VELTError& error, const char* file, int line) {
  error.SetSourceFileInfo(file, line);
  VELTErrorEvent event(error);
  VELCEventBus::Fire(event);
  return VELTResult(error.GetErrorType());
}
