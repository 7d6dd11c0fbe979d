// The printf-style reporters. Each formats its message into the fixed 1024-byte buffer
// (indented where its class indents) only when some listener of the process bus would
// take the event, and sends the text unchanged.

#include <VELTBase/VELTAssert.h>
#include <VELTBase/VELTAssertEvent.h>
#include <VELTBase/VELTDebug.h>
#include <VELTBase/VELTDebugEvent.h>
#include <VELTBase/VELTEnvironment.h>
#include <VELTBase/VELTError.h>
#include <VELTBase/VELTErrorEvent.h>
#include <VELTBase/VELTInfo.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTMessageEvent.h>
#include <VELTBase/VELTTest.h>
#include <VELTBase/VELTTestEvent.h>
#include <VELTBase/VELTTrace.h>
#include <VELTBase/VELTVerbose.h>
#include <VELTBase/VELTWarning.h>
#include <VELTBase/VELTWarningEvent.h>

#include <VELC/VELCEventBus.h>

#include <atomic>
#include <chrono>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace {

// Each report is formatted into a stack buffer of this size, so the event's text size is also the
// longest report; longer output is cut.
const int kBufferSize = VELTTextEvent::kTextBufferSize;

// There is one indentation counter per reporter class, shared by all threads: Tab on one thread
// indents the next Printf of every thread. The counters are atomic, so concurrent Tab and Untab
// calls lose no step.
std::atomic<int> g_infoTabs{0};
std::atomic<int> g_verboseTabs{0};
std::atomic<int> g_warningTabs{0};
std::atomic<int> g_testTabs{0};

// The message of one report: `tabs` levels of three blanks (none for null), then the
// formatted arguments, at most 1023 characters in all. False, with nothing formatted,
// when the format is null or no listener would take an event of `level`.
bool Compose(char (&text)[kBufferSize], VELTEventLevel level, const std::atomic<int>* tabs,
             const char* format, va_list args) {
  // The bus is asked first, so an event that no listener would take costs no formatting at all.
  if (format == nullptr || !VELCEventBus::GetEventBus().MayDeliver(level)) return false;
  int used = 0;
  if (tabs != nullptr) {
    const int blanks = 3 * tabs->load(std::memory_order_relaxed);
    // Three blanks per level, clamped to the buffer. Two tabs give 6 blanks. Four hundred tabs
    // would give 1200, which is cut to 1023; that leaves room only for the terminator, so the
    // formatted arguments are dropped.
    used = blanks <= 0 ? 0 : (blanks < kBufferSize - 1 ? blanks : kBufferSize - 1);
    std::memset(text, ' ', static_cast<std::size_t>(used));
  }
  // The buffer is terminated before formatting so that, if vsnprintf fails, the text is just the
  // indentation.
  text[used] = '\0';
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wformat-nonliteral"
#endif
  // vsnprintf cuts the output at the buffer's end and terminates it. A failure (a negative result)
  // leaves only the indentation.
  if (std::vsnprintf(text + used, static_cast<std::size_t>(kBufferSize - used), format, args) < 0) text[used] = '\0';
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
  return true;
}

// Sends `text` unchanged as an event of type Event.
template <class Event>
void SendText(const char* text) {
  // The composed text goes through "%s" so that "100% done" is sent as written instead of being
  // formatted again.
  Event event("%s", text);
  VELCEventBus::Fire(event);
}

void SendMessage(const char* text, bool prefix) {
  VELTMessageEvent event(text, prefix, false);
  VELCEventBus::Fire(event);
}

template <class Event>
void Report(VELTEventLevel level, std::atomic<int>* tabs, const char* format, va_list args) {
  char text[kBufferSize];
  // Nothing is sent when Compose declines, so a null format or a level no listener takes leaves no
  // trace.
  if (Compose(text, level, tabs, format, args)) SendText<Event>(text);
}

void ReportMessage(std::atomic<int>* tabs, bool prefix, const char* format, va_list args) {
  char text[kBufferSize];
  if (Compose(text, VELTEventLevelInfo, tabs, format, args)) SendMessage(text, prefix);
}

