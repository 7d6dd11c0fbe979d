// The events that close conversion tasks and report their results.

#include <VELTBase/VELTEndOptionsTaskEvent.h>
#include <VELTBase/VELTEndPostprocessDocumentEvent.h>
#include <VELTBase/VELTEndPreprocessDocumentEvent.h>
#include <VELTBase/VELTEndReadEntitiesTaskEvent.h>
#include <VELTBase/VELTEndReadFileTaskEvent.h>
#include <VELTBase/VELTEndTaskEvent.h>
#include <VELTBase/VELTEndTranslationTaskEvent.h>
#include <VELTBase/VELTEndWriteFileTaskEvent.h>
#include <VELTBase/VELTFileHeader.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTStringUtil.h>

#include <VELC/VELCEventBus.h>

#include "platform/VELTPlatformTime.h"

#include <atomic>
#include <cstdio>
#include <ctime>

namespace {

// The rule that frames result lines in the log.
constexpr char kDashes[] =
    "--------------------------------------------------------------------------------";
// The assertion counts the terminating null, so 81 bytes means exactly 80 dash characters on each
// rule line.
static_assert(sizeof kDashes == 81, "a rule is 80 dashes");

// The flag is read and written through IsTaskTimingEnabled and SetTaskTimingEnabled, and
// VELTEndTaskEvent::Fire checks it before building or posting anything.
std::atomic<bool> g_taskTimingEnabled{false};

// The name of the document a preprocessing event is about.
const char* DocumentKind(bool source) { return source ? "Source" : "Target"; }

// The local time now; all fields 0 when the system cannot tell it.
std::tm LocalTimeNow() {
  std::tm now{};
  // On failure the value is reset rather than kept, so the caller gets all-zero fields whatever
  // LocalTime left behind; WriteTimeText prints that as "Sun Jan  0 00:00:00 1900".
  if (!velt::platform::LocalTime(static_cast<int64_t>(std::time(nullptr)), now)) now = std::tm{};
  return now;
}

// The broken-down time as "Www Mmm dd hh:mm:ss yyyy\n", with English day and month names
// whatever the locale. Written here rather than by the runtime library's asctime, whose
// result lives in a buffer shared by every thread.
void WriteTimeText(const std::tm& t, char (&text)[96]) {
  static const char* const kDays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  static const char* const kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  const char* day = t.tm_wday >= 0 && t.tm_wday < 7 ? kDays[t.tm_wday] : "???";
  const char* month = t.tm_mon >= 0 && t.tm_mon < 12 ? kMonths[t.tm_mon] : "???";
  // sizeof text is 96 because text is a reference to the array, not a pointer. %3d right-aligns
  // the day in three columns, so day 5 prints as "  5". tm_year counts from 1900, hence the added
  // 1900.
  std::snprintf(text, sizeof text, "%.3s %.3s%3d %.2d:%.2d:%.2d %d\n", day, month, t.tm_mday,
                t.tm_hour, t.tm_min, t.tm_sec, 1900 + t.tm_year);
}

}  // namespace

// --- VELTEndTaskEvent ---

VELTEndTaskEvent::VELTEndTaskEvent(const VELTResult& result, const char* eventName,
                                   const char* taskName, VELTEventLevel level, bool silent)
    : VELCTaskEvent(eventName, taskName, level), m_result(result), m_silent(silent) {}

// Works like the VELTResult overload but builds m_result from a bare code.
VELTEndTaskEvent::VELTEndTaskEvent(long code, const char* eventName, const char* taskName,
                                   VELTEventLevel level, bool silent)
    : VELCTaskEvent(eventName, taskName, level), m_result(code), m_silent(silent) {}

VELTEndTaskEvent::~VELTEndTaskEvent() = default;

// A silent event writes nothing; otherwise this writes a rule, then "<event name> Result : <result
// message>", then a closing rule. VELTEndTranslationTaskEvent calls this inside its own
// description.
void VELTEndTaskEvent::WriteResultLines(VELTStreamFormatter& out) const {
  if (m_silent) return;
  out << kDashes << out.newline;
  out << GetEventName() << " Result : " << m_result.GetMessage() << out.newline;
  out << kDashes << out.newline;
}

// A fresh formatter is made for each call, so nothing keeps the stream once the description is
// written.
void VELTEndTaskEvent::GetFormattedDescription(VELTOutputStream* stream) {
  VELTStreamFormatter out(stream);
  WriteResultLines(out);
}

// Returns a new heap copy built by the copy constructor.
VELCEvent* VELTEndTaskEvent::Clone() const { return new VELTEndTaskEvent(*this); }

VELCTaskEvent::VELTTaskEventKind VELTEndTaskEvent::GetKind() const { return End; }

