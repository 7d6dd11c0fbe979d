// Decompression of imploded data: blastdecompressMemory beside the peer library's
// explode on the same streams, in MB/s of output. The input (50 MB, or
// VELT_BENCH_IMPLODE_MB megabytes) mixes text-like lines with binary-like runs and is
// compressed once by the peer's implode, with plain (0) and coded (1) literals and a
// 4 KiB dictionary. Without the peer library the benchmarks are skipped.

#include <VELTBase/blastdecompressFile.h>
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "../tests/support/implode_peer.h"


namespace {

using Bytes = std::vector<unsigned char>;

#if defined(VELT_HAVE_IMPLODE_PEER)

std::size_t InputBytes() {
  const char* mb = std::getenv("VELT_BENCH_IMPLODE_MB");
  long n = mb != nullptr ? std::strtol(mb, nullptr, 10) : 50;
  if (n < 1) n = 1;
  return static_cast<std::size_t>(n) * 1000u * 1000u;
}

// Text lines as in a model file, then binary records (small integers, slowly changing
// floats, noise), in runs of a few hundred bytes to a few KiB.
Bytes MakeInput() {
  static const char* const kWords[] = {"#", "=", "CARTESIAN_POINT", "DIRECTION", "AXIS2_PLACEMENT_3D",
                                       "(", ")", ",", "'", "0.", "1.", "-1.", "25.4", "ADVANCED_FACE",
                                       "EDGE_CURVE", "VERTEX_POINT", ".T.", ".F.", "$", "*", "\n"};
  std::mt19937 random(2024);
  Bytes data;
  const std::size_t size = InputBytes();
  data.reserve(size + 8192);
  while (data.size() < size) {
    const std::size_t run = 256 + random() % 4096;
    if (random() % 2 == 0) {
      for (std::size_t n = 0; n < run;) {
        const char* word = kWords[random() % (sizeof kWords / sizeof kWords[0])];
        std::string piece = word;
        if (random() % 3 == 0) piece += std::to_string(random() % 100000);
        data.insert(data.end(), piece.begin(), piece.end());
        n += piece.size();
      }
    } else {
      float value = static_cast<float>(random() % 1000);
      for (std::size_t n = 0; n < run; n += 12) {
        const uint32_t id = static_cast<uint32_t>(data.size() / 12) & 0xFFFF;
        value += static_cast<float>(random() % 16) * 0.25f;
        const uint32_t noise = random() % 8 == 0 ? random() : 0;
        unsigned char record[12];
        std::memcpy(record, &id, 4);
        std::memcpy(record + 4, &value, 4);
        std::memcpy(record + 8, &noise, 4);
        data.insert(data.end(), record, record + 12);
      }
    }
  }
  data.resize(size);
  return data;
}


struct Streams {
  Bytes original;
  Bytes compressed[2];
  Streams() : original(MakeInput()) {
    for (unsigned int type = 0; type < 2; ++type) {
      compressed[type] = implode_peer::Implode(original.data(), original.size(), type, 4096);
    }
  }
};

const Streams& Data() {
  static const Streams streams;
  return streams;
}

// Both decoders hand their output to a sink that counts it and looks at one byte of each
// block, so neither pays for a copy the other does not make.
struct Counter {
  uint64_t count;
  unsigned last;
};

int CountingWrite(void* context, const unsigned char* data, std::size_t size) {
  auto* counter = static_cast<Counter*>(context);
  if (size > 0) counter->last ^= data[size - 1];
  counter->count += size;
  return 0;
}

void BM_VeltImplodeDecode(benchmark::State& state) {
  const Streams& data = Data();
  const Bytes& in = data.compressed[state.range(0)];
  Bytes check;
  if (blastdecompressMemory(in.data(), in.size(), check) != VELTImplodeSuccess || check != data.original) {
    state.SkipWithError("decoded bytes differ from the input");
    return;
  }
  for (auto _ : state) {
    Counter counter{0, 0};
    const int result = blastdecompressMemory(in.data(), in.size(), CountingWrite, &counter);
    benchmark::DoNotOptimize(counter);
    if (result != VELTImplodeSuccess || counter.count != data.original.size()) state.SkipWithError("decoding failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.original.size()));
  state.counters["ratio"] = static_cast<double>(in.size()) / static_cast<double>(data.original.size());
}
BENCHMARK(BM_VeltImplodeDecode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_PeerExplode(benchmark::State& state) {
  const Streams& data = Data();
  const Bytes& in = data.compressed[state.range(0)];
  for (auto _ : state) {
    Counter counter{0, 0};
    const unsigned int result =
        implode_peer::Explode(in.data(), in.size(), [&counter](const char* block, std::size_t n) {
          (void)CountingWrite(&counter, reinterpret_cast<const unsigned char*>(block), n);
        });
    benchmark::DoNotOptimize(counter);
    if (result != 0 || counter.count != data.original.size()) state.SkipWithError("peer decoding failed");
  }
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.original.size()));
}
BENCHMARK(BM_PeerExplode)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

#else

void BM_VeltImplodeDecode(benchmark::State& state) {
  for (auto _ : state) {
  }
  state.SkipWithError("the peer library that makes the streams is not available");
}
BENCHMARK(BM_VeltImplodeDecode);

#endif

}  // namespace
