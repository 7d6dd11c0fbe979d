/*
 * Tests a doubly linked pointer list, a list of key/pointer pairs, a growable pointer stack and a
 * keyed row table. The list and map tests replay thousands of random operations against a
 * std::list oracle, and after each one they check size, both ends and a full walk in each
 * direction. Describe overloads turn each container into a string that tests compare exactly.
 * FailingAllocatorGuard cases build a fresh container, inject allocation failures into one change,
 * and compare the described state. The table tests also cover row sharing between copies and
 * handle reference counts.
 */
#include <VELTBase/VELTList.h>
#include <VELTBase/VELTMap.h>
#include <VELTBase/VELTReferenceHandle.h>
#include <VELTBase/VELTStack.h>
#include <VELTBase/VELTTable.h>

#include "containers/failing_allocator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <list>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

// The pointers the containers hold: addresses of a small pool, so that equal pointers
// (runs, duplicates) are common.
int g_pool[6];
// Valid indices are 0 to 5. Pointers into one array keep IndexOf's subtraction defined and make
// equal pointers easy to produce.
void* P(int i) { return &g_pool[i]; }
// Inverts P by pointer subtraction, so P(3) gives 3. Null gives -1, so an empty container's null
// front prints as -1 rather than faulting.
int IndexOf(const void* p) { return p == nullptr ? -1 : static_cast<int>(static_cast<const int*>(p) - g_pool); }

// Collects whatever each iterator dereferences to. Forward, reverse, const and mutable iterator
// pairs can then all be compared with a std::vector built from the oracle.
template <class It>
std::vector<void*> Walk(It first, It last) {
  std::vector<void*> out;
  for (; first != last; ++first) out.push_back(*first);
  return out;
}

// "1 2 3|3 2 1": pool indices walked from the head, then from the tail, so that broken
// links in either direction show.
std::string Describe(const VELTList& list) {
  // For the list 0,1,2 the result is "0 1 2 | 2 1 0 #3", and an empty list gives "| #0". Forward
  // items carry a trailing space and reverse items a leading one.
  std::string text;
  for (auto it = list.Begin(); it != list.End(); ++it) text += std::to_string(IndexOf(*it)) + " ";
  text += "|";
  for (auto it = list.ReverseBegin(); it != list.ReverseEnd(); ++it) text += " " + std::to_string(IndexOf(*it));
  return text + " #" + std::to_string(list.GetSize());
}

// "k:v" pairs walked both ways, as for the list.
std::string Describe(const VELTMap& map) {
  // Each pair prints as key:index, so keys 10 to 12 holding P(0) to P(2) give "10:0 11:1 12:2 |
  // 12:2 11:1 10:0 #3".
  std::string text;
  for (auto it = map.Begin(); it != map.End(); ++it) {
    text += std::to_string(it->GetKey()) + ":" + std::to_string(IndexOf(*it)) + " ";
  }
  text += "|";
  for (auto it = map.ReverseBegin(); it != map.ReverseEnd(); ++it) {
    text += " " + std::to_string(it->GetKey()) + ":" + std::to_string(IndexOf(*it));
  }
  return text + " #" + std::to_string(map.GetSize());
}

// ---------------------------------------------------------------------------------------
// VELTList

