#ifndef VELTBASE_GK_EXCEPTION_H
#define VELTBASE_GK_EXCEPTION_H

// Gk_Marker is a keyword (a text that is not owned, normally static); Gk_Exception is
// thrown by value when an operation meets a state it cannot go on from, with a marker
// as its message ("CANNOT_OPEN_FILE", "Array index is out of bound").

#include <VELTBase/VELTBaseExport.h>

class VELTBASE_EXPORT Gk_Marker {
public:
  // Stores the pointer; the text must outlive the marker. Null reads as the empty text.
  Gk_Marker(const char* token) : m_token(token) {}

  const char* token() const { return m_token; }
  // The texts are equal byte for byte.
  bool operator==(const Gk_Marker& other) const;
  // Byte-wise order of the texts, bytes taken as unsigned.
  bool operator<(const Gk_Marker& other) const;
  // Case-insensitive keyword comparison in which "#" marks where an abbreviation may
  // end: "ab#cd" matches "ab", "abc" and "abcd". Returns 0 for a match, else -1 or 1;
  // a text that is the start of a longer one (without a "#") orders after it.
  int compare(const Gk_Marker& other) const;

private:
  const char* m_token;
};

class VELTBASE_EXPORT Gk_Exception : public Gk_Marker {
public:
  // `message` becomes the token; `cause` is not kept.
  Gk_Exception(const char* message, Gk_Exception* cause = nullptr);
  bool operator==(const Gk_Marker& other) const { return Gk_Marker::operator==(other); }
};

class VELTBASE_EXPORT Gk_IOException : public Gk_Exception {
public:
  Gk_IOException(const char* message, Gk_Exception* cause = nullptr);
};

#endif
