#ifndef VELTBASE_VELTENTITYCALLBACK_H
#define VELTBASE_VELTENTITYCALLBACK_H

// An observer of the entity-callback kind: attached to an observable of that kind, it
// receives the two pointers of each Gk_ObsWraper::setEntityCallback through
// update(void*, void*), which derived classes override.
// Not synchronised: called on the publishing thread.

#include <VELTBase/Gk_Observer.h>
#include <VELTBase/VELTBaseExport.h>

class VELTBASE_EXPORT VELTEntityCallback : public Gk_Observer {
public:
  VELTEntityCallback() = default;
  ~VELTEntityCallback() override;

  // Gk_Observer::ENTITY_CALLBACK (4).
  Type getType() override;
};

#endif
