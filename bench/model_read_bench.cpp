// Reading model files: the text buffer against what a user would write by hand on the
// same generated text file of white-space separated numbers (one integer and three
// doubles per record), and the binary buffer against an fread + byte-swap loop on a file
// of doubles in both byte orders.
//
// The limit is fread in 64 KiB blocks touching every byte; the hand tokenizer reads the
// same blocks, splits fields at white space (carrying a field cut by a block end over to
// the next block) and converts them with strtod/strtol or with std::from_chars.
//
// The files are made once in the temporary directory (the text file is
// VELT_BENCH_MODEL_MB megabytes, 200 by default) and removed at exit.

#include <VELTBase/VELTDefaultBinaryBuffer.h>
#include <VELTBase/VELTDefaultTxtBuffer.h>
#include <VELTBase/VELTFile.h>
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBlock = 64 * 1024;

std::size_t ModelBytes() {
  const char* mb = std::getenv("VELT_BENCH_MODEL_MB");
  const long n = mb != nullptr ? std::strtol(mb, nullptr, 10) : 0;
  return static_cast<std::size_t>(n > 0 ? n : 200) * 1000u * 1000u;
}

// A file in the temporary directory, removed when the program ends.
class ScratchFile {
public:
  explicit ScratchFile(const char* stem)
      : path_(fs::temp_directory_path() /
              (std::string(stem) + std::to_string(std::random_device()()))) {}
  ~ScratchFile() {
    std::error_code ec;
    fs::remove(path_, ec);
  }
  std::string native() const { return path_.string(); }
  bool ok = false;

private:
  fs::path path_;
};

// Records "id x y z" with a blank before each line break: in the text buffer a line break
// inside a number continues the number, so a field ends at a blank. The doubles mix the
// forms of real model files: short decimals, six decimals, full precision, exponents.
const ScratchFile& TextFile() {
  static ScratchFile file = [] {
    ScratchFile made("velt-model-bench-");
    std::FILE* out = std::fopen(made.native().c_str(), "wb");
    if (out == nullptr) return made;
    std::mt19937_64 rng(11);
    std::uniform_real_distribution<double> coordinate(-1000.0, 1000.0);
    std::string chunk;
    char field[64];
    std::size_t written = 0;
    const std::size_t target = ModelBytes();
    for (std::uint64_t id = 1; written < target; ++id) {
      chunk += std::to_string(id);
      for (int axis = 0; axis < 3; ++axis) {
        const double v = coordinate(rng);
        switch ((id + static_cast<std::uint64_t>(axis)) % 4) {
          case 0: std::snprintf(field, sizeof(field), " %.1f", v); break;
          case 1: std::snprintf(field, sizeof(field), " %.6f", v); break;
          case 2: std::snprintf(field, sizeof(field), " %.17g", v); break;
          default: std::snprintf(field, sizeof(field), " %.9E", v); break;
        }
        chunk += field;
      }
      chunk += " \n";
      if (chunk.size() >= kBlock) {
        written += std::fwrite(chunk.data(), 1, chunk.size(), out);
        chunk.clear();
      }
    }
    written += std::fwrite(chunk.data(), 1, chunk.size(), out);
    made.ok = std::fclose(out) == 0;
    return made;
  }();
  return file;
}

// Doubles in the given byte order (big-endian when `big`).
const ScratchFile& BinaryFile(bool big) {
  auto make = [](bool bigEndian) {
    ScratchFile made(bigEndian ? "velt-model-bench-be-" : "velt-model-bench-le-");
    std::FILE* out = std::fopen(made.native().c_str(), "wb");
    if (out == nullptr) return made;
    std::mt19937_64 rng(13);
    std::uniform_real_distribution<double> coordinate(-1000.0, 1000.0);
    std::vector<unsigned char> block(kBlock);
    for (std::size_t written = 0; written < ModelBytes(); written += kBlock) {
      for (std::size_t at = 0; at < kBlock; at += 8) {
        const double v = coordinate(rng);
        std::uint64_t bits = 0;
        std::memcpy(&bits, &v, 8);
        if (bigEndian) bits = __builtin_bswap64(bits);
        std::memcpy(block.data() + at, &bits, 8);
      }
      std::fwrite(block.data(), 1, kBlock, out);
    }
    made.ok = std::fclose(out) == 0;
    return made;
  };
  static ScratchFile little = make(false);
  static ScratchFile bigFile = make(true);
  return big ? bigFile : little;
}

