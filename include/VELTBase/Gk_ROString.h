#ifndef VELTBASE_GK_ROSTRING_H
#define VELTBASE_GK_ROSTRING_H

// An owned byte text with a movable start (the offset), for walking along path-like
// names: find, compare, and match against case-insensitive shell patterns with "/" as
// the component separator. Gk_RWString adds write access. Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTBASE_EXPORT Gk_ROString {
 public:
  VELT_DECLARE_MEMORY_OPERATORS

  // No buffer; len() is -1 and the text reads as null.
  Gk_ROString();
  // Copies `s` with its NUL: len() counts the NUL. A null `s` gives no buffer.
  Gk_ROString(const char* s);
  // Copies `n` raw bytes (no NUL counted). A negative `n` or a null `s` gives no buffer.
  Gk_ROString(const char* s, int n);
  // Same size and offset, bytes copied.
  Gk_ROString(const Gk_ROString& other);
  // Becomes a copy of `other`, offset included (so the current texts are equal).
  Gk_ROString& operator=(const Gk_ROString& other);
  virtual ~Gk_ROString();

  // Bytes from the offset to the end of the stored bytes (the NUL of a copied text
  // included); -1 without a buffer.
  int len() const { return m_size - m_offset; }
  // Moves the start of the current text; kept within the stored bytes.
  void offset(int n);
  void setoffset(int n);

  // The current text (buffer + offset), or null without a buffer. Always NUL-terminated.
  operator const char*() const { return m_buffer != nullptr ? m_buffer + m_offset : nullptr; }
  // The byte at offset + i; unchecked.
  char operator[](int i) const { return m_buffer[m_offset + i]; }

  // Index (from the offset) of the first occurrence of s's text in the current text;
  // len() when it does not occur. An empty `s` is found at 0.
  int find(const Gk_ROString& s) const;
  // Index of the first `c` in the current text, or -1.
  int find(char c) const;
  // The highest index not above len() - skip - 1 that holds `c`, counted from the start
  // of the buffer (the same as from the text when the offset is 0); -1 when there is
  // none, when len() is below 2 or when `skip` >= len(). A negative `skip` counts as 0.
  int reverseFind(char c, int skip) const;

  // Matches the current text against a shell pattern ("?", "*", "[...]", "\"), letters
  // compared case-insensitively; "*" crosses "/", "?" and "[...]" never match a "/" or a
  // full stop that starts a component. A pattern that matches a leading directory
  // matches ("data" matches "data/x"). Runs in time proportional to pattern x text.
  bool matchPathPattern(const Gk_ROString& pattern) const;
  // How much of the current text a leading path component covers: its length, plus one
  // for a following "/"; -1 when it does not cover a whole component (case matters).
  // A component "/" gives 1 when the text starts with "/", else 0.
  int matchPathString(const Gk_ROString& component) const;

  // The current text up to its first NUL (at most len() bytes), and that length.
  const char* textBytes() const;
  int textLength() const;

 protected:
  char* m_buffer;  // owned; one NUL byte past m_size is always kept
  int m_offset;
  int m_size;
};

// Byte order (unsigned) of the texts up to their first NUL.
VELTBASE_EXPORT bool operator==(const Gk_ROString& a, const Gk_ROString& b);
VELTBASE_EXPORT bool operator!=(const Gk_ROString& a, const Gk_ROString& b);
VELTBASE_EXPORT bool operator<(const Gk_ROString& a, const Gk_ROString& b);

class VELTStreamFormatter;
// Writes the current text (up to its first NUL) through the formatter.
VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& out, const Gk_ROString& text);

#endif
