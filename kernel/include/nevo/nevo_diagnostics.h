#ifndef NEVO_INSPECT_H
#define NEVO_INSPECT_H

// Inspection and fault injection for tests of the kernel and of its callers: memory figures,
// the leak report, the log of entry-point calls, forced failures and forced versions.
// Every function here locks itself.

#include <nevo/nevo_export.h>

#include <cstddef>
#include <string>
#include <vector>

// Figures of the memory system at one moment.
struct NevoMemoryStats {
  std::size_t live_blocks = 0;    // blocks handed out and not yet freed
  std::size_t live_bytes = 0;     // bytes asked for by those blocks
  std::size_t cached_blocks = 0;  // freed blocks waiting on free lists
  bool free_lists = false;        // the base layer caches freed blocks
  bool leak_detection = false;    // the base layer reports live blocks at its end
  int mmgr_level = 0;             // initialize_mmgr_system calls not yet matched
  int base_level = 0;             // initialize_base calls not yet matched
};
NEVO_EXPORT NevoMemoryStats nevo_memory_stats();

// One block still live when the base layer ended with leak detection on.
struct NevoLeakRecord {
  std::string source;  // source name given to nevo_allocate
  int line = 0;
  std::size_t size = 0;  // bytes asked for
};
// The blocks reported by the last terminate_base that ran with leak detection, in allocation order.
NEVO_EXPORT std::vector<NevoLeakRecord> nevo_leak_report();

// Names of the entry points called so far, in call order: the start-up and shut-down entry
// points, api_set_file_info, the memory-system calls and the spline refresh hooks.
NEVO_EXPORT std::vector<std::string> nevo_call_log();
NEVO_EXPORT void nevo_clear_call_log();
// How often `entry_point` appears in the call log.
NEVO_EXPORT int nevo_call_count(const char* entry_point);

// Makes every later call of the named api_... entry point fail with `error_number` without
// effect (0 lets it work again). False when no such entry point returns an outcome.
[[nodiscard]] NEVO_EXPORT bool nevo_set_failure(const char* entry_point, int error_number);
NEVO_EXPORT void nevo_clear_failures();

// Makes the version queries return the given numbers until nevo_restore_versions().
NEVO_EXPORT void nevo_override_versions(int major, int minor, int point);
NEVO_EXPORT void nevo_restore_versions();

// Error regions open on the calling thread (error_begin calls not yet matched).
NEVO_EXPORT int nevo_error_region_depth();

#endif  // NEVO_INSPECT_H
