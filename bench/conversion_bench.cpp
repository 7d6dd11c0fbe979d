// Numbers to text and back through VELTString, and formatted text lines written to a
// file, each beside the C library doing the same work on the same data:
//  - VELTStringToDouble on prebuilt strings against strtod on the same texts;
//  - VELTStringFromDouble against snprintf("%#.15G") followed by the same trailing-zero
//    removal into a char buffer;
//  - a million "word int double int" lines through VELTStreamFormatter on a buffered
//    VELTFileOutputStream against fprintf on a FILE. The peer prints the double with
//    "%.15G": the same 15 significant digits, where the formatter keeps one zero after
//    the point of a whole number ("2.0" against "2"), so the files are nearly the same
//    size. The unbuffered variant writes fewer lines: it shows the cost of one system
//    call per piece that the buffering filter avoids.

#include <VELTBase/VELTBufferedOutputStream.h>
#include <VELTBase/VELTFileOutputStream.h>
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringUtil.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

// ---------------------------------------------------------------------------------------
// Data

// Number texts as a model file holds them: short decimals, numbers with an exponent and
// numbers of 15 and 17 significant digits, in equal shares.
struct NumberSet {
  std::vector<std::string> texts;
  std::vector<VELTString> strings;  // the same texts as strings
  std::vector<double> values;       // what the texts say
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
        case 0:
          std::snprintf(text, sizeof text, "%.*f", static_cast<int>(rng() % 4), v);
          break;
        case 1:
          std::snprintf(text, sizeof text, "%.6E", v * std::pow(10.0, exponent(rng)));
          break;
        case 2:
          std::snprintf(text, sizeof text, "%.15g", v / 1000.0);
          break;
        default:
          std::snprintf(text, sizeof text, "%.17g", v);
          break;
      }
      s.texts.emplace_back(text);
      s.strings.emplace_back(text, "UTF-8");
      s.values.push_back(std::strtod(text, nullptr));
    }
    return s;
  }();
  return set;
}

void ReportItems(benchmark::State& state, std::size_t perIteration) {
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(perIteration));
}

// ---------------------------------------------------------------------------------------
// Text to double

void BM_VeltStringToDouble(benchmark::State& state) {
  const NumberSet& set = Numbers();
  for (auto _ : state) {
    double sum = 0.0;
    for (const VELTString& s : set.strings) {
      double v = 0.0;
      const VELTResult result = VELTStringToDouble(s, v);
      benchmark::DoNotOptimize(result);
      sum += v;
    }
    benchmark::DoNotOptimize(sum);
  }
  ReportItems(state, set.strings.size());
}
BENCHMARK(BM_VeltStringToDouble);

void BM_StdStrtod(benchmark::State& state) {
  const NumberSet& set = Numbers();
  for (auto _ : state) {
    double sum = 0.0;
    for (const std::string& text : set.texts) {
      char* end = nullptr;
      sum += std::strtod(text.c_str(), &end);
      benchmark::DoNotOptimize(end);
    }
    benchmark::DoNotOptimize(sum);
  }
  ReportItems(state, set.texts.size());
}
BENCHMARK(BM_StdStrtod);

// ---------------------------------------------------------------------------------------
// Double to text

void BM_VeltStringFromDouble(benchmark::State& state) {
  const NumberSet& set = Numbers();
  for (auto _ : state) {
    for (double v : set.values) {
      VELTString text = VELTStringFromDouble(v);
      benchmark::DoNotOptimize(text);
    }
  }
  ReportItems(state, set.values.size());
}
BENCHMARK(BM_VeltStringFromDouble);

// "%#.15G", then '0' taken off the end of the part before the "E" while more than one
// digit stays after the point; the exponent is kept.
int SnprintfTrim(char* out, std::size_t size, double v) {
  int n = std::snprintf(out, size, "%#.15G", v);
  if (n < 0 || static_cast<std::size_t>(n) >= size) return n;
  char* marker = std::strchr(out, 'E');
  char* baseEnd = marker != nullptr ? marker : out + n;
  const char* point = std::strchr(out, '.');
  if (point == nullptr || point > baseEnd) return n;
  char* end = baseEnd;
  while (end - point > 2 && end[-1] == '0') --end;
  if (end != baseEnd) {
    std::memmove(end, baseEnd, static_cast<std::size_t>(out + n - baseEnd) + 1);
    n -= static_cast<int>(baseEnd - end);
  }
  return n;
}

