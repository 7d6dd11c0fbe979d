#ifndef VELTBASE_VELTDEBUG_H
#define VELTBASE_VELTDEBUG_H

// The debug reporter: only NoTabPrintf sends (a debug event, level 10); Printf and the
// printers do nothing. A millisecond timer for ad-hoc measurements completes it.

#include <VELTBase/VELTBaseExport.h>

class VELTBASE_EXPORT VELTDebug {
public:
  // Does nothing.
  static void Printf(const char* format, ...);
  // Formats into a 1024-byte buffer (longer text is cut) and sends a debug event.
  static void NoTabPrintf(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 1, 2)))
#endif
      ;
  // Do nothing.
  static void Tab();
  static void Untab();
  static void Print3x4Matrix(double* m);
  static void Print4x4Matrix(float* m);
  static void PrintPointArray(float* points, int count);

  // A heap block holding the time now; StopTimer answers the milliseconds since then and
  // frees it (0 for null).
  static void* StartTimer();
  static float StopTimer(void* timer);

private:
  VELTDebug() = delete;
};

#endif
