// Containers beside their standard peers on the same generated data: appending ints to a
// growable array, and inserting, finding and missing keys in the hash map (int keys, and
// short string keys with a hash function passed to the map).

#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTHashMap.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kAppends = 10000000;
constexpr int kEntries = 1000000;

// A fresh array is built in each iteration, so the timing covers growth from empty across all
// kAppends additions. DoNotOptimize on its storage pointer keeps the filling loop from being
// dropped.
void BM_VeltArrayAdd(benchmark::State& state) {
  for (auto _ : state) {
    VELTDynamicArray<int> array;
    for (int i = 0; i < kAppends; ++i) array.add(i);
    benchmark::DoNotOptimize(array.getArray());
  }
  state.SetItemsProcessed(state.iterations() * kAppends);
}
BENCHMARK(BM_VeltArrayAdd)->Unit(benchmark::kMillisecond);

// This is the standard peer of the add benchmark. There is no reserve, so both containers grow
// from empty in the same way.
void BM_StdVectorPushBack(benchmark::State& state) {
  for (auto _ : state) {
    std::vector<int> array;
    for (int i = 0; i < kAppends; ++i) array.push_back(i);
    benchmark::DoNotOptimize(array.data());
  }
  state.SetItemsProcessed(state.iterations() * kAppends);
}
BENCHMARK(BM_StdVectorPushBack)->Unit(benchmark::kMillisecond);

// Distinct keys to insert (in random order), the same keys in another random order for
// the hits, and distinct keys that are never inserted for the misses.
template <class K>
struct KeySet {
  // inserted and hits hold the same kEntries keys in two orders. misses holds kEntries keys that
  // do not appear in inserted.
  std::vector<K> inserted, hits, misses;
};

const KeySet<int>& IntKeys() {
  // The lambda runs only once, when the function-local static is first used. The fixed seed yields
  // the same keys on every run.
  static const KeySet<int> keys = [] {
    std::mt19937 random(12345u);
    std::unordered_set<int> seen;
    std::vector<int> all;
    // The loop draws until 2 * kEntries distinct values exist. `seen` drops repeats, so no miss
    // key can equal an inserted key.
    while (all.size() < 2u * kEntries) {
      const int key = static_cast<int>(random());
      if (seen.insert(key).second) all.push_back(key);
    }
    KeySet<int> set;
    // The first half of the distinct draws is inserted and the second half becomes the misses.
    set.inserted.assign(all.begin(), all.begin() + kEntries);
    set.misses.assign(all.begin() + kEntries, all.end());
    set.hits = set.inserted;
    // The hits are shuffled with the same generator after the draws, so lookups visit keys in an
    // order unlike the insertion order.
    std::shuffle(set.hits.begin(), set.hits.end(), random);
    return set;
  }();
  return keys;
}

const KeySet<std::string>& StringKeys() {
  static const KeySet<std::string> keys = [] {
    // String keys are made from the int keys, so distinctness and the hit/miss split carry over.
    // The cast to unsigned writes each int without a sign, for example -1 becomes "k4294967295".
    const KeySet<int>& ints = IntKeys();
    const auto text = [](const std::vector<int>& from) {
      std::vector<std::string> out;
      out.reserve(from.size());
      for (int k : from) out.push_back("k" + std::to_string(static_cast<unsigned int>(k)));
      return out;
    };
    KeySet<std::string> set;
    set.inserted = text(ints.inserted);
    set.hits = text(ints.hits);
    set.misses = text(ints.misses);
    return set;
  }();
  return keys;
}

// The hash function handed to the map for string keys: eight bytes at a time, each word
// folded in with a multiplication, the last partial word gathered byte by byte.
unsigned int StringHash(const std::string& key) {
  const char* p = key.data();
  std::size_t n = key.size();
  // The length is folded into the start value, so keys differing only by trailing zero bytes still
  // hash differently.
  uint64_t h = 0x9E3779B97F4A7C15ull ^ n;
  for (; n >= 8; p += 8, n -= 8) {
    uint64_t word;
    // memcpy reads the eight bytes without assuming the pointer is aligned.
    std::memcpy(&word, p, 8);
    h = (h ^ word) * 0xFF51AFD7ED558CCDull;
    h ^= h >> 32;
  }
  uint64_t tail = 0;
  // Byte i of the remainder goes to bits 8i to 8i+7. "k12" is shorter than eight bytes, skips the
  // word loop and gives tail = 'k' | '1' << 8 | '2' << 16.
  for (std::size_t i = 0; i < n; ++i) tail |= static_cast<uint64_t>(static_cast<unsigned char>(p[i])) << (8 * i);
  h = (h ^ tail) * 0xC4CEB9FE1A85EC53ull;
  // The high bits are shifted down before truncation, so they still affect the 32-bit result.
  return static_cast<unsigned int>(h ^ (h >> 29));
}

