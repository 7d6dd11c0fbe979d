#ifndef VELTBASE_VELTTRACE_H
#define VELTBASE_VELTTRACE_H

// A named trace: enabled when the environment variable "VELTLoggers" contains its
// category (read once, at construction). Printf sends, only when enabled, a debug
// event (level 1), a message event with prefix (level 2) or an error event (level 3).

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

enum VELTTraceLevel : int { VELTTraceDebug = 1, VELTTraceMessage = 2, VELTTraceError = 3 };

class VELTBASE_EXPORT VELTTrace {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Null or empty categories are never enabled.
  explicit VELTTrace(const char* category);

  bool IsEnabled() const { return m_enabled; }
  // Formats into a 1024-byte buffer (longer text is cut) and sends the text unchanged;
  // any other level sends nothing.
  void Printf(VELTTraceLevel level, const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 3, 4)))
#endif
      ;

private:
  bool m_enabled;
};

#endif
