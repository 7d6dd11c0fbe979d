/*
 * Tests VELTHashMap, which keeps each entry in a slot reached by probing onward from the key's
 * home slot. Layout and Describe read back each key's slot through Find, and HundredsHash lets
 * tests choose where runs of neighbouring entries form. The tests check the capacity chosen for an
 * expected count, doubling past three-quarters load, how removal inside a run moves later entries
 * back, and hash and equality functions given directly or through VELTHashMapTraits. They also
 * check that copies stay independent, that random operations agree with std::unordered_map, and
 * that a failing allocator leaves a map as it was.
 */
#include <VELTBase/VELTHashMap.h>
#include <VELTBase/VELTReferenceHandle.h>

#include "containers/failing_allocator.h"

#include <gtest/gtest.h>

#include <cctype>
#include <map>
#include <random>
#include <string>
#include <unordered_map>

// A key type with its own default functions, the way a string class adds them: the map
// picks up the specialisation when it is given no functions.
struct FoldedKey {
  std::string text;
};
template <>
struct VELTHashMapTraits<FoldedKey> {
  // A 32-bit FNV-1a hash over upper-cased characters, so "Alpha" and "ALPHA" hash alike and Equal
  // agrees with it.
  static unsigned int Hash(const FoldedKey& key) {
    unsigned int h = 2166136261u;
    for (char c : key.text) h = (h ^ static_cast<unsigned char>(std::toupper(static_cast<unsigned char>(c)))) * 16777619u;
    return h;
  }
  static bool Equal(const FoldedKey& a, const FoldedKey& b) {
    // Strings of different lengths can never match, so the character loop is skipped.
    if (a.text.size() != b.text.size()) return false;
    for (size_t i = 0; i < a.text.size(); ++i) {
      if (std::toupper(static_cast<unsigned char>(a.text[i])) != std::toupper(static_cast<unsigned char>(b.text[i]))) {
        return false;
      }
    }
    return true;
  }
};