TEST(VELTListTest, MatchesStdListUnderRandomOperations) {
  // A fixed seed makes every run repeat the same sequence, so a failure recurs at the step that
  // SCOPED_TRACE reports.
  std::mt19937 random(20240611);
  VELTList list;
  std::list<void*> oracle;
  for (int step = 0; step < 4000; ++step) {
    // Only four distinct pointers are drawn, so duplicates and adjacent runs are frequent. This
    // makes the first-match rule of Find and Remove and the run rule of Unique matter.
    void* p = P(static_cast<int>(random() % 4));
    // The buckets are 0-19 append, 20-39 prepend, 40-59 pop back or front, 60-74 remove, 75-84
    // Unique, 85-86 Clear and 87-99 lookup only.
    const int op = static_cast<int>(random() % 100);
    std::string what;
    if (op < 20) {
      what = "PushBack";
      (op % 3 == 0 ? list.Push(p) : op % 3 == 1 ? list.PushBack(p) : list.Append(p));
      // Push, PushBack and Append are picked by op % 3, and each must act as push_back.
      oracle.push_back(p);
    } else if (op < 40) {
      what = "PushFront";
      list.PushFront(p);
      oracle.push_front(p);
    } else if (op < 50) {
      what = "PopBack";
      (op % 2 == 0 ? list.Pop() : list.PopBack());
      // The list must ignore a pop when empty. The oracle is guarded because popping an empty
      // std::list is undefined.
      if (!oracle.empty()) oracle.pop_back();
    } else if (op < 60) {
      what = "PopFront";
      list.PopFront();
      if (!oracle.empty()) oracle.pop_front();
    } else if (op < 75) {
      what = "Remove";
      const auto found = std::find(oracle.begin(), oracle.end(), p);
      // Presence is checked before removal, so Find agrees with std::find even when p is absent.
      EXPECT_EQ(list.Find(p) == list.End(), found == oracle.end());
      if (op % 2 == 0) {
        list.Remove(p);
      } else {
        // When p is absent, Find yields End and Erase(End) must change nothing. Either form must
        // drop only the first node holding p, matching oracle.erase(found).
        list.Erase(list.Find(p));
      }
      if (found != oracle.end()) oracle.erase(found);
    } else if (op < 85) {
      what = "Unique";
      list.Unique();
      // std::list::unique collapses each run of adjacent equal pointers to one, and Unique must do
      // the same.
      oracle.unique();
    } else if (op < 87) {
      what = "Clear";
      list.Clear();
      oracle.clear();
    } else {
      what = "Find";
      // A const reference forces the const overload of Find and its const iterator.
      const VELTList& view = list;
      const auto found = view.Find(p);
      ASSERT_EQ(found == view.End(), std::find(oracle.begin(), oracle.end(), p) == oracle.end());
      if (found != view.End()) {
        EXPECT_EQ(*found, p);
        // The first holding p: no node before it holds p.
        for (auto it = view.Begin(); it != found; ++it) EXPECT_NE(*it, p);
      }
    }
    // The trace is created after the operation, so it labels every assertion below it in this
    // iteration.
    SCOPED_TRACE(what + " at step " + std::to_string(step));
    const std::vector<void*> forward(oracle.begin(), oracle.end());
    const std::vector<void*> backward(oracle.rbegin(), oracle.rend());
    ASSERT_EQ(list.GetSize(), oracle.size());
    ASSERT_EQ(list.IsEmpty(), oracle.empty());
    ASSERT_EQ(Walk(list.Begin(), list.End()), forward);
    // The reverse walk follows the backward links, which the forward walk never touches.
    ASSERT_EQ(Walk(list.ReverseBegin(), list.ReverseEnd()), backward);
    const VELTList& view = list;
    ASSERT_EQ(Walk(view.ReverseBegin(), view.ReverseEnd()), backward);
    ASSERT_EQ(list.GetFront(), oracle.empty() ? nullptr : oracle.front());
    ASSERT_EQ(list.GetBack(), oracle.empty() ? nullptr : oracle.back());
    // GetTop is the stack-style name for the tail.
    ASSERT_EQ(list.GetTop(), list.GetBack());
  }
}

TEST(VELTListTest, EndsUniqueAndEmptyList) {
  VELTList list;
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetFront(), nullptr);
  EXPECT_EQ(list.GetTop(), nullptr);
  EXPECT_TRUE(list.Begin() == list.End());
  EXPECT_TRUE(list.ReverseBegin() == list.ReverseEnd());
  // Popping from either end, Unique and Erase(End) on an empty list must all leave it empty
  // without faulting.
  list.Pop();
  list.PopFront();
  list.Unique();
  list.Erase(list.End());
  EXPECT_EQ(list.GetSize(), 0u);

  // The first element pushed at the front becomes head and tail.
  list.PushFront(P(0));
  // Push appends at the tail, so P(0) stays the head.
  list.Push(P(1));
  EXPECT_EQ(list.GetFront(), P(0));
  EXPECT_EQ(list.GetTop(), P(1));
  EXPECT_EQ(list.GetSize(), 2u);
  EXPECT_EQ(Walk(list.Begin(), list.End()), (std::vector<void*>{P(0), P(1)}));

  list.Clear();
  // The runs 0 0, 1 and 0 0 0 collapse to 0 1 0, because only adjacent duplicates are dropped.
  for (int i : {0, 0, 1, 0, 0, 0}) list.Push(P(i));
  list.Unique();
  EXPECT_EQ(Describe(list), "0 1 0 | 0 1 0 #3");
}

TEST(VELTListTest, IteratorsStepBothWaysAndWriteThroughTheMutableForms) {
  VELTList list;
  for (int i = 0; i < 4; ++i) list.Push(P(i));

  // The iterator types are nested in the node class, not in the list.
  VELTList::VELTListNode::VELTListIterator it = list.Begin();
  ++it;
  *it = P(5);  // replaces the node's pointer
  EXPECT_EQ(it->GetData(), P(5));
  // Post-increment yields the old position, P(5), and then moves on to P(2).
  EXPECT_EQ(IndexOf(*it++), 5);
  EXPECT_EQ(IndexOf(*it), 2);
  --it;
  EXPECT_EQ(IndexOf(*it), 5);

  // Reverse iteration starts at the tail, P(3), and ++ steps toward the head.
  VELTList::VELTListNode::VELTReverseListIterator back = list.ReverseBegin();
  EXPECT_EQ(IndexOf(*++back), 2);
  EXPECT_EQ(IndexOf(*--back), 3);

  // A mutable iterator converts to the const one and compares with it.
  const VELTList& view = list;
  VELTList::VELTListNode::VELTConstListIterator found = view.Find(P(5));
  // The const result of Find must compare equal to the mutable iterator at the same node.
  EXPECT_TRUE(found == it);
  EXPECT_TRUE(list.Find(P(4)) == nullptr);
  // P(4) was never pushed, so Find's end result compares equal to nullptr and is false in a
  // boolean test.
  EXPECT_FALSE(list.Find(P(4)));
  // The final string shows that the write through *it changed the node in both walk directions.
  EXPECT_EQ(Describe(list), "0 5 2 3 | 3 2 5 0 #4");
}

