// Kernel errors: reference-counted error information, the exception that carries it,
// per-thread error regions and marks, and the process-wide interrupt flag.

#include "nevo_internal.h"

#include <nevo/nevo_errors.h>
#include <nevo/nevo_diagnostics.h>

namespace {

thread_local error_mark t_error_mark;
thread_local int t_region_depth = 0;
std::atomic<int> g_interrupted{0};

}  // namespace

error_info_base::error_info_base() : m_refs(0) {}

error_info_base::~error_info_base() = default;

void error_info_base::add() { m_refs.fetch_add(1, std::memory_order_relaxed); }

void error_info_base::remove() {
  // A holder that never called add() may still release the object with one remove().
  if (m_refs.fetch_sub(1, std::memory_order_acq_rel) <= 1) delete this;
}

int error_info_base::use_count() const { return m_refs.load(std::memory_order_relaxed); }

nevo_exception::nevo_exception(int error_number, error_info_base* info) : m_error_number(error_number), m_info(info) {
  if (m_info) m_info->add();
}

nevo_exception::nevo_exception(const nevo_exception& other)
    : m_error_number(other.m_error_number), m_info(other.m_info) {
  if (m_info) m_info->add();
}

nevo_exception& nevo_exception::operator=(const nevo_exception& other) {
  if (other.m_info) other.m_info->add();  // before the release, so self-assignment is safe
  if (m_info) m_info->remove();
  m_error_number = other.m_error_number;
  m_info = other.m_info;
  return *this;
}

nevo_exception::~nevo_exception() {
  if (m_info) m_info->remove();
}

void sys_error(int error_number, error_info_base* info) {
  if (t_error_mark.active) t_error_mark.last_error = error_number;
  throw nevo_exception(error_number, info);
}

void error_begin() { ++t_region_depth; }

void error_end() {
  if (t_region_depth > 0) --t_region_depth;
}

error_mark& get_error_mark() { return t_error_mark; }

int nevo_interrupted() { return g_interrupted.load(std::memory_order_acquire); }

void nevo_set_interrupted(int interrupted) { g_interrupted.store(interrupted, std::memory_order_release); }

int nevo_error_region_depth() { return t_region_depth; }
