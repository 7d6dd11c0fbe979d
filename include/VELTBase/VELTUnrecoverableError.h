#ifndef VELTBASE_VELTUNRECOVERABLEERROR_H
#define VELTBASE_VELTUNRECOVERABLEERROR_H

// The exceptions that unwind a conversion: memory has run out (VELTAllocException) or
// the host asked the conversion to stop (VELTAbortException). Thrown and caught by value.

#include <VELTBase/VELTBaseExport.h>

#include <cstdint>

class VELTBASE_EXPORT VELTUnrecoverableError {
public:
  VELTUnrecoverableError() : m_value(0) {}
  int32_t GetValue() const { return m_value; }

private:
  int32_t m_value;
};

// Thrown when no memory is to be had.
class VELTBASE_EXPORT VELTAllocException : public VELTUnrecoverableError {
public:
  VELTAllocException() = default;
};

// Thrown at an abort point after the host has asked for an abort.
class VELTBASE_EXPORT VELTAbortException : public VELTUnrecoverableError {
public:
  VELTAbortException() = default;
};

#endif
