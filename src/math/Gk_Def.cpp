#include <VELTBase/Gk_Def.h>

// Constant-initialised, so they hold their values before any other static object of
// the library or of its callers is built.
double Gk_Def::FuzzReal = 1e-10;
double Gk_Def::FuzzPos = 1e-6;
double Gk_Def::FuzzKnot = 1e-10;
double Gk_Def::FuzzSnap = 0.001;
double Gk_Def::VELTPI = 3.141592653589793;
double Gk_Def::VELTPIBYTWO = 3.141592653589793 / 2.0;
int Gk_Def::errorLevel = 1;
