#include <VELTBase/Gk_ErrMgr.h>
#include <VELTBase/Gk_Exception.h>
#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTInputStream.h>

namespace {

// The largest piece skip() reads at a time.
constexpr int kSkipChunk = 8192;

[[noreturn]] void Unsupported() { Gk_ErrMgr::raise(Gk_IOException("Gk_IOException")); }

}  // namespace

VELTInputStream::~VELTInputStream() = default;

int VELTInputStream::readChar() {
  char c = 0;
  if (read(&c, 1) != 1) return -1;
  return static_cast<unsigned char>(c);
}

long VELTInputStream::skip(long n) {
  if (n <= 0) return 0;
  // The scratch space lives on the caller's stack: streams skipped on several threads
  // at once never share it.
  char scratch[kSkipChunk];
  long skipped = 0;
  while (skipped < n) {
    const long left = n - skipped;
    const int want = left < kSkipChunk ? static_cast<int>(left) : kSkipChunk;
    const int got = read(scratch, want);
    // A read that delivers nothing ends the skip as the end of the data does.
    if (got <= 0) break;
    skipped += got < want ? got : want;
  }
  return skipped;
}

int VELTInputStream::available() const { Unsupported(); }

bool VELTInputStream::add(char) { Unsupported(); }

bool VELTInputStream::add(const Gk_String&) { Unsupported(); }

long VELTInputStream::getCurrentOffset() const { Unsupported(); }

void VELTInputStream::setOffset(long) { Unsupported(); }

void VELTInputStream::reFill() {}

char* VELTInputStream::getCurrentPacket(int&, int&) { return nullptr; }
