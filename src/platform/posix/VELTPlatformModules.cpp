/*
 * Carries out modules with the dlopen family, and the global locale with setlocale and the
 * environment. LoadedModulePaths takes the program's own path from /proc/self/exe and then the
 * named objects from dl_iterate_phdr through a callback. EnvironmentLocaleParts reads its
 * variables through GetEnvironmentVariable and splits the first non-empty value.
 */
#include "../VELTPlatformModules.h"

#include "../VELTPlatformEnvironment.h"

#include <dlfcn.h>
#include <limits.h>
#include <link.h>
#include <locale.h>
#include <unistd.h>

namespace velt {
namespace platform {

// "GL" gives "libGL.so".
std::string ModuleFileName(const std::string& name) { return "lib" + name + ".so"; }

void* LoadModule(const std::string& file) {
  // An empty name gives null without reaching dlopen.
  if (file.empty()) return nullptr;
  // RTLD_LOCAL keeps the module's symbols from resolving references of modules loaded later.
  return ::dlopen(file.c_str(), RTLD_NOW | RTLD_LOCAL);
}

void* FindModuleSymbol(void* module, const char* name) {
  if (module == nullptr || name == nullptr) return nullptr;
  return ::dlsym(module, name);
}

bool UnloadModule(void* module) { return module != nullptr && ::dlclose(module) == 0; }

namespace {

// Passed to AddModule through dl_iterate_phdr's void* argument.
struct ModuleWalk {
  std::vector<std::string>* paths;
  std::size_t limit;
};

int AddModule(struct dl_phdr_info* info, size_t, void* data) {
  ModuleWalk& walk = *static_cast<ModuleWalk*>(data);
  // Returning nonzero stops dl_iterate_phdr; the program's path added first counts toward the
  // limit.
  if (walk.paths->size() >= walk.limit) return 1;
  // The program itself and the kernel's virtual object have no file name here.
  if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0') walk.paths->push_back(info->dlpi_name);
  return 0;
}

}  // namespace

bool LoadedModulePaths(std::vector<std::string>& paths, std::size_t limit) {
  paths.clear();
  if (limit == 0) return true;
  char program[PATH_MAX];
  // readlink does not terminate the text, so its length builds the string; a failed read leaves
  // the program out.
  const ssize_t length = ::readlink("/proc/self/exe", program, sizeof(program) - 1);
  if (length > 0) paths.emplace_back(program, static_cast<std::size_t>(length));
  ModuleWalk walk{&paths, limit};
  ::dl_iterate_phdr(&AddModule, &walk);
  return true;
}

char SearchPathSeparator() { return ':'; }
char DirectorySeparator() { return '/'; }

bool GlobalLocaleName(std::string& name) {
  const char* current = ::setlocale(LC_ALL, nullptr);
  if (current == nullptr) return false;
  name = current;
  return true;
}

bool SetGlobalLocale(const char* name, std::string& result) {
  // A null name counts as "", the locale the environment chooses.
  const char* taken = ::setlocale(LC_ALL, name != nullptr ? name : "");
  if (taken == nullptr) return false;
  result = taken;
  return true;
}

void EnvironmentLocaleParts(std::string& language, std::string& country, std::string& codeset) {
  language.clear();
  country.clear();
  codeset.clear();
  std::string value;
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    // The first of the three variables that is set and not empty wins; otherwise value is cleared
    // so nothing stale stays.
    if (GetEnvironmentVariable(variable, value) && !value.empty()) break;
    value.clear();
  }
  // language[_COUNTRY][.codeset][@modifier]
  const std::size_t at = value.find('@');
  if (at != std::string::npos) value.resize(at);
  const std::size_t dot = value.find('.');
  if (dot != std::string::npos) {
    codeset = value.substr(dot + 1);
    value.resize(dot);
  }
  const std::size_t underscore = value.find('_');
  if (underscore != std::string::npos) {
    country = value.substr(underscore + 1);
    value.resize(underscore);
  }
  language = value;
}

}  // namespace platform
}  // namespace velt
