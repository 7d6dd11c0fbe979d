#ifndef VELTBASE_VELTCONVERSIONSTAGEEVENT_H
#define VELTBASE_VELTCONVERSIONSTAGEEVENT_H

// The conversion-stage event of the common event library, marked with the index of the
// thread that built it so that a listener can tell the stages of parallel workers apart.
// Name, level and description are the base's.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

#include <VELC/VELCConversionStageEvent.h>

class VELTBASE_EXPORT VELTConversionStageEvent : public VELCConversionStageEvent {
public:
  // The arguments go to the base unchanged (the text is copied there). The thread index
  // is the calling thread's: 0 for the main thread and for any thread the thread pool did
  // not start, 1 and up for its workers.
  VELTConversionStageEvent(const char* text, int stage, double progress, bool stageEnds);
  VELTConversionStageEvent(const VELTConversionStageEvent& other) = default;
  VELTConversionStageEvent& operator=(const VELTConversionStageEvent& other) = default;
  ~VELTConversionStageEvent() override;

  VELCEvent* Clone() const override;

  // The index of the thread that built the event (a clone keeps it).
  int GetThreadID() const { return m_threadId; }

  VELT_DECLARE_MEMORY_OPERATORS

private:
  int m_threadId;
};

#endif
