/*
 * Adds to the conversion stage event the index of the thread that built it; Clone makes a heap
 * copy through the copy constructor.
 */
#include <VELTBase/VELTConversionStageEvent.h>

#include "runtime/VELTThreadIndex.h"

VELTConversionStageEvent::VELTConversionStageEvent(const char* text, int stage, double progress,
                                                   bool stageEnds)
    : VELCConversionStageEvent(text, stage, progress, stageEnds),
      m_threadId(velt::runtime::CurrentThreadIndex()) {}

VELTConversionStageEvent::~VELTConversionStageEvent() = default;

VELCEvent* VELTConversionStageEvent::Clone() const { return new VELTConversionStageEvent(*this); }