void Report(benchmark::State& state, std::size_t bytes, std::size_t values) {
  state.SetBytesProcessed(static_cast<int64_t>(bytes));
  state.counters["values"] = benchmark::Counter(static_cast<double>(values), benchmark::Counter::kAvgIterations);
}

void BM_FreadTouchEveryByte(benchmark::State& state) {
  if (!TextFile().ok) return state.SkipWithError("cannot write the model file");
  std::vector<unsigned char> block(kBlock);
  std::size_t total = 0;
  for (auto _ : state) {
    std::FILE* in = std::fopen(TextFile().native().c_str(), "rb");
    std::uint64_t sum = 0;
    for (std::size_t n; (n = std::fread(block.data(), 1, kBlock, in)) > 0;) {
      for (std::size_t i = 0; i < n; ++i) sum += block[i];
      total += n;
    }
    std::fclose(in);
    benchmark::DoNotOptimize(sum);
  }
  Report(state, total, 0);
}
BENCHMARK(BM_FreadTouchEveryByte)->Unit(benchmark::kMillisecond);

bool IsSpace(unsigned char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// The hand-written reader: fields split at white space over 64 KiB blocks; the first
// field of every four is an integer. `Convert` turns one terminated field into a value.
template <class Convert>
void HandTokenizer(benchmark::State& state, Convert convert) {
  if (!TextFile().ok) return state.SkipWithError("cannot write the model file");
  std::vector<char> block(kBlock);
  std::size_t total = 0;
  std::size_t values = 0;
  for (auto _ : state) {
    std::FILE* in = std::fopen(TextFile().native().c_str(), "rb");
    double sum = 0;
    char field[128];
    std::size_t length = 0;  // characters of the field in progress
    std::size_t index = 0;   // fields converted
    auto finish = [&] {
      field[length] = '\0';
      sum += convert(field, length, index++ % 4 == 0);
      length = 0;
    };
    for (std::size_t n; (n = std::fread(block.data(), 1, kBlock, in)) > 0;) {
      total += n;
      for (std::size_t i = 0; i < n; ++i) {
        const unsigned char c = static_cast<unsigned char>(block[i]);
        if (IsSpace(c)) {
          if (length > 0) finish();
        } else if (length < sizeof(field) - 1) {
          field[length++] = static_cast<char>(c);
        }
      }
    }
    if (length > 0) finish();
    std::fclose(in);
    values += index;
    benchmark::DoNotOptimize(sum);
  }
  Report(state, total, values);
}

void BM_HandTokenizerStrtod(benchmark::State& state) {
  HandTokenizer(state, [](const char* text, std::size_t, bool integer) {
    return integer ? static_cast<double>(std::strtol(text, nullptr, 10)) : std::strtod(text, nullptr);
  });
}
BENCHMARK(BM_HandTokenizerStrtod)->Unit(benchmark::kMillisecond);

void BM_HandTokenizerFromChars(benchmark::State& state) {
  HandTokenizer(state, [](const char* text, std::size_t length, bool integer) {
    if (integer) {
      int value = 0;
      std::from_chars(text, text + length, value);
      return static_cast<double>(value);
    }
    double value = 0;
    std::from_chars(text, text + length, value);
    return value;
  });
}
BENCHMARK(BM_HandTokenizerFromChars)->Unit(benchmark::kMillisecond);

void BM_VeltTxtBuffer(benchmark::State& state) {
  if (!TextFile().ok) return state.SkipWithError("cannot write the model file");
  std::size_t total = 0;
  std::size_t values = 0;
  for (auto _ : state) {
    VELTFileHandle file(new VELTFile(TextFile().native().c_str()));
    VELTDefaultTxtBuffer buffer(file, false);
    double sum = 0;
    std::size_t count = 0;
    for (;;) {
      int id = 0;
      if (buffer.ReadInt(id).IsFailure()) break;
      double xyz[3];
      if (buffer.ReadDouble(xyz[0]).IsFailure() || buffer.ReadDouble(xyz[1]).IsFailure() ||
          buffer.ReadDouble(xyz[2]).IsFailure()) {
        break;
      }
      sum += id + xyz[0] + xyz[1] + xyz[2];
      count += 4;
    }
    values += count;
    total += buffer.GetBufferManager()->GetTotalSize();
    benchmark::DoNotOptimize(sum);
  }
  Report(state, total, values);
}
BENCHMARK(BM_VeltTxtBuffer)->Unit(benchmark::kMillisecond);

// fread in 64 KiB blocks, each double copied out and byte-swapped when the file's order
// is not the machine's (x86-64: little-endian).
void FreadDoubles(benchmark::State& state, bool big) {
  const ScratchFile& data = BinaryFile(big);
  if (!data.ok) return state.SkipWithError("cannot write the binary file");
  std::vector<unsigned char> block(kBlock);
  std::size_t total = 0;
  for (auto _ : state) {
    std::FILE* in = std::fopen(data.native().c_str(), "rb");
    double sum = 0;
    for (std::size_t n; (n = std::fread(block.data(), 1, kBlock, in)) > 0;) {
      for (std::size_t at = 0; at + 8 <= n; at += 8) {
        std::uint64_t bits = 0;
        std::memcpy(&bits, block.data() + at, 8);
        if (big) bits = __builtin_bswap64(bits);
        double v = 0;
        std::memcpy(&v, &bits, 8);
        sum += v;
      }
      total += n;
    }
    std::fclose(in);
    benchmark::DoNotOptimize(sum);
  }
  Report(state, total, total / 8);
}

void VeltBinaryDoubles(benchmark::State& state, bool big) {
  const ScratchFile& data = BinaryFile(big);
  if (!data.ok) return state.SkipWithError("cannot write the binary file");
  std::size_t total = 0;
  for (auto _ : state) {
    VELTFileHandle file(new VELTFile(data.native().c_str()));
    VELTDefaultBinaryBuffer buffer(file, false);
    buffer.SetEndianness(big ? 0 : 1);
    double sum = 0;
    for (double v = 0; buffer.ReadDouble(v).IsSuccess();) sum += v;
    total += buffer.GetBufferManager()->GetTotalSize();
    benchmark::DoNotOptimize(sum);
  }
  Report(state, total, total / 8);
}

void BM_FreadDoublesLittleEndian(benchmark::State& state) { FreadDoubles(state, false); }
BENCHMARK(BM_FreadDoublesLittleEndian)->Unit(benchmark::kMillisecond);
void BM_VeltBinaryBufferLittleEndian(benchmark::State& state) { VeltBinaryDoubles(state, false); }
BENCHMARK(BM_VeltBinaryBufferLittleEndian)->Unit(benchmark::kMillisecond);
void BM_FreadDoublesBigEndian(benchmark::State& state) { FreadDoubles(state, true); }
BENCHMARK(BM_FreadDoublesBigEndian)->Unit(benchmark::kMillisecond);
void BM_VeltBinaryBufferBigEndian(benchmark::State& state) { VeltBinaryDoubles(state, true); }
BENCHMARK(BM_VeltBinaryBufferBigEndian)->Unit(benchmark::kMillisecond);

}  // namespace