TEST(VELTListTest, EraseTouchesOnlyNodesOfItsOwnList) {
  VELTList a, b;
  for (int i = 0; i < 3; ++i) {
    a.Push(P(i));
    b.Push(P(i));
  }
  // A node from another list must be ignored even when it holds an equal pointer; Erase does not
  // match by value.
  a.Erase(b.Find(P(1)));  // a node of b holding the same pointer
  a.Erase(b.Begin());
  a.Erase(a.End());
  // Neither list may lose a node or a link from the three foreign or end erasures.
  EXPECT_EQ(Describe(a), "0 1 2 | 2 1 0 #3");
  EXPECT_EQ(Describe(b), "0 1 2 | 2 1 0 #3");

  // Head, middle and tail of its own list.
  a.Erase(a.Find(P(1)));
  // This erases the middle node, and then the head twice until the list is empty.
  EXPECT_EQ(Describe(a), "0 2 | 2 0 #2");
  a.Erase(a.Begin());
  EXPECT_EQ(Describe(a), "2 | 2 #1");
  a.Erase(a.Begin());
  EXPECT_EQ(Describe(a), "| #0");
  // Once the last node is gone, both ends read as null again.
  EXPECT_EQ(a.GetFront(), nullptr);
  EXPECT_EQ(a.GetBack(), nullptr);
}

TEST(VELTListTest, CopiesAreIndependentLists) {
  VELTList original;
  for (int i = 0; i < 3; ++i) original.Push(P(i));

  // The copy gets its own nodes, so popping and pushing on it leaves the original's walks intact.
  VELTList copy(original);
  copy.PopFront();
  copy.Push(P(4));
  EXPECT_EQ(Describe(original), "0 1 2 | 2 1 0 #3");
  EXPECT_EQ(Describe(copy), "1 2 4 | 4 2 1 #3");

  copy = original;
  // Clearing the source after copy assignment must not disturb the copy.
  original.Clear();
  EXPECT_EQ(Describe(copy), "0 1 2 | 2 1 0 #3");
  const VELTList& self = copy;
  // Self-assignment through a const reference must keep all three elements.
  copy = self;
  EXPECT_EQ(Describe(copy), "0 1 2 | 2 1 0 #3");

  VELTList moved(std::move(copy));
  EXPECT_EQ(Describe(moved), "0 1 2 | 2 1 0 #3");
  EXPECT_EQ(Describe(copy), "| #0");  // the moved-from list is left empty
  original.Push(P(3));
  // Move assignment over a non-empty list replaces its content; the P(3) pushed just before is
  // gone.
  original = std::move(moved);
  EXPECT_EQ(Describe(original), "0 1 2 | 2 1 0 #3");
}

// ---------------------------------------------------------------------------------------
// VELTMap

