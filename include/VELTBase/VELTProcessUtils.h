#ifndef VELTBASE_VELTPROCESSUTILS_H
#define VELTBASE_VELTPROCESSUTILS_H

// Questions about the running process.

#include <VELTBase/VELTBaseExport.h>

class VELTBASE_EXPORT VELTProcessUtils {
public:
  // True when a module of that name is loaded in the process: the name is compared with
  // each module's file name without its extension ("libVELTBase.so.0" is "libVELTBase",
  // and also "VELTBase", as the platform names libraries "lib<name>.so"). False when the
  // modules cannot be listed.
  static bool ContainsModule(const char* name);

private:
  VELTProcessUtils() = delete;
};

#endif
