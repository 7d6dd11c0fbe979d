#ifndef VELTBASE_RUNTIME_GK_OBSERVABLEREGISTRY_H
#define VELTBASE_RUNTIME_GK_OBSERVABLEREGISTRY_H

// The registry's process-wide lock, shared by the lookups of Gk_Observable and the
// changes made through Gk_ObservableDoc. Internal to the library.

#include <VELTBase/VELTMutex.h>

namespace velt {
namespace runtime {

// Built on first use; recursive, as every VELTMutex is.
VELTMutex& ObservableRegistryMutex();

}  // namespace runtime
}  // namespace velt

#endif
