// Logging: what a report costs when nobody takes it, beside formatting the same text
// into a stack buffer; and what a logged line costs in a log file, beside fprintf of the
// same line.
//
// Run with --benchmark_repetitions=3 --benchmark_report_aggregates_only=true and compare
// the medians: BM_VeltInfoUnheard/* against BM_StdSnprintf, BM_VeltLoggerFile against
// BM_StdFprintf (stdio's buffer: lines may sit in memory) and BM_StdFprintfFlush (each
// line handed to the system, as the logger does).

#include <VELTBase/VELTFileOutputStream.h>
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTInfo.h>
#include <VELTBase/VELTLogger.h>
#include <VELTBase/VELTOutputStream.h>

#include <VELC/VELCEventBus.h>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

const int kEntities = 100000;

// A log file under the temporary directory, removed afterwards.
class BenchFile {
public:
  explicit BenchFile(const char* name)
      : m_path((std::filesystem::temp_directory_path() / name).string()) {}
  ~BenchFile() {
    std::error_code ignored;
    std::filesystem::remove(m_path, ignored);
  }
  const std::string& path() const { return m_path; }
  VELTFilePath velt() const { return VELTFilePath(m_path.c_str()); }

private:
  std::string m_path;
};

// (a) A report below every listener's threshold: nothing should be formatted.
void BM_VeltInfoUnheard(benchmark::State& state) {
  const bool withLogger = state.range(0) != 0;
  BenchFile file("velt-bench-unheard.log");
  VELTLogger logger;
  if (withLogger) logger.Initialize(file.velt(), 70);  // takes Warning and up only
  if (VELCEventBus::GetEventBus().GetListenerCount() != (withLogger ? 1u : 0u)) {
    state.SkipWithError("unexpected listeners on the bus");
    return;
  }
  int i = 0;
  for (auto _ : state) {
    VELTInfo::Printf("entity %d of %d", i, kEntities);
    if (++i == kEntities) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(withLogger ? "file logger at 70" : "no listener");
}
BENCHMARK(BM_VeltInfoUnheard)->Arg(0)->Arg(1);

void BM_StdSnprintf(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    char text[1024];
    std::snprintf(text, sizeof text, "entity %d of %d", i, kEntities);
    benchmark::DoNotOptimize(text);
    benchmark::ClobberMemory();
    if (++i == kEntities) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StdSnprintf);

// (b) A report written by a file logger: "Message : entity i of n" and a line end.
void BM_VeltLoggerFile(benchmark::State& state) {
  BenchFile file("velt-bench-logger.log");
  VELTLogger logger;
  logger.Initialize(file.velt(), 50);
  int i = 0;
  for (auto _ : state) {
    VELTInfo::Printf("entity %d of %d", i, kEntities);
    if (++i == kEntities) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VeltLoggerFile);

// The same logger on a plain file stream given by the caller: every piece of a line
// (prefix, text, line end) is a write of its own.
void BM_VeltLoggerFilePieceByPiece(benchmark::State& state) {
  BenchFile file("velt-bench-pieces.log");
  VELTLogger logger;
  logger.Initialize(new VELTFileOutputStream(file.velt()), 50);
  int i = 0;
  for (auto _ : state) {
    VELTInfo::Printf("entity %d of %d", i, kEntities);
    if (++i == kEntities) i = 0;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VeltLoggerFilePieceByPiece);

// The same logger on a stream that drops every byte: the library's share of a logged line
// (formatting, event, bus, description) without the system's write.
class DiscardStream : public VELTOutputStream {
public:
  void write(const char*, int n) override { m_bytes += n; }
  void flush() override {}
  void close() override {}
  long m_bytes = 0;
};

void BM_VeltLoggerDiscard(benchmark::State& state) {
  VELTLogger logger;
  DiscardStream* sink = new DiscardStream;  // owned by the logger
  logger.Initialize(sink, 50);
  int i = 0;
  for (auto _ : state) {
    VELTInfo::Printf("entity %d of %d", i, kEntities);
    if (++i == kEntities) i = 0;
  }
  state.SetBytesProcessed(sink->m_bytes);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VeltLoggerDiscard);

void BM_StdFprintf(benchmark::State& state) {
  BenchFile file("velt-bench-fprintf.log");
  std::FILE* out = std::fopen(file.path().c_str(), "w");
  int i = 0;
  for (auto _ : state) {
    std::fprintf(out, "Message : entity %d of %d\n", i, kEntities);
    if (++i == kEntities) i = 0;
  }
  std::fclose(out);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StdFprintf);

void BM_StdFprintfFlush(benchmark::State& state) {
  BenchFile file("velt-bench-fflush.log");
  std::FILE* out = std::fopen(file.path().c_str(), "w");
  int i = 0;
  for (auto _ : state) {
    std::fprintf(out, "Message : entity %d of %d\n", i, kEntities);
    std::fflush(out);
    if (++i == kEntities) i = 0;
  }
  std::fclose(out);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StdFprintfFlush);

}  // namespace