void BM_StdSnprintfTrim(benchmark::State& state) {
  const NumberSet& set = Numbers();
  char text[64];
  for (auto _ : state) {
    for (double v : set.values) {
      const int n = SnprintfTrim(text, sizeof text, v);
      benchmark::DoNotOptimize(n);
      benchmark::DoNotOptimize(text);
    }
  }
  ReportItems(state, set.values.size());
}
BENCHMARK(BM_StdSnprintfTrim);

// ---------------------------------------------------------------------------------------
// Lines to a file

constexpr int kLines = 1000000;
constexpr int kUnbufferedLines = 100000;
constexpr int kTableSize = 1 << 16;

// The numbers of the lines, drawn once: an int and a double per table entry, cycled
// through by line number.
struct LineData {
  std::vector<int> ints;
  std::vector<double> doubles;
};

const LineData& Lines() {
  static const LineData data = [] {
    LineData d;
    std::mt19937_64 rng(7);
    std::uniform_int_distribution<int> count(-100000, 100000);
    std::uniform_real_distribution<double> coordinate(-5000.0, 5000.0);
    std::uniform_int_distribution<int> exponent(-8, 8);
    for (int i = 0; i < kTableSize; ++i) {
      d.ints.push_back(count(rng));
      double x = coordinate(rng);
      switch (i % 3) {
        case 0:  // a measured coordinate, full precision
          break;
        case 1:  // a short value, as typed
          x = std::round(x * 100.0) / 100.0;
          break;
        default:  // a small or large magnitude, printed with an exponent
          x *= std::pow(10.0, 3 * exponent(rng));
          break;
      }
      d.doubles.push_back(x);
    }
    return d;
  }();
  return data;
}

std::string TempPath(const char* tag) {
  return "/tmp/velt_bench_conversion_" + std::to_string(static_cast<long>(getpid())) + "_" + tag + ".txt";
}

void WriteLines(VELTStreamFormatter& out, int lines) {
  const LineData& data = Lines();
  for (int i = 0; i < lines; ++i) {
    const int k = i & (kTableSize - 1);
    out << "point " << i << ' ' << data.doubles[k] << ' ' << data.ints[k] << out.newline;
  }
}

void BM_VeltFormatterLines(benchmark::State& state) {
  const std::string path = TempPath("velt");
  const VELTFilePath filePath(path.c_str());
  for (auto _ : state) {
    VELTFileOutputStream file(filePath);
    {
      VELTBufferedOutputStream buffered(&file);
      VELTStreamFormatter out(&buffered);
      WriteLines(out, kLines);
    }  // the formatter flushes, the filter passes on the rest
    file.close();
  }
  std::remove(path.c_str());
  ReportItems(state, kLines);
}
BENCHMARK(BM_VeltFormatterLines)->Iterations(2)->Unit(benchmark::kMillisecond);

void BM_StdFprintfLines(benchmark::State& state) {
  const std::string path = TempPath("std");
  const LineData& data = Lines();
  for (auto _ : state) {
    FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr) {
      state.SkipWithError("cannot create the file");
      break;
    }
    for (int i = 0; i < kLines; ++i) {
      const int k = i & (kTableSize - 1);
      std::fprintf(file, "%s %d %.15G %d\n", "point", i, data.doubles[k], data.ints[k]);
    }
    std::fclose(file);
  }
  std::remove(path.c_str());
  ReportItems(state, kLines);
}
BENCHMARK(BM_StdFprintfLines)->Iterations(2)->Unit(benchmark::kMillisecond);

// One system call per piece written: 100,000 lines only (items are lines, so the rate
// compares with the buffered run directly).
void BM_VeltFormatterLinesUnbuffered_100k(benchmark::State& state) {
  state.SetLabel("100k lines, no buffering filter");
  const std::string path = TempPath("unbuffered");
  const VELTFilePath filePath(path.c_str());
  for (auto _ : state) {
    VELTFileOutputStream file(filePath);
    {
      VELTStreamFormatter out(&file);
      WriteLines(out, kUnbufferedLines);
    }
    file.close();
  }
  std::remove(path.c_str());
  ReportItems(state, kUnbufferedLines);
}
BENCHMARK(BM_VeltFormatterLinesUnbuffered_100k)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
