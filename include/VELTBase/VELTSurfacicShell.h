#ifndef VELTBASE_VELTSURFACICSHELL_H
#define VELTBASE_VELTSURFACICSHELL_H

// One tessellated shell in single precision: points and normals (three floats each),
// the face index list and colours (three floats each), identified by a key, a level of
// detail and a pass number. A shell either refers to arrays its caller keeps alive
// (SetData) or holds copies of its own (CopyData), which it frees when they are
// replaced and when it is destroyed.
// Not synchronised. Not copyable: a copy would share the arrays it owns.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>

class VELTBASE_EXPORT VELTSurfacicShell {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Every count 0 and every array null.
  VELTSurfacicShell(int key, int lod, int pass);
  // Frees the arrays the shell owns; the caller's arrays are left alone.
  virtual ~VELTSurfacicShell();
  VELTSurfacicShell(const VELTSurfacicShell&) = delete;
  VELTSurfacicShell& operator=(const VELTSurfacicShell&) = delete;

  // Refers to the caller's arrays as given (not copied, not owned; the caller keeps
  // them alive): nPoints and nNormals points and normals, nFaces face indices, nColors
  // colours. Arrays of an earlier CopyData are freed first. Success.
  virtual VELTResult SetData(int nPoints, const float* points, int nNormals, const float* normals, int nFaces,
                             const int* faces, int nColors, const float* colors);
  // Copies the caller's arrays into arrays of the shell's own (from the memory manager)
  // and frees the ones of an earlier CopyData; the caller's arrays may be the shell's own
  // current ones. An empty list (count 0) is stored as a null array. InvalidArgument,
  // with the shell unchanged, for a negative count or a null array with a positive
  // count; throws VELTAllocException, with the shell unchanged, when memory runs out.
  virtual VELTResult CopyData(int nPoints, const float* points, int nNormals, const float* normals, int nFaces,
                              const int* faces, int nColors, const float* colors);

  // The stored count and array (no copy: arrays the shell owns stay its own and live
  // until they are replaced or the shell is destroyed). Success.
  virtual VELTResult GetPoints(int& count, float*& points) const;
  virtual VELTResult GetFaces(int& count, int*& faces) const;
  virtual VELTResult GetNormals(int& count, float*& normals) const;
  virtual VELTResult GetColors(int& count, float*& colors) const;

  virtual long GetKey() const { return m_key; }
  virtual int GetLOD() const { return m_lod; }
  virtual int GetPass() const { return m_pass; }
  // False: the face list is plain.
  virtual bool IsStripped() const { return false; }

private:
  // Frees the arrays when the shell owns them; then all four are null and not owned.
  void ReleaseData();

  int m_key;
  int m_lod;
  int m_pass;
  int m_pointCount;
  float* m_points;
  int m_faceCount;
  int* m_faces;
  bool m_ownsData;
  int m_normalCount;
  float* m_normals;
  int m_colorCount;
  float* m_colors;
};

#endif
