#include <VELTBase/VELTErrorEvent.h>

#include <cstring>

namespace {

std::unique_ptr<char[]> CopyNonEmpty(const char* text) {
  if (text == nullptr || *text == '\0') return nullptr;
  const std::size_t size = std::strlen(text) + 1;
  std::unique_ptr<char[]> copy(new char[size]);
  std::memcpy(copy.get(), text, size);
  return copy;
}

}  // namespace

VELTErrorEvent::VELTErrorEvent(const char* text)
    : VELCEvent("VELTErrorEvent", VELTEventLevelError), m_text(CopyNonEmpty(text)) {}

VELTErrorEvent::VELTErrorEvent(const VELTErrorEvent& other)
    : VELCEvent(other), m_text(CopyNonEmpty(other.m_text.get())) {}

VELTErrorEvent& VELTErrorEvent::operator=(const VELTErrorEvent& other) {
  if (this != &other) {
    VELCEvent::operator=(other);
    m_text = CopyNonEmpty(other.m_text.get());
  }
  return *this;
}

VELTErrorEvent::~VELTErrorEvent() = default;

VELCEvent* VELTErrorEvent::Clone() const { return new VELTErrorEvent(*this); }
