#ifndef VELTBASE_GK_RWSTRING_H
#define VELTBASE_GK_RWSTRING_H

// A Gk_ROString whose current text may be changed in place: writable access to the
// bytes and lower-casing. Not synchronised.

#include <VELTBase/Gk_ROString.h>

class VELTBASE_EXPORT Gk_RWString : public Gk_ROString {
 public:
  Gk_RWString() = default;
  Gk_RWString(const char* s) : Gk_ROString(s) {}
  Gk_RWString(const char* s, int n) : Gk_ROString(s, n) {}
  Gk_RWString(const Gk_RWString& other) = default;
  Gk_RWString& operator=(const Gk_RWString& other) = default;
  ~Gk_RWString() override;

  // The current text (buffer + offset), writable; null without a buffer.
  operator char*() { return m_buffer != nullptr ? m_buffer + m_offset : nullptr; }
  using Gk_ROString::operator const char*;
  // The byte at offset + i; unchecked.
  char& operator[](int i) { return m_buffer[m_offset + i]; }
  char operator[](int i) const { return m_buffer[m_offset + i]; }

  // Lower-cases the len() bytes of the current text (ASCII letters A-Z).
  void toLower();
};

#endif
