#ifndef VELC_EVENT_H
#define VELC_EVENT_H

// Base of every event sent on the process event bus: a name, a level and, for timed
// events, the clock and wall-clock stamps the bus puts on them when they are sent.
// Events are built on the stack and sent; a bus that keeps one keeps a Clone().

#include <VELC/VELCEventLevel.h>
#include <VELC/VELCExport.h>

#include <cstdint>
#include <memory>
#include <type_traits>

class VELTOutputStream;

class VELC_EXPORT VELCEvent {
  template <class T>
  struct IsOther64
      : std::integral_constant<bool, std::is_integral<T>::value && std::is_signed<T>::value &&
                                         sizeof(T) == 8 && !std::is_same<T, int64_t>::value> {};

public:
  // Copies the name (null stays null).
  VELCEvent(const char* eventName, VELTEventLevel level);
  VELCEvent(const VELCEvent& other);
  VELCEvent& operator=(const VELCEvent& other);

  // Writes the event as text. The base writes nothing; derived events print themselves.
  virtual void GetFormattedDescription(VELTOutputStream* stream);
  virtual ~VELCEvent();
  // Timed events get clock and time stamps when sent; the base is not timed.
  virtual bool IsTimed() const;
  // A heap copy made with the copy constructor; the caller owns it.
  virtual VELCEvent* Clone() const;

  VELTEventLevel GetLevel() const { return m_level; }
  void SetLevel(VELTEventLevel level) { m_level = level; }

  // The name, or null; owned by the event.
  const char* GetEventName() const { return m_name.get(); }
  // Copies the text (null clears the name).
  void SetEventName(const char* eventName);

  // Stamp in milliseconds of the process clock. Both return 0 (Success).
  uint32_t GetClock(long& clockMs) const;
  uint32_t SetClock(long& clockMs);
  // Stamp in seconds since 1970-01-01 UTC. Both return 0 (Success).
  uint32_t GetTime(int64_t& seconds) const;
  uint32_t SetTime(int64_t& seconds);
  // The same for the platform's other 64-bit integer spelling (long long where int64_t
  // is long), so that callers may use either.
  template <class T, std::enable_if_t<IsOther64<T>::value, int> = 0>
  uint32_t GetTime(T& seconds) const {
    int64_t value = 0;
    const uint32_t result = GetTime(value);
    seconds = static_cast<T>(value);
    return result;
  }
  template <class T, std::enable_if_t<IsOther64<T>::value, int> = 0>
  uint32_t SetTime(T& seconds) {
    int64_t value = static_cast<int64_t>(seconds);
    return SetTime(value);
  }

  // The level for a name read from the environment: Debug, Test, Verbose, Info,
  // Warning, Error, Assert or Off in any case, or a decimal number. Null, empty or
  // unknown names give `defaultLevel`.
  static VELTEventLevel GetLevel(const char* name, VELTEventLevel defaultLevel);

  // The process clock now, in milliseconds (the stamp Send puts on timed events).
  static long CurrentClock();

private:
  std::unique_ptr<char[]> m_name;
  VELTEventLevel m_level;
  long m_clock = 0;
  int64_t m_time = 0;
};

#endif