TEST(VELTMapTest, MatchesALinkedListOfPairsUnderRandomOperations) {
  using Pair = std::pair<long, void*>;
  // This fixed seed makes the map sequence repeatable on its own, independent of the list test.
  std::mt19937 random(777);
  VELTMap map;
  std::list<Pair> oracle;
  const auto firstWithKey = [&](long key) {
    return std::find_if(oracle.begin(), oracle.end(), [key](const Pair& p) { return p.first == key; });
  };
  for (int step = 0; step < 4000; ++step) {
    // Keys run from -2 to 2, so several pairs often share a key.
    const long key = static_cast<long>(random() % 5) - 2;
    void* value = P(static_cast<int>(random() % 4));
    const int op = static_cast<int>(random() % 100);
    if (op < 20) {
      (op % 3 == 0 ? map.Push(key, value) : op % 3 == 1 ? map.PushBack(key, value) : map.Append(key, value));
      // As with the list, all three append names must add at the tail.
      oracle.emplace_back(key, value);
    } else if (op < 40) {
      map.PushFront(key, value);
      oracle.emplace_front(key, value);
    } else if (op < 48) {
      (op % 2 == 0 ? map.Pop() : map.PopBack());
      if (!oracle.empty()) oracle.pop_back();
    } else if (op < 55) {
      map.PopFront();
      if (!oracle.empty()) oracle.pop_front();
    } else if (op < 62) {
      // Remove works by pointer and drops only the first pair from the head that holds it,
      // whatever its key.
      map.Remove(value);
      const auto found =
          std::find_if(oracle.begin(), oracle.end(), [value](const Pair& p) { return p.second == value; });
      if (found != oracle.end()) oracle.erase(found);
    } else if (op < 69) {
      // RemoveByKey drops only the first pair from the head with that key. The oracle recomputes
      // the position because it needs an iterator into the current list.
      map.RemoveByKey(key);
      if (firstWithKey(key) != oracle.end()) oracle.erase(firstWithKey(key));
    } else if (op < 74) {
      // Erasing FindByKey's result must match RemoveByKey. An absent key yields End, which erases
      // nothing.
      map.Erase(map.FindByKey(key));
      if (firstWithKey(key) != oracle.end()) oracle.erase(firstWithKey(key));
    } else if (op < 80) {
      map.Unique();
      // Unique compares only the pointers. A run of adjacent pairs with equal values keeps its
      // first pair, key included.
      oracle.unique([](const Pair& a, const Pair& b) { return a.second == b.second; });
    } else if (op < 82) {
      map.Clear();
      oracle.clear();
    } else {
      // Lookups: the first pair with the key from the head, the last one for the value.
      const VELTMap& view = map;
      const auto first = firstWithKey(key);
      const auto node = view.FindByKey(key);
      ASSERT_EQ(node == view.End(), first == oracle.end());
      if (first != oracle.end()) {
        EXPECT_EQ(*node, first->second);
        // No pair before the one found may carry the key, which proves that FindByKey returns the
        // first match from the head.
        for (auto it = view.Begin(); it != node; ++it) EXPECT_NE(it->GetKey(), key);
      }
      const auto last = std::find_if(oracle.rbegin(), oracle.rend(), [key](const Pair& p) { return p.first == key; });
      // GetValueByKey searches from the tail. For keys 1 then 1, it returns the later pair's
      // value, and null when the key is absent.
      EXPECT_EQ(map.GetValueByKey(key), last == oracle.rend() ? nullptr : last->second);
      const auto byValue = map.Find(value);
      const auto expected =
          std::find_if(oracle.begin(), oracle.end(), [value](const Pair& p) { return p.second == value; });
      ASSERT_EQ(byValue == map.End(), expected == oracle.end());
      // The iterator's boolean test is true when a pair was found.
      if (byValue) {
        EXPECT_EQ(byValue->GetKey(), expected->first);
      }
    }
    SCOPED_TRACE("operation " + std::to_string(op) + " at step " + std::to_string(step));
    std::vector<Pair> forward, backward;
    for (auto it = map.Begin(); it != map.End(); ++it) forward.emplace_back(it->GetKey(), *it);
    for (auto it = map.ReverseBegin(); it != map.ReverseEnd(); ++it) backward.emplace_back(it->GetKey(), *it);
    ASSERT_EQ(forward, std::vector<Pair>(oracle.begin(), oracle.end()));
    ASSERT_EQ(backward, std::vector<Pair>(oracle.rbegin(), oracle.rend()));
    ASSERT_EQ(map.GetSize(), oracle.size());
    ASSERT_EQ(map.IsEmpty(), oracle.empty());
    ASSERT_EQ(map.GetFront(), oracle.empty() ? nullptr : oracle.front().second);
    ASSERT_EQ(map.GetTop(), oracle.empty() ? nullptr : oracle.back().second);
    // An empty map reports key 0, so a real key 0 can only be told apart from emptiness by
    // IsEmpty.
    ASSERT_EQ(map.GetFrontKey(), oracle.empty() ? 0 : oracle.front().first);
    ASSERT_EQ(map.GetTopKey(), oracle.empty() ? 0 : oracle.back().first);
    ASSERT_EQ(map.GetBackKey(), map.GetTopKey());
    ASSERT_EQ(map.GetBack(), map.GetTop());
  }
}

TEST(VELTMapTest, KeyLookupsAndEmptyMap) {
  VELTMap map;
  EXPECT_EQ(map.GetFront(), nullptr);
  EXPECT_EQ(map.GetBack(), nullptr);
  EXPECT_EQ(map.GetFrontKey(), 0);
  EXPECT_EQ(map.GetTopKey(), 0);
  EXPECT_EQ(map.GetValueByKey(0), nullptr);
  EXPECT_TRUE(map.FindByKey(0) == map.End());
  // Removing by key and popping on an empty map must be harmless no-ops.
  map.RemoveByKey(0);
  map.PopFront();

  // A later pair with the same key: the value lookup takes the last, the node lookup
  // the first.
  map.Push(1, P(0));
  map.Push(2, P(2));
  map.Push(1, P(1));
  // Two pairs use key 1. The value lookup reaches P(1) from the tail, and FindByKey below reaches
  // the head pair holding P(0).
  EXPECT_EQ(map.GetValueByKey(1), P(1));
  VELTMap::VELTMapNode::VELTMapIterator first = map.FindByKey(1);
  ASSERT_TRUE(first);
  EXPECT_EQ(*first, P(0));
  EXPECT_EQ(first, map.Begin());
  // Only the head pair 1:0 is removed, leaving 2:2 and then 1:1.
  map.RemoveByKey(1);
  EXPECT_EQ(Describe(map), "2:2 1:1 | 1:1 2:2 #2");

  // Erase ignores nodes of another map; the const and reverse forms walk the same pairs.
  VELTMap other(map);
  // The copy has its own nodes, so erasing one of them through map changes nothing, and the size
  // stays 2.
  map.Erase(other.Begin());
  EXPECT_EQ(map.GetSize(), 2u);
  const VELTMap& view = map;
  VELTMap::VELTMapNode::VELConstMapIterator c = view.Begin();
  VELTMap::VELTMapNode::VELReverseMapIterator r = map.ReverseBegin();
  EXPECT_EQ(c->GetKey(), 2);
  EXPECT_EQ(r->GetKey(), 1);
  // From the tail pair 1:1, one reverse step reaches 2:2, which is the head node.
  EXPECT_TRUE(++r == map.Begin().GetNode());
}

