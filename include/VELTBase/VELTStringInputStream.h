#ifndef VELTBASE_VELTSTRINGINPUTSTREAM_H
#define VELTBASE_VELTSTRINGINPUTSTREAM_H

// An input stream over a copy of a byte text: for scanning and parsing text held in
// memory. Every operation is an abort point (Gk_ErrMgr::checkAbort).
// Not synchronised.

#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTInputStream.h>

class VELTBASE_EXPORT VELTStringInputStream : public VELTInputStream {
public:
  // Reads the bytes of `text` without its terminator (dataLen() bytes); embedded NUL
  // bytes are read like any other.
  explicit VELTStringInputStream(const Gk_String& text);
  ~VELTStringInputStream() override;

  // Not supported: null.
  VELTInputStream* duplicate() override;
  int readChar() override;
  // 0 for n <= 0; -1 at the end or for a null dst.
  int read(char* dst, int n) override;
  // 1 while bytes remain, 0 at the end.
  int available() const override;
  // Steps the position back by 1 / s.length(), never below 0 (the text is unchanged):
  // false when the step was cut short.
  bool add(char c) override;
  bool add(const Gk_String& s) override;
  // The position: the number of bytes read.
  long getCurrentOffset() const override;
  // Kept within 0 .. the length of the text.
  void setOffset(long offset) override;

  // The rest of the text from the position, NUL-terminated (empty at the end).
  Gk_String contents() const;

private:
  Gk_String m_text;
  int m_position = 0;
  int m_end = 0;  // bytes of the text, terminator left out
};

#endif
