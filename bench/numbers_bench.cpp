// Reading the numbers of a model file: VELTFloatUtil::veltstrtod beside the runtime's
// strtod and std::from_chars, on the same generated mix of short decimals, numbers with
// exponents and numbers of 15 to 17 significant digits.

#include <VELTBase/VELTFloatUtil.h>
#include <benchmark/benchmark.h>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

namespace {

// The numbers, each NUL-terminated, one after the other in one block.
struct NumberSet {
  std::string block;
  std::vector<std::size_t> starts;
  std::vector<std::size_t> lengths;
  std::size_t textBytes = 0;  // without the terminators
};

const NumberSet& Numbers() {
  static const NumberSet set = [] {
    NumberSet s;
    std::mt19937_64 rng(42);
    std::uniform_real_distribution<double> coordinate(-5000.0, 5000.0);
    std::uniform_int_distribution<int> exponent(-12, 12);
    char text[64];
    for (int i = 0; i < 8192; ++i) {
      const double v = coordinate(rng);
      switch (i % 4) {
        case 0:  // short decimal, as written by hand or with few digits
          std::snprintf(text, sizeof text, "%.*f", static_cast<int>(rng() % 4), v);
          break;
        case 1:  // with an exponent
          std::snprintf(text, sizeof text, "%.6E", v * std::pow(10.0, exponent(rng)));
          break;
        case 2:  // 15 significant digits
          std::snprintf(text, sizeof text, "%.15g", v / 1000.0);
          break;
        default:  // 17 significant digits, a full round trip
          std::snprintf(text, sizeof text, "%.17g", v);
          break;
      }
      s.starts.push_back(s.block.size());
      s.lengths.push_back(std::strlen(text));
      s.block += text;
      s.block += '\0';
      s.textBytes += std::strlen(text);
    }
    return s;
  }();
  return set;
}

void Report(benchmark::State& state, const NumberSet& set) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(set.starts.size()));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) *
                          static_cast<int64_t>(set.textBytes));
}

// Parses every number of the set with a strtod-shaped function.
template <double (*Parse)(const char*, char**)>
void ParseAll(benchmark::State& state) {
  const NumberSet& set = Numbers();
  const char* base = set.block.data();
  for (auto _ : state) {
    double sum = 0.0;
    for (std::size_t start : set.starts) {
      char* end = nullptr;
      sum += Parse(base + start, &end);
      benchmark::DoNotOptimize(end);
    }
    benchmark::DoNotOptimize(sum);
  }
  Report(state, set);
}

void BM_VeltStrtod(benchmark::State& state) { ParseAll<&VELTFloatUtil::veltstrtod>(state); }
BENCHMARK(BM_VeltStrtod);

double StdStrtod(const char* text, char** end) { return std::strtod(text, end); }
void BM_StdStrtod(benchmark::State& state) { ParseAll<&StdStrtod>(state); }
BENCHMARK(BM_StdStrtod);

// from_chars is given the end of each number, known beforehand: the bare cost of
// converting the digits, the bound the others are measured against.
void BM_StdFromChars(benchmark::State& state) {
  const NumberSet& set = Numbers();
  const char* base = set.block.data();
  for (auto _ : state) {
    double sum = 0.0;
    for (std::size_t i = 0; i < set.starts.size(); ++i) {
      const char* first = base + set.starts[i];
      double v = 0.0;
      const auto result = std::from_chars(first, first + set.lengths[i], v);
      benchmark::DoNotOptimize(result.ptr);
      sum += v;
    }
    benchmark::DoNotOptimize(sum);
  }
  Report(state, set);
}
BENCHMARK(BM_StdFromChars);

}  // namespace