TEST(VELTMapTest, CopiesAreIndependentMaps) {
  VELTMap original;
  for (int i = 0; i < 3; ++i) original.Push(10 + i, P(i));
  VELTMap copy(original);
  // Removing key 11 and prepending 9:5 alter only the copy.
  copy.RemoveByKey(11);
  copy.PushFront(9, P(5));
  EXPECT_EQ(Describe(original), "10:0 11:1 12:2 | 12:2 11:1 10:0 #3");
  EXPECT_EQ(Describe(copy), "9:5 10:0 12:2 | 12:2 10:0 9:5 #3");
  copy = original;
  original.Clear();
  EXPECT_EQ(Describe(copy), "10:0 11:1 12:2 | 12:2 11:1 10:0 #3");
  // Move assignment into the cleared original restores all three pairs.
  original = std::move(copy);
  EXPECT_EQ(Describe(original), "10:0 11:1 12:2 | 12:2 11:1 10:0 #3");
}

TEST(VELTListMapTest, NodeAllocationFailureLeavesTheContainerAsItWas) {
  FailingAllocatorGuard guard;
  {
    // Each attempt needs a fresh three-element list so that every injected failure starts from the
    // same state.
    const auto make = [] {
      VELTList list;
      for (int i = 0; i < 3; ++i) list.Push(P(i));
      return list;
    };
    // Wraps the overloaded Describe in one callable, which a set of overloads cannot be passed as.
    const auto describe = [](const VELTList& list) { return Describe(list); };
    // Holds P(5) down to P(1). It differs from make's content, so a partly applied assignment
    // would change the described string.
    const VELTList five = [] {
      VELTList list;
      for (int i = 0; i < 5; ++i) list.Push(P(5 - i));
      return list;
    }();
    struct Case {
      const char* what;
      std::function<void(VELTList&)> change;
    };
    const Case cases[] = {
        {"PushBack", [](VELTList& l) { l.PushBack(P(4)); }},
        {"PushFront", [](VELTList& l) { l.PushFront(P(4)); }},
        {"copy assignment", [&five](VELTList& l) { l = five; }},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      // For each change, the helper's returned count must be above zero.
      EXPECT_GT(ExpectUnchangedOnEveryFailure(guard, make, c.change, describe), 0);
    }
  }
  {
    // This mirrors the list block, with keys 0 to 2 so the described keys also reveal a partial
    // change.
    const auto make = [] {
      VELTMap map;
      for (int i = 0; i < 3; ++i) map.Push(i, P(i));
      return map;
    };
    const auto describe = [](const VELTMap& map) { return Describe(map); };
    const VELTMap five = [] {
      VELTMap map;
      for (int i = 0; i < 5; ++i) map.Push(i, P(5 - i));
      return map;
    }();
    struct Case {
      const char* what;
      std::function<void(VELTMap&)> change;
    };
    const Case cases[] = {
        {"PushBack", [](VELTMap& m) { m.PushBack(7, P(4)); }},
        {"PushFront", [](VELTMap& m) { m.PushFront(7, P(4)); }},
        {"copy assignment", [&five](VELTMap& m) { m = five; }},
    };
    for (const Case& c : cases) {
      SCOPED_TRACE(c.what);
      EXPECT_GT(ExpectUnchangedOnEveryFailure(guard, make, c.change, describe), 0);
    }
  }
}

// ---------------------------------------------------------------------------------------
// VELTStack

std::string Describe(const VELTStack& stack) {
  // Index 0 is the bottom, so pushes of P(0), P(1) and P(2) print "0 1 2 #3".
  std::string text;
  for (int i = 0; i < stack.Size(); ++i) text += std::to_string(IndexOf(stack.ElementAt(i))) + " ";
  return text + "#" + std::to_string(stack.Size());
}

