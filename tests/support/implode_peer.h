#ifndef VELT_TESTS_SUPPORT_IMPLODE_PEER_H
#define VELT_TESTS_SUPPORT_IMPLODE_PEER_H

// The peer implementation of the implode format that tests, benchmarks and fuzz targets
// compare the library's decoder with: its raw compressor and decompressor (declared here,
// not taken from its headers; both answer 0 on success), and wrappers over memory. Only
// built with VELT_HAVE_IMPLODE_PEER (see cmake/VELTPeers.cmake).

#if defined(VELT_HAVE_IMPLODE_PEER)

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <vector>

extern "C" {
unsigned int implode(unsigned int (*readBuf)(char* buf, unsigned int* size, void* param),
                     void (*writeBuf)(char* buf, unsigned int* size, void* param), char* workBuf,
                     void* param, unsigned int* type, unsigned int* dsize);
unsigned int explode(unsigned int (*readBuf)(char* buf, unsigned int* size, void* param),
                     void (*writeBuf)(char* buf, unsigned int* size, void* param), char* workBuf,
                     void* param);
}

namespace implode_peer {

// Generous for both: the compressor needs about 36 KB of work space, the decompressor 13.
constexpr std::size_t kWorkBytes = 1 << 16;

// Feeds `in` to the peer and hands each block it writes to `sink(const char*, size_t)`.
template <class Sink>
struct Io {
  const unsigned char* in;
  std::size_t size;
  std::size_t at;
  Sink& sink;
  static unsigned int Read(char* buf, unsigned int* want, void* param) {
    auto* io = static_cast<Io*>(param);
    const std::size_t n = std::min<std::size_t>(*want, io->size - io->at);
    if (n != 0) std::memcpy(buf, io->in + io->at, n);
    io->at += n;
    return static_cast<unsigned int>(n);
  }
  static void Write(char* buf, unsigned int* size, void* param) {
    static_cast<Io*>(param)->sink(static_cast<const char*>(buf), static_cast<std::size_t>(*size));
  }
};

// Decodes `size` bytes at `in`; the peer's answer (0: success).
template <class Sink>
unsigned int Explode(const unsigned char* in, std::size_t size, Sink&& sink) {
  std::vector<char> work(kWorkBytes);
  Io<Sink> io{in, size, 0, sink};
  return explode(Io<Sink>::Read, Io<Sink>::Write, work.data(), &io);
}

// Decodes into a vector, keeping at most `limit` bytes of the output.
inline unsigned int Explode(const unsigned char* in, std::size_t size, std::vector<unsigned char>& out,
                            std::size_t limit = static_cast<std::size_t>(-1)) {
  return Explode(in, size, [&out, limit](const char* data, std::size_t n) {
    if (out.size() < limit) out.insert(out.end(), data, data + std::min(n, limit - out.size()));
  });
}

// Compresses `size` bytes at `in` with `type` 0 (plain literals) or 1 (coded literals) and
// a dictionary of `dictionarySize` bytes (1024, 2048 or 4096).
inline std::vector<unsigned char> Implode(const unsigned char* in, std::size_t size, unsigned int type,
                                          unsigned int dictionarySize) {
  std::vector<unsigned char> out;
  auto sink = [&out](const char* data, std::size_t n) { out.insert(out.end(), data, data + n); };
  std::vector<char> work(kWorkBytes);
  Io<decltype(sink)> io{in, size, 0, sink};
  implode(Io<decltype(sink)>::Read, Io<decltype(sink)>::Write, work.data(), &io, &type, &dictionarySize);
  return out;
}

}  // namespace implode_peer

#endif

#endif
