#ifndef VELTBASE_VELTSTRINGOUTPUTSTREAM_H
#define VELTBASE_VELTSTRINGOUTPUTSTREAM_H

// An output stream that collects what is written in a byte text, for turning formatted
// output into a string.
// Not synchronised.

#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTOutputStream.h>

class VELTBASE_EXPORT VELTStringOutputStream : public VELTOutputStream {
public:
  VELTStringOutputStream();
  ~VELTStringOutputStream() override;

  // Appends the bytes to the text (a terminator added by contents() is taken off first,
  // so the text goes on where it ended).
  void write(const char* data, int n) override;
  void writeChar(char c) override;
  // Nothing to do.
  void flush() override;
  void close() override;

  // The text written so far with a terminating NUL (counted in its length); valid until
  // the next write.
  const Gk_String& contents();

private:
  Gk_String m_text;
  bool m_terminated = false;  // the last byte of m_text is a NUL added by contents()
};

#endif
