#include <VELTBase/VELTLibraryManager.h>

#include <VELTBase/VELTDravlinLibrary.h>
#include <VELTBase/VELTHashMap.h>
#include <VELTBase/VELTLibrary.h>

#include "foundation/VELTEnvironmentFlag.h"

#include <string>
#include <vector>

namespace {

// Library file names are case-sensitive here, so the names are compared with their case.
unsigned int NameHash(const VELTString& name) { return name.hashCode(); }
bool SameName(const VELTString& a, const VELTString& b) { return a.equals(b); }

using LibraryMap = VELTHashMap<VELTString, VELTLibraryHandle>;

// The shared libraries by name. Never destroyed: at the end of the process libraries are
// left as they are unless FreeLibrariesOnTerminate unloads them.
LibraryMap& Libraries() {
  static LibraryMap* const libraries = new LibraryMap(12, &NameHash, &SameName);
  return *libraries;
}

}  // namespace

VELTResult VELTLibraryManager::CreateLibrary(const VELTString& name, const VELTString& initializerName,
                                             const VELTString& finalizerName, VELTLibrary*& library) {
  LibraryMap& libraries = Libraries();
  // Made first for the name as it is stored (ASCII, cut to 63 characters); dropped
  // unloaded when the manager already keeps that name.
  VELTLibraryHandle made(new VELTLibrary(name, initializerName, finalizerName));
  const int slot = libraries.Find(VELTString(made->GetLibraryName()));
  if (slot >= 0) {
    library = libraries.GetValueAt(slot).Get();
    return VELTResult::Success;
  }
  library = made.Get();
  return AddLibrary(library);
}

VELTResult VELTLibraryManager::AddLibrary(VELTLibrary* library) {
  if (library == nullptr) return VELTResult::InvalidArgument;
  Libraries().Set(VELTString(library->GetLibraryName()), VELTLibraryHandle(library));
  return VELTResult::Success;
}

VELTResult VELTLibraryManager::FreeLibraries() { return FreeLibrariesInternal(false); }

VELTResult VELTLibraryManager::FreeLibrariesOnTerminate() { return FreeLibrariesInternal(true); }

int VELTLibraryManager::GetLibraryCount() { return Libraries().GetCount(); }

VELTResult VELTLibraryManager::FreeLibrariesInternal(bool onTerminate) {
  const bool force = VELTEnvironmentFlagEquals("VELT_FORCE_UNLOAD_DLLS", "TRUE");
  if (onTerminate && !force) return VELTResult::Success;

  // A library is unused when the map's handle is the only one: here, with the walk's own
  // copy, two. Forcing unloads at least what the normal call does: every unused library,
  // its module freed even when it was marked as staying loaded; at the end of the process
  // every library.
  LibraryMap& libraries = Libraries();
  std::vector<VELTString> collected;
  {
    LibraryMap::Iterator_t walk(libraries);
    VELTString name;
    VELTLibraryHandle library;
    while (walk.Next(name, library)) {
      if (library.Get() == nullptr) continue;
      const bool unused = library->GetReferenceCount() == 2;
      if (force && onTerminate) {
        library->SetUnloadable(true);
        collected.push_back(name);
      } else if (unused) {
        if (force) library->SetUnloadable(true);
        collected.push_back(name);
      }
    }
  }
  // The last handle of an unused library goes with its entry: the library is finalised
  // and, when unloadable, unloaded.
  for (const VELTString& name : collected) libraries.Remove(name);
  return VELTResult::Success;
}
