#include <VELTBase/VELTProcessUtils.h>

#include <VELTBase/VELTString.h>

#include "platform/VELTPlatformModules.h"

#include <string>
#include <vector>

namespace {

// Room for this many modules, as much as a process is expected to hold.
constexpr std::size_t kModuleLimit = 4096;

// The file name of a module without directory and extension: "libm.so.6" gives "libm".
std::string Stem(const std::string& path) {
  const std::size_t slash = path.find_last_of("/\\");
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  const std::size_t so = name.find(".so");
  if (so != std::string::npos && (so + 3 == name.size() || name[so + 3] == '.')) {
    name.resize(so);
  } else {
    const std::size_t dot = name.rfind('.');
    if (dot != std::string::npos && dot > 0) name.resize(dot);
  }
  return name;
}

}  // namespace

bool VELTProcessUtils::ContainsModule(const char* name) {
  if (name == nullptr) return false;
  std::vector<std::string> paths;
  if (!velt::platform::LoadedModulePaths(paths, kModuleLimit)) return false;
  const VELTString wanted(name, "UTF-8");
  for (const std::string& path : paths) {
    const std::string stem = Stem(path);
    if (VELTString(stem.c_str(), "UTF-8") == wanted) return true;
    // Libraries are files "lib<name>.so": the name alone matches too.
    if (stem.size() > 3 && stem.compare(0, 3, "lib") == 0 && VELTString(stem.c_str() + 3, "UTF-8") == wanted) {
      return true;
    }
  }
  return false;
}
