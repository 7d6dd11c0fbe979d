#ifndef NEVO_ERRORS_H
#define NEVO_ERRORS_H

// Kernel errors: numbered errors thrown as nevo_exception, optional reference-counted
// error information, per-thread error regions and marks, and the user-interrupt flag.

#include <nevo/nevo_export.h>

#include <atomic>

// Error numbers the kernel itself raises or reports. 0 always means success.
constexpr int NEVO_NO_ERROR = 0;
constexpr int NEVO_ERR_NOT_STARTED = 1001;   // a layer or component was used before it was started
constexpr int NEVO_ERR_BAD_ARGUMENT = 1002;  // an argument was out of range
constexpr int NEVO_ERR_INTERRUPTED = 2015;   // the user interrupted the work
constexpr int NEVO_ERR_NO_MEMORY = 7008;     // memory is exhausted

// Base of the details that travel with a kernel error.
// Reference counted: starts at 0; add() takes a reference, remove() drops one and deletes the
// object when none is left (so one remove() frees an object nobody added). Counts are atomic.
class NEVO_EXPORT error_info_base {
 public:
  error_info_base();
  virtual ~error_info_base();
  error_info_base(const error_info_base&) = delete;
  error_info_base& operator=(const error_info_base&) = delete;

  void add();
  void remove();
  int use_count() const;

 private:
  std::atomic<int> m_refs;
};

// The exception of every kernel error; caught by value.
// Holds one reference to its error information (may be null) for as long as it or a copy lives.
class NEVO_EXPORT nevo_exception {
 public:
  nevo_exception(int error_number, error_info_base* info);
  nevo_exception(const nevo_exception& other);
  nevo_exception& operator=(const nevo_exception& other);
  ~nevo_exception();

  int error_number() const { return m_error_number; }
  // Not owned by the caller: add() a reference to keep it beyond the exception's life.
  error_info_base* get_error_info() const { return m_info; }

 private:
  int m_error_number;
  error_info_base* m_info;
};

// Raises kernel error `error_number` with `info` as a nevo_exception; never returns.
// The exception takes its own reference to `info`; a caller that had kept one still owns it.
// Inside an active error mark the number is also noted in the mark.
[[noreturn]] NEVO_EXPORT void sys_error(int error_number, error_info_base* info = nullptr);

// Opens and closes an error region on the calling thread; regions nest. An unmatched
// error_end() is ignored.
NEVO_EXPORT void error_begin();
NEVO_EXPORT void error_end();

// The calling thread's two-word error mark. A caller that catches kernel errors saves it,
// sets `active` to 1, makes its kernel calls, and restores the saved copy.
struct error_mark {
  int active = 0;      // non-zero while this thread is inside a block that catches kernel errors
  int last_error = 0;  // number of the last error raised while the mark was active
};
NEVO_EXPORT error_mark& get_error_mark();

// Non-zero when the user interrupted the work. The flag is process-wide and stays set until
// cleared with nevo_set_interrupted(0); safe to use from any thread.
NEVO_EXPORT int nevo_interrupted();
NEVO_EXPORT void nevo_set_interrupted(int interrupted);

#endif  // NEVO_ERRORS_H
