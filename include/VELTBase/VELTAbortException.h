#ifndef VELTBASE_VELTABORTEXCEPTION_H
#define VELTBASE_VELTABORTEXCEPTION_H
// VELTAbortException is declared beside its base class.
#include <VELTBase/VELTUnrecoverableError.h>
#endif
