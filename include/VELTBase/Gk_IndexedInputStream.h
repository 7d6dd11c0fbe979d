#ifndef VELTBASE_GK_INDEXEDINPUTSTREAM_H
#define VELTBASE_GK_INDEXEDINPUTSTREAM_H

// A filter that counts the line feeds read through it (less those pushed back), so a
// reader can tell which line it is on.
// Not synchronised: one stream is used by one thread at a time.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTFilterInputStream.h>

#include <memory>

class VELTBASE_EXPORT Gk_IndexedInputStream : public VELTFilterInputStream {
public:
  // Over `in` (not owned); the count starts at 0.
  explicit Gk_IndexedInputStream(VELTInputStream* in);
  Gk_IndexedInputStream(const Gk_IndexedInputStream&) = delete;
  Gk_IndexedInputStream& operator=(const Gk_IndexedInputStream&) = delete;
  ~Gk_IndexedInputStream() override;

  // A new indexed stream, owned by the caller, with the same count over the underlying
  // stream's duplicate (which it owns); null when the underlying stream cannot be
  // duplicated.
  VELTInputStream* duplicate() override;
  // Forward to the underlying stream; each line feed delivered adds 1.
  int readChar() override;
  int read(char* dst, int n) override;
  // Each line feed pushed back subtracts 1; then forwarded. True without an underlying
  // stream.
  bool add(char c) override;
  bool add(const Gk_String& s) override;

  // Line feeds read and not pushed back.
  int getLineIndex() const { return m_lineIndex; }

private:
  std::unique_ptr<VELTInputStream> m_owned;  // the underlying duplicate of a duplicate
  int m_lineIndex = 0;
};

#endif
