// Reading a file byte by byte through a packet input stream over a file input stream,
// beside getc() on a FILE* over the same file. The file (200 MB, or VELT_BENCH_PACKET_MB
// megabytes) is made once in the temporary directory and removed at exit.

#include <VELTBase/Gk_PacketInputStream.h>
#include <VELTBase/VELTFileInputStream.h>
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTString.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// 64 KiB: the block size the test file is written in, and the larger packet size measured.
constexpr int kPacket = 64 * 1024;

std::size_t FileBytes() {
  const char* mb = std::getenv("VELT_BENCH_PACKET_MB");
  // Decimal megabytes: an unset variable gives 200, and text strtol cannot read gives 0, which is
  // clamped to 1 below; "3" makes 3,000,000 bytes.
  long n = mb != nullptr ? std::strtol(mb, nullptr, 10) : 200;
  if (n < 1) n = 1;
  return static_cast<std::size_t>(n) * 1000u * 1000u;
}

// The test file: made on first use, removed when the program ends.
class DataFile {
public:
  DataFile() : bytes_(FileBytes()) {
    // A random number in the name keeps concurrent runs from sharing one file.
    path_ = fs::temp_directory_path() /
            ("velt-packet-bench-" + std::to_string(std::random_device()()) + ".bin");
    std::FILE* out = std::fopen(path_.string().c_str(), "wb");
    if (out == nullptr) return;
    std::mt19937_64 rng(11);
    std::vector<std::uint64_t> block(kPacket / sizeof(std::uint64_t));
    // Each block is refilled from a fixed seed, and the last one is cut short: 200,000,000 bytes
    // is 3,051 full blocks plus 49,664 bytes.
    for (std::size_t written = 0; written < bytes_; written += kPacket) {
      for (std::uint64_t& word : block) word = rng();
      const std::size_t left = bytes_ - written;
      std::fwrite(block.data(), 1, left < static_cast<std::size_t>(kPacket) ? left : kPacket, out);
    }
    // ok_ reflects only whether fclose succeeded; a failed fopen returns earlier and leaves it
    // false, which makes both benchmarks skip.
    ok_ = std::fclose(out) == 0;
  }
  ~DataFile() {
    std::error_code ec;
    // The error_code overload reports failure instead of throwing, so a missing file does not
    // throw from a destructor that runs at program exit.
    fs::remove(path_, ec);
  }
  bool ok() const { return ok_; }
  std::size_t bytes() const { return bytes_; }
  std::string native() const { return path_.string(); }

private:
  fs::path path_;
  std::size_t bytes_;
  bool ok_ = false;
};

DataFile& File() {
  // Built by the first benchmark that asks for it and destroyed at exit, so the file is written
  // once per run.
  static DataFile file;
  return file;
}

void BM_VeltPacketReadChar(benchmark::State& state) {
  DataFile& file = File();
  if (!file.ok()) {
    state.SkipWithError("cannot write the test file");
    return;
  }
  const VELTFilePath path(VELTString(file.native().c_str()));
  for (auto _ : state) {
    // Each iteration reopens both streams, so the opening and the packet buffer of state.range(0)
    // bytes (4096 or 65536) are timed along with the reads.
    VELTFileInputStream under(path);
    Gk_PacketInputStream in(&under, static_cast<int>(state.range(0)));
    std::uint64_t sum = 0;
    std::size_t count = 0;
    // A negative readChar ends the loop; the count check below shows whether it came at the true
    // end.
    for (int c = in.readChar(); c >= 0; c = in.readChar()) {
      sum += static_cast<unsigned>(c);
      ++count;
    }
    benchmark::DoNotOptimize(sum);
    if (count != file.bytes()) state.SkipWithError("short read");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(file.bytes()));
}
BENCHMARK(BM_VeltPacketReadChar)->Arg(4096)->Arg(kPacket)->Unit(benchmark::kMillisecond);

void BM_StdGetc(benchmark::State& state) {
  DataFile& file = File();
  if (!file.ok()) {
    state.SkipWithError("cannot write the test file");
    return;
  }
  for (auto _ : state) {
    std::FILE* in = std::fopen(file.native().c_str(), "rb");
    if (in == nullptr) {
      state.SkipWithError("cannot open the test file");
      return;
    }
    std::uint64_t sum = 0;
    std::size_t count = 0;
    // The same checksum and count as above, so both loops do the same work per byte.
    for (int c = std::getc(in); c != EOF; c = std::getc(in)) {
      sum += static_cast<unsigned>(c);
      ++count;
    }
    std::fclose(in);
    benchmark::DoNotOptimize(sum);
    if (count != file.bytes()) state.SkipWithError("short read");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(file.bytes()));
}
BENCHMARK(BM_StdGetc)->Unit(benchmark::kMillisecond);

}  // namespace
