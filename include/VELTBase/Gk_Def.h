#ifndef VELTBASE_GK_DEF_H
#define VELTBASE_GK_DEF_H

// The tolerances and angle constants shared by the whole library. They are plain
// static members, set when the library is loaded; every tolerant comparison of the
// geometry types reads them from here.
// Not synchronised: change them, if at all, before parallel work starts.

#include <VELTBase/VELTBaseExport.h>

class VELTBASE_EXPORT Gk_Def {
public:
  Gk_Def() = delete;

  static double FuzzReal;     // 1e-10: two reals are the same
  static double FuzzPos;      // 1e-6: two positions (or vector components) are the same
  static double FuzzKnot;     // 1e-10: two knot values are the same
  static double FuzzSnap;     // 0.001: snapping distance
  static double VELTPI;       // pi, 3.141592653589793
  static double VELTPIBYTWO;  // pi / 2
  static int errorLevel;      // 1
};

#endif
