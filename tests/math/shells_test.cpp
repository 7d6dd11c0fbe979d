/*
 * Tests the surface shell classes: construction, `SetData`, which leaves the shell pointing at the
 * caller's arrays, and `CopyData`, which makes the shell hold copies of its own. They also cover
 * freeing copies when they are replaced, refusing lists that cannot be read, and out-of-memory
 * behaviour. `LiveBlockCounter` swaps the memory manager's allocate and discard hooks for counting
 * ones, so a test can see how many blocks a shell owns. `Mesh` supplies the four lists, and
 * `Describe` flattens a shell's counts, addresses and contents into one string for
 * before-and-after comparison. Each counter must be created before, and destroyed after, the
 * shells whose blocks it counts.
 */
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTStrippedShell.h>
#include <VELTBase/VELTSurfacicShell.h>
#include <VELTBase/VELTUnrecoverableError.h>
#include <gtest/gtest.h>

#include "containers/failing_allocator.h"

#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Results are compared by value with `EXPECT_EQ`, so one constant per outcome serves every test.
const VELTResult kSuccess(VELTResult::Success);
const VELTResult kInvalid(VELTResult::InvalidArgument);

// Routes the memory manager to the system allocator through functions that count the
// blocks live, and puts the allocator back when it goes. Every block made in its scope
// must be freed there.
class LiveBlockCounter {
public:
  // The alloc type and both hooks are saved in the initialiser list, before the body overwrites
  // them. The static count is reset so that each counter starts from zero.
  LiveBlockCounter()
      : m_type(VELTMemoryManager::GetAllocType()), m_allocate(VELTMemoryAllocate), m_discard(VELTMemoryDiscard) {
    VELTMemoryManager::SetAllocType(VELTMemoryManager::SystemAllocation);
    VELTMemoryAllocate = &Allocate;
    VELTMemoryDiscard = &Discard;
    s_live = 0;
  }
  // Puts the hooks and the alloc type back. Blocks counted by this object are expected to be gone
  // by now.
  ~LiveBlockCounter() {
    VELTMemoryAllocate = m_allocate;
    VELTMemoryDiscard = m_discard;
    VELTMemoryManager::SetAllocType(m_type);
  }
  // Not copyable, so only one object restores each saved set of hooks.
  LiveBlockCounter(const LiveBlockCounter&) = delete;
  LiveBlockCounter& operator=(const LiveBlockCounter&) = delete;

  int Live() const { return s_live; }

private:
  // Each request counts one block, whatever its size.
  static void* Allocate(std::size_t size) {
    ++s_live;
    return std::malloc(size);
  }
  // A null discard is not counted, so a shell discarding an empty list leaves the count unchanged.
  static void Discard(void* block) {
    if (block != nullptr) --s_live;
    std::free(block);
  }

  // Static because the hooks are plain function pointers with no object to reach. Every live
  // counter therefore shares this one count.
  inline static int s_live = 0;
  VELTMemoryManager::AllocationType m_type;
  void* (*m_allocate)(std::size_t);
  void (*m_discard)(void*);
};

// Four small lists a shell can refer to or copy.
struct Mesh {
  // Twelve floats read three at a time make the four points. `Describe` and the tests read normals
  // and colours with width 3 as well.
  std::vector<float> points = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};  // 4 points
  std::vector<float> normals = {0, 0, 1, 0, 0, 1};                  // 2 normals
  std::vector<int> faces = {3, 0, 1, 2, 3, 0, 2, 3};                  // 8 indices
  std::vector<float> colors = {1, 0, 0};                              // 1 colour

  // Counts are in elements of each list (4 points, 2 normals, 8 face ints, 1 colour). The shell
  // may keep these pointers, so the `Mesh` must outlive it.
  VELTResult SetInto(VELTSurfacicShell& shell) const {
    return shell.SetData(4, points.data(), 2, normals.data(), 8, faces.data(), 1, colors.data());
  }
  VELTResult CopyInto(VELTSurfacicShell& shell) const {
    return shell.CopyData(4, points.data(), 2, normals.data(), 8, faces.data(), 1, colors.data());
  }
};

// Copies count times width elements, for example `Read(4, 3, points)` copies 12 floats. A null
// pointer gives an empty vector whatever the count.
template <class T>
std::vector<T> Read(int count, int width, const T* data) {
  return data != nullptr ? std::vector<T>(data, data + count * width) : std::vector<T>();
}

