// Asking for options: VELTOptions::GetOption on a tree of 1,000 options with mixed
// scopes (hits on exact names, hits through wildcards, misses) beside a flat
// std::unordered_map lookup of the same full names.

#include <VELTBase/VELTOptions.h>
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Built once and shared by every benchmark here: 1,000 options, each stored in both the option
// tree and the flat map under the same full name, plus 1,024 query names per case.
struct Fixture {
  VELTOptions options;
  std::unordered_map<std::string, int> flat;
  std::vector<VELTString> exactHits;
  std::vector<VELTString> wildcardHits;
  std::vector<VELTString> misses;
  std::vector<std::string> flatHits;
  std::vector<std::string> flatMisses;

  Fixture() {
    const char* scopes[] = {"", "XStep.", "XIges.", "XNevo.Import.", "*.Write.", "XUg.*."};
    for (int i = 0; i < 1000; ++i) {
      // Scopes cycle by i % 6, so option 10 is stored as "*.Write.Option10" and option 11 as
      // "XUg.*.Option11"; every sixth option, from 0, has no scope.
      const std::string name = std::string(scopes[i % 6]) + "Option" + std::to_string(i);
      options.AddOption(VELTString(name.c_str()), i);
      flat.emplace(name, i);
    }
    // A fixed seed gives the same queries on every run; each loop draws twice, so reordering the
    // draws changes the query sets.
    std::mt19937 rng(5);
    for (int i = 0; i < 1024; ++i) {
      const int n = static_cast<int>(rng() % 1000);
      const std::string own = std::string(scopes[n % 6]) + "Option" + std::to_string(n);
      // Names stored under a wildcard scope are asked for through a concrete one: n = 10 is stored
      // as "*.Write.Option10" and queried as "XJt.Write.Option10".
      if (n % 6 == 4) {
        exactHits.emplace_back(("XJt.Write.Option" + std::to_string(n)).c_str());
      } else if (n % 6 == 5) {
        exactHits.emplace_back(("XUg.Part.Option" + std::to_string(n)).c_str());
      } else {
        exactHits.emplace_back(own.c_str());
      }
      flatHits.push_back(own);
      // Unscoped options answer any scope: found through the wildcard walk.
      const int unscoped = 6 * static_cast<int>(rng() % 166);
      // 6 × (0..165) gives 0 to 990, always a multiple of 6, so the name is one stored unscoped; a
      // draw of 3 asks "XStep.Part.Option18" for "Option18".
      wildcardHits.emplace_back(("XStep.Part.Option" + std::to_string(unscoped)).c_str());
      // No stored name contains "Missing", so every one of these lookups fails.
      misses.emplace_back(("XStep.Missing" + std::to_string(i)).c_str());
      flatMisses.push_back("XStep.Missing" + std::to_string(i));
    }
  }
};

Fixture& Data() {
  static Fixture fixture;
  return fixture;
}

void RunVelt(benchmark::State& state, const std::vector<VELTString>& names) {
  const VELTOptions& options = Data().options;
  std::size_t i = 0;
  for (auto _ : state) {
    VELTOption* option = nullptr;
    // The mask cycles through the 1,024 names and stays in range because each query vector holds
    // exactly 1,024; keeping both the result and the out pointer stops the lookup being optimized
    // away.
    benchmark::DoNotOptimize(options.GetOption(names[i++ & 1023], option));
    benchmark::DoNotOptimize(option);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_VeltGetOptionExact(benchmark::State& state) { RunVelt(state, Data().exactHits); }
void BM_VeltGetOptionWildcard(benchmark::State& state) { RunVelt(state, Data().wildcardHits); }
void BM_VeltGetOptionMiss(benchmark::State& state) { RunVelt(state, Data().misses); }

void RunStd(benchmark::State& state, const std::vector<std::string>& names) {
  const auto& flat = Data().flat;
  std::size_t i = 0;
  for (auto _ : state) {
    auto it = flat.find(names[i++ & 1023]);
    benchmark::DoNotOptimize(it);
  }
  state.SetItemsProcessed(state.iterations());
}

void BM_StdUnorderedMapHit(benchmark::State& state) { RunStd(state, Data().flatHits); }
void BM_StdUnorderedMapMiss(benchmark::State& state) { RunStd(state, Data().flatMisses); }

}  // namespace

BENCHMARK(BM_VeltGetOptionExact);
BENCHMARK(BM_VeltGetOptionWildcard);
BENCHMARK(BM_VeltGetOptionMiss);
BENCHMARK(BM_StdUnorderedMapHit);
BENCHMARK(BM_StdUnorderedMapMiss);
