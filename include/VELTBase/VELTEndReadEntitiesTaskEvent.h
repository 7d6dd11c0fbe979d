#ifndef VELTBASE_VELTENDREADENTITIESTASKEVENT_H
#define VELTBASE_VELTENDREADENTITIESTASKEVENT_H

// Closes the reading of a file's entities (name "Entity Reading", task "Read Entities",
// level Info); described as the result between two lines of dashes.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTEndTaskEvent.h>

class VELTBASE_EXPORT VELTEndReadEntitiesTaskEvent : public VELTEndTaskEvent {
public:
  explicit VELTEndReadEntitiesTaskEvent(const VELTResult& result);
  VELTEndReadEntitiesTaskEvent(const VELTEndReadEntitiesTaskEvent& other) = default;
  VELTEndReadEntitiesTaskEvent& operator=(const VELTEndReadEntitiesTaskEvent& other) = default;
  ~VELTEndReadEntitiesTaskEvent() override;

  VELCEvent* Clone() const override;

  VELT_DECLARE_MEMORY_OPERATORS
};

#endif
