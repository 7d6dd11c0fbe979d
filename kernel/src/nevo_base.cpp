// Start-up and shut-down of the kernel: the base layer, the modeller with its components,
// the option registry, versions and the session's file information; also the call log and
// the forced failures through which tests watch and steer the entry points.

#include "nevo_internal.h"

#include <nevo/nevo_base.h>
#include <nevo/nevo_errors.h>
#include <nevo/nevo_diagnostics.h>

#include <cstring>
#include <mutex>
#include <vector>

namespace {

using nevo_detail::Entry;
using nevo_detail::SysAllocator;

// One row per entry point: the name that the call log reports, and in fallible whether
// nevo_set_failure may force an error on it (otherwise nevo_set_failure returns false).
struct EntryInfo {
  const char* name;
  bool fallible;
};

constexpr EntryInfo kEntries[] = {
#define NEVO_ENTRY_INFO(name, fallible) {#name, fallible},
    NEVO_ENTRY_POINTS(NEVO_ENTRY_INFO)
#undef NEVO_ENTRY_INFO
};
// This also sizes CallLog::failures. The int value of an Entry serves as a row index here, so
// kEntries[index].name names a logged call.
constexpr int kEntryCount = static_cast<int>(sizeof(kEntries) / sizeof(kEntries[0]));

// Entries are stored as indices so that logging never allocates through a host's operator new.
struct CallLog {
  std::mutex mutex;
  std::vector<int, SysAllocator<int>> calls;
  // The forced error number of each entry, with 0 meaning the call runs normally. enter returns
  // it, and it is guarded by the same mutex as calls.
  int failures[kEntryCount] = {};
};

CallLog& call_log() { return nevo_detail::immortal<CallLog>(); }

// Searches linearly with exact strcmp and gives -1 for a null or unknown name. With -1,
// nevo_call_count returns 0 and nevo_set_failure returns false.
int entry_index(const char* name) {
  if (!name) return -1;
  for (int i = 0; i < kEntryCount; ++i) {
    if (std::strcmp(kEntries[i].name, name) == 0) return i;
  }
  return -1;
}

// The components a running modeller can start, in start-up order.
#define NEVO_COMPONENTS(X) \
  X(spline)                \
  X(kernel)                \
  X(intersectors)          \
  X(euler_ops)             \
  X(constructors)          \
  X(generic_attributes)    \
  X(booleans)              \
  X(covering)              \
  X(faceter)

// The trailing member count gives the number of components and sizes KernelState::components,
// where each value indexes one component's start count.
enum class Component : int {
#define NEVO_COMPONENT_ENUM(name) name,
  NEVO_COMPONENTS(NEVO_COMPONENT_ENUM)
#undef NEVO_COMPONENT_ENUM
      count
};

constexpr int kMajorVersion = 3;
constexpr int kMinorVersion = 1;
constexpr int kPointVersion = 4;

// One mutex guards the nesting counts of the base layer and modeller, the start count of each
// component, the session's file information and the versions that the queries report.
struct KernelState {
  std::mutex mutex;
  int base_level = 0;
  int modeller_level = 0;
  int components[static_cast<int>(Component::count)] = {};
  FileInfo file_info;
  int versions[3] = {kMajorVersion, kMinorVersion, kPointVersion};
};

KernelState& kernel() { return nevo_detail::immortal<KernelState>(); }

// A forced failure returns before the lock and leaves the count unchanged, though enter has
// already logged the call. With modeller_level 0 the result is NEVO_ERR_NOT_STARTED;
// api_stop_modeller never lowers these counts.
outcome initialize_component(Entry entry, Component component) {
  if (const int forced = nevo_detail::enter(entry)) return forced;
  KernelState& k = kernel();
  std::lock_guard<std::mutex> lock(k.mutex);
  if (k.modeller_level == 0) return NEVO_ERR_NOT_STARTED;
  ++k.components[static_cast<int>(component)];
  return NEVO_NO_ERROR;
}

// Needs only the component's own count above 0, not a running modeller. A component started twice
// takes two terminates before a third returns NEVO_ERR_NOT_STARTED.
outcome terminate_component(Entry entry, Component component) {
  if (const int forced = nevo_detail::enter(entry)) return forced;
  KernelState& k = kernel();
  std::lock_guard<std::mutex> lock(k.mutex);
  int& level = k.components[static_cast<int>(component)];
  if (level == 0) return NEVO_ERR_NOT_STARTED;
  --level;
  return NEVO_NO_ERROR;
}

// which is 0, 1 or 2 for major, minor and point. It is read under the lock because
// nevo_override_versions can rewrite the array from another thread.
int version(int which) {
  KernelState& k = kernel();
  std::lock_guard<std::mutex> lock(k.mutex);
  return k.versions[which];
}

}  // namespace

