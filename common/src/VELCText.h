#ifndef VELC_TEXT_H
#define VELC_TEXT_H

// Owned copies of narrow texts for the event classes.

#include <cstring>
#include <memory>

namespace velc {

// A heap copy of `text` including its terminator; null for a null text.
inline std::unique_ptr<char[]> CopyText(const char* text) {
  if (text == nullptr) return nullptr;
  const std::size_t size = std::strlen(text) + 1;
  std::unique_ptr<char[]> copy(new char[size]);
  std::memcpy(copy.get(), text, size);
  return copy;
}

}  // namespace velc

#endif
