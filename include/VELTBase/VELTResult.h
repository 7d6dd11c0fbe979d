#ifndef VELTBASE_VELTRESULT_H
#define VELTBASE_VELTRESULT_H

// The status value returned by nearly every operation of the library: one 32-bit code
// read as criticity (bits 24-27), domain (bits 16-23) and number (bits 0-15).
// Results of sub-steps are folded with &= (all must succeed) and |= (one is enough).
//
// A plain value type; not synchronised.

#include <VELTBase/VELTBaseExport.h>

#include <cstdint>

class VELTBASE_EXPORT VELTResult {
public:
  // The codes the library itself uses.
  enum : int32_t {
    Success = 0x00000000,
    PartialSuccess = 0x00000001,
    NoEntityToTranslate = 0x00000002,
    NoTranslatableGeometry = 0x00000003,
    Failure = 0x01000001,
    ErrorEncountered = 0x01000002,
    NotSupported = 0x01000004,
    NotImplemented = 0x01000005,
    UnexpectedError = 0x01000007,
    NotFound = 0x01000008,
    InvalidComponent = 0x01000009,
    InvalidObject = 0x0100000A,
    InvalidArgument = 0x0100000B,
    FileNotFound = 0x0100000D,
    FileOpenError = 0x0100000E,
    FileSaveError = 0x0100000F,
    FileEncrypted = 0x01000010,
    ModelExceedsValidBox = 0x01000011,
    ModelSmallerThanValidBox = 0x01000012,
    InvalidFileWriteUnit = 0x01000013,
    FileVersionNotSupported = 0x01000014,
    InvalidFile = 0x01000015,
    Aborted = 0x02000003,
    Undetermined = 0x03000006
  };

  // The default value is Undetermined; code that builds up a result starts from Success.
  VELTResult(long code = Undetermined) : m_code(static_cast<int32_t>(code)) {}
  VELTResult(const VELTResult&) = default;
  VELTResult& operator=(const VELTResult&) = default;
  VELTResult& operator=(long code) {
    m_code = static_cast<int32_t>(code);
    return *this;
  }

  operator long() const { return m_code; }
  bool operator==(long code) const { return m_code == static_cast<int32_t>(code); }
  bool operator!=(long code) const { return m_code != static_cast<int32_t>(code); }
  bool operator==(int code) const { return m_code == code; }
  bool operator!=(int code) const { return m_code != code; }
  bool operator==(const VELTResult& other) const { return m_code == other.m_code; }
  bool operator!=(const VELTResult& other) const { return m_code != other.m_code; }

  unsigned int GetCriticity() const { return (static_cast<uint32_t>(m_code) >> 24) & 0x0Fu; }
  unsigned int GetDomain() const { return (static_cast<uint32_t>(m_code) >> 16) & 0xFFu; }
  unsigned int GetNumber() const { return static_cast<uint32_t>(m_code) & 0xFFFFu; }

  // The fixed English text of the code ("Unknown Result" for codes without one).
  // Static storage.
  const char* GetMessage() const;

  // Criticity 0: Success, Partial Success and the other success-family codes.
  bool IsSuccess() const { return GetCriticity() == 0; }
  // Criticity not 0: Aborted and Undetermined are failures too.
  bool IsFailure() const { return GetCriticity() != 0; }
  // Not a failure and not Partial Success.
  bool IsCompleteSuccess() const { return IsSuccess() && m_code != PartialSuccess; }
  bool IsPartialSuccess() const { return m_code == PartialSuccess; }
  // A failure other than Undetermined.
  bool IsDeterminedFailure() const { return IsFailure() && m_code != Undetermined; }
  bool IsUndetermined() const { return m_code == Undetermined; }

  // A process exit status: 0 for a non-failure; for a failure 1 when the domain is set,
  // else the number field. A failure never gives a status that the shell reads as 0:
  // a number that is a multiple of 256 gives 1.
  int GetReturnCode() const;
  static int GetReturnCode(bool ok) { return ok ? 1 : 0; }
  // "OK" for true, "KO" for false.
  static const char* GetOKKOString(bool ok) { return ok ? "OK" : "KO"; }

  // Folds the result of a step that must succeed along with the others: the first
  // determined failure is kept (but "Method is not implemented" gives way to anything).
  VELTResult& operator&=(VELTResult other);
  // Folds the result of an alternative: one success among failures gives Partial Success.
  VELTResult operator|=(VELTResult other);

private:
  int32_t m_code;
};

#endif
