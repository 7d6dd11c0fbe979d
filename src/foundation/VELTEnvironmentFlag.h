#ifndef VELTBASE_SRC_VELTENVIRONMENTFLAG_H
#define VELTBASE_SRC_VELTENVIRONMENTFLAG_H

// Reading the yes/no switches of the environment: a switch is on when the variable is set
// and its first character is one of the accepted ones.

#include "platform/VELTPlatformEnvironment.h"

#include <cstring>
#include <string>

inline bool VELTEnvironmentFlagStartsWith(const char* name, const char* acceptedFirstChars) {
  std::string value;
  return velt::platform::GetEnvironmentVariable(name, value) && !value.empty() &&
         std::strchr(acceptedFirstChars, value[0]) != nullptr;
}

// A yes/no switch: on when the variable starts with T, t, Y, y or 1.
inline bool VELTEnvironmentSwitchIsOn(const char* name) { return VELTEnvironmentFlagStartsWith(name, "TtYy1"); }

// True when the variable is set to exactly `text`.
inline bool VELTEnvironmentFlagEquals(const char* name, const char* text) {
  std::string value;
  return velt::platform::GetEnvironmentVariable(name, value) && value == text;
}

#endif
