// Counted start and stop of the modelling kernel, and the kernel memory system's start at
// load.

#include <VELTBase/VELTNevoKernel.h>

#include "foundation/VELTEnvironmentFlag.h"

#include <nevo/nevo_base.h>
#include <nevo/nevo_memory.h>
#include <nevo/nevo_threads.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <mutex>

// The state lives in static storage and is reset rather than deleted: IsReadyForUse is
// asked by every kernel-mode allocation on any thread, and must never read a freed object.
struct VELTNevoKernel::State {
  std::atomic<bool> ready{false};
  std::int32_t startCount = 0;
  std::int32_t startedBy = -1;  // -1 not known yet, 0 this library, 1 the application
};

double VELTNevoKernel::_dynamicRangeHigh = 0.0;
VELTNevoKernel::State VELTNevoKernel::_state;

namespace {

std::atomic<bool> g_stateExists{false};
// Serialises starts and stops: the workers of the thread pool call them on their own threads.
std::mutex g_startStopMutex;

void TerminateMemorySystem() { terminate_mmgr_system(); }

// The kernel's memory system is up from load until exit.
struct MemorySystemAtLoad {
  MemorySystemAtLoad() {
    initialize_mmgr_system();
    std::atexit(&TerminateMemorySystem);
  }
} g_memorySystemAtLoad;

}  // namespace

VELTNevoKernel::State* VELTNevoKernel::Get() {
  if (!g_stateExists.load(std::memory_order_acquire)) {
    _state.ready.store(false, std::memory_order_release);
    _state.startCount = 0;
    _state.startedBy = -1;
    g_stateExists.store(true, std::memory_order_release);
  }
  return &_state;
}

void VELTNevoKernel::Destroy() {
  State* state = &_state;
  if (state->startCount == 0 && state->startedBy == 0) {
    if (StopKernel()) terminate_base();
  }
  state->ready.store(false, std::memory_order_release);
  g_stateExists.store(false, std::memory_order_release);
}

void VELTNevoKernel::StartMainThread() {
  std::lock_guard<std::mutex> lock(g_startStopMutex);
  State* state = Get();

  const double* absolute = VELresabs.address();
  const double* normal = VELresnor.address();
  if (absolute != nullptr && normal != nullptr) _dynamicRangeHigh = *absolute / *normal;

  if (state->startCount > 0) {
    ++state->startCount;
    return;
  }

  if (intersct_context() != nullptr) {
    // The application runs the kernel already: use it, never stop it.
    if (state->startedBy == -1) state->startedBy = 1;
    SetKernelOptions();
    state->ready.store(true, std::memory_order_release);
    ++state->startCount;
    return;
  }

  state->startedBy = 0;
  base_configuration configuration;
  configuration.enable_freelists = 1;
  configuration.enable_leak_detection = 0;
  if (VELTEnvironmentFlagStartsWith("DRV_FORCE_NO_FREELISTS", "YyTt1")) {
    configuration.enable_freelists = 0;
    configuration.enable_leak_detection = 0;
  }
  if (VELTEnvironmentFlagEquals("VELT_ENABLE_LEAKDETECTION", "1")) {
    configuration.enable_leak_detection = 1;
  }
  initialize_base(&configuration);
  StartKernel();  // a failed component leaves the kernel as far as it got
  collapse_all_free_lists();

  char productId[96];
  const int major = get_major_version();
  const int minor = get_minor_version();
  const int point = get_point_version();
  if (point > 0) {
    std::snprintf(productId, sizeof productId, "KORVANE - DRAVLIN Version - %d.%d.%d", major, minor, point);
  } else {
    std::snprintf(productId, sizeof productId, "KORVANE - DRAVLIN Version - %d.%d", major, minor);
  }
  FileInfo info;
  info.set_product_id(productId);
  info.set_units(1.0);
  api_set_file_info(FILEINFO_PRODUCT_ID | FILEINFO_UNITS, info);
  info.reset();

  SetKernelOptions();
  state->ready.store(true, std::memory_order_release);
  ++state->startCount;
}

void VELTNevoKernel::StopMainThread() {
  std::lock_guard<std::mutex> lock(g_startStopMutex);
  State* state = Get();
  // A stop without a start would leave the count below 0, after which no start could
  // ever be matched again.
  if (state->startCount <= 0) return;
  if (--state->startCount == 0) {
    state->ready.store(false, std::memory_order_release);
    Destroy();
  }
}

bool VELTNevoKernel::IsReadyForUse() {
  return g_stateExists.load(std::memory_order_acquire) && _state.ready.load(std::memory_order_acquire);
}

bool VELTNevoKernel::IsStartedByApplication() {
  std::lock_guard<std::mutex> lock(g_startStopMutex);
  return Get()->startedBy == 1;
}

bool VELTNevoKernel::StartKernel() {
  using Step = outcome (*)();
  const Step kComponents[] = {&api_initialize_spline,       &api_initialize_kernel,
                              &api_initialize_intersectors, &api_initialize_euler_ops,
                              &api_initialize_constructors, &api_initialize_generic_attributes,
                              &api_initialize_booleans,     &api_initialize_covering,
                              &api_initialize_faceter};
  outcome result = api_start_modeller(0);
  for (Step step : kComponents) {
    if (!result.ok()) break;
    result = step();
  }
  return result.ok();
}

bool VELTNevoKernel::StopKernel() {
  using Step = outcome (*)();
  const Step kSteps[] = {&api_terminate_faceter,      &api_terminate_covering,
                         &api_terminate_booleans,     &api_terminate_generic_attributes,
                         &api_terminate_constructors, &api_terminate_euler_ops,
                         &api_terminate_intersectors, &api_terminate_kernel,
                         &api_terminate_spline,       &api_stop_modeller};
  outcome result;
  for (Step step : kSteps) result = step();
  return result.ok();
}

void VELTNevoKernel::SetKernelOptions() {
  if (option_header* option = find_option("r14_checks")) option->set(1);
}
