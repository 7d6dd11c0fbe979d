/*
 * Exercises the raw array functions, which work on a VELTArrayHeader, side by side with the typed
 * VELTDynamicArray wrapper. The tests cover growth capacities, bounds on indexed calls, storage
 * shared through references, how often elements are built and destroyed, and the state left behind
 * when allocation fails. Helpers turn arrays into std::vector values and back, so each check
 * compares plain vectors or one descriptive string. Raw headers come from veltArrayAllocate and go
 * back through veltArrayFree. FailingAllocatorGuard swaps in an allocator that fails on demand and
 * hands out garbage-filled blocks, and Boxed counts live elements, so leaks and double destruction
 * show up as a wrong count.
 */
#include <VELTBase/VELTArray.h>
#include <VELTBase/VELTDynamicArray.h>

#include "containers/failing_allocator.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

namespace {

// Reads the elements through size() and operator[], so any mismatch prints as a readable vector.
std::vector<int> Ints(const VELTDynamicArray<int>& a) {
  std::vector<int> out;
  for (int i = 0; i < a.size(); ++i) out.push_back(a[i]);
  return out;
}

// Builds the array by repeated add, so its capacity follows the growth sequence: three values
// leave capacity 4.
VELTDynamicArray<int> MakeInts(const std::vector<int>& values) {
  VELTDynamicArray<int> a;
  for (int v : values) a.add(v);
  return a;
}

// Raw header of ints holding `values`.
VELTArrayHeader* RawInts(const std::vector<int>& values) {
  // Starts at capacity 1 to match the typed array's default. Each value is added as an empty slot
  // (null source) and then written into the last index, count - 1.
  VELTArrayHeader* h = veltArrayAllocate(1, sizeof(int));
  for (int v : values) {
    veltArrayAdd(h, nullptr);
    veltArraySetAt(h, h->count - 1, &v);
  }
  return h;
}

// Copies count ints straight out of the data block. The memcpy is skipped when the array is empty.
std::vector<int> RawContent(const VELTArrayHeader* h) {
  std::vector<int> out(static_cast<size_t>(h->count));
  if (h->count > 0) std::memcpy(out.data(), h->data, out.size() * sizeof(int));
  return out;
}

// Used after allocation to prove zero-filling, since the guard hands out blocks filled with a
// non-zero pattern.
bool AllZero(const unsigned char* p, size_t n) {
  for (size_t i = 0; i < n; ++i) {
    if (p[i] != 0) return false;
  }
  return true;
}

// Prints the capacity, then each element's boxed int, e.g. "capacity 7: 0 1 2 3 1". One string
// comparison therefore checks capacity and content together.
std::string Describe(const VELTDynamicArray<Boxed>& a) {
  std::string text = "capacity " + std::to_string(a.capacity()) + ":";
  for (int i = 0; i < a.size(); ++i) text += " " + std::to_string(*a[i].value);
  return text;
}

// Capacities reached from 1 by trunc(capacity x 1.5 + 1).
const std::vector<int> kGrowth = {1, 2, 4, 7, 11, 17, 26, 40, 61, 92, 139};

// Compares the typed and raw arrays after every single add. From 4 the next capacity is 4 x 1.5 +
// 1 = 7, and from 7 it is 11.5, truncated to 11.
TEST(VELTArrayTest, AddFollowsTheGrowthSequence) {
  VELTDynamicArray<int> typed;
  VELTArrayHeader* raw = veltArrayAllocate(1, sizeof(int));
  EXPECT_EQ(typed.capacity(), 1);
  for (int n = 1; n <= kGrowth.back(); ++n) {
    int expected = 0;
    // Expected capacity is the smallest step that holds n elements: n = 5 picks 7 and n = 12 picks
    // 17.
    for (int c : kGrowth) {
      if (c >= n) {
        expected = c;
        break;
      }
    }
    typed.add(n);
    ASSERT_EQ(veltArrayAdd(raw, nullptr), 1);
    ASSERT_EQ(typed.capacity(), expected) << "after " << n << " adds";
    ASSERT_EQ(raw->capacity, expected) << "after " << n << " adds";
  }
  EXPECT_EQ(Ints(typed).back(), kGrowth.back());
  veltArrayFree(raw, nullptr);
}

// Insert grows when count + 1 reaches the capacity: count 1 in capacity 2 goes to 4, while count 2
// in capacity 4 does not grow. Append grows step by step until the total fits: 10 elements into
// capacity 1 go 1, 2, 4, 7, 11. Three plus two exceeds 4, so that case ends at 7.
TEST(VELTArrayTest, GrowthPointsOfInsertAndAppend) {
  struct Case {
    const char* what;
    int capacity, count, appended;  // appended < 0: insert at index 0 instead
    int expectedCapacity;
  };
  const Case cases[] = {
      {"insert grows one slot before add would", 2, 1, -1, 4},
      {"insert with a free slot to spare", 4, 2, -1, 4},
      {"insert into an empty array of capacity 1", 1, 0, -1, 2},
      {"append grows step by step until it fits", 1, 0, 10, 11},
      {"append that fits", 7, 3, 4, 7},
      {"append one past the capacity", 4, 3, 2, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VELTArrayHeader* h = veltArrayAllocate(c.capacity, sizeof(int));
    // The count is forced directly, since only capacities are checked and slot contents do not
    // matter.
    h->count = c.count;
    if (c.appended < 0) {
      EXPECT_EQ(veltArrayInsertAt(h, 0, nullptr), 1);
      EXPECT_EQ(h->count, c.count + 1);
    } else {
      // The source holds `appended` slots, counted as elements by setting its count.
      VELTArrayHeader* source = veltArrayAllocate(c.appended, sizeof(int));
      source->count = c.appended;
      EXPECT_EQ(veltArrayAppend(h, source), 1);
      EXPECT_EQ(h->count, c.count + c.appended);
      veltArrayFree(source, nullptr);
    }
    EXPECT_EQ(h->capacity, c.expectedCapacity);
    veltArrayFree(h, nullptr);
  }

  // The typed insert hands an index beyond the count on, so it grows as an add does.
  VELTDynamicArray<int> typed = MakeInts({1, 2, 3});
  ASSERT_EQ(typed.capacity(), 4);
  typed.insert(100, 4);
  // Index 100 acted as an add at the end: count 3 became 4 in capacity 4 without growth, because
  // add only grows when the array is already full.
  EXPECT_EQ(typed.capacity(), 4);
  typed.insert(4, 5);  // at the count: insert's own growth point
  EXPECT_EQ(typed.capacity(), 7);
  EXPECT_EQ(Ints(typed), (std::vector<int>{1, 2, 3, 4, 5}));
}

// Any capacity or element size below 1, INT_MIN included, yields null. Made headers start with
// count 0 and one reference. Their capacity x elementSize bytes must be zero although the guard
// filled them with garbage.
TEST(VELTArrayTest, AllocateRejectsSizesBelowOneAndZeroFills) {
  FailingAllocatorGuard guard;  // hands out garbage-filled blocks
  struct Case {
    int capacity, elementSize;
    bool made;
  };
  const Case cases[] = {{0, 8, false}, {4, 0, false}, {-1, 4, false}, {4, -8, false},
                        {INT_MIN, 1, false}, {1, 1, true}, {5, 3, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.capacity << " x " << c.elementSize);
    VELTArrayHeader* h = veltArrayAllocate(c.capacity, c.elementSize);
    ASSERT_EQ(h != nullptr, c.made);
    if (h == nullptr) continue;
    EXPECT_EQ(h->capacity, c.capacity);
    EXPECT_EQ(h->count, 0);
    EXPECT_EQ(h->elementSize, c.elementSize);
    EXPECT_EQ(h->references.GetCount(), 1);
    EXPECT_TRUE(AllZero(h->data, static_cast<size_t>(c.capacity * c.elementSize)));
    veltArrayFree(h, nullptr);
  }

  // A grown block is zero behind the copied slots.
  VELTArrayHeader* h = RawInts({7});
  // Realloc from capacity 1 gives 1 x 1.5 + 1 = 2.5, truncated to 2. The new slot after the copied
  // int must be zero.
  ASSERT_EQ(veltArrayRealloc(h), 1);
  EXPECT_EQ(h->capacity, 2);
  EXPECT_EQ(RawContent(h), std::vector<int>{7});
  EXPECT_TRUE(AllZero(h->data + sizeof(int), sizeof(int)));
  veltArrayFree(h, nullptr);
}

// Every function answers 0 or null for a null header, and Append fails with null on either side.
// Freeing null leaves the variable null, and the valid header used as the other argument keeps
// count 0.
TEST(VELTArrayTest, NullHeaderFailsEverywhere) {
  VELTArrayHeader* none = nullptr;
  VELTArrayHeader* other = veltArrayAllocate(1, 4);
  int value = 1;
  EXPECT_EQ(veltArrayAdd(none, &value), 0);
  EXPECT_EQ(veltArrayInsertAt(none, 0, &value), 0);
  EXPECT_EQ(veltArraySetAt(none, 0, &value), 0);
  EXPECT_EQ(veltArrayRemoveAt(none, 0), 0);
  EXPECT_EQ(veltArrayAppend(none, other), 0);
  EXPECT_EQ(veltArrayAppend(other, none), 0);
  EXPECT_EQ(veltArrayRealloc(none), 0);
  EXPECT_EQ(veltArrayReallocSize(none, 4), 0);
  EXPECT_EQ(veltArrayClear(none), 0);
  EXPECT_EQ(veltArrayCount(none), 0);
  EXPECT_EQ(veltArrayCheck(none), 0);
  EXPECT_EQ(veltArrayCheck(other), 1);
  EXPECT_EQ(veltArrayCopy(none), nullptr);
  veltArrayFree(none, nullptr);
  EXPECT_EQ(none, nullptr);
  EXPECT_EQ(other->count, 0);
  veltArrayFree(other, nullptr);
}

// Remove and set accept 0..count-1. Insert accepts 0..count and any larger index, which lands at
// the end: index 7 puts 9 after 30. Negative indices, INT_MIN included, are refused and leave the
// content as it was.
TEST(VELTArrayTest, IndexedFunctionsAtTheEndsAndOutOfRange) {
  enum Op { Remove, Set, Insert };
  struct Case {
    Op op;
    int index;
    int result;
    std::vector<int> content;  // after the call; an inserted slot is filled with 9
  };
  const Case cases[] = {
      {Remove, 0, 1, {20, 30}},         {Remove, 2, 1, {10, 20}},
      {Remove, 3, 0, {10, 20, 30}},     {Remove, -1, 0, {10, 20, 30}},
      {Remove, INT_MIN, 0, {10, 20, 30}},
      {Set, 0, 1, {9, 20, 30}},         {Set, 2, 1, {10, 20, 9}},
      {Set, 3, 0, {10, 20, 30}},        {Set, -1, 0, {10, 20, 30}},
      {Insert, 0, 1, {9, 10, 20, 30}},  {Insert, 2, 1, {10, 20, 9, 30}},
      {Insert, 3, 1, {10, 20, 30, 9}},  {Insert, 7, 1, {10, 20, 30, 9}},
      {Insert, -1, 0, {10, 20, 30}},    {Insert, INT_MIN, 0, {10, 20, 30}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "op " << c.op << " at " << c.index);
    VELTArrayHeader* h = RawInts({10, 20, 30});
    const int capacity = h->capacity;
    int nine = 9;
    int result = 0;
    switch (c.op) {
      case Remove: result = veltArrayRemoveAt(h, c.index); break;
      case Set: result = veltArraySetAt(h, c.index, &nine); break;
      case Insert:
        result = veltArrayInsertAt(h, c.index, &nine);
        // Writes 9 into the inserted slot. An index past the count of 3 lands at 3, so it is
        // clamped to find that slot.
        if (result == 1) veltArraySetAt(h, c.index > 3 ? 3 : c.index, &nine);
        break;
    }
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(RawContent(h), c.content);
    if (c.op == Remove) {
      // Removal never shrinks the capacity.
      EXPECT_EQ(h->capacity, capacity);
    }
    veltArrayFree(h, nullptr);

    // The typed members answer the same way.
    VELTDynamicArray<int> a = MakeInts({10, 20, 30});
    bool done = false;
    switch (c.op) {
      case Remove: done = a.removeAt(c.index); break;
      case Set:
        // The typed side uses operator[] behind the same range test as SetAt, so both sides must
        // agree on which indices succeed.
        if (c.index >= 0 && c.index < a.size()) {
          a[c.index] = 9;
          done = true;
        }
        break;
      case Insert: done = a.insert(c.index, 9); break;
    }
    EXPECT_EQ(done, c.result == 1);
    EXPECT_EQ(Ints(a), c.content);
  }
}

// Sizes below the count (2 and 0) are refused and leave capacity 4. A size equal to the count is
// accepted, and any larger size is taken exactly. Clear empties the array but keeps capacity 10.
TEST(VELTArrayTest, ReallocSizeKeepsEverySlotInUse) {
  VELTArrayHeader* h = RawInts({1, 2, 3});
  ASSERT_EQ(h->capacity, 4);
  EXPECT_EQ(veltArrayReallocSize(h, 2), 0);  // below the count
  EXPECT_EQ(veltArrayReallocSize(h, 0), 0);
  EXPECT_EQ(h->capacity, 4);
  EXPECT_EQ(veltArrayReallocSize(h, 3), 1);  // down to the count
  EXPECT_EQ(h->capacity, 3);
  EXPECT_EQ(veltArrayReallocSize(h, 10), 1);
  EXPECT_EQ(h->capacity, 10);
  EXPECT_EQ(RawContent(h), (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(veltArrayClear(h), 1);
  EXPECT_EQ(h->count, 0);
  EXPECT_EQ(h->capacity, 10);
  veltArrayFree(h, nullptr);
}

// Element sizes 4 and 1 differ, so the append is refused and the ints are untouched. Appending an
// array to itself adds the elements it held before the call: {1, 2} becomes {1, 2, 1, 2}.
TEST(VELTArrayTest, AppendChecksElementSizesAndMayAppendItself) {
  VELTArrayHeader* ints = RawInts({1, 2});
  VELTArrayHeader* bytes = veltArrayAllocate(4, 1);
  bytes->count = 2;
  EXPECT_EQ(veltArrayAppend(ints, bytes), 0);
  EXPECT_EQ(RawContent(ints), (std::vector<int>{1, 2}));
  EXPECT_EQ(veltArrayAppend(ints, ints), 1);
  EXPECT_EQ(RawContent(ints), (std::vector<int>{1, 2, 1, 2}));
  veltArrayFree(bytes, nullptr);
  veltArrayFree(ints, nullptr);

  VELTDynamicArray<int> a = MakeInts({1, 2});
  a.append(a);
  EXPECT_EQ(Ints(a), (std::vector<int>{1, 2, 1, 2}));
  // `shared` refers to the same block as `a`, so appending it adds the four elements present
  // before the call. The eight elements are visible through both handles.
  VELTDynamicArray<int> shared(a);
  a.append(shared);  // the same storage: the elements present before the call
  EXPECT_EQ(Ints(shared), (std::vector<int>{1, 2, 1, 2, 1, 2, 1, 2}));
  // 1 + 8 = 9 elements, the last copied from a's final 2.
  VELTDynamicArray<int> other = MakeInts({5});
  other.append(a);
  EXPECT_EQ(other.size(), 9);
  EXPECT_EQ(other[8], 2);
}

// Counts how often veltArrayFree invokes the callback.
class CountingCallback : public VELTArrayFreeCallback {
public:
  void Callback() override { ++calls; }
  int calls = 0;
};

// veltArrayCopy returns the same header with a second reference, not a new block. A free that
// leaves a reference behind only drops the count; it neither nulls the pointer nor calls the
// callback. The last free calls the callback once and nulls the caller's variable, so the pointer
// is taken by reference.
TEST(VELTArrayTest, FreeDropsOneReferenceAndNullsOnlyOnTheLast) {
  CountingCallback callback;
  VELTArrayHeader* first = veltArrayAllocate(2, 4);
  VELTArrayHeader* second = veltArrayCopy(first);
  EXPECT_EQ(second, first);
  EXPECT_EQ(first->references.GetCount(), 2);
  veltArrayFree(first, &callback);
  EXPECT_EQ(first, second);  // left as it was
  EXPECT_EQ(callback.calls, 0);
  EXPECT_EQ(second->references.GetCount(), 1);
  veltArrayFree(second, &callback);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(callback.calls, 1);
}

// Arm(0) makes any allocator call fail, and Calls() == 0 then proves that none was made. INT_MAX x
// 3 bytes is far beyond 32 bits, and 2^20 x 2^12 is exactly 2^32, one past the largest 32-bit
// value.
TEST(VELTArrayTest, RefusesByteCountsBeyond32BitsWithoutCallingTheAllocator) {
  FailingAllocatorGuard guard;
  guard.Arm(0);  // a regression fails here instead of taking gigabytes
  EXPECT_THROW(veltArrayAllocate(INT_MAX, 3), VELTAllocException);
  EXPECT_THROW(veltArrayAllocate(1 << 20, 1 << 12), VELTAllocException);  // exactly 4 GiB
  EXPECT_EQ(guard.Calls(), 0);
  guard.Disarm();

  // Growth that would pass the limits: the header is made to claim a huge block (its real
  // block is never touched, since growth is refused before any copy).
  struct Case {
    const char* what;
    int elementSize, capacity;
  };
  // From capacity 2000000000, growth gives 3000000001, beyond a 32-bit int count. From 3000 slots
  // of 2^20 bytes, growth gives 4501 x 2^20, about 4.7e9 bytes, beyond 2^32.
  const Case cases[] = {{"capacity beyond the 32-bit count", 1, 2000000000},
                        {"bytes beyond 32 bits", 1 << 20, 3000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VELTArrayHeader* h = veltArrayAllocate(1, 1);
    // Kept to show that a refused growth leaves the data pointer in place.
    unsigned char* data = h->data;
    h->elementSize = c.elementSize;
    h->capacity = h->count = c.capacity;
    guard.Arm(0);
    EXPECT_THROW(veltArrayAdd(h, nullptr), VELTAllocException);
    EXPECT_THROW(veltArrayInsertAt(h, 0, nullptr), VELTAllocException);
    EXPECT_THROW(veltArrayRealloc(h), VELTAllocException);
    EXPECT_THROW(veltArrayAppend(h, h), VELTAllocException);
    EXPECT_EQ(guard.Calls(), 0);
    guard.Disarm();
    EXPECT_EQ(h->capacity, c.capacity);
    EXPECT_EQ(h->count, c.capacity);
    EXPECT_EQ(h->data, data);
    // Puts back sizes that match the real 1-byte block before it is freed.
    h->elementSize = h->capacity = 1;
    h->count = 0;
    veltArrayFree(h, nullptr);
  }
}

// An empty default array reports capacity 1 and a null getArray. A negative fill count gives the
// same empty state. Filled construction sets the capacity to exactly the count, and getArray
// points at the first element.
TEST(VELTDynamicArrayTest, DefaultAndFilledConstruction) {
  VELTDynamicArray<int> empty;
  EXPECT_EQ(empty.size(), 0);
  EXPECT_EQ(empty.capacity(), 1);
  EXPECT_EQ(empty.getArray(), nullptr);
  VELTDynamicArray<int> none(-3, 7);
  EXPECT_EQ(none.size(), 0);
  EXPECT_EQ(none.capacity(), 1);
  VELTDynamicArray<int> filled(5, 7);
  EXPECT_EQ(filled.capacity(), 5);
  EXPECT_EQ(Ints(filled), (std::vector<int>{7, 7, 7, 7, 7}));
  EXPECT_EQ(filled.getArray(), &filled[0]);
}

// Copy construction and assignment share one block, so == and getHash compare storage identity.
// copy() makes a new block, which therefore compares unequal despite equal content. Ten adds
// through b grow the shared block to 13 elements, all visible through a and c.
TEST(VELTDynamicArrayTest, CopiesShareStorageAndCopyDoesNot) {
  VELTDynamicArray<int> a = MakeInts({1, 2, 3});
  VELTDynamicArray<int> b(a);
  VELTDynamicArray<int> c;
  c = b;
  EXPECT_TRUE(a == b && b == c);
  EXPECT_EQ(a.getHash(), c.getHash());
  EXPECT_TRUE(a.isShared());
  for (int i = 0; i < 10; ++i) b.add(10 + i);  // grows the shared block
  c[0] = 100;
  EXPECT_EQ(a.size(), 13);
  EXPECT_EQ(a[0], 100);
  EXPECT_EQ(a[12], 19);

  VELTDynamicArray<int> independent = a.copy();
  EXPECT_FALSE(independent == a);
  EXPECT_NE(independent.getHash(), a.getHash());
  EXPECT_EQ(Ints(independent), Ints(a));
  independent[0] = -1;
  independent.add(5);
  EXPECT_EQ(a[0], 100);
  EXPECT_EQ(a.size(), 13);

  VELTDynamicArray<int>& self = a;
  a = self;  // self-assignment keeps the storage
  EXPECT_TRUE(a == b);
  // After release, add and insert fail on a while the other handles keep the storage. purge then
  // gives a fresh capacity-1 block, so add works again.
  a.release();
  EXPECT_EQ(a.size(), 0);
  EXPECT_FALSE(a.add(1));
  EXPECT_FALSE(a.insert(0, 1));
  EXPECT_EQ(b.size(), 13);  // the others keep the storage
  a.purge();
  EXPECT_TRUE(a.add(1));
  EXPECT_EQ(a.capacity(), 1);
}

// Trace: adds give 0..5. insert(2) gives 0 1 20 2 3 4 5, and index 100 appends 30. frontGrow(2)
// prepends two default elements, and removeAt(3) drops the 1. endShrink(2) removes 5 30 and
// frontShrink(1) removes one 0, leaving 0 0 20 2 3 4.
TEST(VELTDynamicArrayTest, ElementsAreConstructedAndDestroyedExactlyOnce) {
  ASSERT_EQ(Boxed::live, 0);
  {
    VELTDynamicArray<Boxed> a;
    for (int i = 0; i < 6; ++i) a.add(Boxed(i));
    a.insert(2, Boxed(20));
    a.insert(100, Boxed(30));
    a.frontGrow(2);
    EXPECT_EQ(Boxed::live, a.size());
    EXPECT_TRUE(a.removeAt(3));
    a.endShrink(2);
    a.frontShrink(1);
    EXPECT_EQ(Boxed::live, a.size());
    EXPECT_EQ(Describe(a), "capacity 11: 0 0 20 2 3 4");
    a.reverse();
    EXPECT_EQ(Describe(a), "capacity 11: 4 3 2 20 0 0");
    VELTDynamicArray<Boxed> shared(a);
    VELTDynamicArray<Boxed> other(3, Boxed(5));
    // `other` was the only handle to its three fives, so they are destroyed. Now a, shared and
    // other refer to one block, and clearing it through shared leaves no live elements but keeps
    // capacity 11.
    other = a;  // the last handle of the old storage destroys its elements
    EXPECT_EQ(Boxed::live, a.size());
    shared.clear();
    EXPECT_EQ(Boxed::live, 0);
    EXPECT_EQ(a.capacity(), 11);
    a.add(Boxed(1));
    a.purge();  // drops a's reference only: the others keep the storage and its element
    EXPECT_EQ(Boxed::live, 1);
    EXPECT_EQ(Describe(other), "capacity 11: 1");
    EXPECT_EQ(a.capacity(), 1);
    // `a` has its own fresh block here. At scope end both blocks release their elements and live
    // returns to 0.
    a.add(Boxed(2));
  }
  EXPECT_EQ(Boxed::live, 0);
}

TEST(VELTDynamicArrayTest, AddingOrInsertingOwnElementSurvivesGrowth) {
  VELTDynamicArray<Boxed> a;
  for (int i = 0; i < 4; ++i) a.add(Boxed(i));
  ASSERT_EQ(a.size(), a.capacity());
  // The array is full (4 of 4), so the add grows to 7 while its argument refers into the old
  // block. The result shows the value survived the move.
  a.add(a[1]);  // the block moves while the value is read from it
  EXPECT_EQ(Describe(a), "capacity 7: 0 1 2 3 1");
  a.add(a[4]);
  a.insert(0, a[5]);  // insert grows at count + 1 >= capacity and moves the value up
  EXPECT_EQ(Describe(a), "capacity 11: 1 0 1 2 3 1 1");
  // Inserting at 3 shifts a[5], here 3, up to index 6, yet the value 3 is what lands at index 3.
  a.insert(3, a[1]);
  a.insert(3, a[5]);
  EXPECT_EQ(Describe(a), "capacity 11: 1 0 1 3 0 2 3 1 1");
}

// Resize and grow fill new slots with zero. Grow by less than 1 changes nothing but still
// succeeds, and shrinking past the size empties the array.
TEST(VELTDynamicArrayTest, ResizeGrowShrinkAndReverse) {
  struct Case {
    const char* what;
    std::vector<int> start;
    void (*change)(VELTDynamicArray<int>&);
    std::vector<int> expected;
  };
  const Case cases[] = {
      {"resize to the size", {1, 2}, [](VELTDynamicArray<int>& a) { EXPECT_TRUE(a.resize(2)); }, {1, 2}},
      {"resize up", {1}, [](VELTDynamicArray<int>& a) { EXPECT_TRUE(a.resize(3)); }, {1, 0, 0}},
      {"resize down", {1, 2, 3}, [](VELTDynamicArray<int>& a) { EXPECT_TRUE(a.resize(1)); }, {1}},
      {"resize below 0 empties", {1, 2}, [](VELTDynamicArray<int>& a) { EXPECT_TRUE(a.resize(-4)); }, {}},
      {"endGrow", {1}, [](VELTDynamicArray<int>& a) { EXPECT_TRUE(a.endGrow(2)); }, {1, 0, 0}},
      {"frontGrow", {1}, [](VELTDynamicArray<int>& a) { EXPECT_TRUE(a.frontGrow(2)); }, {0, 0, 1}},
      {"grow by less than 1", {1}, [](VELTDynamicArray<int>& a) { EXPECT_TRUE(a.endGrow(-1) && a.frontGrow(0)); }, {1}},
      {"endShrink past the start", {1, 2}, [](VELTDynamicArray<int>& a) { EXPECT_TRUE(a.endShrink(5)); }, {}},
      {"frontShrink", {1, 2, 3}, [](VELTDynamicArray<int>& a) { EXPECT_TRUE(a.frontShrink(2)); }, {3}},
      {"reverse odd", {1, 2, 3}, [](VELTDynamicArray<int>& a) { a.reverse(); }, {3, 2, 1}},
      {"reverse even", {1, 2, 3, 4}, [](VELTDynamicArray<int>& a) { a.reverse(); }, {4, 3, 2, 1}},
      {"reverse empty", {}, [](VELTDynamicArray<int>& a) { a.reverse(); }, {}},
      {"clear keeps the capacity", {1, 2, 3, 4, 5},
       [](VELTDynamicArray<int>& a) {
         a.clear();
         // Five adds reached capacity 7, which clear keeps.
         EXPECT_EQ(a.capacity(), 7);
       },
       {}},
      {"purge returns to capacity 1", {1, 2, 3, 4, 5},
       [](VELTDynamicArray<int>& a) {
         a.purge();
         EXPECT_EQ(a.capacity(), 1);
       },
       {}},
      {"reserve below the capacity", {1},
       [](VELTDynamicArray<int>& a) {
         EXPECT_TRUE(a.reserve(1));
         EXPECT_EQ(a.capacity(), 1);
         // reserve sets the requested capacity exactly rather than the next growth step, and a
         // request at or below the capacity leaves it as is.
         EXPECT_TRUE(a.reserve(50));
         EXPECT_EQ(a.capacity(), 50);
       },
       {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    VELTDynamicArray<int> a = MakeInts(c.start);
    c.change(a);
    EXPECT_EQ(Ints(a), c.expected);
  }
}

// Each change runs with the allocator failing after 0, 1, 2 and more allocations. Boxed copies
// allocate too, so failures inside element copies are reached as well. Cases marked capacityKept
// must restore the whole description. The others only need the elements restored, since growth may
// already have happened. Every case must meet at least one failure and leak no Boxed.
TEST(VELTDynamicArrayTest, AllocationFailureLeavesTheArrayAsItWas) {
  FailingAllocatorGuard guard;
  const auto full = [] {  // 4 elements in 4 slots: the next add grows
    VELTDynamicArray<Boxed> a;
    for (int i = 0; i < 4; ++i) a.add(Boxed(i));
    return a;
  };
  const auto exact = [](const VELTDynamicArray<Boxed>& a) { return Describe(a); };
  // Operations made of several steps restore the elements; their capacity may have grown.
  const auto elements = [](const VELTDynamicArray<Boxed>& a) {
    const std::string text = Describe(a);
    // Drops the "capacity N" part, keeping ": " and the elements.
    return text.substr(text.find(':'));
  };
  struct Case {
    const char* what;
    void (*change)(VELTDynamicArray<Boxed>&);
    bool capacityKept;
  };
  const Case cases[] = {
      {"add", [](VELTDynamicArray<Boxed>& a) { a.add(Boxed(9)); }, true},
      {"add of an element", [](VELTDynamicArray<Boxed>& a) { a.add(a[0]); }, true},
      {"insert", [](VELTDynamicArray<Boxed>& a) { a.insert(1, a[3]); }, true},
      {"reserve", [](VELTDynamicArray<Boxed>& a) { a.reserve(40); }, true},
      {"purge", [](VELTDynamicArray<Boxed>& a) { a.purge(); }, true},
      {"copy", [](VELTDynamicArray<Boxed>& a) { a.copy(); }, true},
      {"filled construction", [](VELTDynamicArray<Boxed>&) { VELTDynamicArray<Boxed> b(5, Boxed(1)); }, true},
      {"append", [](VELTDynamicArray<Boxed>& a) { a.append(a); }, false},
      {"endGrow", [](VELTDynamicArray<Boxed>& a) { a.endGrow(5); }, false},
      {"frontGrow", [](VELTDynamicArray<Boxed>& a) { a.frontGrow(5); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const int failures = c.capacityKept ? ExpectUnchangedOnEveryFailure(guard, full, c.change, exact)
                                        : ExpectUnchangedOnEveryFailure(guard, full, c.change, elements);
    EXPECT_GT(failures, 0);
    EXPECT_EQ(Boxed::live, 0);
  }

  // The raw allocation gives back the header when the data block cannot be had.
  guard.Arm(1);
  EXPECT_THROW(veltArrayAllocate(4, 4), VELTAllocException);
  guard.Disarm();
}

}  // namespace