// The counter never goes below zero: an Untab without a matching Tab leaves it at 0.
// compare_exchange_weak reloads current on a failure or a spurious miss, so the loop retries with
// the latest value.
void DecrementTabs(std::atomic<int>& tabs) {
  int current = tabs.load();
  while (current > 0 && !tabs.compare_exchange_weak(current, current - 1)) {
  }
}

// The matrix and point printers, each line through the reporter's Printf.
typedef void (*PrintfFunction)(const char* format, ...);

// The twelve values are read column by column, three per column: row i takes m[i], m[i+3], m[i+6]
// and m[i+9]. Each row goes through the reporter's own Printf, so it is indented and sent as a
// separate event.
void Print3x4(PrintfFunction printf, const double* m) {
  if (m == nullptr) return;
  for (int i = 0; i < 3; ++i) printf("[%05.3f, %05.3f, %05.3f, %05.3f]\n", m[i], m[i + 3], m[i + 6], m[i + 9]);
}

// Sixteen floats in columns of four: row i takes m[i], m[i+4], m[i+8] and m[i+12]. The casts make
// explicit the promotion to double that %f expects.
void Print4x4(PrintfFunction printf, const float* m) {
  if (m == nullptr) return;
  for (int i = 0; i < 4; ++i) {
    printf("[%6.3f, %6.3f, %6.3f, %6.3f]\n", static_cast<double>(m[i]), static_cast<double>(m[i + 4]),
           static_cast<double>(m[i + 8]), static_cast<double>(m[i + 12]));
  }
}

// Three consecutive floats make one point, printed one per line. A count of zero or less prints
// nothing.
void PrintPoints(PrintfFunction printf, const float* points, int count) {
  if (points == nullptr) return;
  for (int i = 0; i < count; ++i) {
    const float* p = points + 3 * i;
    printf("{%6.3f, %6.3f, %6.3f}\n", static_cast<double>(p[0]), static_cast<double>(p[1]), static_cast<double>(p[2]));
  }
}

}  // namespace

// The four indenting reporters differ only in the event they send and their counter.
#define VELT_DEFINE_INDENTING_REPORTER(Class, Tabs, Send)                                         \
  void Class::Printf(const char* format, ...) {                                                   \
    va_list args;                                                                                 \
    va_start(args, format);                                                                       \
    Send(&Tabs, format, args);                                                                    \
    va_end(args);                                                                                 \
  }                                                                                               \
  void Class::NoTabPrintf(const char* format, ...) {                                              \
    va_list args;                                                                                 \
    va_start(args, format);                                                                       \
    Send(nullptr, format, args);                                                                  \
    va_end(args);                                                                                 \
  }                                                                                               \
  void Class::Tab() { ++Tabs; }                                                                   \
  void Class::Untab() { DecrementTabs(Tabs); }                                                          \
  void Class::Print3x4Matrix(double* m) { Print3x4(&Class::Printf, m); }                          \
  void Class::Print4x4Matrix(float* m) { Print4x4(&Class::Printf, m); }                           \
  void Class::PrintPointArray(float* points, int count) { PrintPoints(&Class::Printf, points, count); }

namespace {

// VELTInfo and VELTVerbose both report through here. A verbose line is therefore a message event
// at Info level, sent with the prefix requested and indented by the VELTVerbose counter.
void SendInfo(std::atomic<int>* tabs, const char* format, va_list args) { ReportMessage(tabs, true, format, args); }

void SendWarning(std::atomic<int>* tabs, const char* format, va_list args) {
  Report<VELTWarningEvent>(VELTEventLevelWarning, tabs, format, args);
}

void SendTest(std::atomic<int>* tabs, const char* format, va_list args) {
  Report<VELTTestEvent>(VELTEventLevelTest, tabs, format, args);
}

}  // namespace

// Each reporter's Printf indents by its own counter and NoTabPrintf ignores the counter. The
// matrix and point printers write every line through that Printf.
VELT_DEFINE_INDENTING_REPORTER(VELTInfo, g_infoTabs, SendInfo)
VELT_DEFINE_INDENTING_REPORTER(VELTVerbose, g_verboseTabs, SendInfo)
VELT_DEFINE_INDENTING_REPORTER(VELTWarning, g_warningTabs, SendWarning)
VELT_DEFINE_INDENTING_REPORTER(VELTTest, g_testTabs, SendTest)

