// Reading a model-sized file through VELTFileInputStream beside a plain stdio loop on the
// same file: 64 KiB blocks over the whole 100 MB file, and byte by byte over its first
// 4 MiB (the file stream's readChar is one unbuffered system read per byte, two with
// positions of its own after duplicate(), so the whole file would take minutes).
// The file is made once in the temporary directory and removed at exit.

#include <VELTBase/VELTFileInputStream.h>
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTString.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kFileBytes = 100u * 1000u * 1000u;
constexpr std::size_t kByteSliceBytes = 4u << 20;
constexpr int kBlock = 64 * 1024;

// The test file: made on first use, removed when the program ends.
class DataFile {
public:
  DataFile() {
    path_ = fs::temp_directory_path() /
            ("velt-io-bench-" + std::to_string(std::random_device()()) + ".bin");
    std::FILE* out = std::fopen(path_.string().c_str(), "wb");
    if (out == nullptr) return;
    std::mt19937_64 rng(7);
    std::vector<std::uint64_t> block(kBlock / sizeof(std::uint64_t));
    for (std::size_t written = 0; written < kFileBytes; written += kBlock) {
      for (std::uint64_t& word : block) word = rng();
      const std::size_t n =
          kFileBytes - written < static_cast<std::size_t>(kBlock) ? kFileBytes - written : kBlock;
      std::fwrite(block.data(), 1, n, out);
    }
    ok_ = std::fclose(out) == 0;
  }
  ~DataFile() {
    std::error_code ec;
    fs::remove(path_, ec);
  }
  bool ok() const { return ok_; }
  std::string native() const { return path_.string(); }
  VELTFilePath path() const { return VELTFilePath(VELTString(native().c_str(), "UTF-8")); }

private:
  fs::path path_;
  bool ok_ = false;
};

const DataFile& File() {
  static const DataFile file;
  return file;
}

void BM_VeltFileInputStreamBlocks(benchmark::State& state) {
  if (!File().ok()) return state.SkipWithError("cannot write the test file");
  const VELTFilePath path = File().path();
  std::vector<char> buffer(kBlock);
  std::size_t total = 0;
  for (auto _ : state) {
    VELTFileInputStream in(path);
    std::uint64_t sum = 0;
    for (int n; (n = in.read(buffer.data(), kBlock)) > 0;) {
      sum += static_cast<unsigned char>(buffer[0]);
      total += static_cast<std::size_t>(n);
    }
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(total));
}
BENCHMARK(BM_VeltFileInputStreamBlocks)->Unit(benchmark::kMillisecond);

void BM_StdFreadBlocks(benchmark::State& state) {
  if (!File().ok()) return state.SkipWithError("cannot write the test file");
  const std::string native = File().native();
  std::vector<char> buffer(kBlock);
  std::size_t total = 0;
  for (auto _ : state) {
    std::FILE* in = std::fopen(native.c_str(), "rb");
    std::uint64_t sum = 0;
    for (std::size_t n; (n = std::fread(buffer.data(), 1, kBlock, in)) > 0;) {
      sum += static_cast<unsigned char>(buffer[0]);
      total += n;
    }
    std::fclose(in);
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(total));
}
BENCHMARK(BM_StdFreadBlocks)->Unit(benchmark::kMillisecond);

// Byte by byte over the first kByteSliceBytes; `duplicated` reads through a duplicate,
// which keeps a position of its own and seeks before every read.
void VeltBytes(benchmark::State& state, bool duplicated) {
  if (!File().ok()) return state.SkipWithError("cannot write the test file");
  const VELTFilePath path = File().path();
  std::size_t total = 0;
  for (auto _ : state) {
    VELTFileInputStream file(path);
    std::unique_ptr<VELTInputStream> copy(duplicated ? file.duplicate() : nullptr);
    VELTInputStream& in = duplicated ? *copy : file;
    std::uint64_t sum = 0;
    for (std::size_t i = 0; i < kByteSliceBytes; ++i) sum += static_cast<unsigned>(in.readChar());
    total += kByteSliceBytes;
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(total));
}

void BM_VeltFileInputStreamBytes(benchmark::State& state) { VeltBytes(state, false); }
BENCHMARK(BM_VeltFileInputStreamBytes)->Unit(benchmark::kMillisecond);

void BM_VeltFileInputStreamBytesDuplicated(benchmark::State& state) { VeltBytes(state, true); }
BENCHMARK(BM_VeltFileInputStreamBytesDuplicated)->Unit(benchmark::kMillisecond);

void BM_StdFreadBytes(benchmark::State& state) {
  if (!File().ok()) return state.SkipWithError("cannot write the test file");
  const std::string native = File().native();
  std::size_t total = 0;
  for (auto _ : state) {
    std::FILE* in = std::fopen(native.c_str(), "rb");
    std::uint64_t sum = 0;
    unsigned char c = 0;
    for (std::size_t i = 0; i < kByteSliceBytes && std::fread(&c, 1, 1, in) == 1; ++i) sum += c;
    std::fclose(in);
    total += kByteSliceBytes;
    benchmark::DoNotOptimize(sum);
  }
  state.SetBytesProcessed(static_cast<int64_t>(total));
}
BENCHMARK(BM_StdFreadBytes)->Unit(benchmark::kMillisecond);

}  // namespace
