#ifndef VELTBASE_TESTS_SUPPORT_SCOPED_CURRENT_DIR_H
#define VELTBASE_TESTS_SUPPORT_SCOPED_CURRENT_DIR_H

// Makes a directory the process's working directory for the guard's life and then goes
// back to the one it found.

#include <filesystem>

namespace velt_test {

class ScopedCurrentDir {
public:
  explicit ScopedCurrentDir(const std::filesystem::path& dir)
      : m_previous(std::filesystem::current_path()) {
    std::filesystem::current_path(dir);
  }
  ~ScopedCurrentDir() {
    std::error_code ignored;
    std::filesystem::current_path(m_previous, ignored);
  }
  ScopedCurrentDir(const ScopedCurrentDir&) = delete;
  ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;

private:
  std::filesystem::path m_previous;
};

}  // namespace velt_test

#endif
