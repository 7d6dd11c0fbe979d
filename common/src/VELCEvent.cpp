/*
 * Holds an event's owned copy of its name, its level, a millisecond clock stamp and a seconds time
 * stamp, and copies duplicate the name buffer so each event owns its own text. Clone returns a new
 * copy that the caller owns. IsTimed is false here, so the clock and time keep whatever the
 * setters stored. GetLevel turns a level name or a decimal number into a level, and CurrentClock
 * gives steady-clock milliseconds since its first call.
 */
#include <VELC/VELCEvent.h>

#include "VELCText.h"

#include <cctype>
#include <chrono>
#include <cstdlib>
#include <cstring>

namespace {

// Pairs a lower-case name with the level it selects; GetLevel tries the table in order.
struct LevelName {
  const char* name;
  VELTEventLevel level;
};

constexpr LevelName kLevelNames[] = {
    {"debug", VELTEventLevelDebug},     {"test", VELTEventLevelTest},
    {"verbose", VELTEventLevelVerbose}, {"info", VELTEventLevelInfo},
    {"warning", VELTEventLevelWarning}, {"error", VELTEventLevelError},
    {"assert", VELTEventLevelAssert},   {"off", VELTEventLevelOff},
};

// Compares the range with a lower-case name, ignoring the range's case, and needs equal lengths:
// "Info" matches "info", "inf" fails at the final check, and "infos" fails once the name's
// terminator is reached.
bool EqualsIgnoringCase(const char* begin, const char* end, const char* lowerName) {
  for (; begin != end; ++begin, ++lowerName) {
    if (*lowerName == '\0') return false;
    if (std::tolower(static_cast<unsigned char>(*begin)) != *lowerName) return false;
  }
  return *lowerName == '\0';
}

// A decimal integer with an optional sign and nothing else; false when it is not one
// or does not fit a level.
bool ParseLevelNumber(const char* begin, const char* end, VELTEventLevel& level) {
  bool negative = false;
  if (begin != end && (*begin == '+' || *begin == '-')) {
    negative = *begin == '-';
    ++begin;
  }
  if (begin == end) return false;
  int64_t value = 0;
  for (; begin != end; ++begin) {
    if (*begin < '0' || *begin > '9') return false;
    value = value * 10 + (*begin - '0');
    // Checked after each digit, so the value never grows past the limit; the check is on the
    // magnitude, so "-2147483648" is refused too.
    if (value > INT32_MAX) return false;
  }
  level = static_cast<VELTEventLevel>(negative ? -value : value);
  return true;
}

}  // namespace

VELCEvent::VELCEvent(const char* eventName, VELTEventLevel level)
    : m_name(velc::CopyText(eventName)), m_level(level) {}

VELCEvent::VELCEvent(const VELCEvent& other)
    : m_name(velc::CopyText(other.m_name.get())),
      m_level(other.m_level),
      m_clock(other.m_clock),
      m_time(other.m_time) {}

VELCEvent& VELCEvent::operator=(const VELCEvent& other) {
  if (this != &other) {
    m_name = velc::CopyText(other.m_name.get());
    m_level = other.m_level;
    m_clock = other.m_clock;
    m_time = other.m_time;
  }
  return *this;
}

VELCEvent::~VELCEvent() = default;

void VELCEvent::GetFormattedDescription(VELTOutputStream*) {}

bool VELCEvent::IsTimed() const { return false; }

VELCEvent* VELCEvent::Clone() const { return new VELCEvent(*this); }

void VELCEvent::SetEventName(const char* eventName) { m_name = velc::CopyText(eventName); }

uint32_t VELCEvent::GetClock(long& clockMs) const {
  clockMs = m_clock;
  return 0;
}

uint32_t VELCEvent::SetClock(long& clockMs) {
  m_clock = clockMs;
  return 0;
}

uint32_t VELCEvent::GetTime(int64_t& seconds) const {
  seconds = m_time;
  return 0;
}

uint32_t VELCEvent::SetTime(int64_t& seconds) {
  m_time = seconds;
  return 0;
}

VELTEventLevel VELCEvent::GetLevel(const char* name, VELTEventLevel defaultLevel) {
  if (name == nullptr) return defaultLevel;
  const char* begin = name;
  const char* end = name + std::strlen(name);
  while (begin != end && std::isspace(static_cast<unsigned char>(*begin))) ++begin;
  while (end != begin && std::isspace(static_cast<unsigned char>(end[-1]))) --end;
  // Reached after trimming, so "  Warning\n" selects the warning level and " 3 " becomes level 3.
  // An all-blank text gives the default, and so does a text that is neither a name nor a number,
  // such as "x".
  if (begin == end) return defaultLevel;
  for (const LevelName& entry : kLevelNames) {
    if (EqualsIgnoringCase(begin, end, entry.name)) return entry.level;
  }
  VELTEventLevel level = defaultLevel;
  return ParseLevelNumber(begin, end, level) ? level : defaultLevel;
}

long VELCEvent::CurrentClock() {
  // Elapsed wall-clock milliseconds since the process first asked: the stamps measure
  // how long tasks take, which processor time would not show for waiting or
  // multi-threaded work.
  using Clock = std::chrono::steady_clock;
  // Initialized once, on the first call from any thread, so that first call returns 0.
  static const Clock::time_point start = Clock::now();
  return static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count());
}
