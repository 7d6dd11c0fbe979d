/*
 * Tests the library's intrusive ownership types: VELTTypedHandle over VELTReferenceCount objects,
 * VELTUseCountedHolder over VELTUseCounted objects, and VELTObject's type name. The test classes
 * bump an external counter in their destructors. Each test can therefore show that the last handle
 * or holder deletes its object exactly once. This holds when the old object owns the new one, when
 * copies race on several threads, and when objects are copied or assigned by value without
 * carrying their counts.
 */
#include <VELTBase/VELTObject.h>
#include <VELTBase/VELTReferenceHandle.h>
#include <VELTBase/VELTUseCounted.h>

#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

namespace {

// Counts how often its destructor runs.
class Tracked : public VELTReferenceCount {
public:
  // Stores a pointer to the counter, so copies of this object report to the same one.
  explicit Tracked(std::atomic<int>& destroyed) : m_destroyed(&destroyed) {}
  Tracked(const Tracked&) = default;
  Tracked& operator=(const Tracked& other) {
    // Goes through the base assignment, which keeps this object's own count, then copies value
    // alone; child and the counter pointer stay as they were.
    VELTReferenceCount::operator=(other);
    value = other.value;
    return *this;
  }
  ~Tracked() override { ++*m_destroyed; }
  int value = 0;
  VELTTypedHandle<Tracked> child;  // lets one object own a handle to another

private:
  std::atomic<int>* m_destroyed;
};
using TrackedHandle = VELTTypedHandle<Tracked>;

TEST(VELTReferenceHandleTest, LastHandleDeletesExactlyOnce) {
  std::atomic<int> destroyed{0};
  auto* object = new Tracked(destroyed);
  // A fresh object has count 0; it is owned only once a handle takes it.
  EXPECT_EQ(object->GetReferenceCount(), 0u);
  {
    TrackedHandle a(object);
    // The sole handle reports itself as the last one.
    EXPECT_TRUE(a.IsLastCall());
    TrackedHandle b(a);
    TrackedHandle c;
    c = b;
    // Construction, copy and assignment each added one.
    EXPECT_EQ(object->GetReferenceCount(), 3u);
    EXPECT_FALSE(a.IsLastCall());
    EXPECT_EQ(static_cast<Tracked*>(c), object);
    EXPECT_EQ(c->value, 0);
    const TrackedHandle& constant = c;  // a const handle still gives the object itself
    constant->value = 5;
    EXPECT_EQ(a->value, 5);
    // Handles compare equal when they hold the same object.
    EXPECT_TRUE(a == c);
  }
  // Only the third handle leaving deleted the object.
  EXPECT_EQ(destroyed, 1);
}

TEST(VELTReferenceHandleTest, NullHandlesAndSelfAssignment) {
  TrackedHandle empty;
  EXPECT_FALSE(empty.IsValid());
  // An empty handle does not count as the last one.
  EXPECT_FALSE(empty.IsLastCall());
  EXPECT_EQ(static_cast<Tracked*>(empty), nullptr);
  TrackedHandle fromNull(static_cast<Tracked*>(nullptr));
  EXPECT_FALSE(fromNull.IsValid());

  std::atomic<int> destroyed{0};
  TrackedHandle a(new Tracked(destroyed));
  TrackedHandle b(a);
  TrackedHandle& self = a;
  // Self-assignment and assigning a handle to the same object must keep the count at 2.
  a = self;
  a = b;
  EXPECT_EQ(a->GetReferenceCount(), 2u);
  a = empty;
  // Emptying a dropped its count; b now holds the object alone.
  EXPECT_EQ(b->GetReferenceCount(), 1u);
  b = empty;
  // Dropping that last holder deletes it.
  EXPECT_EQ(destroyed, 1);
}

TEST(VELTReferenceHandleTest, AssigningFromAHandleTheOldObjectOwnsIsSafe) {
  std::atomic<int> destroyed{0};
  TrackedHandle parent(new Tracked(destroyed));
  parent->child = new Tracked(destroyed);
  Tracked* child = parent->child;
  // The parent dies during this assignment; the child must be taken first.
  parent = parent->child;
  // Only the parent was deleted; its child handle went with it, leaving the outer handle as the
  // child's sole owner.
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(static_cast<Tracked*>(parent), child);
  EXPECT_EQ(child->GetReferenceCount(), 1u);
}

TEST(VELTReferenceHandleTest, OrderComparesAddresses) {
  std::atomic<int> destroyed{0};
  auto* first = new Tracked(destroyed);
  auto* second = new Tracked(destroyed);
  TrackedHandle a(first), b(second);
  // Order follows the raw addresses of the objects.
  EXPECT_EQ(a < b, first < second);
  EXPECT_EQ(b < a, second < first);
  EXPECT_FALSE(a == b);
}

TEST(VELTReferenceHandleTest, CopiesOnManyThreadsDestroyOnce) {
  constexpr int kThreads = 8;
  constexpr int kCopies = 20000;
  for (int round = 0; round < 5; ++round) {
    std::atomic<int> destroyed{0};
    std::vector<std::thread> threads;
    {
      TrackedHandle shared(new Tracked(destroyed));
      for (int t = 0; t < kThreads; ++t) {
        // Each worker captures its own copy while the main handle still lives, so the count cannot
        // reach 0 before the workers start.
        threads.emplace_back([shared]() mutable {
          for (int i = 0; i < kCopies; ++i) {
            TrackedHandle copy(shared);
            TrackedHandle other;
            other = copy;
          }
        });
      }
    }  // the main thread's handle goes while the workers still copy theirs
    for (auto& t : threads) t.join();
    // Whichever thread drops the last handle deletes the object, once per round.
    EXPECT_EQ(destroyed, 1);
  }
}

TEST(VELTReferenceCountTest, CopyAndAssignmentDoNotCarryTheCount) {
  std::atomic<int> destroyed{0};
  TrackedHandle a(new Tracked(destroyed));
  TrackedHandle b(a);
  Tracked copy(*a);
  // A copy made from a held object starts unowned.
  EXPECT_EQ(copy.GetReferenceCount(), 0u);

  // Assigning a value to a held object leaves its holders' count alone, so the last
  // handle still deletes it exactly once.
  std::atomic<int> otherDestroyed{0};
  Tracked unheld(otherDestroyed);
  unheld.value = 7;
  *a = unheld;
  EXPECT_EQ(a->value, 7);
  // The assignment copied the value but not the count: a and b still hold the object.
  EXPECT_EQ(a->GetReferenceCount(), 2u);
  a = TrackedHandle();
  b = TrackedHandle();
  EXPECT_EQ(destroyed, 1);
  // The stack object given by value was never owned and is not deleted.
  EXPECT_EQ(otherDestroyed, 0);
}

TEST(VELTObjectTest, TypeNameAndKind) {
  VELTObject curve("Curve");
  EXPECT_STREQ(curve.GetTypeName(), "Curve");
  EXPECT_TRUE(curve.IsKindOf("Curve"));
  // IsKindOf needs the exact name: a different case, a prefix and null all fail.
  EXPECT_FALSE(curve.IsKindOf("curve"));
  EXPECT_FALSE(curve.IsKindOf(nullptr));
  EXPECT_FALSE(curve.IsKindOf("Curv"));
  EXPECT_EQ(curve.GetReferenceCount(), 0u);
  EXPECT_EQ(curve.GetName(), nullptr);

  for (const char* name : {static_cast<const char*>(nullptr), ""}) {
    VELTObject unnamed(name);
    // A null or empty name leaves no type name, and such an object is not of kind "".
    EXPECT_EQ(unnamed.GetTypeName(), nullptr);
    EXPECT_FALSE(unnamed.IsKindOf(""));
  }

  VELTObject copy(curve);
  EXPECT_STREQ(copy.GetTypeName(), "Curve");
  // The copy owns its own string: same text, different pointer.
  EXPECT_NE(copy.GetTypeName(), curve.GetTypeName());
  VELTObject other("Surface");
  other = curve;
  // Assignment replaces the type name with the source's.
  EXPECT_TRUE(other.IsKindOf("Curve"));
}

// Its destructor is protected, so the test ends these objects only through their holders.
class Counted : public VELTUseCounted {
public:
  explicit Counted(int& destroyed) : m_destroyed(&destroyed) {}
  Counted(const Counted&) = default;
  Counted& operator=(const Counted&) = default;
  Counted* child = nullptr;
  VELTUseCountedHolder childHolder;

protected:
  ~Counted() override { ++*m_destroyed; }

private:
  int* m_destroyed;
};

TEST(VELTUseCountedTest, HolderLifeCycle) {
  int destroyed = 0;
  auto* object = new Counted(destroyed);
  {
    VELTUseCountedHolder a(object);
    // GetCount reports the number of holders.
    EXPECT_EQ(object->GetCount(), 1);
    VELTUseCountedHolder b(a);
    VELTUseCountedHolder c;
    EXPECT_TRUE(c.IsEmpty());
    // SetImpl on an empty holder takes the object and adds a count.
    c.SetImpl(object);
    EXPECT_EQ(object->GetCount(), 3);
    c = a;  // the same object: nothing changes
    VELTUseCountedHolder& self = c;
    c = self;
    EXPECT_EQ(object->GetCount(), 3);
    EXPECT_EQ(c.GetImpl(), object);
  }
  // The object went with the last of the three holders.
  EXPECT_EQ(destroyed, 1);

  VELTUseCountedHolder empty(nullptr);
  EXPECT_TRUE(empty.IsEmpty());
}

TEST(VELTUseCountedTest, AssigningFromAHolderTheOldObjectOwnsIsSafe) {
  int destroyed = 0;
  auto* parent = new Counted(destroyed);
  auto* child = new Counted(destroyed);
  parent->childHolder.SetImpl(child);
  VELTUseCountedHolder holder(parent);
  // The parent, which owns the child's holder, is released during this assignment; the child is
  // taken first, so it survives with a count of 1.
  holder = parent->childHolder;
  EXPECT_EQ(destroyed, 1);
  EXPECT_EQ(holder.GetImpl(), child);
  EXPECT_EQ(child->GetCount(), 1);
}

TEST(VELTUseCountedTest, CopiesStartUnownedAndAssignmentKeepsTheCount) {
  int destroyed = 0;
  auto* original = new Counted(destroyed);
  VELTUseCountedHolder h1(original), h2(original);
  auto* copy = new Counted(*original);
  // The copy starts unowned, like copies of VELTReferenceCount objects.
  EXPECT_EQ(copy->GetCount(), 0);
  VELTUseCountedHolder h3(copy);
  *original = *copy;  // the value, not the ownership
  // The value assignment left the original's two holders counted.
  EXPECT_EQ(original->GetCount(), 2);
  h1 = VELTUseCountedHolder();
  // h2 still holds the original.
  EXPECT_EQ(destroyed, 0);
  h2 = VELTUseCountedHolder();
  h3 = VELTUseCountedHolder();
  // Each object went with its last holder.
  EXPECT_EQ(destroyed, 2);
}

}  // namespace
