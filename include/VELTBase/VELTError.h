#ifndef VELTBASE_VELTERROR_H
#define VELTBASE_VELTERROR_H

// An error record: a result code as error type, a free-text description and the source
// position where the error arose. It prints itself on a stream, and its static Printf is
// the reporter through which code sends an error message to the event bus.
// Not synchronised; Printf may be called from any thread.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

#include <cstdint>

class VELTOutputStream;

class VELTBASE_EXPORT VELTError {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Type 0 (nothing to print), source line 0.
  VELTError();
  explicit VELTError(long type);
  VELTError(long type, const VELTString& description);
  VELTError(const VELTError& other) = default;
  VELTError& operator=(const VELTError& other) = default;
  virtual ~VELTError();

  // Both Success.
  virtual VELTResult SetDescription(VELTString& text);
  virtual VELTResult GetDescription(VELTString& out);
  // "Error Description : " + description, or "Error " + type when the description is
  // empty, and a line end; nothing for type 0 or a null stream.
  virtual void GetFormattedDescription(VELTOutputStream* stream);

  long GetErrorType() const { return m_type; }
  // The file name is read as narrow text in the default code page.
  void SetSourceFileInfo(const char* file, int line);
  const VELTString& GetSourceFile() const { return m_sourceFile; }
  int GetSourceLine() const { return m_sourceLine; }

  // Formats printf-style (at most 1023 characters are kept) and sends the text as an
  // error event on the process event bus. Nothing for a null format.
  static void Printf(const char* format, ...)
#if defined(__GNUC__)
      __attribute__((format(printf, 1, 2)))
#endif
      ;

  // The record of an error event built from a text alone: type "Failure".
  static VELTError FAIL_ERROR;

private:
  int32_t m_type;
  VELTString m_description;
  VELTString m_sourceFile;
  int32_t m_sourceLine;
};

#endif
