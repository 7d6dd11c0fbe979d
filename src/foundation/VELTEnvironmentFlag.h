#ifndef VELTBASE_SRC_VELTENVIRONMENTFLAG_H
#define VELTBASE_SRC_VELTENVIRONMENTFLAG_H

// Reading the yes/no switches of the environment: a switch is on when the variable is set
// and its first character is one of the accepted ones.

#include <cstdlib>
#include <cstring>

inline bool VELTEnvironmentFlagStartsWith(const char* name, const char* acceptedFirstChars) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' && std::strchr(acceptedFirstChars, *value) != nullptr;
}

// True when the variable is set to exactly `text`.
inline bool VELTEnvironmentFlagEquals(const char* name, const char* text) {
  const char* value = std::getenv(name);
  return value != nullptr && std::strcmp(value, text) == 0;
}

#endif
