// VELTArchive on arbitrary bytes read through an in-memory input stream. Every read
// either succeeds or throws VELTArchiveException* with a known cause; nothing may crash,
// the archive may never claim more bytes than the input holds, and no length in the
// data may force an allocation beyond a small multiple of the input (run with
// -malloc_limit_mb to enforce that).

#include <VELTBase/VELTArchive.h>
#include <VELTBase/VELTArchiveException.h>
#include <VELTBase/VELTInputStream.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

// Hands out the fuzzer's bytes, never more than asked for.
class MemoryInputStream : public VELTInputStream {
public:
  MemoryInputStream(const uint8_t* data, size_t size) : m_data(data), m_size(size) {}
  VELTInputStream* duplicate() override { return new MemoryInputStream(m_data, m_size); }
  int read(char* dst, int n) override {
    if (n <= 0) return 0;
    if (m_at >= m_size) return -1;
    const size_t count = std::min(static_cast<size_t>(n), m_size - m_at);
    std::memcpy(dst, m_data + m_at, count);
    m_at += count;
    return static_cast<int>(count);
  }

private:
  const uint8_t* m_data;
  size_t m_size;
  size_t m_at = 0;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  MemoryInputStream in(data, size);
  VELTArchive archive(&in);
  // The first byte chooses the reads; the rest is the archive.
  unsigned ops = 0;
  try {
    unsigned char op = 0;
    archive >> op;
    ops = op;
    for (int round = 0; round < 64; ++round) {
      switch ((ops + static_cast<unsigned>(round)) % 6) {
        case 0: {
          VELTString text;
          archive.RestoreCString(text);
          break;
        }
        case 1:
          (void)archive.RestoreCount();
          break;
        case 2: {
          VELTString name;
          unsigned short tag = 0;
          (void)archive.RestoreClassObject(name, &tag);
          break;
        }
        case 3: {
          double d = 0;
          archive >> d;
          Check(d == d);
          break;
        }
        case 4: {
          float f = 0;
          archive >> f;
          Check(f == f);
          break;
        }
        default: {
          char bytes[16];
          archive.Read(bytes, 1 + static_cast<int>(ops % 16));
          break;
        }
      }
      Check(archive.GetBytesRead() <= size);
    }
  } catch (VELTArchiveException* e) {
    const int cause = e->GetCause();
    delete e;
    Check(cause == VELTArchiveException::EndOfArchive ||
          cause == VELTArchiveException::NotANumber ||
          cause == VELTArchiveException::Malformed);
  }
  Check(archive.GetBytesRead() <= size);
  return 0;
}
