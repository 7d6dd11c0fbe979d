#ifndef VELTBASE_VELTBASE_H
#define VELTBASE_VELTBASE_H

// Every public header of the library.

// Foundation
#include <VELTBase/Gk_ErrMgr.h>
#include <VELTBase/Gk_Exception.h>
#include <VELTBase/VELTAtomicCounter.h>
#include <VELTBase/VELTCallbackShared.h>
#include <VELTBase/VELTDrvNevoDepthCounter.h>
#include <VELTBase/VELTMemoryBound.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTMutex.h>
#include <VELTBase/VELTNevoKernel.h>
#include <VELTBase/VELTNewHandler.h>
#include <VELTBase/VELTObject.h>
#include <VELTBase/VELTReadersWritersLock.h>
#include <VELTBase/VELTReferenceCount.h>
#include <VELTBase/VELTReferenceHandle.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTUnrecoverableError.h>
#include <VELTBase/VELTUseCounted.h>

// Events
#include <VELTBase/VELTErrorEvent.h>

#endif
