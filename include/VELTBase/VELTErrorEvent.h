#ifndef VELTBASE_VELTERROREVENT_H
#define VELTBASE_VELTERROREVENT_H

// An error (name "VELTErrorEvent", level 80): a message text, or an error record that
// describes itself when there is no text.

#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTTextEvent.h>

class VELTError;

class VELTBASE_EXPORT VELTErrorEvent : public VELTTextEvent {
public:
  // printf-style text; the record is VELTError::FAIL_ERROR.
  explicit VELTErrorEvent(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 2, 3)))
#endif
      ;
  // No text: `error` (not owned) describes the event; it must outlive the event.
  explicit VELTErrorEvent(VELTError& error);
  VELTErrorEvent(const VELTErrorEvent& other) = default;
  VELTErrorEvent& operator=(const VELTErrorEvent& other) = default;
  ~VELTErrorEvent() override;

  // "Error : ", the text and a line end; without a text, the record's description.
  void GetFormattedDescription(VELTOutputStream* stream) override;
  VELCEvent* Clone() const override;
  VELTError* GetError() const { return m_error; }

  // Builds the event from the text and sends it on the process event bus.
  static void Fire(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 1, 2)))
#endif
      ;
  // Stores the source position in `error`, sends an event that refers to it, and answers
  // the error's type as a result.
  static VELTResult Fire(VELTError& error, const char* file, int line);

  VELT_DECLARE_MEMORY_OPERATORS

protected:
  VELTErrorEvent(va_list args, const char* format);

private:
  VELTError* m_error;  // not owned
};

#endif
