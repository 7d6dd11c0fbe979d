#ifndef VELTBASE_VELTSTARTREADENTITIESTASKEVENT_H
#define VELTBASE_VELTSTARTREADENTITIESTASKEVENT_H

// Opens the reading of a file's entities (task "Read Entities", level Info). The event
// name is "VELTStarReadEntitiesTaskEvent", spelt so on purpose: listeners and log
// readers of the family match that exact text. It writes no description.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

#include <VELC/VELCStartTaskEvent.h>

class VELTBASE_EXPORT VELTStartReadEntitiesTaskEvent : public VELCStartTaskEvent {
public:
  VELTStartReadEntitiesTaskEvent();
  VELTStartReadEntitiesTaskEvent(const VELTStartReadEntitiesTaskEvent& other) = default;
  VELTStartReadEntitiesTaskEvent& operator=(const VELTStartReadEntitiesTaskEvent& other) = default;
  ~VELTStartReadEntitiesTaskEvent() override;

  VELCEvent* Clone() const override;

  VELT_DECLARE_MEMORY_OPERATORS
};

#endif
