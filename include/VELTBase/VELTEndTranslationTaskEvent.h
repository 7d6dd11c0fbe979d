#ifndef VELTBASE_VELTENDTRANSLATIONTASKEVENT_H
#define VELTBASE_VELTENDTRANSLATIONTASKEVENT_H

// Closes a translation (event and task name "Translation", level Info) with the local
// time it finished, the number of entities that failed and whether the translated part
// belongs to an assembly.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTEndTaskEvent.h>

#include <ctime>

class VELTBASE_EXPORT VELTEndTranslationTaskEvent : public VELTEndTaskEvent {
public:
  // Takes the local time now as the finish time (all fields 0 when the system cannot
  // tell it). `failedEntities` -1 means "not counted".
  VELTEndTranslationTaskEvent(const VELTResult& result, bool partInAssembly, int failedEntities);
  VELTEndTranslationTaskEvent(const VELTEndTranslationTaskEvent& other) = default;
  VELTEndTranslationTaskEvent& operator=(const VELTEndTranslationTaskEvent& other) = default;
  ~VELTEndTranslationTaskEvent() override;

  // "Finish Time : " + the finish time as "Www Mmm dd hh:mm:ss yyyy\n" (English names
  // whatever the locale) + a line end; the result lines of the base (unless silent);
  // "Failed Entities : " + the count + a line end when the result is not a complete
  // success and the count is not -1; 80 dashes; for a part in an assembly, "End
  // Translation of Part Definition Document In Assembly" and 80 dashes more. Every line
  // ends with a line end.
  void GetFormattedDescription(VELTOutputStream* stream) override;
  VELCEvent* Clone() const override;

  const std::tm& GetFinishTime() const { return m_finishTime; }
  bool IsPartInAssembly() const { return m_partInAssembly; }
  int GetFailedEntities() const { return m_failedEntities; }

  // Build the event with the failed entities not counted (-1) and send it on the process
  // event bus.
  static void Fire(const VELTResult& result, bool partInAssembly);
  static void Fire(long code, bool partInAssembly);

  VELT_DECLARE_MEMORY_OPERATORS

private:
  std::tm m_finishTime;
  bool m_partInAssembly;
  int m_failedEntities;
};

#endif
