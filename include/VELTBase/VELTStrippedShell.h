#ifndef VELTBASE_VELTSTRIPPEDSHELL_H
#define VELTBASE_VELTSTRIPPEDSHELL_H

// A tessellated shell whose face list is stripped: the same record as
// VELTSurfacicShell, which says so through IsStripped().
// Not synchronised. Not copyable.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTSurfacicShell.h>

class VELTBASE_EXPORT VELTStrippedShell : public VELTSurfacicShell {
public:
  VELTStrippedShell(int key, int lod, int pass) : VELTSurfacicShell(key, lod, pass) {}
  ~VELTStrippedShell() override;

  // True: the face list is stripped.
  bool IsStripped() const override { return true; }
};

#endif
