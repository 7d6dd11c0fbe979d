/*
 * Holds an error's type code, description and source position, and writes it to a stream as one
 * line.
 */
#include <VELTBase/VELTError.h>
#include <VELTBase/VELTErrorEvent.h>
#include <VELTBase/VELTStreamFormatter.h>


// A shared error whose type is Failure.
VELTError VELTError::FAIL_ERROR(VELTResult::Failure);

VELTError::VELTError() : m_type(0), m_sourceLine(0) {}

// The type is kept in 32 bits.
VELTError::VELTError(long type) : m_type(static_cast<int32_t>(type)), m_sourceLine(0) {}

VELTError::VELTError(long type, const VELTString& description)
    : m_type(static_cast<int32_t>(type)), m_description(description), m_sourceLine(0) {}

VELTError::~VELTError() = default;

VELTResult VELTError::SetDescription(VELTString& text) {
  m_description = text;
  return VELTResult::Success;
}

VELTResult VELTError::GetDescription(VELTString& out) {
  out = m_description;
  return VELTResult::Success;
}

void VELTError::GetFormattedDescription(VELTOutputStream* stream) {
  // Type 0 means no error: nothing is written, nor for a null stream.
  if (m_type == 0 || stream == nullptr) return;
  VELTStreamFormatter out(stream);
  // With no description only the code is written, as "Error 5" for type 5.
  if (m_description.length() <= 0) {
    out << "Error " << static_cast<int>(m_type);
  } else {
    out << "Error Description : " << m_description;
  }
  out << out.newline;
}

void VELTError::SetSourceFileInfo(const char* file, int line) {
  m_sourceFile = VELTString(file);
  m_sourceLine = line;
}
