// The option-name catalogue: the cost of building and registering its 906 names as the
// library does when it loads (UTF-16 literals into VELTString, one registration each),
// beside the same texts put into standard strings; and IsValid for names found early,
// found last, missed, and given with wildcards, beside a case-insensitive linear scan of
// standard strings.
//
// The timed loops reuse heap memory that is already mapped. At load the names take
// about 240 KB of fresh heap, and the first touch of each of its pages adds to the cost
// (about a microsecond per page on bare hardware, over ten under some hypervisors).

#include <VELTBase/VELTOptionName.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

#include <benchmark/benchmark.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

const char16_t* const kTexts[] = {
#define VELT_OPTION_NAME(Identifier, text) u"" text,
#include <VELTBase/VELTOptionNames.def>
};
constexpr int kCount = static_cast<int>(sizeof kTexts / sizeof kTexts[0]);

const char* const kNarrowTexts[] = {
#define VELT_OPTION_NAME(Identifier, text) text,
#include <VELTBase/VELTOptionNames.def>
};

// Room for the names, built and destroyed by hand so that only the building is timed.
struct alignas(VELTOptionName) NameSlot_t {
  unsigned char bytes[sizeof(VELTOptionName)];
};

void BM_VeltRegisterCatalogue(benchmark::State& state) {
  std::vector<NameSlot_t> slots(kCount);
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      new (&slots[i]) VELTOptionName(VELTString(reinterpret_cast<const unsigned short*>(kTexts[i])));
    }
    benchmark::ClobberMemory();
    state.PauseTiming();
    // In reverse, as static destructors run.
    for (int i = kCount - 1; i >= 0; --i) reinterpret_cast<VELTOptionName*>(&slots[i])->~VELTOptionName();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_VeltRegisterCatalogue)->Unit(benchmark::kMicrosecond);

void BM_VeltRegisterAndUnregisterCatalogue(benchmark::State& state) {
  std::vector<NameSlot_t> slots(kCount);
  for (auto _ : state) {
    for (int i = 0; i < kCount; ++i) {
      new (&slots[i]) VELTOptionName(VELTString(reinterpret_cast<const unsigned short*>(kTexts[i])));
    }
    for (int i = kCount - 1; i >= 0; --i) reinterpret_cast<VELTOptionName*>(&slots[i])->~VELTOptionName();
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_VeltRegisterAndUnregisterCatalogue)->Unit(benchmark::kMicrosecond);

void BM_StdBuildCatalogue(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<std::u16string> names;
    std::vector<const std::u16string*> registry;
    names.reserve(kCount);
    for (int i = 0; i < kCount; ++i) {
      names.emplace_back(kTexts[i]);
      registry.push_back(&names.back());
    }
    benchmark::DoNotOptimize(registry.data());
  }
  state.SetItemsProcessed(state.iterations() * kCount);
}
BENCHMARK(BM_StdBuildCatalogue)->Unit(benchmark::kMicrosecond);

// Names to check: found first, found last, found in another letter case, missed, and
// with wildcards found and missed.
const char* const kCandidates[] = {
    "AcceptBadData", "VdaImport/Preprocess/Split", "import/mode/ASSEM.TRUE/free",
    "NoSuchOption",  "*.ServerName",               "*.NoSuchOption",
};

void BM_VeltIsValid(benchmark::State& state) {
  const VELTString name(kCandidates[state.range(0)]);
  for (auto _ : state) benchmark::DoNotOptimize(VELTOptionName::IsValid(name));
  state.SetLabel(kCandidates[state.range(0)]);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VeltIsValid)->DenseRange(0, 5);

bool EqualIgnoringAsciiCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i], y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) return false;
  }
  return true;
}

// The peer knows no wildcards and no case folding beyond ASCII: it compares whole texts.
void BM_StdLinearScan(benchmark::State& state) {
  if (state.range(0) >= 4) {
    state.SkipWithError("no wildcards in the peer");
    return;
  }
  const std::vector<std::string> names(kNarrowTexts, kNarrowTexts + kCount);
  const std::string name(kCandidates[state.range(0)]);
  for (auto _ : state) {
    bool found = false;
    for (const std::string& registered : names) {
      if (EqualIgnoringAsciiCase(registered, name)) {
        found = true;
        break;
      }
    }
    benchmark::DoNotOptimize(found);
  }
  state.SetLabel(kCandidates[state.range(0)]);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StdLinearScan)->DenseRange(0, 3);

}  // namespace