// Counts, addresses and contents of the four lists.
std::string Describe(const VELTSurfacicShell& shell) {
  // The getters' results are ignored: a failed get leaves `n` and the pointer as the previous call
  // set them. The output repeats "count@address:values;" per list. An empty shell gives "0@0:;"
  // for each float list and "0@0:" for faces. Including the addresses means a reallocation with
  // equal contents still shows as a change.
  int n = 0;
  float* f = nullptr;
  int* i = nullptr;
  std::ostringstream out;
  const auto floats = [&](const std::vector<float>& v) {
    for (float x : v) out << x << ",";
    out << ";";
  };
  (void)shell.GetPoints(n, f);
  out << n << "@" << f << ":";
  floats(Read(n, 3, f));
  (void)shell.GetNormals(n, f);
  out << n << "@" << f << ":";
  floats(Read(n, 3, f));
  (void)shell.GetColors(n, f);
  out << n << "@" << f << ":";
  floats(Read(n, 3, f));
  (void)shell.GetFaces(n, i);
  out << n << "@" << i << ":";
  for (int x : Read(n, 1, i)) out << x << ",";
  return out.str();
}

TEST(VELTSurfacicShellTest, NewShells) {
  // The stripped shell is read through a base-class reference, so key, LOD and `IsStripped` are
  // answered through the base interface.
  const VELTSurfacicShell plain(7, 2, 1);
  const VELTStrippedShell stripped(8, 3, 0);
  const VELTSurfacicShell& strippedAsBase = stripped;
  EXPECT_EQ(plain.GetKey(), 7);
  EXPECT_EQ(plain.GetLOD(), 2);
  EXPECT_EQ(plain.GetPass(), 1);
  EXPECT_FALSE(plain.IsStripped());
  EXPECT_EQ(strippedAsBase.GetKey(), 8);
  EXPECT_EQ(strippedAsBase.GetLOD(), 3);
  EXPECT_TRUE(strippedAsBase.IsStripped());

  // The count and pointer start non-empty so the test shows that `GetFaces` overwrites them with 0
  // and null.
  int count = -1;
  int dummy = 0;
  int* faces = &dummy;
  EXPECT_EQ(plain.GetFaces(count, faces), kSuccess);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(faces, nullptr);
  EXPECT_EQ(Describe(plain), "0@0:;0@0:;0@0:;0@0:");
}

TEST(VELTSurfacicShellTest, SetDataRefersToTheCallersArrays) {
  const Mesh mesh;
  const Mesh original;
  {
    const LiveBlockCounter blocks;
    // Heap-held so it can be destroyed while the counter is still active.
    auto shell = std::make_unique<VELTStrippedShell>(1, 0, 0);
    EXPECT_EQ(mesh.SetInto(*shell), kSuccess);
    int count = 0;
    float* points = nullptr;
    int* faces = nullptr;
    EXPECT_EQ(shell->GetPoints(count, points), kSuccess);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(points, mesh.points.data());
    EXPECT_EQ(shell->GetFaces(count, faces), kSuccess);
    EXPECT_EQ(count, 8);
    EXPECT_EQ(faces, mesh.faces.data());
    // Destroyed inside the counter's scope. A live count of zero shows that referring to the
    // caller's arrays allocated nothing that outlived the shell.
    shell.reset();
    EXPECT_EQ(blocks.Live(), 0);
  }
  // Destroying the shell freed nothing of the caller's (the sanitizer would see it) and
  // changed nothing.
  EXPECT_EQ(mesh.points, original.points);
  EXPECT_EQ(mesh.faces, original.faces);
}

TEST(VELTSurfacicShellTest, CopyDataHoldsCopiesOfItsOwn) {
  // Declared before the shell's block, so the shell is destroyed while counting still runs. The
  // expected 4 is one block per list.
  const LiveBlockCounter blocks;
  Mesh mesh;
  {
    VELTSurfacicShell shell(1, 0, 0);
    EXPECT_EQ(mesh.CopyInto(shell), kSuccess);
    EXPECT_EQ(blocks.Live(), 4);
    int count = 0;
    float* points = nullptr;
    EXPECT_EQ(shell.GetPoints(count, points), kSuccess);
    EXPECT_EQ(count, 4);
    EXPECT_NE(points, mesh.points.data());
    EXPECT_EQ(Read(count, 3, points), mesh.points);
    float* normals = nullptr;
    EXPECT_EQ(shell.GetNormals(count, normals), kSuccess);
    EXPECT_EQ(Read(count, 3, normals), mesh.normals);
    int* faces = nullptr;
    EXPECT_EQ(shell.GetFaces(count, faces), kSuccess);
    EXPECT_EQ(Read(count, 1, faces), mesh.faces);
    float* colors = nullptr;
    EXPECT_EQ(shell.GetColors(count, colors), kSuccess);
    EXPECT_EQ(Read(count, 3, colors), mesh.colors);

    // The copies do not follow the caller's arrays.
    mesh.points[0] = 99.0f;
    // The copy keeps its own first coordinate, 0.
    EXPECT_EQ(points[0], 0.0f);
  }
  EXPECT_EQ(blocks.Live(), 0);
}

