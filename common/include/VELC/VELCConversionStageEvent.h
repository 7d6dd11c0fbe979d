#ifndef VELC_CONVERSIONSTAGEEVENT_H
#define VELC_CONVERSIONSTAGEEVENT_H

// Tells listeners which stage a conversion has reached: a stage text, the stage's
// number, the fraction of the whole conversion done (0..1) and whether the stage ends.

#include <VELC/VELCEvent.h>

class VELC_EXPORT VELCConversionStageEvent : public VELCEvent {
public:
  // Copies the text. Event name "VELCConversionStageEvent", level Info.
  VELCConversionStageEvent(const char* text, int stage, double progress, bool stageEnds);
  VELCConversionStageEvent(const VELCConversionStageEvent& other);
  VELCConversionStageEvent& operator=(const VELCConversionStageEvent& other);
  ~VELCConversionStageEvent() override;

  VELCEvent* Clone() const override;

  const char* GetStageText() const { return m_text.get(); }
  int GetStage() const { return m_stage; }
  double GetProgress() const { return m_progress; }
  bool IsStageEnd() const { return m_stageEnds; }

private:
  std::unique_ptr<char[]> m_text;
  int m_stage;
  double m_progress;
  bool m_stageEnds;
};

#endif