TEST(VELTStackTest, PushPopTopAndElementAt) {
  VELTStack stack;
  EXPECT_TRUE(stack.IsEmpty());
  // Pop and GetTop on an empty stack return null instead of faulting.
  EXPECT_EQ(stack.Pop(), nullptr);
  EXPECT_EQ(stack.GetTop(), nullptr);
  // Push returns the new size, so the three pushes return 1, 2 and 3.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(stack.Push(P(i)), i + 1);
  EXPECT_EQ(stack.GetTop(), P(2));
  EXPECT_EQ(stack.Pop(), P(2));
  EXPECT_EQ(stack.Pop(), P(1));
  EXPECT_EQ(stack.Size(), 1);

  // Grows past many reallocations, bottom first.
  for (int i = 0; i < 200; ++i) stack.Push(P(i % 6));
  // One element is left after the pops, plus 200 more, giving 201.
  ASSERT_EQ(stack.Size(), 201);
  EXPECT_EQ(stack.ElementAt(0), P(0));
  // Slot 0 holds the earlier P(0), so slot i holds P((i-1) % 6); for example, i = 7 gives P(0).
  for (int i = 1; i < 201; ++i) ASSERT_EQ(stack.ElementAt(i), P((i - 1) % 6)) << i;
  // Negative, one-past-the-end and extreme indices all return null.
  for (int i : {-1, 201, INT_MAX, INT_MIN}) EXPECT_EQ(stack.ElementAt(i), nullptr) << i;
  while (!stack.IsEmpty()) stack.Pop();
  EXPECT_EQ(stack.Size(), 0);
  // Index 0 of an emptied stack is out of range as well.
  EXPECT_EQ(stack.ElementAt(0), nullptr);
}

TEST(VELTStackTest, CopiesOwnTheirElements) {
  VELTStack original;
  for (int i = 0; i < 3; ++i) original.Push(P(i));
  // The copy owns separate storage, so popping and pushing on it leave the original at "0 1 2".
  VELTStack copy(original);
  copy.Pop();
  copy.Push(P(5));
  EXPECT_EQ(Describe(original), "0 1 2 #3");
  EXPECT_EQ(Describe(copy), "0 1 5 #3");
  VELTStack assigned;
  assigned.Push(P(4));
  // Assignment replaces the one-element content entirely, and the later pop on the source does not
  // reach it.
  assigned = original;
  original.Pop();
  EXPECT_EQ(Describe(assigned), "0 1 2 #3");
  // Self-assignment must keep the three elements.
  assigned = static_cast<const VELTStack&>(assigned);
  EXPECT_EQ(Describe(assigned), "0 1 2 #3");
}

// A stack that counts its pushes and tells when it is destroyed.
class CountingStack : public VELTStack {
public:
  // Keeps a pointer to the caller's counter, which must outlive this object.
  explicit CountingStack(int& destroyed) : m_destroyed(&destroyed) {}
  ~CountingStack() override { ++*m_destroyed; }
  // Push is virtual in VELTStack, as override confirms. Calls through a base pointer land here,
  // count the push, then delegate.
  int Push(void* element) override {
    ++pushes;
    return VELTStack::Push(element);
  }
  int pushes = 0;

private:
  int* m_destroyed;
};

TEST(VELTStackTest, DerivedStackIsUsedAndDestroyedThroughTheBase) {
  int destroyed = 0;
  VELTStack* stack = new CountingStack(destroyed);
  EXPECT_EQ(stack->Push(P(0)), 1);
  EXPECT_EQ(static_cast<CountingStack*>(stack)->pushes, 1);
  // Deleting through the base pointer must run the derived destructor, which raises the counter to
  // 1.
  delete stack;
  EXPECT_EQ(destroyed, 1);
}

TEST(VELTStackTest, GrowthFailureLeavesTheStackAsItWas) {
  FailingAllocatorGuard guard;
  const auto make = [] {
    VELTStack stack;
    stack.Push(P(0));  // the one slot is used: the next push grows
    return stack;
  };
  const auto describe = [](const VELTStack& s) { return Describe(s); };
  // Pushing onto the full single-slot stack forces growth, so a failed allocation must leave "0
  // #1".
  EXPECT_GT(ExpectUnchangedOnEveryFailure(guard, make, [](VELTStack& s) { s.Push(P(1)); }, describe), 0);
  VELTStack three;
  for (int i = 0; i < 3; ++i) three.Push(P(i));
  // Assigning three elements over one also needs a larger buffer.
  EXPECT_GT(ExpectUnchangedOnEveryFailure(guard, make, [&three](VELTStack& s) { s = three; }, describe), 0);
}

// ---------------------------------------------------------------------------------------
// VELTTable

using Row = VELTDynamicArray<VELTValue>;

// Each initializer converts to VELTValue, so MakeRow({1, 10}) is a two-column row of ints.
Row MakeRow(std::initializer_list<VELTValue> values) {
  Row row;
  for (const VELTValue& v : values) row.add(v);
  return row;
}

int IntAt(const Row& row, int column) {
  // Stays -1 if the cell is not an int, and the EXPECT_EQ also reports the failure.
  int value = -1;
  EXPECT_EQ(row[column].GetValue(value), VELTResult::Success);
  return value;
}

