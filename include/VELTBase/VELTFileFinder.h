#ifndef VELTBASE_VELTFILEFINDER_H
#define VELTBASE_VELTFILEFINDER_H

// Finds the directory of the search path ("PATH") that holds a file. A finder turns the
// name it was made with into the exact file name (GetExactName), then tries each
// directory of the variable in order. VELTSharedLibFileFinder names a shared library.
// Not synchronised; reads the live process environment.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

class VELTBASE_EXPORT VELTFileFinder {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  virtual ~VELTFileFinder();
  // The exact file name for `name`; Failure when there is none.
  [[nodiscard]] virtual VELTResult GetExactName(const VELTString& name, VELTString& exact) = 0;

  // Success with `directory` = the first search-path directory holding the file, plus
  // "\" (the stored path form). Failure, with `directory` empty, when the name has no
  // exact form, "PATH" is not set, or no directory holds the file (an empty "PATH"
  // included). Empty elements of the list are skipped.
  [[nodiscard]] VELTResult Find(VELTString& directory);

protected:
  explicit VELTFileFinder(const VELTString& name);

  VELTString m_name;
};

class VELTBASE_EXPORT VELTSharedLibFileFinder : public VELTFileFinder {
public:
  explicit VELTSharedLibFileFinder(const VELTString& name);
  ~VELTSharedLibFileFinder() override;

  // The platform's file name of the library: its prefix ("lib" on Linux, unless the name
  // starts with it), the name, AddSuffix, then its suffix (".so"). Failure for an empty
  // name.
  [[nodiscard]] VELTResult GetExactName(const VELTString& name, VELTString& exact) override;
  // A hook for a suffix between the name and the extension; adds nothing here.
  virtual VELTResult AddSuffix(VELTString& name);
};

#endif
