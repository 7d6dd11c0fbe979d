#ifndef VELTBASE_PLATFORM_VELTPLATFORMMODULES_H
#define VELTBASE_PLATFORM_VELTPLATFORMMODULES_H

// Loadable modules (shared libraries) and the process's global locale, behind one small
// interface: the rest of the library never calls the system's loader or setlocale itself.
// Every function reports failure by its return value and never throws (except
// std::bad_alloc from std::string).

#include <cstddef>
#include <string>
#include <vector>

namespace velt {
namespace platform {

// --- Modules ---

// The platform's file name of a library: "lib<name>.so" here, "<name>.dll" on Windows.
std::string ModuleFileName(const std::string& name);
// Loads a module file with its dependencies, resolving every symbol now. A name without a
// directory is searched for by the system's rules (the run path of the program, the
// library search variable, the system directories); the name is never interpreted by a
// shell. Null when it cannot be loaded.
void* LoadModule(const std::string& file);
// The address of an exported symbol; null when the module does not export it.
void* FindModuleSymbol(void* module, const char* name);
// Drops one load of the module; false when the system refused.
bool UnloadModule(void* module);
// The file paths of the modules loaded in the process, the program first, at most
// `limit` of them. False when the list cannot be read.
bool LoadedModulePaths(std::vector<std::string>& paths, std::size_t limit);
// The character separating the entries of the search-path variable (":" here).
char SearchPathSeparator();
// The character separating directories in a native path ("/" here).
char DirectorySeparator();

// --- The process's global locale ---
// The locale of every thread that has none of its own; C and C++ text functions follow it.
// Changing it is not synchronised with other threads reading it.

// The name of the global locale now (setlocale(LC_ALL, NULL)); false when the system cannot
// tell.
bool GlobalLocaleName(std::string& name);
// Sets the global locale (all categories) to `name` ("" for the one the environment
// chooses) and gives the name it took; false, nothing changed, when it was refused.
bool SetGlobalLocale(const char* name, std::string& result);
// The locale the environment chooses for character types, as "language_COUNTRY.codeset"
// parts: what LC_ALL, LC_CTYPE or LANG (the first one set) holds. Empty parts when it is
// not set or has no such part.
void EnvironmentLocaleParts(std::string& language, std::string& country, std::string& codeset);

}  // namespace platform
}  // namespace velt

#endif