// Rows of int keys in column 0 and a payload in column 1, with the key lookup of each.
std::string Describe(const VELTTable& table) {
  std::string text;
  for (int i = 0; i < table.GetNumRows(); ++i) {
    Row row, byKey;
    EXPECT_EQ(table.GetRow(i, row), VELTResult::Success);
    const bool indexed = table.GetRow(row[0], byKey) == VELTResult::Success && byKey == row;
    text += std::to_string(IntAt(row, 0)) + "=" + std::to_string(IntAt(row, 1)) + (indexed ? " " : "(lost) ");
  }
  return text + "#" + std::to_string(table.GetNumRows());
}

TEST(VELTTableTest, RowsThatDoNotFitAreRefused) {
  struct Case {
    const char* what;
    int keyColumn, columnCount;  // -1: the default table
    std::vector<VELTValue> row;
    long expected;
  };
  // A default table takes exactly two values. Otherwise the key column must lie inside a row of
  // exactly the declared column count, and zero columns are refused.
  const Case cases[] = {
      {"default table, two values", -1, -1, {1, 2}, VELTResult::Success},
      {"default table, one value", -1, -1, {1}, VELTResult::InvalidArgument},
      {"default table, three values", -1, -1, {1, 2, 3}, VELTResult::InvalidArgument},
      {"default table, no value", -1, -1, {}, VELTResult::InvalidArgument},
      {"key in the last column", 2, 3, {1, 2, 3}, VELTResult::Success},
      {"key column past the row", 2, 2, {1, 2}, VELTResult::InvalidArgument},
      {"negative key column", -2, 2, {1, 2}, VELTResult::InvalidArgument},
      {"no columns", 0, 0, {}, VELTResult::InvalidArgument},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VELTTable table = c.columnCount < 0 ? VELTTable() : VELTTable(c.keyColumn, c.columnCount);
    Row row;
    for (const VELTValue& v : c.row) row.add(v);
    EXPECT_EQ(table.AddRow(row), c.expected);
    EXPECT_EQ(table.GetNumRows(), c.expected == VELTResult::Success ? 1 : 0);
    // SetRow with a key already present replaces that row, so the count stays 1. A refused row is
    // refused by SetRow too.
    EXPECT_EQ(table.SetRow(row), c.expected);  // the same key again: replaced
    EXPECT_EQ(table.GetNumRows(), c.expected == VELTResult::Success ? 1 : 0);
  }
}

TEST(VELTTableTest, KeysDifferByKindAndExactValue) {
  // Int 2 and Double 2.0 are different keys; 2.0 and 2.5 share a home slot (a double
  // hashes by its truncated value) but stay apart, as do Int 1 and Bool true.
  const VELTValue keys[] = {VELTValue(2), VELTValue(2.0), VELTValue(2.5), VELTValue(-2.5), VELTValue(1),
                            VELTValue(true), VELTValue("2"), VELTValue(0)};
  VELTTable table;
  int payload = 0;
  // Row i gets payload i, which the lookups below check against keys[i].
  for (const VELTValue& key : keys) ASSERT_EQ(table.AddRow(MakeRow({key, payload++})), VELTResult::Success);
  // Every key is already present, so each re-add returns Failure, as distinct from InvalidArgument
  // for a malformed row.
  for (const VELTValue& key : keys) EXPECT_EQ(table.AddRow(MakeRow({key, 99})), VELTResult::Failure);
  ASSERT_EQ(table.GetNumRows(), 8);
  for (int i = 0; i < 8; ++i) {
    Row row;
    ASSERT_EQ(table.GetRow(keys[i], row), VELTResult::Success) << i;
    EXPECT_EQ(IntAt(row, 1), i);
  }
  Row row, untouched = MakeRow({7, 7});
  row = untouched;
  // 3.0 was never added, and a default VELTValue is not a key either.
  EXPECT_EQ(table.GetRow(VELTValue(3.0), row), VELTResult::Failure);
  EXPECT_EQ(table.GetRow(VELTValue(), row), VELTResult::Failure);
  // Int arguments select lookup by row number, and these numbers are all outside 0 to 7.
  for (int index : {-1, 8, INT_MAX, INT_MIN}) EXPECT_EQ(table.GetRow(index, row), VELTResult::Failure) << index;
  EXPECT_TRUE(row == untouched);  // a failed lookup leaves the output alone
}

TEST(VELTTableTest, ManyRowsStayFindableByKeyAndNumber) {
  // The key column is 1, so rows are keyed by i * 7 while column 0 holds -i to identify them.
  VELTTable table(1, 3);  // the key in the middle column
  for (int i = 0; i < 300; ++i) {
    ASSERT_EQ(table.AddRow(MakeRow({VELTValue(-i), VELTValue(i * 7), VELTValue("x")})), VELTResult::Success);
  }
  ASSERT_EQ(table.GetNumRows(), 300);
  for (int i = 0; i < 300; ++i) {
    Row byKey, byNumber;
    ASSERT_EQ(table.GetRow(VELTValue(i * 7), byKey), VELTResult::Success) << i;
    ASSERT_EQ(table.GetRow(i, byNumber), VELTResult::Success);
    // Every row found by key must equal the row at its insertion number.
    EXPECT_TRUE(byKey == byNumber) << i;
    EXPECT_EQ(IntAt(byKey, 0), -i);
  }
}

