#ifndef VELTBASE_VELTDRAVLINLIBRARY_H
#define VELTBASE_VELTDRAVLINLIBRARY_H

// The handle user code holds to a library loaded at run time: it names the library (and
// its initialiser and finaliser) and asks VELTLibraryManager for the shared VELTLibrary on
// first use. Copies name the same library.
//
// Thread safety: none; belongs to single-threaded set-up and tear-down.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTLibrary.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

class VELTBASE_EXPORT VELTDravlinLibrary {
public:
  VELTDravlinLibrary(const VELTString& name, const VELTString& initializerName, const VELTString& finalizerName,
                     bool unloadable);
  VELTDravlinLibrary(const VELTDravlinLibrary& other) = default;
  VELTDravlinLibrary& operator=(const VELTDravlinLibrary& other) = default;
  // Releases the library; the shared object stays with the manager.
  virtual ~VELTDravlinLibrary();

  // Gets the shared library from the manager, loads and initialises it. Success when it
  // was loaded before; Failure when it cannot be loaded.
  [[nodiscard]] VELTResult Load();
  // Load(), then the library's exported function `functionName`.
  [[nodiscard]] VELTResult GetFunction(const VELTString& functionName, void*& function);
  // Stores the flag and passes it on to the library when there is one.
  void SetUnloadable(bool unloadable);

  const VELTLibraryHandle& GetLibrary() const { return m_library; }

private:
  VELTString m_name;
  VELTString m_initializerName;
  VELTString m_finalizerName;
  VELTLibraryHandle m_library;
  bool m_unloadable;
};

#endif
