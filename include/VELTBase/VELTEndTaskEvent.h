#ifndef VELTBASE_VELTENDTASKEVENT_H
#define VELTBASE_VELTENDTASKEVENT_H

// Closes a conversion task and carries its result. The base of every end task event of
// the library; its description is the result framed by two lines of dashes, or nothing
// for a silent event.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>

#include <VELC/VELCTaskEvent.h>

class VELTStreamFormatter;

class VELTBASE_EXPORT VELTEndTaskEvent : public VELCTaskEvent {
public:
  // Keeps a copy of the result; both texts are copied. A silent event writes no
  // description (the timing logger still closes its task).
  VELTEndTaskEvent(const VELTResult& result, const char* eventName, const char* taskName,
                   VELTEventLevel level, bool silent);
  VELTEndTaskEvent(long code, const char* eventName, const char* taskName, VELTEventLevel level,
                   bool silent);
  VELTEndTaskEvent(const VELTEndTaskEvent& other) = default;
  VELTEndTaskEvent& operator=(const VELTEndTaskEvent& other) = default;
  ~VELTEndTaskEvent() override;

  // Unless silent: 80 dashes, the event name + " Result : " + the result's text, 80
  // dashes, each followed by a line end.
  void GetFormattedDescription(VELTOutputStream* stream) override;
  VELCEvent* Clone() const override;
  VELTTaskEventKind GetKind() const override;  // End

  VELTResult getTaskResult() const { return m_result; }
  void setTaskResult(const VELTResult& result) { m_result = result; }
  bool IsSilent() const { return m_silent; }

  // Build the event and send it on the process event bus, but only while task timing
  // is on: without it nobody pairs the task's start and end.
  static void Fire(const VELTResult& result, const char* eventName, const char* taskName,
                   VELTEventLevel level, bool silent);
  static void Fire(long code, const char* eventName, const char* taskName, VELTEventLevel level,
                   bool silent);

  // The process-wide task-timing switch, off by default. The timing logger turns it on
  // when it is set up for timing. Atomic: may be read and set on any thread.
  static void SetTaskTimingEnabled(bool enabled);
  static bool IsTaskTimingEnabled();

  VELT_DECLARE_MEMORY_OPERATORS

protected:
  // The description above (nothing when silent) into a formatter the caller holds, so
  // that derived events can frame it with their own lines.
  void WriteResultLines(VELTStreamFormatter& out) const;

private:
  VELTResult m_result;
  bool m_silent;
};

#endif
