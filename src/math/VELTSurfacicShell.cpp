#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTSurfacicShell.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

// A block from the memory manager that is given back unless the shell takes it.
class Block {
public:
  Block() = default;
  Block(const Block&) = delete;
  Block& operator=(const Block&) = delete;
  ~Block() { VELTMemoryManager::Deallocate(m_data); }

  // A copy of `count` x `width` values of `source`; stays null for an empty list.
  // Throws VELTAllocException when the memory manager has no such block.
  template <class T>
  void Copy(const T* source, int count, int width) {
    if (count <= 0) return;
    const uint64_t bytes = static_cast<uint64_t>(count) * static_cast<uint64_t>(width) * sizeof(T);
    // A size beyond size_t is one the memory manager refuses as it refuses any too large.
    const std::size_t size = static_cast<std::size_t>(std::min<uint64_t>(bytes, SIZE_MAX));
    m_data = VELTMemoryManager::AllocateBytes(size);
    std::memcpy(m_data, source, size);
  }

  template <class T>
  T* Take() {
    T* data = static_cast<T*>(m_data);
    m_data = nullptr;
    return data;
  }

private:
  void* m_data = nullptr;
};

// A list of `count` entries can be read from `data`.
bool IsList(int count, const void* data) { return count == 0 || (count > 0 && data != nullptr); }

}  // namespace

VELTSurfacicShell::VELTSurfacicShell(int key, int lod, int pass)
    : m_key(key),
      m_lod(lod),
      m_pass(pass),
      m_pointCount(0),
      m_points(nullptr),
      m_faceCount(0),
      m_faces(nullptr),
      m_ownsData(false),
      m_normalCount(0),
      m_normals(nullptr),
      m_colorCount(0),
      m_colors(nullptr) {}

VELTSurfacicShell::~VELTSurfacicShell() { ReleaseData(); }

void VELTSurfacicShell::ReleaseData() {
  // Each owned array on its own: an empty point list does not mean the others are empty.
  if (m_ownsData) {
    VELTMemoryManager::Deallocate(m_points);
    VELTMemoryManager::Deallocate(m_normals);
    VELTMemoryManager::Deallocate(m_faces);
    VELTMemoryManager::Deallocate(m_colors);
  }
  m_points = nullptr;
  m_normals = nullptr;
  m_faces = nullptr;
  m_colors = nullptr;
  m_ownsData = false;
}

VELTResult VELTSurfacicShell::SetData(int nPoints, const float* points, int nNormals, const float* normals,
                                      int nFaces, const int* faces, int nColors, const float* colors) {
  ReleaseData();
  m_pointCount = nPoints;
  m_normalCount = nNormals;
  m_faceCount = nFaces;
  m_colorCount = nColors;
  // The shell never writes through these: it hands them back as the caller gave them.
  m_points = const_cast<float*>(points);
  m_normals = const_cast<float*>(normals);
  m_faces = const_cast<int*>(faces);
  m_colors = const_cast<float*>(colors);
  return VELTResult::Success;
}

VELTResult VELTSurfacicShell::CopyData(int nPoints, const float* points, int nNormals, const float* normals,
                                       int nFaces, const int* faces, int nColors, const float* colors) {
  if (!IsList(nPoints, points) || !IsList(nNormals, normals) || !IsList(nFaces, faces) ||
      !IsList(nColors, colors)) {
    return VELTResult::InvalidArgument;
  }
  // All copies are made before anything is freed: the sources may be this shell's own
  // arrays, and running out of memory half-way must leave the shell as it was.
  Block newPoints;
  Block newNormals;
  Block newFaces;
  Block newColors;
  newPoints.Copy(points, nPoints, 3);
  newNormals.Copy(normals, nNormals, 3);
  newFaces.Copy(faces, nFaces, 1);
  newColors.Copy(colors, nColors, 3);

  ReleaseData();
  m_ownsData = true;
  m_pointCount = nPoints;
  m_normalCount = nNormals;
  m_faceCount = nFaces;
  m_colorCount = nColors;
  m_points = newPoints.Take<float>();
  m_normals = newNormals.Take<float>();
  m_faces = newFaces.Take<int>();
  m_colors = newColors.Take<float>();
  return VELTResult::Success;
}

VELTResult VELTSurfacicShell::GetPoints(int& count, float*& points) const {
  count = m_pointCount;
  points = m_points;
  return VELTResult::Success;
}

VELTResult VELTSurfacicShell::GetFaces(int& count, int*& faces) const {
  count = m_faceCount;
  faces = m_faces;
  return VELTResult::Success;
}

VELTResult VELTSurfacicShell::GetNormals(int& count, float*& normals) const {
  count = m_normalCount;
  normals = m_normals;
  return VELTResult::Success;
}

VELTResult VELTSurfacicShell::GetColors(int& count, float*& colors) const {
  count = m_colorCount;
  colors = m_colors;
  return VELTResult::Success;
}