TEST(VELTTableTest, RowsAreSharedAndSetRowReplacesInPlace) {
  VELTTable table;
  Row first = MakeRow({1, 10});
  ASSERT_EQ(table.AddRow(first), VELTResult::Success);
  ASSERT_EQ(table.AddRow(MakeRow({2, 20})), VELTResult::Success);

  // The table keeps the caller's storage, and hands out its own.
  first[1] = VELTValue(11);
  Row stored;
  ASSERT_EQ(table.GetRow(VELTValue(1), stored), VELTResult::Success);
  EXPECT_TRUE(stored == first);
  EXPECT_EQ(IntAt(stored, 1), 11);

  // An indexed key replaces the row at its number; a new key appends.
  Row replacement = MakeRow({1, 12});
  // Key 1 is indexed, so row 0 is replaced in place. Key 3 is new and is appended as row 2.
  EXPECT_EQ(table.SetRow(replacement), VELTResult::Success);
  EXPECT_EQ(table.SetRow(MakeRow({3, 30})), VELTResult::Success);
  EXPECT_EQ(Describe(table), "1=12 2=20 3=30 #3");
  Row row;
  ASSERT_EQ(table.GetRow(0, row), VELTResult::Success);
  EXPECT_TRUE(row == replacement);
  // The earlier row kept its 11, since SetRow swapped the table's reference and did not write into
  // the old storage.
  EXPECT_EQ(IntAt(first, 1), 11);  // the old row is no longer the table's
}

TEST(VELTTableTest, CopiesShareUntilEitherChanges) {
  VELTTable original;
  for (int i = 0; i < 3; ++i) ASSERT_EQ(original.AddRow(MakeRow({i, i * 10})), VELTResult::Success);
  VELTTable copy(original);
  // A table that no handle holds reports a count of 0.
  EXPECT_EQ(copy.GetReferenceCount(), 0u);
  Row a, b;
  ASSERT_EQ(original.GetRow(1, a), VELTResult::Success);
  ASSERT_EQ(copy.GetRow(VELTValue(1), b), VELTResult::Success);
  EXPECT_TRUE(a == b);

  // Each table stays consistent: a row added to one is neither counted nor found in the
  // other, and the other may add the same key itself.
  EXPECT_EQ(copy.AddRow(MakeRow({3, 30})), VELTResult::Success);
  EXPECT_EQ(copy.SetRow(MakeRow({0, 1})), VELTResult::Success);
  EXPECT_EQ(original.AddRow(MakeRow({3, 31})), VELTResult::Success);
  EXPECT_EQ(Describe(original), "0=0 1=10 2=20 3=31 #4");
  EXPECT_EQ(Describe(copy), "0=1 1=10 2=20 3=30 #4");

  // Assignment discards the table's own layout and content in favour of the copy's four rows.
  VELTTable assigned(0, 2);
  assigned = copy;
  EXPECT_EQ(assigned.AddRow(MakeRow({4, 40})), VELTResult::Success);
  EXPECT_EQ(Describe(copy), "0=1 1=10 2=20 3=30 #4");
  EXPECT_EQ(Describe(assigned), "0=1 1=10 2=20 3=30 4=40 #5");

  // Held by handles, the table goes with the last one.
  VELTTypedHandle<VELTTable> held(new VELTTable(copy));
  VELTTypedHandle<VELTTable> second = held;
  // Two handles refer to one heap table, so its count is 2.
  EXPECT_EQ(held->GetReferenceCount(), 2u);
  EXPECT_EQ(Describe(*second), "0=1 1=10 2=20 3=30 #4");
}

TEST(VELTTableTest, AllocationFailureLeavesTheTableAsItWas) {
  FailingAllocatorGuard guard;
  // Twelve keys fill the index to its growth point; the row list grows too.
  struct Tables {
    VELTTable own;
    VELTTable copy;
  };
  const auto make = [] {
    // Both members start as default tables with two columns and the key in column 0.
    Tables t{VELTTable(), VELTTable()};
    for (int i = 0; i < 12; ++i) EXPECT_EQ(t.own.AddRow(MakeRow({i, i})), VELTResult::Success);
    t.copy = t.own;  // shares the rows and the index
    return t;
  };
  // Describing both tables catches a failed change on one that leaks into the other, since they
  // share storage.
  const auto describe = [](const Tables& t) { return Describe(t.own) + " / " + Describe(t.copy); };
  struct Case {
    const char* what;
    std::function<void(Tables&)> change;
  };
  const Case cases[] = {
      {"AddRow growing the index", [](Tables& t) { (void)t.own.AddRow(MakeRow({12, 12})); }},
      {"AddRow on a sharing copy", [](Tables& t) { (void)t.copy.AddRow(MakeRow({12, 12})); }},
      {"SetRow on a sharing copy", [](Tables& t) { (void)t.copy.SetRow(MakeRow({5, 55})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_GT(ExpectUnchangedOnEveryFailure(guard, make, c.change, describe), 0);
  }
}

}  // namespace
