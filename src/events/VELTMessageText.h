#ifndef VELTBASE_SRC_EVENTS_VELTMESSAGETEXT_H
#define VELTBASE_SRC_EVENTS_VELTMESSAGETEXT_H

// Owned copies of the texts events carry.

#include <cstring>
#include <memory>

namespace velt {
namespace events {

// A heap copy of an event's text; an empty text is kept as null.
inline std::unique_ptr<char[]> CopyMessage(const char* text) {
  if (text == nullptr || *text == '\0') return nullptr;
  const std::size_t size = std::strlen(text) + 1;
  std::unique_ptr<char[]> copy(new char[size]);
  std::memcpy(copy.get(), text, size);
  return copy;
}

}  // namespace events
}  // namespace velt

#endif
