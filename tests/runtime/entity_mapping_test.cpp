// Entity mapping and selection: old-to-new pairs with first-wins insertion, selection
// sets of pointers, layer filters with their argument checks and deep copies, the
// replacement callback and the entity-callback observer kind.

#include <VELTBase/Gk_ObservableDoc.h>
#include <VELTBase/VELTEntityCallback.h>
#include <VELTBase/VELTLayerFilterC.h>
#include <VELTBase/VELTOldToNewMapping.h>
#include <VELTBase/VELTSelectionSet.h>

#include <gtest/gtest.h>

#include <map>
#include <random>
#include <set>
#include <vector>

#include "runtime/VELTPointerHash.h"

namespace {

// Makes a fake entity address from a number; the tests only store, compare and hash these
// pointers.
void* P(std::uintptr_t n) { return reinterpret_cast<void*>(n); }

TEST(PointerHash, IsWangsHashWithSignExtendingShifts) {
  // Reference values worked out by hand from the signed 32-bit formula.
  struct Case_t {
    uint32_t key;
    uint32_t hash;
  };
  auto reference = [](int32_t key) {
    // The same formula on signed integers, widened to 64 bits so that nothing overflows,
    // then cut back to 32 bits after each step as the 32-bit original does.
    auto cut = [](int64_t v) { return static_cast<int32_t>(static_cast<uint32_t>(v)); };
    // key * 32768 is key shifted left 15, and key * 2048 is key shifted left 11. Adding ~x equals
    // subtracting x plus one. Each step is cut back to 32 bits.
    key = cut(static_cast<int64_t>(key) + ~static_cast<int64_t>(cut(static_cast<int64_t>(key) * 32768)));
    // Shifts here act on int32_t, so negative keys fill with the sign bit.
    key = key ^ (key >> 10);
    key = cut(static_cast<int64_t>(key) * 9);
    key = key ^ (key >> 6);
    key = cut(static_cast<int64_t>(key) + ~static_cast<int64_t>(cut(static_cast<int64_t>(key) * 2048)));
    key = key ^ (key >> 16);
    return static_cast<uint32_t>(key);
  };
  // Keys at 0x80000000 and above are negative as int32_t and take the sign-filling path.
  const uint32_t keys[] = {0u, 1u, 0x1000u, 0x7FFFFFFFu, 0x80000000u, 0xDEADBEEFu, 0xFFFFFFFFu};
  for (uint32_t key : keys) {
    SCOPED_TRACE(key);
    EXPECT_EQ(velt::runtime::WangHash32(key), reference(static_cast<int32_t>(key)));
  }
  // A shift that fills with the sign bit differs from a logical one on negative keys.
  EXPECT_EQ(velt::runtime::ShiftRightSigned(0x80000000u, 4), 0xF8000000u);
  EXPECT_EQ(velt::runtime::ShiftRightSigned(0x40000000u, 4), 0x04000000u);
}

TEST(OldToNewMapping, FirstAddWinsAndSetOnlyReplaces) {
  VELTOldToNewMapping mapping;
  int a = 0, b = 0, c = 0, x = 0;
  void* got = nullptr;
  // The second Add for &a is ignored, so &b stays.
  mapping.Add(&a, &b);
  mapping.Add(&a, &c);
  ASSERT_TRUE(mapping.Get(&a, got));
  EXPECT_EQ(got, &b);
  // Set replaces an existing entry and reports success.
  EXPECT_TRUE(mapping.Set(&a, &c));
  ASSERT_TRUE(mapping.Get(&a, got));
  EXPECT_EQ(got, &c);

  // Set does not insert, and &x was never added.
  EXPECT_FALSE(mapping.Set(&x, &b));
  got = &x;
  EXPECT_FALSE(mapping.Get(&x, got));
  EXPECT_EQ(got, &x) << "untouched when absent";
  EXPECT_EQ(mapping.GetCount(), 1);

  // Removing twice is harmless; the second call finds nothing.
  mapping.Remove(&a);
  mapping.Remove(&a);
  EXPECT_FALSE(mapping.Get(&a, got));
}

TEST(OldToNewMapping, AgreesWithStdMapOverRandomOperations) {
  // A start size of 4 makes the mapping grow during the run.
  VELTOldToNewMapping mapping(4);
  std::map<void*, void*> oracle;
  std::mt19937 random(7);
  for (int step = 0; step < 4000; ++step) {
    // Entity-like addresses: aligned, in a few distant regions.
    void* key = P((static_cast<std::uintptr_t>(random() % 3) << 33) + 16 * (random() % 300) + 0x1000);
    // Values run from 1 to 1000 and are never null.
    void* value = P(random() % 1000 + 1);
    switch (random() % 4) {
      case 0:
        mapping.Add(key, value);
        // emplace keeps an existing pair, as the first-wins Add does.
        oracle.emplace(key, value);
        break;
      case 1:
        // Set must succeed exactly when the key is present.
        EXPECT_EQ(mapping.Set(key, value), oracle.count(key) == 1);
        if (oracle.count(key) == 1) oracle[key] = value;
        break;
      case 2:
        mapping.Remove(key);
        oracle.erase(key);
        break;
      default: {
        void* got = nullptr;
        const bool found = mapping.Get(key, got);
        // ASSERT stops at the first disagreement, so later steps are not compared against a
        // diverged oracle.
        ASSERT_EQ(found, oracle.count(key) == 1);
        if (found) {
          EXPECT_EQ(got, oracle[key]);
        }
      }
    }
  }
  EXPECT_EQ(mapping.GetCount(), static_cast<int>(oracle.size()));
  std::map<void*, void*> walked;
  // The iterator must hand out each remaining pair once; collecting them into a map and comparing
  // checks both contents and count.
  VELTOldToNewMapping::Iterator_t it = mapping.GetIterator();
  void* oldEntity = nullptr;
  void* newEntity = nullptr;
  while (it.Next(oldEntity, newEntity)) walked.emplace(oldEntity, newEntity);
  EXPECT_EQ(walked, oracle);
}

TEST(OldToNewMapping, CopiesAreIndependentAndReserveEmpties) {
  VELTOldToNewMapping original;
  int a = 0, b = 0, c = 0;
  original.Add(&a, &b);
  // Copy construction and assignment each make an independent table, so changing one leaves the
  // others as they were.
  VELTOldToNewMapping copy(original);
  VELTOldToNewMapping assigned;
  assigned = original;
  copy.Set(&a, &c);
  assigned.Remove(&a);
  void* got = nullptr;
  ASSERT_TRUE(original.Get(&a, got));
  EXPECT_EQ(got, &b);
  ASSERT_TRUE(copy.Get(&a, got));
  EXPECT_EQ(got, &c);
  EXPECT_FALSE(assigned.Get(&a, got));

  // Reserve empties the mapping as well as sizing it; the 100 adds then fill it again.
  original.Reserve(100);
  EXPECT_EQ(original.GetCount(), 0);
  EXPECT_FALSE(original.Get(&a, got));
  for (std::uintptr_t i = 1; i <= 100; ++i) original.Add(P(i * 8), P(i));
  EXPECT_EQ(original.GetCount(), 100);
  ASSERT_TRUE(copy.Get(&a, got)) << "the copy is not touched by Reserve";

  // A negative size is no size: the mapping still takes entries and grows.
  for (int n : {-1, -100}) {
    SCOPED_TRACE(n);
    VELTOldToNewMapping negative(n);
    original.Reserve(n);
    for (std::uintptr_t i = 1; i <= 20; ++i) {
      negative.Add(P(i * 8), P(i));
      original.Add(P(i * 8), P(i));
    }
    EXPECT_EQ(negative.GetCount(), 20);
    EXPECT_EQ(original.GetCount(), 20);
    ASSERT_TRUE(negative.Get(P(160), got));
    EXPECT_EQ(got, P(20));
  }
}

// Hears about replacements through the typed interface.
class Target : public VELTOldToNewMapping::ReplacementTarget_t {
public:
  // Stores the pointer it is given, so the test can check which array element was passed.
  void OnReplacement(const VELTOldToNewMapping::ReplacementData_t* data) override { seen.push_back(data); }
  std::vector<const VELTOldToNewMapping::ReplacementData_t*> seen;
};

TEST(OldToNewMapping, ReplaceTellsEachTargetAboutItsOwnEntry) {
  Target first, second;
  int e1 = 0, e2 = 0, e3 = 0;
  VELTDynamicArray<VELTOldToNewMapping::ReplacementData_t> data;
  data.add({&first, &e1});
  data.add({nullptr, &e2});  // no target: skipped
  data.add({&second, &e3});
  // An entry with a target but a null entity is still delivered.
  data.add({&first, nullptr});
  VELTOldToNewMapping::EntityReplacementCallback_t callback;
  // Replace calls OnReplacement on each entry's own target with a pointer to that entry, in array
  // order.
  callback.Replace(data);
  ASSERT_EQ(first.seen.size(), 2u);
  EXPECT_EQ(first.seen[0], &data[0]);
  EXPECT_EQ(first.seen[0]->entity, &e1);
  EXPECT_EQ(first.seen[1], &data[3]);
  ASSERT_EQ(second.seen.size(), 1u);
  EXPECT_EQ(second.seen[0]->entity, &e3);
  // An empty array reaches no target.
  callback.Replace(VELTDynamicArray<VELTOldToNewMapping::ReplacementData_t>());
  EXPECT_EQ(first.seen.size(), 2u);
}

TEST(SelectionSet, MembersAreKeptOnceAndNullRefused) {
  VELTSelectionSet set(VELTString("Visible"), true);
  int a = 0, b = 0;
  EXPECT_TRUE(set.AddMember(&a).IsSuccess());
  // Adding a member again succeeds but keeps a single copy.
  EXPECT_TRUE(set.AddMember(&a).IsSuccess());
  EXPECT_EQ(set.SelectionSetLength(), 1);
  // Null is refused with a non-success code and is not stored.
  EXPECT_EQ(static_cast<long>(set.AddMember(nullptr)), 0x01000001L);
  EXPECT_EQ(set.SelectionSetLength(), 1);
  EXPECT_TRUE(set.IsMember(&a));
  EXPECT_FALSE(set.IsMember(&b));
  EXPECT_FALSE(set.IsMember(nullptr));
  EXPECT_EQ(set.GetName().compareTo(VELTString("Visible")), 0);
  EXPECT_TRUE(set.IsCurrent());

  // Past the first growth, and copied: the copy keeps its own members.
  for (std::uintptr_t i = 1; i <= 50; ++i) ASSERT_TRUE(set.AddMember(P(i * 16)).IsSuccess());
  VELTSelectionSet copy(set);
  // Assignment over an existing copy is checked as well as copy construction.
  copy = set;
  ASSERT_TRUE(copy.AddMember(&b).IsSuccess());
  EXPECT_EQ(set.SelectionSetLength(), 51);
  EXPECT_EQ(copy.SelectionSetLength(), 52);
  // The copy's extra member does not reach the original.
  EXPECT_FALSE(set.IsMember(&b));
  std::set<void*> walked;
  VELTSelectionSet::Iterator_t it = set.GetIterator();
  void* member = nullptr;
  while (it.Next(member)) walked.insert(member);
  EXPECT_EQ(walked.size(), 51u);
  EXPECT_EQ(walked.count(&a), 1u);
}

TEST(LayerFilter, SetChecksItsArgumentsAndKeepsCopies) {
  VELTLayerFilterC filter;
  int count = -1;
  VELTLayerFilterC::eLayerFilterType type = -1;
  bool flag = true;
  VELTString name("unchanged");
  EXPECT_TRUE(filter.GetNumLayers(count).IsSuccess());
  EXPECT_EQ(count, 0);
  EXPECT_TRUE(filter.GetLayerFilterType(type).IsSuccess());
  // A fresh filter has no layers and type 2, and is not current; it has no name, so GetName fails
  // and leaves the output.
  EXPECT_EQ(type, 2);
  EXPECT_TRUE(filter.IsCurrent(flag).IsSuccess());
  EXPECT_FALSE(flag);
  EXPECT_TRUE(filter.GetName(name).IsFailure());
  EXPECT_EQ(name.compareTo(VELTString("unchanged")), 0);

  int layers[] = {4, 9};
  // The arguments are count, layer array, name, current flag and type.
  ASSERT_TRUE(filter.Set(2, layers, VELTString("Top"), true, 1).IsSuccess());
  layers[0] = 100;  // the filter keeps its own copy
  int layer = 0;
  EXPECT_TRUE(filter.GetLayerAt(0, layer).IsSuccess());
  EXPECT_EQ(layer, 4);
  EXPECT_TRUE(filter.GetLayerAt(1, layer).IsSuccess());
  EXPECT_EQ(layer, 9);
  // 2 equals the count, 5 is past it and -1 is below it; each is refused and sets the output layer
  // to -1.
  for (int bad : {5, 2, -1}) {
    SCOPED_TRACE(bad);
    layer = 0;
    EXPECT_EQ(static_cast<long>(filter.GetLayerAt(bad, layer)), 0x01000001L);
    EXPECT_EQ(layer, -1);
  }

  // Invalid lists change nothing.
  EXPECT_TRUE(filter.Set(3, nullptr, VELTString("X"), false, 0).IsFailure());
  EXPECT_TRUE(filter.Set(0, layers, VELTString("X"), false, 0).IsFailure());
  EXPECT_TRUE(filter.Set(-1, nullptr, VELTString("X"), false, 0).IsFailure());
  EXPECT_TRUE(filter.GetNumLayers(count).IsSuccess());
  EXPECT_EQ(count, 2);
  EXPECT_TRUE(filter.GetName(name).IsSuccess());
  EXPECT_EQ(name.compareTo(VELTString("Top")), 0);

  VELTLayerFilterC copy(filter);
  VELTLayerFilterC assigned;
  assigned = filter;

  // An empty, unnamed all-layers filter.
  ASSERT_TRUE(filter.Set(0, nullptr, VELTString(""), false, 0).IsSuccess());
  bool all = false;
  EXPECT_TRUE(filter.IsALLLayerFilter(all).IsSuccess());
  EXPECT_TRUE(all);
  EXPECT_TRUE(filter.GetName(name).IsFailure());
  EXPECT_TRUE(filter.GetNumLayers(count).IsSuccess());
  EXPECT_EQ(count, 0);

  // The earlier copy and assignment kept the old name and layers, so both are deep copies.
  for (VELTLayerFilterC* kept : {&copy, &assigned}) {
    EXPECT_TRUE(kept->GetName(name).IsSuccess());
    EXPECT_EQ(name.compareTo(VELTString("Top")), 0);
    EXPECT_TRUE(kept->GetLayerAt(1, layer).IsSuccess());
    EXPECT_EQ(layer, 9);
    EXPECT_TRUE(kept->IsALLLayerFilter(all).IsSuccess());
    EXPECT_FALSE(all);
  }

  // SetName refuses an empty name, and the old name stays.
  EXPECT_TRUE(copy.SetName(VELTString("")).IsFailure());
  EXPECT_TRUE(copy.GetName(name).IsSuccess());
  EXPECT_EQ(name.compareTo(VELTString("Top")), 0);
  EXPECT_TRUE(copy.SetName(VELTString("Bottom")).IsSuccess());
  EXPECT_TRUE(copy.SetCurrent(false).IsSuccess());
  // Type 0 makes the filter an all-layers filter even though it still holds layers.
  EXPECT_TRUE(copy.SetLayerFilterType(0).IsSuccess());
  EXPECT_TRUE(copy.IsALLLayerFilter(all).IsSuccess());
  EXPECT_TRUE(all);

  // layers[0] was set to 100 after the first Set, so this filter copies 100.
  VELTLayerFilterC built(1, layers, VELTString("B"), true, 5);
  EXPECT_TRUE(built.GetLayerAt(0, layer).IsSuccess());
  EXPECT_EQ(layer, 100);
  EXPECT_TRUE(built.GetLayerFilterType(type).IsSuccess());
  EXPECT_EQ(type, 5);
}

class EntityRecorder : public VELTEntityCallback {
public:
  // Overrides the two-pointer update; the using-declaration keeps Gk_Observer's other update
  // overloads visible instead of hiding them.
  void update(void* first, void* second) override {
    pairs.emplace_back(first, second);
  }
  using Gk_Observer::update;
  std::vector<std::pair<void*, void*>> pairs;
};

TEST(EntityCallback, IsAnObserverOfTheEntityCallbackKind) {
  const char* path = "/EntityMapping/Callback";
  EntityRecorder recorder;
  EXPECT_EQ(recorder.getType(), 4);
  Gk_ObsWraper wrapper = Gk_ObservableDoc::addObservable(Gk_ROString(path), Gk_Observer::ENTITY_CALLBACK);
  ASSERT_TRUE(Gk_ObservableDoc::attachObserver(Gk_ROString(path), &recorder));
  int a = 0, b = 0;
  // Delivered to the attached recorder as the pair (a, b).
  wrapper.setEntityCallback(&a, &b);
  EXPECT_TRUE(Gk_ObservableDoc::removeObserver(Gk_ROString(path), &recorder));
  // After removal the recorder hears nothing, so only one pair is recorded.
  wrapper.setEntityCallback(&b, &a);
  ASSERT_EQ(recorder.pairs.size(), 1u);
  EXPECT_EQ(recorder.pairs[0], std::make_pair(static_cast<void*>(&a), static_cast<void*>(&b)));
  Gk_ObsWraper progress = Gk_ObservableDoc::addObservable(Gk_ROString("/EntityMapping/Progress"),
                                                          Gk_Observer::PROGRESS);
  // An observable of the progress kind refuses this entity-callback observer.
  EXPECT_FALSE(Gk_ObservableDoc::attachObserver(Gk_ROString("/EntityMapping/Progress"), &recorder));
}

}  // namespace