namespace {

using IntMap = VELTHashMap<int, int>;

// Home slot key / 100 (modulo the capacity): tests choose where runs form.
unsigned int HundredsHash(const int& key) { return static_cast<unsigned int>(key) / 100u; }
// Eight home slots only: long runs everywhere.
unsigned int WeakHash(const int& key) { return static_cast<unsigned int>(key) % 8u; }
// Paired with SameLastDigit: 3, 13 and 23 count as one key.
unsigned int LastDigitHash(const int& key) { return static_cast<unsigned int>(key % 10); }
bool SameLastDigit(const int& a, const int& b) { return a % 10 == b % 10; }

// The used slots as "slot:key" in slot order.
template <class V>
std::string Layout(const VELTHashMap<int, V>& map) {
  // std::map orders the entries by slot, giving text such as "3:300 4:301".
  std::map<int, int> slots;
  typename VELTHashMap<int, V>::Iterator_t it(map);
  int key;
  V value;
  while (it.Next(key, value)) slots[map.Find(key)] = key;
  std::string text;
  for (const auto& [slot, k] : slots) text += (text.empty() ? "" : " ") + std::to_string(slot) + ":" + std::to_string(k);
  return text;
}

// The table follows expected x 4 / 3 + 1 in integer arithmetic: 3 gives 4 + 1 = 5, and 100 gives
// 133 + 1 = 134. Negative counts give 0.
TEST(VELTHashMapTest, CapacityForExpectedEntries) {
  const std::pair<int, int> cases[] = {{-5, 0}, {-1, 0}, {0, 1}, {1, 2},       {2, 3},
                                       {3, 5},  {12, 17}, {100, 134}, {1000000, 1333334}};
  for (const auto& [expected, capacity] : cases) {
    IntMap map(expected);
    EXPECT_EQ(map.GetCapacity(), capacity) << "for " << expected;
    EXPECT_EQ(map.GetCount(), 0);
  }
}

// The map grows when the count would exceed three quarters of the capacity. 12 of 17 fits, but 13
// of 17 (0.76) doubles to 34. 51 of 68 is exactly 0.75 and stays, while 52 doubles to 136.
TEST(VELTHashMapTest, GrowsByDoublingWhenTheLoadPassesThreeQuarters) {
  // entries inserted so far -> capacity
  const std::pair<int, int> steps[] = {{12, 17}, {13, 34}, {25, 34}, {26, 68}, {51, 68}, {52, 136}};
  IntMap map;
  int inserted = 0;
  for (const auto& [entries, capacity] : steps) {
    while (inserted < entries) {
      ASSERT_TRUE(map.Insert(inserted, inserted * 2));
      ++inserted;
    }
    EXPECT_EQ(map.GetCapacity(), capacity) << "after " << entries << " entries";
  }
  for (int k = 0; k < inserted; ++k) {
    int value = -1;
    ASSERT_TRUE(map.Get(k, value));
    EXPECT_EQ(value, k * 2);
  }
  map.Clear();
  // Clear goes back to the default capacity of 17 rather than keeping 136.
  EXPECT_EQ(map.GetCapacity(), 17);
  EXPECT_EQ(map.GetCount(), 0);
  EXPECT_EQ(map.Find(3), -1);
}

TEST(VELTHashMapTest, InsertOfAPresentKeyChangesNothing) {
  IntMap map;
  for (int k = 0; k < 12; ++k) ASSERT_TRUE(map.Insert(k, k));
  ASSERT_EQ(map.GetCapacity(), 17);
  // The map is at its growth point: a refused insert must not grow it.
  EXPECT_FALSE(map.Insert(5, 500));
  EXPECT_EQ(map.GetCapacity(), 17);
  EXPECT_EQ(map.GetCount(), 12);
  EXPECT_EQ(map.GetValueAt(map.Find(5)), 5);
  EXPECT_TRUE(map.Set(5, 50));  // Set replaces
  EXPECT_EQ(map.GetValueAt(map.Find(5)), 50);
  EXPECT_EQ(map.GetCount(), 12);
  int value = -1;
  EXPECT_FALSE(map.Get(99, value));
  EXPECT_EQ(value, -1);  // untouched when absent
  EXPECT_FALSE(map.Remove(99));
}

// Capacity 0 leaves no slot for Insert and Set, so both return false instead of growing. Clear
// gives the default 17 slots, after which inserts work.
TEST(VELTHashMapTest, MapForANegativeCountHasNoSlotsButDoesNotFail) {
  IntMap map(-4);
  ASSERT_EQ(map.GetCapacity(), 0);
  EXPECT_EQ(map.Find(1), -1);
  EXPECT_FALSE(map.Remove(1));
  EXPECT_FALSE(map.Insert(1, 1));
  EXPECT_FALSE(map.Set(1, 1));
  int key, value;
  IntMap::Iterator_t it(map);
  EXPECT_FALSE(it.Next(key, value));
  EXPECT_EQ(map.GetCount(), 0);
  map.Clear();
  EXPECT_TRUE(map.Insert(1, 1));
  EXPECT_EQ(map.GetCapacity(), 17);
}

// Capacity 17 from 12 expected entries. In the wrap case, 1600 sits at its home 16, 1601 and 1602
// wrap to 0 and 1, and key 0 finds its home taken and goes to 2. Removing 1600 moves 1601 to 16
// and 1602 to 0. Key 0 then moves to 1, since it may not pass its home.
TEST(VELTHashMapTest, RemovalInsideProbeRunsKeepsEveryEntryFindable) {
  struct Case {
    const char* what;
    std::vector<int> keys;  // inserted in order; home slot key / 100 in 17 slots
    int removed;
    std::string before, after;
  };
  const Case cases[] = {
      {"middle of a run of one home", {300, 301, 302, 303}, 301, "3:300 4:301 5:302 6:303", "3:300 4:302 5:303"},
      {"last of a run", {300, 301, 302}, 302, "3:300 4:301 5:302", "3:300 4:301"},
      {"an entry at its home stays, a later one moves past it",
       {300, 301, 500, 302}, 301, "3:300 4:301 5:500 6:302", "3:300 4:302 5:500"},
      {"run wrapping past the last slot",
       {1600, 1601, 1602, 0}, 1600, "0:1601 1:1602 2:0 16:1600", "0:1602 1:0 16:1601"},
      {"entries of later homes move back in turn", {300, 301, 400, 500}, 300, "3:300 4:301 5:400 6:500",
       "3:301 4:400 5:500"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    IntMap map(12, &HundredsHash);
    // Values are k + 1 so a value read from the wrong slot is noticed.
    for (int k : c.keys) ASSERT_TRUE(map.Insert(k, k + 1));
    EXPECT_EQ(Layout(map), c.before);
    EXPECT_TRUE(map.Remove(c.removed));
    EXPECT_EQ(Layout(map), c.after);
    EXPECT_EQ(map.GetCount(), static_cast<int>(c.keys.size()) - 1);
    EXPECT_EQ(map.Find(c.removed), -1);
    for (int k : c.keys) {
      if (k == c.removed) continue;
      int value = 0;
      EXPECT_TRUE(map.Get(k, value)) << k;
      EXPECT_EQ(value, k + 1);
    }
  }
}

// Bumps the counter it was given when destroyed, so the test sees exactly when the map lets a
// value go.
class Counted : public VELTReferenceCount {
public:
  explicit Counted(int& destroyed) : m_destroyed(&destroyed) {}
  ~Counted() override { ++*m_destroyed; }

private:
  int* m_destroyed;
};
using CountedHandle = VELTTypedHandle<Counted>;

// Keys 300..302 form one run in slots 3..5. Removing 300 destroys its object at once, and the
// other two move back. A reference count of 1 shows that no extra handle was left behind by the
// move, and the map's end destroys the last object.
TEST(VELTHashMapTest, RemoveReleasesTheValueAtOnce) {
  int destroyed = 0;
  {
    VELTHashMap<int, CountedHandle> map(12, &HundredsHash);
    Counted* objects[3];
    for (int i = 0; i < 3; ++i) {
      objects[i] = new Counted(destroyed);
      ASSERT_TRUE(map.Insert(300 + i, objects[i]));  // one run: the later two move back
    }
    ASSERT_TRUE(map.Remove(300));
    EXPECT_EQ(destroyed, 1);
    for (int i = 1; i < 3; ++i) {
      ASSERT_GE(map.Find(300 + i), 0);
      const CountedHandle& held = map.GetValueAt(map.Find(300 + i));
      EXPECT_EQ(held.Get(), objects[i]);
      EXPECT_EQ(held->GetReferenceCount(), 1u);  // moved, not copied
    }
    ASSERT_TRUE(map.Remove(302));
    EXPECT_EQ(destroyed, 2);
  }
  EXPECT_EQ(destroyed, 3);
}

TEST(VELTHashMapTest, PluggableFunctionsAndDefaultsOfASpecialisedKeyType) {
  // 13 matches 3 under these functions, so its insert is refused, and Find(23) returns 3's slot.
  IntMap digits(12, &LastDigitHash, &SameLastDigit);
  EXPECT_TRUE(digits.Insert(3, 30));
  EXPECT_FALSE(digits.Insert(13, 130));
  EXPECT_EQ(digits.Find(23), digits.Find(3));

  // No functions given, so the map uses the FoldedKey specialisation of VELTHashMapTraits.
  VELTHashMap<FoldedKey, int> folded;
  EXPECT_TRUE(folded.Insert({"Alpha"}, 1));
  EXPECT_TRUE(folded.Insert({"beta"}, 2));
  EXPECT_FALSE(folded.Insert({"ALPHA"}, 3));
  EXPECT_GE(folded.Find({"alpha"}), 0);
  EXPECT_GE(folded.Find({"BETA"}), 0);
  EXPECT_EQ(folded.Find({"gamma"}), -1);
}

// Remove, Insert, Set and a write through GetValueAt on the copy all leave the original's slots
// and values as they were. `assigned` keeps five entries after `copy` is cleared.
TEST(VELTHashMapTest, CopiesShareSlotsUntilOneChanges) {
  IntMap original;
  for (int k = 0; k < 5; ++k) original.Insert(k, k);
  const std::string layout = Layout(original);
  IntMap copy(original);
  EXPECT_TRUE(copy.Remove(1));
  EXPECT_TRUE(copy.Insert(10, 10));
  EXPECT_TRUE(copy.Set(2, 20));
  copy.GetValueAt(copy.Find(3)) = 30;
  EXPECT_EQ(Layout(original), layout);
  int value = 0;
  EXPECT_TRUE(original.Get(2, value));
  EXPECT_EQ(value, 2);
  EXPECT_TRUE(original.Get(3, value));
  EXPECT_EQ(value, 3);
  EXPECT_EQ(original.GetCount(), 5);
  EXPECT_EQ(copy.GetCount(), 5);
  IntMap assigned(3);
  assigned = copy;
  copy.Clear();
  EXPECT_EQ(assigned.GetCount(), 5);
  EXPECT_TRUE(assigned.Get(10, value));
}

// The same random operations on the map and on std::unordered_map give the same answers;
// copies taken on the way must not see later changes.
TEST(VELTHashMapTest, AgreesWithUnorderedMap) {
  struct Case {
    const char* what;
    IntMap::HashFunction hash;
    int expected, keyRange;
  };
  // A null hash falls back to the map's default. WeakHash gives only eight homes, so runs are
  // long. The presized case never reaches its growth point, since at most 81 keys exist.
  const Case cases[] = {{"default hash", nullptr, 12, 400},
                        {"eight home slots", &WeakHash, 12, 150},
                        {"few keys, presized", nullptr, 1000, 40}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A fixed seed makes a failing step reproducible.
    std::mt19937 random(20240611u);
    std::uniform_int_distribution<int> keys(-c.keyRange, c.keyRange);
    IntMap map(c.expected, c.hash);
    std::unordered_map<int, int> oracle;
    IntMap snapshot;
    std::unordered_map<int, int> snapshotOracle;
    // Checks that the iterator yields each key only once, that Find of each key leads to a slot
    // holding that key, and that the entries equal the oracle's.
    const auto same = [](const IntMap& m, const std::unordered_map<int, int>& o) {
      std::map<int, int> entries;
      IntMap::Iterator_t it(m);
      int key, value;
      while (it.Next(key, value)) {
        EXPECT_TRUE(entries.emplace(key, value).second) << "key " << key << " twice";
        EXPECT_EQ(m.GetKeyAt(m.Find(key)), key);
      }
      const std::map<int, int> expected(o.begin(), o.end());
      EXPECT_EQ(entries, expected);
      EXPECT_EQ(m.GetCount(), static_cast<int>(o.size()));
    };
    for (int step = 0; step < 20000; ++step) {
      const int key = keys(random);
      const int value = static_cast<int>(random() % 1000);
      // Split of operations: 35% insert, 15% set, 25% remove, 24.8% get and 0.2% clear.
      const unsigned op = random() % 1000;
      if (op < 350) {
        ASSERT_EQ(map.Insert(key, value), oracle.emplace(key, value).second) << "step " << step;
      } else if (op < 500) {
        EXPECT_TRUE(map.Set(key, value));
        oracle[key] = value;
      } else if (op < 750) {
        ASSERT_EQ(map.Remove(key), oracle.erase(key) == 1) << "step " << step;
      } else if (op < 998) {
        int found = -1;
        const auto it = oracle.find(key);
        ASSERT_EQ(map.Get(key, found), it != oracle.end()) << "step " << step;
        if (it != oracle.end()) {
          ASSERT_EQ(found, it->second);
        }
      } else {
        map.Clear();
        oracle.clear();
      }
      ASSERT_EQ(map.GetCount(), static_cast<int>(oracle.size()));
      // Every 500 steps the snapshot taken 500 steps earlier must still match its own oracle,
      // which shows later changes to the map did not reach it. Then both snapshots are retaken.
      if (step % 500 == 499) {
        same(map, oracle);
        same(snapshot, snapshotOracle);
        snapshot = map;
        snapshotOracle = oracle;
      }
    }
  }
}

// Lists the capacity and each slot as slot:key=value, so a rollback that moved an entry also fails
// the comparison.
std::string Describe(const VELTHashMap<int, Boxed>& map) {
  std::string text = "capacity " + std::to_string(map.GetCapacity()) + ":";
  std::map<int, std::string> slots;
  VELTHashMap<int, Boxed>::Iterator_t it(map);
  int key;
  Boxed value;
  while (it.Next(key, value)) slots[map.Find(key)] = std::to_string(key) + "=" + std::to_string(*value.value);
  for (const auto& entry : slots) text += " " + std::to_string(entry.first) + ":" + entry.second;
  return text;
}

// A map of 12 entries is at its growth point. The shared cases make a change while another handle
// still holds the map. Every case must meet at least one allocation failure, leave the description
// unchanged after each one, and leave no Boxed alive.
TEST(VELTHashMapTest, AllocationFailureLeavesTheMapAsItWas) {
  using BoxMap = VELTHashMap<int, Boxed>;
  FailingAllocatorGuard guard;
  struct Case {
    const char* what;
    int entries;  // 12 puts the map at its growth point
    void (*change)(BoxMap&);
  };
  const Case cases[] = {
      {"insert that grows", 12, [](BoxMap& m) { m.Insert(50, Boxed(5)); }},
      {"set of a new key that grows", 12, [](BoxMap& m) { m.Set(50, Boxed(5)); }},
      {"insert", 11, [](BoxMap& m) { m.Insert(50, Boxed(5)); }},
      {"set", 11, [](BoxMap& m) { m.Set(3, Boxed(7)); }},
      {"remove", 11, [](BoxMap& m) { m.Remove(3); }},
      {"clear", 11, [](BoxMap& m) { m.Clear(); }},
      {"insert into a shared map", 11,
       [](BoxMap& m) {
         BoxMap keep(m);
         m.Insert(50, Boxed(5));
       }},
      {"set in a shared map", 11,
       [](BoxMap& m) {
         BoxMap keep(m);
         m.Set(3, Boxed(7));
       }},
      {"remove from a shared map", 11,
       [](BoxMap& m) {
         BoxMap keep(m);
         m.Remove(3);
       }},
      {"value access in a shared map", 11,
       [](BoxMap& m) {
         BoxMap keep(m);
         *m.GetValueAt(m.Find(4)).value = 40;
       }},
      {"construction", 0, [](BoxMap&) { BoxMap other(40); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each attempt starts from a fresh map of keys 0..entries-1 with values k x 10.
    const auto make = [&c] {
      BoxMap map;
      for (int k = 0; k < c.entries; ++k) map.Insert(k, Boxed(k * 10));
      return map;
    };
    EXPECT_GT(ExpectUnchangedOnEveryFailure(guard, make, c.change, Describe), 0);
    EXPECT_EQ(Boxed::live, 0);
  }
}

}  // namespace
