// Loading a 10 MB configuration text with VELTCfgFile, from memory and from a file,
// beside two plain reading loops over the same file for context: fread in 64 KiB blocks
// (the bytes only) and std::getline (the lines only, no parsing).
// The text has a section header every 40 keys, keys with four comma-separated values,
// comment lines and blank lines. The file is made once in the temporary directory and
// removed at exit.

#include <VELTBase/VELTCfgFile.h>
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTString.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kTextBytes = 10u * 1000u * 1000u;
constexpr std::size_t kBlock = 64 * 1024;

std::string MakeText() {
  std::string text;
  text.reserve(kTextBytes + 256);
  std::mt19937 rng(11);
  for (int line = 0; text.size() < kTextBytes; ++line) {
    if (line % 40 == 0) text += "\n[Section" + std::to_string(line / 40) + "]\n";
    if (line % 10 == 0) text += "# comment line " + std::to_string(line) + "\n";
    text += "Key" + std::to_string(line % 40) + " = " + std::to_string(rng() % 100000) + ", " +
            std::to_string(rng() % 1000) + ".25, name_" + std::to_string(rng() % 100) + ",true\n";
  }
  return text;
}

// The text and its file: made on first use, the file removed when the program ends.
class Data {
public:
  Data() : text_(MakeText()) {
    path_ = fs::temp_directory_path() / ("velt-cfg-bench-" + std::to_string(std::random_device()()) + ".cfg");
    std::ofstream out(path_, std::ios::binary);
    out.write(text_.data(), static_cast<std::streamsize>(text_.size()));
    ok_ = static_cast<bool>(out.flush());
  }
  ~Data() {
    std::error_code ec;
    fs::remove(path_, ec);
  }
  bool ok() const { return ok_; }
  const std::string& text() const { return text_; }
  std::string native() const { return path_.string(); }
  VELTFilePath path() const { return VELTFilePath(VELTString(native().c_str(), "UTF-8")); }

private:
  std::string text_;
  fs::path path_;
  bool ok_ = false;
};

const Data& TheData() {
  static const Data data;
  return data;
}

void BM_VeltCfgFileLoadMemory(benchmark::State& state) {
  const std::string& text = TheData().text();
  for (auto _ : state) {
    VELTCfgFile file;
    if (file.Load(text.data(), static_cast<int>(text.size())) != VELTResult::Success) {
      return state.SkipWithError("load failed");
    }
    benchmark::DoNotOptimize(file.GetNumSections());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_VeltCfgFileLoadMemory)->Unit(benchmark::kMillisecond);

void BM_VeltCfgFileLoadFile(benchmark::State& state) {
  if (!TheData().ok()) return state.SkipWithError("cannot write the test file");
  const VELTFilePath path = TheData().path();
  for (auto _ : state) {
    VELTCfgFile file;
    if (file.Load(path) != VELTResult::Success) return state.SkipWithError("load failed");
    benchmark::DoNotOptimize(file.GetNumSections());
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * TheData().text().size()));
}
BENCHMARK(BM_VeltCfgFileLoadFile)->Unit(benchmark::kMillisecond);

void BM_StdFreadBlocks(benchmark::State& state) {
  if (!TheData().ok()) return state.SkipWithError("cannot write the test file");
  const std::string native = TheData().native();
  std::vector<char> buffer(kBlock);
  std::size_t total = 0;
  for (auto _ : state) {
    std::FILE* in = std::fopen(native.c_str(), "rb");
    if (in == nullptr) return state.SkipWithError("cannot open the test file");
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

void BM_StdGetlineLines(benchmark::State& state) {
  if (!TheData().ok()) return state.SkipWithError("cannot write the test file");
  const std::string native = TheData().native();
  std::size_t total = 0;
  for (auto _ : state) {
    std::ifstream in(native, std::ios::binary);
    std::string line;
    std::size_t lines = 0;
    while (std::getline(in, line)) {
      ++lines;
      total += line.size() + 1;
    }
    benchmark::DoNotOptimize(lines);
  }
  state.SetBytesProcessed(static_cast<int64_t>(total));
}
BENCHMARK(BM_StdGetlineLines)->Unit(benchmark::kMillisecond);

}  // namespace
