#ifndef VELTBASE_VELTSTARTTRANSLATEREPAIREVENT_H
#define VELTBASE_VELTSTARTTRANSLATEREPAIREVENT_H

// Opens the repair of one entity during translation (name "VELTStartTranslateRepairEvent",
// task "Repair"), naming the entity by its representation, a label and its number, and
// the thread that repairs it.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

#include <VELC/VELCStartTaskEvent.h>

class VELTBASE_EXPORT VELTStartTranslateRepairEvent : public VELCStartTaskEvent {
public:
  // The texts are not copied: they must outlive the event and every clone of it. The
  // thread index is the calling thread's (0 outside the thread pool's workers).
  VELTStartTranslateRepairEvent(const char* label, const char* representation, int entityNumber,
                                VELTEventLevel level);
  VELTStartTranslateRepairEvent(const VELTStartTranslateRepairEvent& other) = default;
  VELTStartTranslateRepairEvent& operator=(const VELTStartTranslateRepairEvent& other) = default;
  ~VELTStartTranslateRepairEvent() override;

  // representation + " " + label + "[" + number + "] {" + thread index + "}" and a line
  // end; nothing when either text is null.
  void GetFormattedDescription(VELTOutputStream* stream) override;
  VELCEvent* Clone() const override;

  const char* GetLabel() const { return m_label; }
  const char* GetRepresentation() const { return m_representation; }
  int GetEntityNumber() const { return m_entityNumber; }
  int GetThreadID() const { return m_threadId; }

  // Builds the event at level Verbose and sends it on the process event bus.
  static void Fire(const char* label, const char* representation, int entityNumber);

  VELT_DECLARE_MEMORY_OPERATORS

private:
  const char* m_label;           // not owned
  const char* m_representation;  // not owned
  int m_entityNumber;
  int m_threadId;
};

#endif
