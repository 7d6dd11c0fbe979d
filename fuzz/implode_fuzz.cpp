// blastdecompressMemory on arbitrary bytes, held in an exactly sized allocation. Checks:
// the result is one of the documented codes; the output never passes the limit; every
// cut of the input, and a smaller output limit, give a prefix of the full output; bytes
// appended after a complete stream change nothing; a flipped bit never breaks the
// decoder. When the peer implementation is linked in, a stream we decode completely is
// decoded by it to the same bytes, and a stream it decodes completely we decode too
// (or refuse with -3 for a distance before the start, where it makes up zeros).

#include <VELTBase/blastdecompressFile.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "../tests/support/implode_peer.h"


namespace {

using Bytes = std::vector<unsigned char>;

constexpr unsigned long long kLimit = 1ull << 22;

void Check(bool condition) {
  if (!condition) std::abort();
}

bool ValidResult(int r) {
  return r == VELTImplodeSuccess || r == VELTImplodeTruncated || r == VELTImplodeBadLiteralFlag ||
         r == VELTImplodeBadDictionarySize || r == VELTImplodeDistanceTooFar || r == VELTImplodeOutputLimit;
}

struct Run {
  int result;
  Bytes out;
};

Run Decode(const unsigned char* data, std::size_t size, unsigned long long limit) {
  // A copy in its own allocation, so that a read past the end is caught.
  std::unique_ptr<unsigned char[]> exact(new unsigned char[size == 0 ? 1 : size]);
  if (size != 0) std::memcpy(exact.get(), data, size);
  Run run;
  run.result = blastdecompressMemory(size == 0 ? nullptr : exact.get(), size, run.out, limit);
  Check(ValidResult(run.result));
  Check(run.out.size() <= limit);
  return run;
}

bool IsPrefix(const Bytes& part, const Bytes& whole) {
  return part.size() <= whole.size() && std::equal(part.begin(), part.end(), whole.begin());
}


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const Run full = Decode(data, size, kLimit);

  // Cuts: the output is a prefix of the full one, and a cut before the end never succeeds
  // unless the full stream had already ended there.
  const std::size_t cuts[] = {size / 2, size > 0 ? size - 1 : 0, size > 2 ? 2 + data[size - 1] % (size - 2) : 0};
  for (std::size_t cut : cuts) {
    if (cut >= size) continue;
    const Run part = Decode(data, cut, kLimit);
    Check(IsPrefix(part.out, full.out));
    if (part.result == VELTImplodeSuccess) Check(full.result == VELTImplodeSuccess && part.out == full.out);
  }

  // A smaller limit stops with 3 and a prefix, or changes nothing.
  const unsigned long long small = size > 0 ? data[0] * 37ull : 0;
  const Run limited = Decode(data, size, small);
  Check(IsPrefix(limited.out, full.out));
  if (limited.result != VELTImplodeOutputLimit) Check(limited.result == full.result && limited.out == full.out);
  if (full.result != VELTImplodeOutputLimit && full.out.size() <= small)
    Check(limited.result == full.result && limited.out == full.out);

  if (full.result == VELTImplodeSuccess) {
    Bytes trailing(data, data + size);
    trailing.insert(trailing.end(), {0x00, 0xff, 0x5a});
    const Run more = Decode(trailing.data(), trailing.size(), kLimit);
    Check(more.result == VELTImplodeSuccess && more.out == full.out);
  }

  if (size > 2) {
    Bytes flipped(data, data + size);
    const std::size_t at = 2 + data[1] % (size - 2);
    flipped[at] = static_cast<unsigned char>(flipped[at] ^ (1u << (data[0] & 7)));
    Decode(flipped.data(), flipped.size(), kLimit);
  }

#if defined(VELT_HAVE_IMPLODE_PEER)
  // Only streams with a valid header reach the peer. The peer refuses every stream of 4
  // bytes or fewer, even one that ends within them (01 04 01 FF: coded literals, the end
  // code at once), so shorter ones are not compared.
  if (full.result != VELTImplodeBadLiteralFlag && full.result != VELTImplodeBadDictionarySize &&
      full.result != VELTImplodeOutputLimit && size > 4) {
    Bytes out;
    const unsigned int peer = implode_peer::Explode(data, size, out, kLimit + 1);
    if (full.result == VELTImplodeSuccess) Check(peer == 0 && out == full.out);
    if (peer == 0 && out.size() <= kLimit) {
      Check(full.result == VELTImplodeSuccess || full.result == VELTImplodeDistanceTooFar);
      Check(IsPrefix(full.out, out));
    }
  }
#endif
  return 0;
}