// Replacing copied arrays frees them, by either setter; copying from the shell's own
// arrays works.
TEST(VELTSurfacicShellTest, ReplacingCopiedArraysFreesThem) {
  const LiveBlockCounter blocks;
  const Mesh mesh;
  VELTSurfacicShell shell(1, 0, 0);
  // The second copy frees the first four blocks, so the count stays at 4 rather than 8. Switching
  // to `SetData` then frees all of them.
  EXPECT_EQ(mesh.CopyInto(shell), kSuccess);
  EXPECT_EQ(mesh.CopyInto(shell), kSuccess);
  EXPECT_EQ(blocks.Live(), 4);
  EXPECT_EQ(mesh.SetInto(shell), kSuccess);
  EXPECT_EQ(blocks.Live(), 0);
  EXPECT_EQ(mesh.CopyInto(shell), kSuccess);

  int nPoints = 0, nNormals = 0, nFaces = 0, nColors = 0;
  float* points = nullptr;
  float* normals = nullptr;
  float* colors = nullptr;
  int* faces = nullptr;
  (void)shell.GetPoints(nPoints, points);
  (void)shell.GetNormals(nNormals, normals);
  (void)shell.GetFaces(nFaces, faces);
  (void)shell.GetColors(nColors, colors);
  // The sources are the shell's current copies, which this call replaces. The unchanged contents
  // and the count of 4 show the new copies were read before the old ones were freed.
  EXPECT_EQ(shell.CopyData(nPoints, points, nNormals, normals, nFaces, faces, nColors, colors), kSuccess);
  EXPECT_EQ(blocks.Live(), 4);
  (void)shell.GetPoints(nPoints, points);
  EXPECT_EQ(Read(nPoints, 3, points), mesh.points);

  // Empty lists are null arrays, and the other copies are still freed with the shell.
  EXPECT_EQ(shell.CopyData(0, nullptr, 2, mesh.normals.data(), 8, mesh.faces.data(), 0, nullptr), kSuccess);
  EXPECT_EQ(blocks.Live(), 2);
  (void)shell.GetPoints(nPoints, points);
  EXPECT_EQ(points, nullptr);
  // An all-empty `SetData` releases the two remaining copies.
  EXPECT_EQ(shell.SetData(0, nullptr, 0, nullptr, 0, nullptr, 0, nullptr), kSuccess);
  EXPECT_EQ(blocks.Live(), 0);
}

TEST(VELTSurfacicShellTest, CopyDataRefusesListsItCannotRead) {
  const Mesh mesh;
  VELTSurfacicShell shell(1, 0, 0);
  EXPECT_EQ(mesh.CopyInto(shell), kSuccess);
  // The snapshot includes addresses, so equality afterwards shows no refused call replaced or
  // freed anything.
  const std::string before = Describe(shell);
  // Refused inputs here are a negative count, null points with a count of 4, and null faces with a
  // count of 8.
  EXPECT_EQ(shell.CopyData(-1, mesh.points.data(), 2, mesh.normals.data(), 8, mesh.faces.data(), 1,
                           mesh.colors.data()),
            kInvalid);
  EXPECT_EQ(shell.CopyData(4, nullptr, 2, mesh.normals.data(), 8, mesh.faces.data(), 1, mesh.colors.data()),
            kInvalid);
  EXPECT_EQ(shell.CopyData(4, mesh.points.data(), 2, mesh.normals.data(), 8, nullptr, 1, mesh.colors.data()),
            kInvalid);
  EXPECT_EQ(Describe(shell), before);
}

TEST(VELTSurfacicShellTest, CopyDataOutOfMemoryLeavesTheShellAsItWas) {
  FailingAllocatorGuard guard;
  const Mesh mesh;
  const Mesh other;
  // The helper gets the guard, a factory for a shell already holding copies of `mesh`, an attempt
  // to copy `other` into it, and `Describe` to compare states. It returns an int, which the test
  // expects to be 4.
  const int failures = ExpectUnchangedOnEveryFailure(
      guard,
      [&] {
        auto shell = std::make_shared<VELTSurfacicShell>(1, 0, 0);
        EXPECT_EQ(mesh.CopyInto(*shell), kSuccess);
        return shell;
      },
      [&](std::shared_ptr<VELTSurfacicShell>& shell) { (void)other.CopyInto(*shell); },
      [](const std::shared_ptr<VELTSurfacicShell>& shell) { return Describe(*shell); });
  EXPECT_EQ(failures, 4);  // one failure per array
}

}  // namespace
