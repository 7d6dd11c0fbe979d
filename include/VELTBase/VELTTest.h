#ifndef VELTBASE_VELTTEST_H
#define VELTBASE_VELTTEST_H

// The test reporter: printf-style text sent as a test event (level 20).
// Printf formats into a 1024-byte buffer (longer text is cut), indented by three blanks
// per Tab() level, and sends the text unchanged (a "%" in it is not read again). Nothing
// is formatted when no listener of the process bus would take the event.
// The tab counter is process-wide and atomic.

#include <VELTBase/VELTBaseExport.h>

class VELTBASE_EXPORT VELTTest {
public:
  static void Printf(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 1, 2)))
#endif
      ;
  // The same without indentation.
  static void NoTabPrintf(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 1, 2)))
#endif
      ;
  // One indentation level more or less (never below 0).
  static void Tab();
  static void Untab();

  // Through Printf, one line each: rows "[%05.3f, %05.3f, %05.3f, %05.3f]" of m[i],
  // m[i+3], m[i+6], m[i+9]; rows "[%6.3f, %6.3f, %6.3f, %6.3f]" of m[i], m[i+4], m[i+8],
  // m[i+12]; points "{%6.3f, %6.3f, %6.3f}" of three consecutive floats. Null arrays
  // and counts below 1 print nothing.
  static void Print3x4Matrix(double* m);
  static void Print4x4Matrix(float* m);
  static void PrintPointArray(float* points, int count);

private:
  VELTTest() = delete;
};

#endif