#undef VELT_DEFINE_INDENTING_REPORTER

void VELTInfo::PrintfAsItIs(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // The Info counter still indents the text; only the prefix is left out.
  ReportMessage(&g_infoTabs, false, format, args);
  va_end(args);
}

// The text is sent without formatting or indentation, so percent signs stay as they are. As in
// Compose, the level check comes first.
void VELTInfo::PrintfRaw(const char* text) {
  if (text == nullptr || !VELCEventBus::GetEventBus().MayDeliver(VELTEventLevelInfo)) return;
  SendMessage(text, false);
}

// Nine floats in columns of three: row i takes m[i], m[i+3] and m[i+6], and each row is an
// indented info line.
void VELTInfo::Print3x3Matrix(float* m) {
  if (m == nullptr) return;
  for (int i = 0; i < 3; ++i) {
    Printf("[%05.3f, %05.3f, %05.3f]\n", static_cast<double>(m[i]), static_cast<double>(m[i + 3]),
           static_cast<double>(m[i + 6]));
  }
}

// ---------------------------------------------------------------------------------------

void VELTDebug::Printf(const char*, ...) {}

void VELTDebug::NoTabPrintf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  // Debug text is sent without indentation.
  Report<VELTDebugEvent>(VELTEventLevelDebug, nullptr, format, args);
  va_end(args);
}

void VELTDebug::Tab() {}
void VELTDebug::Untab() {}
void VELTDebug::Print3x4Matrix(double*) {}
void VELTDebug::Print4x4Matrix(float*) {}
void VELTDebug::PrintPointArray(float*, int) {}

// The start time is stored in microseconds of the steady clock, in memory from VELTMemoryManager.
// The handle returned is that memory, and StopTimer gives it back.
void* VELTDebug::StartTimer() {
  auto* start = static_cast<int64_t*>(VELTMemoryManager::AllocateBytes(sizeof(int64_t)));
  *start = std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
               .count();
  return start;
}

// Frees the handle, so each timer is stopped once. The difference in microseconds becomes
// milliseconds: a start of 1,000,000 and a now of 1,002,500 give 2.5. A null handle gives 0.
float VELTDebug::StopTimer(void* timer) {
  if (timer == nullptr) return 0.0f;
  const int64_t now = std::chrono::duration_cast<std::chrono::microseconds>(
                          std::chrono::steady_clock::now().time_since_epoch())
                          .count();
  const int64_t start = *static_cast<int64_t*>(timer);
  VELTMemoryManager::Deallocate(timer);
  return static_cast<float>(now - start) / 1000.0f;
}

// Assert and error reports carry no indentation.
void VELTAssert::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Report<VELTAssertEvent>(VELTEventLevelAssert, nullptr, format, args);
  va_end(args);
}

void VELTError::Printf(const char* format, ...) {
  va_list args;
  va_start(args, format);
  Report<VELTErrorEvent>(VELTEventLevelError, nullptr, format, args);
  va_end(args);
}

// ---------------------------------------------------------------------------------------

VELTTrace::VELTTrace(const char* category) : m_enabled(false) {
  // A null or empty category leaves tracing off without reading the environment.
  if (category == nullptr || *category == '\0') return;
  VELTString loggers;
  if (VELTEnvironment::GetVariable(VELTString("VELTLoggers"), loggers).IsFailure()) return;
  // This is a plain substring test: the category is enabled when its name appears anywhere in
  // VELTLoggers, so "Mesh" is enabled by a value containing "MeshIO".
  m_enabled = loggers.indexOf(VELTString(category)) >= 0;
}

void VELTTrace::Printf(VELTTraceLevel level, const char* format, ...) {
  if (!m_enabled) return;
  va_list args;
  va_start(args, format);
  // Trace levels other than the three below are dropped.
  switch (level) {
    case VELTTraceDebug:
      Report<VELTDebugEvent>(VELTEventLevelDebug, nullptr, format, args);
      break;
    case VELTTraceMessage:
      ReportMessage(nullptr, true, format, args);
      break;
    case VELTTraceError:
      Report<VELTErrorEvent>(VELTEventLevelError, nullptr, format, args);
      break;
    default:
      break;
  }
  va_end(args);
}
