#ifndef VELTBASE_VELTWARNINGEVENT_H
#define VELTBASE_VELTWARNINGEVENT_H

// The event that carries a warning message (name "VELTWarningEvent"), described as
// "Warning : " and the text.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

#include <VELC/VELCEvent.h>

#include <memory>

class VELTBASE_EXPORT VELTWarningEvent : public VELCEvent {
public:
  // Copies the text (an empty text is kept as null); level Warning (70).
  explicit VELTWarningEvent(const char* text, VELTEventLevel level = VELTEventLevelWarning);
  VELTWarningEvent(const VELTWarningEvent& other);
  VELTWarningEvent& operator=(const VELTWarningEvent& other);
  ~VELTWarningEvent() override;

  void GetFormattedDescription(VELTOutputStream* stream) override;
  VELCEvent* Clone() const override;

  // The message text, or null.
  const char* GetText() const { return m_text.get(); }

  VELT_DECLARE_MEMORY_OPERATORS

private:
  std::unique_ptr<char[]> m_text;
};

// The warning reporter: printf-style text sent as a warning event.
class VELTBASE_EXPORT VELTWarning {
public:
  // Formats into a 1024-byte buffer (longer text is cut) and sends the event; the text
  // is not read as a format again.
  static void Printf(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 1, 2)))
#endif
      ;

private:
  VELTWarning() = delete;
};

#endif