void VELTEndTaskEvent::Fire(const VELTResult& result, const char* eventName, const char* taskName,
                            VELTEventLevel level, bool silent) {
  // With task timing off nothing is built or posted, so listeners see none of these end events
  // until SetTaskTimingEnabled(true).
  if (!IsTaskTimingEnabled()) return;
  // The event lives on this call's stack and exists only while VELCEventBus::Fire runs.
  VELTEndTaskEvent event(result, eventName, taskName, level, silent);
  VELCEventBus::Fire(event);
}

void VELTEndTaskEvent::Fire(long code, const char* eventName, const char* taskName,
                            VELTEventLevel level, bool silent) {
  // Forwards through the VELTResult overload, so the same timing check applies.
  Fire(VELTResult(code), eventName, taskName, level, silent);
}

void VELTEndTaskEvent::SetTaskTimingEnabled(bool enabled) {
  // Relaxed order is enough because the flag guards no other data; it only has to be read and
  // written without a data race.
  g_taskTimingEnabled.store(enabled, std::memory_order_relaxed);
}

bool VELTEndTaskEvent::IsTaskTimingEnabled() {
  return g_taskTimingEnabled.load(std::memory_order_relaxed);
}

// --- VELTEndOptionsTaskEvent ---

VELTEndOptionsTaskEvent::VELTEndOptionsTaskEvent(const VELTResult& result)
    : VELTEndTaskEvent(result, "Options logging", "Options", VELTEventLevelInfo, false) {}

VELTEndOptionsTaskEvent::~VELTEndOptionsTaskEvent() = default;

// --- VELTEndReadFileTaskEvent ---

VELTEndReadFileTaskEvent::VELTEndReadFileTaskEvent(const VELTResult& result,
                                                   VELTFileHeader* header)
    : VELTEndTaskEvent(result, "File Reading", "Read File", VELTEventLevelInfo, false),
      m_header(header) {}

VELTEndReadFileTaskEvent::~VELTEndReadFileTaskEvent() = default;

void VELTEndReadFileTaskEvent::GetFormattedDescription(VELTOutputStream* stream) {
  // This event describes the file's header, not the result: the reading result is
  // reported by the translator's own end events.
  if (m_header == nullptr) return;
  // The first pass sums GetCount over all models only to decide whether to print. For example, two
  // models with counts 0 and 3 give a total of 3, so both models are listed, while counts 0 and 0
  // print nothing.
  const int models = m_header->GetModelsCount();
  int total = 0;
  for (int i = 0; i < models; ++i) {
    (void)m_header->SelectModel(i);
    total += m_header->GetCount();
  }
  if (total > 0) {
    VELTStreamFormatter out(stream);
    out << "-------------------------Source File Header Information-------------------------"
        << out.newline;
    for (int i = 0; i < models; ++i) {
      // With one model the first pass has already left model 0 selected, so it is neither selected
      // again nor labelled; with several, each is selected and numbered from 1.
      if (models > 1) {
        (void)m_header->SelectModel(i);
        out << "Model " << (i + 1) << out.newline;
      }
      // Writes the header through its stream operator, with the model selected at this point.
      out << *m_header;
    }
    out << kDashes << out.newline;
  }
  // The header is left with its first model selected, whatever was selected before.
  (void)m_header->SelectModel(0);
}

VELCEvent* VELTEndReadFileTaskEvent::Clone() const { return new VELTEndReadFileTaskEvent(*this); }

// --- VELTEndReadEntitiesTaskEvent ---

VELTEndReadEntitiesTaskEvent::VELTEndReadEntitiesTaskEvent(const VELTResult& result)
    : VELTEndTaskEvent(result, "Entity Reading", "Read Entities", VELTEventLevelInfo, false) {}

VELTEndReadEntitiesTaskEvent::~VELTEndReadEntitiesTaskEvent() = default;

VELCEvent* VELTEndReadEntitiesTaskEvent::Clone() const {
  return new VELTEndReadEntitiesTaskEvent(*this);
}

// --- VELTEndPreprocessDocumentEvent ---

VELTEndPreprocessDocumentEvent::VELTEndPreprocessDocumentEvent(const VELTResult& result,
                                                               bool source)
    : VELTEndTaskEvent(result, nullptr, nullptr, VELTEventLevelInfo, false) {
  // The longest name, "Source Document Preprocessing", is 29 characters, well within the 128-byte
  // buffer.
  char name[128];
  std::snprintf(name, sizeof name, "%s Document Preprocessing", DocumentKind(source));
  // The base is built with null names, and all three are set here from the same text. The
  // identifier equals the one VELTStartPreprocessDocumentEvent sets for the same document kind,
  // and only the start event's name begins with "Start".
  SetEventName(name);
  SetTaskName(name);
  SetTaskIdentifier(name);
}

