#ifndef NEVO_BASE_H
#define NEVO_BASE_H

// Start-up and shut-down of the kernel: the base layer, the modeller and its components,
// the option registry, version queries and the file information of the session.
// Every function here locks itself.

#include <nevo/nevo_export.h>

#include <atomic>
#include <string>

// Result of a kernel entry point: an error number, 0 on success.
class outcome {
 public:
  outcome(int error_number = 0) : m_error_number(error_number) {}  // NOLINT: implicit on purpose
  int error_number() const { return m_error_number; }
  bool ok() const { return m_error_number == 0; }

 private:
  int m_error_number;
};

// Flags of the base layer, read by initialize_base.
struct base_configuration {
  int enable_freelists = 1;        // word 1: freed blocks are cached on size-class free lists
  int enable_leak_detection = 0;   // word 2: terminate_base reports the blocks still live
};

// Bring the base layer up and down; calls nest by count and only the first initialize reads
// the configuration (null: the defaults above). terminate_base returns false when the layer
// was not up; the last one gives the free lists back and, with leak detection, prints the
// blocks still live on stderr and keeps the list for nevo_leak_report().
NEVO_EXPORT bool initialize_base(base_configuration* configuration = nullptr);
NEVO_EXPORT bool terminate_base();

// Modeller and components. Every start nests by count. api_start_modeller needs the base
// layer, each api_initialize_... needs the modeller; otherwise, and for a terminate or stop
// without a matching start, the outcome is NEVO_ERR_NOT_STARTED and nothing changes.
NEVO_EXPORT outcome api_start_modeller(int reserved = 0);
NEVO_EXPORT outcome api_stop_modeller();
NEVO_EXPORT outcome api_initialize_spline();
NEVO_EXPORT outcome api_initialize_kernel();
NEVO_EXPORT outcome api_initialize_intersectors();
NEVO_EXPORT outcome api_initialize_euler_ops();
NEVO_EXPORT outcome api_initialize_constructors();
NEVO_EXPORT outcome api_initialize_generic_attributes();
NEVO_EXPORT outcome api_initialize_booleans();
NEVO_EXPORT outcome api_initialize_covering();
NEVO_EXPORT outcome api_initialize_faceter();
NEVO_EXPORT outcome api_terminate_spline();
NEVO_EXPORT outcome api_terminate_kernel();
NEVO_EXPORT outcome api_terminate_intersectors();
NEVO_EXPORT outcome api_terminate_euler_ops();
NEVO_EXPORT outcome api_terminate_constructors();
NEVO_EXPORT outcome api_terminate_generic_attributes();
NEVO_EXPORT outcome api_terminate_booleans();
NEVO_EXPORT outcome api_terminate_covering();
NEVO_EXPORT outcome api_terminate_faceter();

// Intersection context of the running modeller; null while the modeller is not started.
struct intersct_ctx;
NEVO_EXPORT intersct_ctx* intersct_context();

// A named integer option of the kernel. Lives as long as the process; values are atomic.
class NEVO_EXPORT option_header {
 public:
  option_header(const option_header&) = delete;
  option_header& operator=(const option_header&) = delete;

  const char* name() const { return m_name; }
  int value() const;
  void set(int value);
  int default_value() const { return m_default; }
  void reset() { set(m_default); }

 private:
  friend class option_registry;
  option_header(const char* name, int default_value);

  const char* m_name;
  int m_default;
  std::atomic<int> m_value;
};

// The option called `name` (exact spelling), or null when the kernel has no such option
// or `name` is null. Known: "r14_checks" (default 0).
NEVO_EXPORT option_header* find_option(const char* name);

// Version of the kernel.
NEVO_EXPORT int get_major_version();
NEVO_EXPORT int get_minor_version();
NEVO_EXPORT int get_point_version();

// Description of the files the session writes: producing product and units. Not synchronised.
class FileInfo {
 public:
  // Null counts as empty.
  void set_product_id(const char* id) { m_product_id = id ? id : ""; }
  void set_units(double units) { m_units = units; }
  // Back to the empty state: no product id, units 0 (not set).
  void reset() {
    m_product_id.clear();
    m_units = 0.0;
  }
  const char* product_id() const { return m_product_id.c_str(); }
  double units() const { return m_units; }

 private:
  std::string m_product_id;
  double m_units = 0.0;
};

// Fields of FileInfo named in the mask of api_set_file_info. Other bits are ignored.
constexpr unsigned FILEINFO_PRODUCT_ID = 1u;
constexpr unsigned FILEINFO_UNITS = 2u;

// Takes the fields of `info` named in `mask` into the session. Units must be above 0
// (NEVO_ERR_BAD_ARGUMENT otherwise, and nothing is taken).
NEVO_EXPORT outcome api_set_file_info(unsigned mask, const FileInfo& info);
// Copies the session's file information into `info`.
NEVO_EXPORT outcome api_get_file_info(FileInfo& info);

#endif  // NEVO_BASE_H
