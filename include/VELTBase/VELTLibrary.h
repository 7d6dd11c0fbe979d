#ifndef VELTBASE_VELTLIBRARY_H
#define VELTBASE_VELTLIBRARY_H

// One dynamically loaded module: finds its platform file name ("lib<name>.so" here,
// "<name>.dll" on Windows), loads it, calls an optional initialiser after loading and an
// optional finaliser before unloading, and looks up exported functions. Shared through
// VELTLibraryHandle; VELTLibraryManager keeps one per name.
//
// Thread safety: none; loading, lookups and unloading belong to set-up and tear-down.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTReferenceCount.h>
#include <VELTBase/VELTReferenceHandle.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

class VELTBASE_EXPORT VELTLibrary : public VELTReferenceCount {
public:
  // The library name is kept as ASCII text of at most 63 characters.
  VELTLibrary(const VELTString& name, const VELTString& initializerName, const VELTString& finalizerName);
  // FinalizeAndUnload().
  ~VELTLibrary() override;
  VELTLibrary(const VELTLibrary&) = delete;
  VELTLibrary& operator=(const VELTLibrary&) = delete;

  char* GetLibraryName() { return m_libraryName; }
  bool IsLoaded() const { return m_handle != nullptr; }
  bool IsUnloadable() const { return m_unloadable; }
  void SetUnloadable(bool unloadable) { m_unloadable = unloadable; }

  // Loads the module file `file` (a plain file name is searched for by the system's
  // rules); nothing when the name is empty or a module is already loaded. On failure the
  // library stays unloaded.
  void Load(const VELTString& file);
  // Loads the module when needed (warning "<name> library not loaded." and Failure when it
  // cannot be), then runs the initialiser once.
  [[nodiscard]] VELTResult LoadAndInitialize(bool archSpecific);
  // The exported function `functionName`, loading and initialising first. InvalidArgument
  // for an empty name; Failure, with the error "No <function> function in <name> library.",
  // when it is not exported.
  [[nodiscard]] VELTResult GetFunction(const VELTString& functionName, void*& function);
  // Runs the finaliser (when the initialiser ran) and, when unloadable, unloads the
  // module. Always Success.
  VELTResult FinalizeAndUnload();

  // The platform file name of a library name: "lib<name>.so" here.
  static void GetArchSpecificActualName(const VELTString& name, bool archSpecific, VELTString& fileName);
  // The first directory of the search path that holds the library (or "<name>.exe" when
  // not `isLibrary`), with a trailing separator. Failure when none does.
  [[nodiscard]] static VELTResult GetDirInPath(const VELTString& name, bool isLibrary, VELTString& directory);
  // Loads and initialises a library of that name, then finalises it and (when `unload`)
  // unloads it again; the result of the load.
  [[nodiscard]] static VELTResult CheckLoadability(VELTString& name, bool archSpecific, bool unload);
  // Makes `directory` the one extra place searched for libraries (replacing an earlier
  // one). Answers Failure, as callers expect, whatever happened.
  static VELTResult AddDirectoryToPath(VELTString& directory);

private:
  void* m_handle = nullptr;
  char m_libraryName[64];
  bool m_unloadable = true;
  bool m_initialized = false;
  bool m_initializing = false;
  VELTString m_initializerName;
  VELTString m_finalizerName;
};

typedef VELTTypedHandle<VELTLibrary> VELTLibraryHandle;

#endif
