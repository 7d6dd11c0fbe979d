// The per-thread depth of kernel calls, kept in a kernel per-thread variable, and the
// access-violation switch read at load.

#include <VELTBase/VELTDrvNevoDepthCounter.h>

#include "foundation/VELTEnvironmentFlag.h"

#include <nevo/nevo_threads.h>

#include <new>

namespace {

// Built on first use and never destroyed, so that counters in static destructors and in
// threads ending after exit began still find it.
safe_base<int>& DepthCounts() {
  alignas(safe_base<int>) static unsigned char storage[sizeof(safe_base<int>)];
  static safe_base<int>* counts = new (storage) safe_base<int>(0);
  return *counts;
}

bool ReadPropagateAccessViolations() {
  return !VELTEnvironmentSwitchIsOn("DRV_DO_NOT_PROPAGATE_ACCESS_VIOLATIONS");
}

bool PropagateAccessViolations() {
  static const bool propagate = ReadPropagateAccessViolations();
  return propagate;
}

// Both are set up at load.
struct SetUpAtLoad {
  SetUpAtLoad() {
    DepthCounts();
    PropagateAccessViolations();
  }
} g_setUpAtLoad;

}  // namespace

VELTDrvNevoDepthCounter::VELTDrvNevoDepthCounter() : m_counted(false) {
  if (int* depth = DepthCounts().address()) {
    ++*depth;
    m_counted = true;
  }
}

VELTDrvNevoDepthCounter::~VELTDrvNevoDepthCounter() {
  if (!m_counted) return;
  if (int* depth = DepthCounts().address()) --*depth;
}

int VELTDrvNevoDepthCounter::GetCurrentDepthCount() {
  const int* depth = DepthCounts().address();
  return depth != nullptr ? *depth : 0;
}

bool VELTDrvNevoDepthCounter::ShouldPropagateAccessViolations() { return PropagateAccessViolations(); }
