#ifndef VELC_TASKEVENT_H
#define VELC_TASKEVENT_H

// An event that marks the start or end of a conversion task. Start and end events of
// one task share an identifier, which is the task name unless set otherwise; the
// timing logger pairs them by it.

#include <VELC/VELCEvent.h>

class VELC_EXPORT VELCTaskEvent : public VELCEvent {
public:
  enum VELTTaskEventKind { Start = 0, End = 1 };

  // Copies both texts.
  VELCTaskEvent(const char* eventName, const char* taskName, VELTEventLevel level);
  VELCTaskEvent(const VELCTaskEvent& other);
  VELCTaskEvent& operator=(const VELCTaskEvent& other);
  ~VELCTaskEvent() override;

  bool IsTimed() const override;  // always true
  VELCEvent* Clone() const override;

  // Gives the identifier (the task name unless set; may be null); returns 0 (Success).
  virtual uint32_t GetTaskIdentifier(char*& identifier);
  // End for the base; start events answer Start.
  virtual VELTTaskEventKind GetKind() const;

  const char* GetTaskName() const { return m_taskName.get(); }

protected:
  void SetTaskName(const char* taskName);
  void SetTaskIdentifier(const char* identifier);

private:
  std::unique_ptr<char[]> m_taskName;
  std::unique_ptr<char[]> m_identifier;  // null: the task name serves
};

#endif