template <class K>
struct Velt {
  using Map = VELTHashMap<K, int>;
  // String maps are constructed with StringHash. Int maps use the default constructor.
  static Map Make() {
    if constexpr (std::is_same_v<K, std::string>) {
      return Map(12, &StringHash);
    } else {
      return Map();
    }
  }
  // Velt and Std expose the same static Make, Insert and Get, so MapInsert and MapLookup can call
  // either one unchanged.
  static void Insert(Map& map, const K& key, int value) { map.Insert(key, value); }
  static bool Get(const Map& map, const K& key, int& value) { return map.Get(key, value); }
};

template <class K>
struct Std {
  using Map = std::unordered_map<K, int>;
  static Map Make() { return Map(); }
  static void Insert(Map& map, const K& key, int value) { map.emplace(key, value); }
  // On a miss it returns false and leaves value as it was, the same contract as the Velt wrapper's
  // map.Get.
  static bool Get(const Map& map, const K& key, int& value) {
    const auto it = map.find(key);
    if (it == map.end()) return false;
    value = it->second;
    return true;
  }
};

template <class K>
const KeySet<K>& Keys() {
  if constexpr (std::is_same_v<K, std::string>) {
    return StringKeys();
  } else {
    return IntKeys();
  }
}

template <class Impl, class K>
void MapInsert(benchmark::State& state) {
  const KeySet<K>& keys = Keys<K>();
  for (auto _ : state) {
    // The map is rebuilt in each iteration, so insertion timing includes all growth from empty.
    auto map = Impl::Make();
    for (int i = 0; i < kEntries; ++i) Impl::Insert(map, keys.inserted[i], i);
    benchmark::DoNotOptimize(&map);
  }
  state.SetItemsProcessed(state.iterations() * kEntries);
}

// Looks up every key of `hits` (true) or `misses` (false) in a map of all inserted keys.
template <class Impl, class K, bool kHits>
void MapLookup(benchmark::State& state) {
  const KeySet<K>& keys = Keys<K>();
  // The map is filled once outside the timing loop, so only the lookups are timed.
  auto map = Impl::Make();
  for (int i = 0; i < kEntries; ++i) Impl::Insert(map, keys.inserted[i], i);
  const std::vector<K>& probes = kHits ? keys.hits : keys.misses;
  for (auto _ : state) {
    long sum = 0;
    int found = 0;
    for (const K& key : probes) {
      // value is reset for each probe, so a miss adds 0 to sum.
      int value = 0;
      found += Impl::Get(map, key, value) ? 1 : 0;
      sum += value;
    }
    // Every hit key must be found and no miss key. Any other count marks the run as an error.
    if (found != (kHits ? kEntries : 0)) state.SkipWithError("wrong number of keys found");
    benchmark::DoNotOptimize(sum);
  }
  // The hits and misses vectors both hold kEntries keys, so this count matches the probes made.
  state.SetItemsProcessed(state.iterations() * kEntries);
}

// These plain wrappers fix each implementation and key type, giving BENCHMARK a non-template
// function to register.
void BM_VeltIntMapInsert(benchmark::State& s) { MapInsert<Velt<int>, int>(s); }
void BM_StdIntMapInsert(benchmark::State& s) { MapInsert<Std<int>, int>(s); }
void BM_VeltIntMapHit(benchmark::State& s) { MapLookup<Velt<int>, int, true>(s); }
void BM_StdIntMapHit(benchmark::State& s) { MapLookup<Std<int>, int, true>(s); }
void BM_VeltIntMapMiss(benchmark::State& s) { MapLookup<Velt<int>, int, false>(s); }
void BM_StdIntMapMiss(benchmark::State& s) { MapLookup<Std<int>, int, false>(s); }
void BM_VeltStringMapInsert(benchmark::State& s) { MapInsert<Velt<std::string>, std::string>(s); }
void BM_StdStringMapInsert(benchmark::State& s) { MapInsert<Std<std::string>, std::string>(s); }
void BM_VeltStringMapHit(benchmark::State& s) { MapLookup<Velt<std::string>, std::string, true>(s); }
void BM_StdStringMapHit(benchmark::State& s) { MapLookup<Std<std::string>, std::string, true>(s); }
void BM_VeltStringMapMiss(benchmark::State& s) { MapLookup<Velt<std::string>, std::string, false>(s); }
void BM_StdStringMapMiss(benchmark::State& s) { MapLookup<Std<std::string>, std::string, false>(s); }

BENCHMARK(BM_VeltIntMapInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdIntMapInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VeltIntMapHit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdIntMapHit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VeltIntMapMiss)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdIntMapMiss)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VeltStringMapInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdStringMapInsert)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VeltStringMapHit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdStringMapHit)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VeltStringMapMiss)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StdStringMapMiss)->Unit(benchmark::kMillisecond);

}  // namespace
