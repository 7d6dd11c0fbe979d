#ifndef VELTBASE_GK_STRING_H
#define VELTBASE_GK_STRING_H

// A growable byte buffer for parsing ASCII file content. It owns its buffer, or borrows
// a caller's NUL-terminated text until it first has to grow. Not synchronised.
//
// `length` counts the bytes in use, the terminating NUL of a text included (0 means
// empty); raw bytes may be appended without a terminator. Growth: the larger of the
// need and twice the old capacity, never below 8 bytes. An owned buffer always keeps
// one NUL byte past the bytes in use, so its data can be read as a C text.

#include <VELTBase/Gk_RWString.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

class Gk_ROString;

class VELTBASE_EXPORT Gk_String {
 public:
  VELT_DECLARE_MEMORY_OPERATORS

  // No buffer, length 0.
  Gk_String();
  // Copies `s` with its NUL (length = bytes + 1). A null `s` gives an empty text of
  // length 1.
  Gk_String(const char* s);
  // Copies `n` raw bytes (length `n`, no NUL counted); empty for n <= 0 or a null `s`.
  Gk_String(const char* s, int n);
  // With `borrow` true and `s` not null, uses `s` itself (never freed here; written to
  // by the shrinking operations) until it has to grow. Otherwise as Gk_String(s).
  Gk_String(bool borrow, char* s);
  // Copies the text of `r` (its len() bytes); adds and counts a NUL when the last of
  // them is not one.
  Gk_String(const Gk_ROString& r);
  // Copies into an owned buffer (none when `other` is empty).
  Gk_String(const Gk_String& other);
  Gk_String& operator=(const Gk_String& other);
  ~Gk_String();

  // The data, or null when empty.
  operator char*() const { return m_length > 0 ? m_data : nullptr; }
  // The byte at that index; unchecked.
  char& operator[](int i) { return m_data[i]; }
  char operator[](int i) const { return m_data[i]; }

  // Bytes in use (terminator included) and bytes allocated.
  int length() const { return m_length; }
  int capacity() const { return m_capacity; }
  bool isBorrowed() const { return m_borrowed; }
  // The number of text bytes: the length, less one when the last byte in use is NUL.
  int dataLen() const;

  // Length 0; the buffer is kept.
  void clear();
  // When 0 <= n < length: NUL at `n`, length `n`.
  void chop(int n);

  // Appends the text of `s` up to its NUL, with a NUL: over the old terminator when the
  // last byte in use is one, else after the raw bytes. Nothing for null.
  void append(const char* s);
  // The same with the text of `s` (nothing when it is empty).
  void append(const Gk_String& s);
  // The same with the current text of `r`.
  void append(const Gk_ROString& r);
  // Appends one raw byte (no terminator counted).
  void append(char c);
  // Appends `n` raw bytes; nothing for n <= 0 or null `bytes`.
  void append(int n, const char* bytes);

  // Length becomes `n`: a shorter text is padded with spaces and ends in a NUL at
  // n - 1; a longer one gets a NUL at `n`. A negative `n` counts as 0.
  void ensure(int n);
  // Makes room for `n` bytes: nothing when 1 <= n < capacity; otherwise the capacity
  // becomes max(n, 2 x capacity, 8) and the buffer becomes owned. Throws
  // VELTAllocException when the size would pass 2^31 - 2 bytes.
  void grow(int n);
  // Length - n; the NUL goes at the new length - 1 (shrinkEnd) or at the new length
  // (shrinkCharsAtEnd). Below 1 the text becomes empty. Nothing for a negative `n`
  // (and for n = 0 in shrinkCharsAtEnd).
  void shrinkEnd(int n);
  void shrinkCharsAtEnd(int n);
  // Drops the first `n` bytes; all of them when n >= length. Nothing for n <= 0.
  void shrinkFront(int n);

  // A text of the min(count, length - start) bytes from `start`, always NUL-terminated
  // (a NUL among the copied bytes at the end is not doubled); empty when no byte is in
  // range.
  Gk_String subset(int start, int count) const;
  // A Gk_RWString copy of the text (the empty text "" when this is empty).
  Gk_RWString dataStr() const;
  Gk_RWString rwString() const { return dataStr(); }

 private:
  void appendText(const char* s, int n);
  void release();
  void keepTerminator();

  char* m_data;
  int m_capacity;
  int m_length;
  bool m_borrowed;
};

// Two empty strings are equal, an empty one is below any other; otherwise byte order
// (unsigned) of the texts.
VELTBASE_EXPORT bool operator==(const Gk_String& a, const Gk_String& b);
VELTBASE_EXPORT bool operator!=(const Gk_String& a, const Gk_String& b);
VELTBASE_EXPORT bool operator<(const Gk_String& a, const Gk_String& b);

class VELTStreamFormatter;
// Writes the text (up to its first NUL) through the formatter.
VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& out, const Gk_String& text);

#endif