// The context has no state of its own yet; its address tells that the modeller runs.
struct intersct_ctx {
  int reserved = 0;
};

namespace {
// The single context whose address intersct_context hands out while modeller_level is above 0.
intersct_ctx g_context;
}  // namespace

namespace nevo_detail {

// Logs every call, including one about to be forced to fail, and returns that call's forced error
// number (0 when none), which callers return as their outcome.
int enter(Entry entry) {
  CallLog& log = call_log();
  const int index = static_cast<int>(entry);
  std::lock_guard<std::mutex> lock(log.mutex);
  try {
    log.calls.push_back(index);
  } catch (const std::bad_alloc&) {
    // A call log that cannot grow loses the entry; the call itself goes on.
  }
  return log.failures[index];
}

}  // namespace nevo_detail

// The forced number from enter is discarded, so this always returns true. Only the call that
// raises the level from 0 to 1 reads the configuration; a nested call with other flags changes
// nothing.
bool initialize_base(base_configuration* configuration) {
  nevo_detail::enter(Entry::initialize_base);
  KernelState& k = kernel();
  std::lock_guard<std::mutex> lock(k.mutex);
  if (++k.base_level == 1) {
    // A null configuration takes the member defaults: free lists on, leak detection off.
    const base_configuration used = configuration ? *configuration : base_configuration{};
    nevo_detail::memory_begin_base(used.enable_freelists != 0, used.enable_leak_detection != 0);
  }
  return true;
}

// Only the call that lowers the level from 1 to 0 ends the memory base layer. A call at level 0
// returns false and changes nothing.
bool terminate_base() {
  nevo_detail::enter(Entry::terminate_base);
  KernelState& k = kernel();
  std::lock_guard<std::mutex> lock(k.mutex);
  if (k.base_level == 0) return false;
  if (--k.base_level == 0) nevo_detail::memory_end_base();
  return true;
}

// The argument is ignored. Only base_level is checked.
outcome api_start_modeller(int) {
  if (const int forced = nevo_detail::enter(Entry::api_start_modeller)) return forced;
  KernelState& k = kernel();
  std::lock_guard<std::mutex> lock(k.mutex);
  if (k.base_level == 0) return NEVO_ERR_NOT_STARTED;
  ++k.modeller_level;
  return NEVO_NO_ERROR;
}

outcome api_stop_modeller() {
  if (const int forced = nevo_detail::enter(Entry::api_stop_modeller)) return forced;
  KernelState& k = kernel();
  std::lock_guard<std::mutex> lock(k.mutex);
  if (k.modeller_level == 0) return NEVO_ERR_NOT_STARTED;
  --k.modeller_level;
  return NEVO_NO_ERROR;
}

#define NEVO_COMPONENT_ENTRY_POINTS(name)                                                  \
  outcome api_initialize_##name() {                                                        \
    return initialize_component(Entry::api_initialize_##name, Component::name);            \
  }                                                                                        \
  outcome api_terminate_##name() { return terminate_component(Entry::api_terminate_##name, Component::name); }
NEVO_COMPONENTS(NEVO_COMPONENT_ENTRY_POINTS)
#undef NEVO_COMPONENT_ENTRY_POINTS

intersct_ctx* intersct_context() {
  KernelState& k = kernel();
  std::lock_guard<std::mutex> lock(k.mutex);
  return k.modeller_level > 0 ? &g_context : nullptr;
}

// ---- options ----

class option_registry {
 public:
  // Looks up names by exact strcmp in a function-static table, so a returned pointer stays valid
  // for the process. A null name gives null.
  static option_header* find(const char* name) {
    static option_header options[] = {
        {"r14_checks", 0},
    };
    if (!name) return nullptr;
    for (option_header& option : options) {
      if (std::strcmp(option.name(), name) == 0) return &option;
    }
    return nullptr;
  }
};

option_header::option_header(const char* name, int default_value)
    : m_name(name), m_default(default_value), m_value(default_value) {}

