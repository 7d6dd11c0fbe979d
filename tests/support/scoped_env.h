#ifndef VELTBASE_TESTS_SUPPORT_SCOPED_ENV_H
#define VELTBASE_TESTS_SUPPORT_SCOPED_ENV_H

// Sets (or, with a null value, removes) one environment variable for the guard's life
// and puts back what it found.

#include <cstdlib>
#include <optional>
#include <string>

namespace velt_test {

class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : m_name(name) {
    if (const char* old = std::getenv(name)) m_saved = old;
    Set(value);
  }
  ~ScopedEnv() { Set(m_saved ? m_saved->c_str() : nullptr); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  void Set(const char* value) {
#ifdef _WIN32
    _putenv_s(m_name.c_str(), value ? value : "");
#else
    if (value != nullptr) {
      setenv(m_name.c_str(), value, 1);
    } else {
      unsetenv(m_name.c_str());
    }
#endif
  }
  std::string m_name;
  std::optional<std::string> m_saved;
};

}  // namespace velt_test

#endif
