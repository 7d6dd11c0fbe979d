#ifndef VELTBASE_VELTPOLYLINESET_H
#define VELTBASE_VELTPOLYLINESET_H

// A view of polylines held in the caller's arrays: points (three floats each), the
// polyline list (ints) and colours (floats), identified by a key. Nothing is copied: the
// caller keeps the arrays alive as long as the set refers to them and frees them itself.
// Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>

class VELTBASE_EXPORT VELTPolylineSet {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // All counts 0, all arrays null.
  explicit VELTPolylineSet(int key);
  // Frees nothing: the arrays are the caller's.
  virtual ~VELTPolylineSet();

  virtual long GetKey() const { return m_key; }
  // Refers to the arrays as given (not copied, not owned) with their counts. Success.
  virtual VELTResult SetData(int pointCount, const float* points, int polylineCount, const int* polylines,
                             int colorCount, const float* colors);
  // The stored counts and arrays, as given to SetData (null before). Success.
  virtual VELTResult GetPoints(int& count, float*& points) const;
  virtual VELTResult GetPolylines(int& count, int*& polylines) const;
  virtual VELTResult GetColors(int& count, float*& colors) const;

private:
  long m_key;
  int m_pointCount;
  float* m_points;
  int m_polylineCount;
  int* m_polylines;
  int m_colorCount;
  float* m_colors;
};

#endif
