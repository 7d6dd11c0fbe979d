#ifndef VELTBASE_VELTATOMICCOUNTER_H
#define VELTBASE_VELTATOMICCOUNTER_H

// A signed 32-bit counter changed by atomic increment and decrement.
// Thread safety: increments, decrements and reads are atomic; copying reads the value once.

#include <VELTBase/VELTBaseExport.h>

#include <atomic>
#include <cstdint>

class VELTBASE_EXPORT VELTAtomicCounter {
public:
  VELTAtomicCounter(long value = 0) : m_value(static_cast<int32_t>(value)) {}
  VELTAtomicCounter(const VELTAtomicCounter& other) : m_value(other.m_value.load()) {}
  VELTAtomicCounter& operator=(const VELTAtomicCounter& other) {
    m_value.store(other.m_value.load());
    return *this;
  }

  // Both return the new value.
  long AtomicIncrement() { return m_value.fetch_add(1, std::memory_order_acq_rel) + 1; }
  long AtomicDecrement() { return m_value.fetch_sub(1, std::memory_order_acq_rel) - 1; }
  long GetCount() const { return m_value.load(std::memory_order_acquire); }

private:
  std::atomic<int32_t> m_value;
};

#endif
