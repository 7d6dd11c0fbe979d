#ifndef VELTBASE_VELTERROREVENT_H
#define VELTBASE_VELTERROREVENT_H

// The event that carries an error message (level Error, name "VELTErrorEvent").

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

#include <VELC/VELCEvent.h>

#include <memory>

class VELTBASE_EXPORT VELTErrorEvent : public VELCEvent {
public:
  // Copies the text; an empty text is kept as null.
  explicit VELTErrorEvent(const char* text);
  VELTErrorEvent(const VELTErrorEvent& other);
  VELTErrorEvent& operator=(const VELTErrorEvent& other);
  ~VELTErrorEvent() override;

  // "Error : " and the text, and a line end.
  void GetFormattedDescription(VELTOutputStream* stream) override;
  VELCEvent* Clone() const override;

  // The message text, or null.
  const char* GetText() const { return m_text.get(); }

  // Clones live in memory of VELTMemoryManager.
  VELT_DECLARE_MEMORY_OPERATORS

private:
  std::unique_ptr<char[]> m_text;
};

#endif
