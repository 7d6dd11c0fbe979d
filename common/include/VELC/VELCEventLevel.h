#ifndef VELC_EVENTLEVEL_H
#define VELC_EVENTLEVEL_H

// Severity of an event. Higher is more severe; a listener takes an event when the
// event's level is at least the listener's threshold.

#include <cstdint>

typedef int32_t VELTEventLevel;

// The named levels. -1 given to a logger means "no level given".
enum : VELTEventLevel {
  VELTEventLevelNone = -1,
  VELTEventLevelDebug = 10,
  VELTEventLevelTest = 20,
  VELTEventLevelVerbose = 30,
  VELTEventLevelInfo = 50,
  VELTEventLevelWarning = 70,
  VELTEventLevelError = 80,
  VELTEventLevelAssert = 90,
  VELTEventLevelOff = 999
};

#endif
