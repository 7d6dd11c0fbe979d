#ifndef VELTBASE_TESTS_SUPPORT_NUMERIC_LOCALE_H
#define VELTBASE_TESTS_SUPPORT_NUMERIC_LOCALE_H

// Switches the process's numeric locale for the guard's life (to show that the library
// does not depend on it) and puts the old one back. Active() is false when the locale is
// not installed; tests then skip.

#include <clocale>
#include <string>

namespace velt_test {

class NumericLocaleGuard {
public:
  explicit NumericLocaleGuard(const char* name) {
    const char* old = std::setlocale(LC_NUMERIC, nullptr);
    m_old = old != nullptr ? old : "C";
    m_active = std::setlocale(LC_NUMERIC, name) != nullptr;
  }
  ~NumericLocaleGuard() { std::setlocale(LC_NUMERIC, m_old.c_str()); }
  NumericLocaleGuard(const NumericLocaleGuard&) = delete;
  NumericLocaleGuard& operator=(const NumericLocaleGuard&) = delete;
  bool Active() const { return m_active; }

private:
  std::string m_old;
  bool m_active = false;
};

// The comma-decimal locale the test scripts generate.
constexpr const char* kCommaLocale = "de_DE.UTF-8";

}  // namespace velt_test

#endif