VELTEndPreprocessDocumentEvent::~VELTEndPreprocessDocumentEvent() = default;

VELCEvent* VELTEndPreprocessDocumentEvent::Clone() const {
  return new VELTEndPreprocessDocumentEvent(*this);
}

// --- VELTEndPostprocessDocumentEvent ---

VELTEndPostprocessDocumentEvent::VELTEndPostprocessDocumentEvent(const VELTResult& result)
    : VELTEndTaskEvent(result, "Target Document Postprocessing", "Target Document Postprocessing",
                       VELTEventLevelInfo, false) {}

VELTEndPostprocessDocumentEvent::~VELTEndPostprocessDocumentEvent() = default;

VELCEvent* VELTEndPostprocessDocumentEvent::Clone() const {
  return new VELTEndPostprocessDocumentEvent(*this);
}

// --- VELTEndTranslationTaskEvent ---

VELTEndTranslationTaskEvent::VELTEndTranslationTaskEvent(const VELTResult& result,
                                                         bool partInAssembly, int failedEntities)
    : VELTEndTaskEvent(result, "Translation", "Translation", VELTEventLevelInfo, false),
      m_finishTime(LocalTimeNow()),
      m_partInAssembly(partInAssembly),
      m_failedEntities(failedEntities) {}

VELTEndTranslationTaskEvent::~VELTEndTranslationTaskEvent() = default;

void VELTEndTranslationTaskEvent::GetFormattedDescription(VELTOutputStream* stream) {
  VELTStreamFormatter out(stream);
  char finished[96];
  // m_finishTime was taken when the event was constructed, so a clone or a late description still
  // shows the moment the event was created.
  WriteTimeText(m_finishTime, finished);
  out << "Finish Time : " << finished << out.newline;
  WriteResultLines(out);
  // The count is printed only when the result falls short of complete success and the count is
  // known. Fire passes -1, so events it posts never show this line.
  if (!getTaskResult().IsCompleteSuccess() && m_failedEntities != -1) {
    out << "Failed Entities : " << m_failedEntities << out.newline;
  }
  out << kDashes << out.newline;
  // An event for a part inside an assembly gets an extra closing line and rule.
  if (m_partInAssembly) {
    out << "End Translation of Part Definition Document In Assembly" << out.newline;
    out << kDashes << out.newline;
  }
}

VELCEvent* VELTEndTranslationTaskEvent::Clone() const {
  return new VELTEndTranslationTaskEvent(*this);
}

// Unlike VELTEndTaskEvent::Fire, this posts whether or not task timing is enabled, and always with
// an unknown failed-entity count of -1.
void VELTEndTranslationTaskEvent::Fire(const VELTResult& result, bool partInAssembly) {
  VELTEndTranslationTaskEvent event(result, partInAssembly, -1);
  VELCEventBus::Fire(event);
}

void VELTEndTranslationTaskEvent::Fire(long code, bool partInAssembly) {
  Fire(VELTResult(code), partInAssembly);
}

// --- VELTEndWriteFileTaskEvent ---

VELTEndWriteFileTaskEvent::VELTEndWriteFileTaskEvent(const VELTString& fileName,
                                                     const VELTResult& result)
    : VELTEndTaskEvent(result, "File Write", "File Write", VELTEventLevelInfo, false),
      m_fileName(fileName) {}

VELTEndWriteFileTaskEvent::~VELTEndWriteFileTaskEvent() = default;

void VELTEndWriteFileTaskEvent::GetFormattedDescription(VELTOutputStream* stream) {
  // The formatter lives for this call only. A formatter kept in the event would hold on
  // to the stream and flush it when the event dies, long after a listener's local stream
  // (or the stream a clone was described into) is gone.
  VELTStreamFormatter out(stream);
  // An empty name writes the label without quotes, for example "Output File is Successfully
  // Written".
  if (m_fileName.length() > 0) {
    // The name is turned into a char string through VELTStringAsciiCharUtil before it goes to the
    // formatter.
    const VELTStringAsciiCharUtil name(m_fileName, true, '*');
    out << "Output File \"" << static_cast<const char*>(name) << "\" ";
  } else {
    out << "Output File ";
  }
  // Success and Aborted get their own wording, and any other result prints its numeric code, for
  // example "Writing has Failed with code 5" for code 5.
  const VELTResult result = getTaskResult();
  if (result == VELTResult::Success) {
    out << "is Successfully Written\n";
  } else if (result == VELTResult::Aborted) {
    out << "Writing is Aborted\n";
  } else {
    out << "Writing has Failed with code " << static_cast<long>(result) << "\n";
  }
  out << kDashes << out.newline;
}

VELCEvent* VELTEndWriteFileTaskEvent::Clone() const {
  return new VELTEndWriteFileTaskEvent(*this);
}