// Relaxed atomics: each load or store is indivisible, but it implies no ordering with other
// memory.
int option_header::value() const { return m_value.load(std::memory_order_relaxed); }

void option_header::set(int value) { m_value.store(value, std::memory_order_relaxed); }

option_header* find_option(const char* name) { return option_registry::find(name); }

// ---- versions ----

int get_major_version() { return version(0); }
int get_minor_version() { return version(1); }
int get_point_version() { return version(2); }

// ---- file information ----

outcome api_set_file_info(unsigned mask, const FileInfo& info) {
  if (const int forced = nevo_detail::enter(Entry::api_set_file_info)) return forced;
  // Units are checked before the lock and before any field is taken, so a bad value also leaves
  // the product id untouched. The test !(x > 0.0) rejects NaN too; for example, mask 3 with units
  // 0 gives NEVO_ERR_BAD_ARGUMENT.
  if ((mask & FILEINFO_UNITS) && !(info.units() > 0.0)) return NEVO_ERR_BAD_ARGUMENT;
  KernelState& k = kernel();
  std::lock_guard<std::mutex> lock(k.mutex);
  if (mask & FILEINFO_PRODUCT_ID) k.file_info.set_product_id(info.product_id());
  if (mask & FILEINFO_UNITS) k.file_info.set_units(info.units());
  return NEVO_NO_ERROR;
}

// Not logged through enter and cannot be forced to fail. The whole FileInfo is copied under the
// lock.
outcome api_get_file_info(FileInfo& info) {
  KernelState& k = kernel();
  std::lock_guard<std::mutex> lock(k.mutex);
  info = k.file_info;
  return NEVO_NO_ERROR;
}

// ---- inspection ----

NevoMemoryStats nevo_memory_stats() {
  // The memory figures come from the memory layer before the kernel lock is taken, so base_level
  // is read at a slightly different moment.
  NevoMemoryStats stats = nevo_detail::memory_stats();
  KernelState& k = kernel();
  std::lock_guard<std::mutex> lock(k.mutex);
  stats.base_level = k.base_level;
  return stats;
}

// Copies the indices under the lock and builds the strings after releasing it, so string
// allocation happens outside the log's mutex.
std::vector<std::string> nevo_call_log() {
  std::vector<int, SysAllocator<int>> calls;
  {
    CallLog& log = call_log();
    std::lock_guard<std::mutex> lock(log.mutex);
    calls = log.calls;
  }
  std::vector<std::string> names;
  names.reserve(calls.size());
  for (int index : calls) names.emplace_back(kEntries[index].name);
  return names;
}

void nevo_clear_call_log() {
  CallLog& log = call_log();
  std::lock_guard<std::mutex> lock(log.mutex);
  log.calls.clear();
}

int nevo_call_count(const char* entry_point) {
  const int wanted = entry_index(entry_point);
  if (wanted < 0) return 0;
  CallLog& log = call_log();
  std::lock_guard<std::mutex> lock(log.mutex);
  int count = 0;
  for (int index : log.calls) count += index == wanted ? 1 : 0;
  return count;
}

// Only fallible entries accept a forced error, and setting 0 clears it. The call log itself is
// untouched.
bool nevo_set_failure(const char* entry_point, int error_number) {
  const int index = entry_index(entry_point);
  if (index < 0 || !kEntries[index].fallible) return false;
  CallLog& log = call_log();
  std::lock_guard<std::mutex> lock(log.mutex);
  log.failures[index] = error_number;
  return true;
}

// Clears every forced error but keeps the call log.
void nevo_clear_failures() {
  CallLog& log = call_log();
  std::lock_guard<std::mutex> lock(log.mutex);
  for (int& failure : log.failures) failure = 0;
}

void nevo_override_versions(int major, int minor, int point) {
  KernelState& k = kernel();
  std::lock_guard<std::mutex> lock(k.mutex);
  k.versions[0] = major;
  k.versions[1] = minor;
  k.versions[2] = point;
}

// Puts back the built-in numbers that KernelState starts with.
void nevo_restore_versions() {
  KernelState& k = kernel();
  std::lock_guard<std::mutex> lock(k.mutex);
  k.versions[0] = kMajorVersion;
  k.versions[1] = kMinorVersion;
  k.versions[2] = kPointVersion;
}
