#ifndef VELTBASE_TESTS_IO_FILE_TEST_SUPPORT_H
#define VELTBASE_TESTS_IO_FILE_TEST_SUPPORT_H

// Helpers of the file and path tests: text conversions, a scratch directory removed with
// everything in it, and a guard that restores an environment variable.

#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTString.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "support/scoped_env.h"

namespace velt_test {

namespace fs = std::filesystem;

// UTF-8 text as a VELTString (the narrow constructor would use the default code page).
inline VELTString T(const std::string& utf8) { return VELTString(utf8.c_str(), "UTF-8"); }

// The UTF-8 bytes of a VELTString; "<not UTF-16>" when it does not convert.
inline std::string U8(const VELTString& s) {
  const int size = s.getConvertToUTF8Size();
  if (size < 1) return "<uninitialised>";
  std::vector<char> buffer(static_cast<std::size_t>(size));
  if (s.convertToUTF8(buffer.data(), size) != VELTResult::Success) return "<not UTF-16>";
  return std::string(buffer.data());
}

inline std::string PathText(const VELTFilePath& p) { return U8(p.GetPath()); }

// The stored form of a native path.
inline std::string Stored(std::string native) {
  for (char& c : native) {
    if (c == '/') c = '\\';
  }
  return native;
}

// A fresh directory under the system's temporary directory, removed with its contents.
class ScratchDir {
public:
  ScratchDir() {
    std::random_device seed;
    for (int attempt = 0; attempt < 100 && root_.empty(); ++attempt) {
      const fs::path candidate = fs::temp_directory_path() / ("velt-io-" + std::to_string(seed()));
      std::error_code ec;
      if (fs::create_directory(candidate, ec)) root_ = candidate;
    }
  }
  ~ScratchDir() {
    std::error_code ec;
    if (!root_.empty()) fs::remove_all(root_, ec);
  }
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const fs::path& root() const { return root_; }
  // Native path below the root.
  std::string native(const std::string& relative = "") const {
    return relative.empty() ? root_.string() : (root_ / relative).string();
  }
  VELTFilePath path(const std::string& relative = "") const { return VELTFilePath(T(native(relative))); }
  // Writes a file (creating its directories) and returns its native path.
  std::string file(const std::string& relative, const std::string& content = "x") const {
    const fs::path p = root_ / relative;
    fs::create_directories(p.parent_path());
    std::ofstream(p, std::ios::binary) << content;
    return p.string();
  }
  std::string dir(const std::string& relative) const {
    const fs::path p = root_ / relative;
    fs::create_directories(p);
    return p.string();
  }

private:
  fs::path root_;
};

}  // namespace velt_test

#endif
