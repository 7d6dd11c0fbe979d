#ifndef VELTBASE_VELTLIBRARYMANAGER_H
#define VELTBASE_VELTLIBRARYMANAGER_H

// Keeps one shared VELTLibrary per library name for the whole process, and unloads the ones
// nobody holds any more. VELTDravlinLibrary asks it for its library.
//
// Thread safety: none; belongs to single-threaded set-up and tear-down.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

class VELTLibrary;
class VELTDravlinLibrary;

class VELTBASE_EXPORT VELTLibraryManager {
public:
  // Unloads the libraries nobody holds (see FreeLibrariesInternal). Success.
  static VELTResult FreeLibraries();
  // The same at the end of the process; does nothing unless "VELT_FORCE_UNLOAD_DLLS" is
  // exactly "TRUE". Success.
  static VELTResult FreeLibrariesOnTerminate();
  // Number of libraries the manager keeps.
  static int GetLibraryCount();

private:
  friend class VELTDravlinLibrary;

  VELTLibraryManager() = delete;
  // The shared library of that name, made (and kept) when there is none yet.
  static VELTResult CreateLibrary(const VELTString& name, const VELTString& initializerName,
                                  const VELTString& finalizerName, VELTLibrary*& library);
  // Keeps `library` under its name; InvalidArgument for null.
  static VELTResult AddLibrary(VELTLibrary* library);
  static VELTResult FreeLibrariesInternal(bool onTerminate);
};

#endif
