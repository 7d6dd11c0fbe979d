/*
 * Implements the stage event: the constructor, the copy constructor and the copy assignment each
 * take a fresh copy of the stage text through velc::CopyText, so every event, clones included,
 * owns its own text.
 */
#include <VELC/VELCConversionStageEvent.h>

#include "VELCText.h"

VELCConversionStageEvent::VELCConversionStageEvent(const char* text, int stage, double progress,
                                                   bool stageEnds)
    : VELCEvent("VELCConversionStageEvent", VELTEventLevelInfo),
      m_text(velc::CopyText(text)),
      m_stage(stage),
      m_progress(progress),
      m_stageEnds(stageEnds) {}

VELCConversionStageEvent::VELCConversionStageEvent(const VELCConversionStageEvent& other)
    : VELCEvent(other),
      m_text(velc::CopyText(other.m_text.get())),
      m_stage(other.m_stage),
      m_progress(other.m_progress),
      m_stageEnds(other.m_stageEnds) {}

VELCConversionStageEvent& VELCConversionStageEvent::operator=(
    const VELCConversionStageEvent& other) {
  if (this != &other) {
    VELCEvent::operator=(other);
    // The new copy is made before the assignment frees the old text.
    m_text = velc::CopyText(other.m_text.get());
    m_stage = other.m_stage;
    m_progress = other.m_progress;
    m_stageEnds = other.m_stageEnds;
  }
  return *this;
}

VELCConversionStageEvent::~VELCConversionStageEvent() = default;

// Goes through the copy constructor, so the clone gets its own text and the base fields.
VELCEvent* VELCConversionStageEvent::Clone() const {
  return new VELCConversionStageEvent(*this);
}
