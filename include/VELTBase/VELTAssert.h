#ifndef VELTBASE_VELTASSERT_H
#define VELTBASE_VELTASSERT_H

// The assertion reporter: printf-style text sent as an assert event (level 90), not
// indented. Nothing is formatted when no listener would take it.

#include <VELTBase/VELTBaseExport.h>

class VELTBASE_EXPORT VELTAssert {
public:
  static void Printf(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 1, 2)))
#endif
      ;

private:
  VELTAssert() = delete;
};

#endif
