#ifndef VELTBASE_GK_SOURCE_H
#define VELTBASE_GK_SOURCE_H

// A token scanner over an input stream: tokens are runs of bytes between white
// characters of a chosen set; numbers and characters are read with the >> operators.
// Reads through readChar() and pushes back through add(), so the stream must support
// push-back. Not synchronised.
//
// Every token is returned as a NUL-terminated Gk_String; "empty" (no token) is the empty
// text "" (dataLen() 0). Tokens may hold any byte, NUL included.

#include <VELTBase/Gk_ROString.h>
#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTInputStream;

class VELTBASE_EXPORT Gk_Source {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // A set of white characters, with the one-byte OR of them all as a quick filter.
  class VELTBASE_EXPORT WhiteSpace {
  public:
    // Empty: nothing is white.
    WhiteSpace();
    // The bytes of `characters` up to its NUL (null gives the empty set).
    explicit WhiteSpace(const char* characters);

    // True when `c` is one of the set (a NUL byte never is).
    bool isSpace(char c) const;
    // The set as a text, and the OR of its bytes.
    const Gk_String& characters() const { return m_characters; }
    unsigned char mask() const { return m_mask; }

  private:
    Gk_String m_characters;
    unsigned char m_mask = 0;
  };

  // Scans `in` (not owned; null reads as empty). With `singleSeparator`, nextString()
  // treats each white character as one field separator (see there). The white set
  // starts empty.
  explicit Gk_Source(VELTInputStream* in, bool singleSeparator = false);
  ~Gk_Source();

  // Scans `in` from now on.
  void install(VELTInputStream* in);
  VELTInputStream* getStream() const { return m_stream; }
  // Installs a white set and returns the one it replaces.
  WhiteSpace setWhiteSpace(const WhiteSpace& white);
  const WhiteSpace& getWhiteSpace() const { return m_whiteSpace; }

  // Reads past white characters; the first other one is pushed back.
  void skipWhite();
  // skipWhite(), then true when the stream's available() is below 1.
  bool isEmpty();
  // The next token: white characters before it are skipped, it ends before the next
  // white one (pushed back) or at the end. Empty at the end of the input.
  Gk_String next();
  // The first byte read whatever it is, then bytes up to the next white one (pushed
  // back). With the line ends as white set every call after the first starts with the
  // line break that ended the previous line. Empty at the end of the input.
  Gk_String nextLine();
  // As next(); with `singleSeparator` only the first byte read is skipped when white,
  // so two adjacent separators give an empty field.
  Gk_String nextString();
  // What next() would return, leaving the stream where it stood.
  Gk_String peek();
  // Reads tokens until one matches `pattern` (Gk_ROString::matchPathPattern) and returns
  // it; the tokens before it are dropped. Empty when the input ends first.
  Gk_String matchPattern(const Gk_ROString& pattern);

private:
  int ReadOne();
  void PushBack(int c);
  // `c` or, when it is white, the first byte after it that is not (-1 at the end).
  int FirstNonWhite(int c);
  // Appends `first` and the bytes after it up to the next white one to m_scratch;
  // returns that white byte (not pushed back) or -1 at the end.
  int CollectToken(int first);
  Gk_String TokenFrom(int start) const;

  VELTInputStream* m_stream;  // not owned
  WhiteSpace m_whiteSpace;
  Gk_String m_scratch;  // raw bytes collected by the scanning calls, no terminator
  bool m_singleSeparator;
};

// Numbers from next(), converted by Gk_StringParser (intValue, uIntValue, realValue).
// int& and char& are left unchanged by an empty token; the others parse it too (0).
VELTBASE_EXPORT Gk_Source& operator>>(Gk_Source& source, int& value);
VELTBASE_EXPORT Gk_Source& operator>>(Gk_Source& source, long& value);
VELTBASE_EXPORT Gk_Source& operator>>(Gk_Source& source, unsigned int& value);
VELTBASE_EXPORT Gk_Source& operator>>(Gk_Source& source, float& value);
VELTBASE_EXPORT Gk_Source& operator>>(Gk_Source& source, double& value);
// The first byte of the next token.
VELTBASE_EXPORT Gk_Source& operator>>(Gk_Source& source, char& value);
// nextString() with its terminator copied into the caller's buffer, which must hold any
// token the input can give: prefer the Gk_String form for input from outside. Nothing
// is written when the token is empty or the buffer is null.
VELTBASE_EXPORT Gk_Source& operator>>(Gk_Source& source, char*& buffer);
// nextString(); the empty text when there is none.
VELTBASE_EXPORT Gk_Source& operator>>(Gk_Source& source, Gk_String& text);

#endif
