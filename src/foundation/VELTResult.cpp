/*
 * Maps result codes to message texts and process exit statuses, and merges results. A code is a
 * failure when any bit of 0x0F000000 is set, and every failure except Undetermined counts as
 * determined. operator&= merges results that must all succeed and keeps the first determined
 * failure. operator|= merges alternatives, where a mix of success and failure becomes Partial
 * Success.
 */
#include <VELTBase/VELTResult.h>

namespace {

struct ResultText {
  int32_t code;
  const char* text;
};

// GetMessage searches this table in order; a code it does not list reads as "Unknown Result".
constexpr ResultText kResultTexts[] = {
    {VELTResult::Success, "Success"},
    {VELTResult::PartialSuccess, "Partial Success"},
    {VELTResult::NoEntityToTranslate, "No Entity to Translate"},
    {VELTResult::NoTranslatableGeometry, "No translatable geometry"},
    {VELTResult::Failure, "Failure"},
    {VELTResult::ErrorEncountered, "Error Encountered"},
    {VELTResult::NotSupported, "Not supported"},
    {VELTResult::NotImplemented, "Method is not implemented"},
    {VELTResult::UnexpectedError, "Unexpected Error"},
    {VELTResult::InvalidComponent, "Invalid Component"},
    {VELTResult::InvalidObject, "Invalid Object"},
    {VELTResult::InvalidArgument, "Invalid Argument"},
    {VELTResult::FileNotFound, "File Not Found"},
    {VELTResult::FileOpenError, "File Open Error"},
    {VELTResult::FileSaveError, "File Save Error"},
    {VELTResult::FileEncrypted, "File is encrypted"},
    {VELTResult::ModelExceedsValidBox, "Model size exceeds valid box"},
    {VELTResult::ModelSmallerThanValidBox, "Model size is smaller than the valid box"},
    {VELTResult::InvalidFileWriteUnit, "File write unit is invalid"},
    {VELTResult::FileVersionNotSupported, "File version is not supported"},
    {VELTResult::InvalidFile, "Invalid file"},
    {VELTResult::Aborted, "Aborted"},
    {VELTResult::Undetermined, "Undetermined"},
};

// Any bit inside the mask makes a failure, whatever the lower bits hold.
bool IsFailureCode(int32_t code) { return (code & 0x0F000000) != 0; }
bool IsDeterminedFailureCode(int32_t code) {
  return IsFailureCode(code) && code != VELTResult::Undetermined;
}
// A success-family code other than Partial Success.
bool IsPlainSuccessCode(int32_t code) {
  return !IsFailureCode(code) && code != VELTResult::PartialSuccess;
}

}  // namespace

const char* VELTResult::GetMessage() const {
  for (const ResultText& entry : kResultTexts) {
    if (entry.code == m_code) return entry.text;
  }
  return "Unknown Result";
}

// Successes give 0, failures with a nonzero domain give 1, and other failures give their number.
// For example, number 3 gives 3, while 256 gives 1 because 256 % 256 is 0.
int VELTResult::GetReturnCode() const {
  if (!IsFailure()) return 0;
  if (GetDomain() != 0) return 1;
  const int number = static_cast<int>(GetNumber());
  // Exit statuses are taken modulo 256: a failure must not read as success.
  return (number % 256) == 0 ? 1 : number;
}

// Example: Success &= PartialSuccess gives PartialSuccess; &= FileNotFound then gives
// FileNotFound; &= Failure then leaves FileNotFound, since a determined failure on the left
// matches no branch.
VELTResult& VELTResult::operator&=(VELTResult other) {
  const int32_t left = m_code;
  const int32_t right = other.m_code;
  if (IsPlainSuccessCode(left)) {
    if (IsFailureCode(right)) {
      m_code = right;
    } else if (right == PartialSuccess) {
      m_code = PartialSuccess;
    } else if (right == NoEntityToTranslate) {
      // A No translatable geometry already held is not replaced by No Entity to Translate, but the
      // next branch does the reverse replacement.
      if (left != NoTranslatableGeometry) m_code = NoEntityToTranslate;
    } else if (right == NoTranslatableGeometry) {
      m_code = NoTranslatableGeometry;
    }
  } else if (left == PartialSuccess) {
    if (IsFailureCode(right)) m_code = right;
  } else if (left == Undetermined) {
    if (IsDeterminedFailureCode(right)) m_code = right;
  } else if (left == NotImplemented) {
    // Not implemented gives way to whatever comes next, success or failure.
    m_code = right;
  }
  // Any other determined failure stays: the first real failure is kept.
  return *this;
}

// Unlike operator&=, this returns a copy. Example: Success |= FileNotFound gives PartialSuccess,
// Failure |= Success gives PartialSuccess, and Undetermined |= Failure gives Failure.
VELTResult VELTResult::operator|=(VELTResult other) {
  const int32_t left = m_code;
  const int32_t right = other.m_code;
  if (IsPlainSuccessCode(left)) {
    if (IsFailureCode(right) || right == PartialSuccess) m_code = PartialSuccess;
  } else if (left == PartialSuccess) {
    // stays
  } else if (left == Undetermined) {
    if (IsPlainSuccessCode(right)) {
      m_code = PartialSuccess;
    } else if (IsDeterminedFailureCode(right)) {
      m_code = right;
    }
  } else if (!IsFailureCode(right)) {
    // A determined failure with a success alternative.
    m_code = PartialSuccess;
  }
  return *this;
}
