#ifndef VELTBASE_GK_CPUTIME_H
#define VELTBASE_GK_CPUTIME_H

// A reading of the runtime library's processor clock (clock()), in milliseconds, for
// measuring how much processor time a piece of work took: take now() before and after
// and subtract. A plain value type; not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTBASE_EXPORT Gk_CPUTime {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  Gk_CPUTime(long milliseconds = 0) : m_milliseconds(milliseconds) {}

  // Stores the processor clock now, converted to milliseconds; -1 when the runtime
  // cannot tell the processor time.
  void now();
  // The value in seconds.
  double seconds() const { return static_cast<double>(m_milliseconds) / 1000.0; }
  long milliseconds() const { return m_milliseconds; }

  Gk_CPUTime& operator+=(const Gk_CPUTime& other) {
    m_milliseconds += other.m_milliseconds;
    return *this;
  }
  Gk_CPUTime& operator-=(const Gk_CPUTime& other) {
    m_milliseconds -= other.m_milliseconds;
    return *this;
  }

private:
  long m_milliseconds;
};

#endif
