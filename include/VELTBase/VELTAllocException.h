#ifndef VELTBASE_VELTALLOCEXCEPTION_H
#define VELTBASE_VELTALLOCEXCEPTION_H
// VELTAllocException is declared beside its base class.
#include <VELTBase/VELTUnrecoverableError.h>
#endif
