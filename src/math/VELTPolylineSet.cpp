/*
 * A polyline set that records arrays of points, polylines and colors with their counts. SetData
 * passes them all in together, and the getters read them back. It stores only the caller's
 * pointers, copying and freeing nothing.
 */
#include <VELTBase/VELTPolylineSet.h>

VELTPolylineSet::VELTPolylineSet(int key)
    : m_key(key),
      m_pointCount(0),
      m_points(nullptr),
      m_polylineCount(0),
      m_polylines(nullptr),
      m_colorCount(0),
      m_colors(nullptr) {}

VELTPolylineSet::~VELTPolylineSet() = default;

VELTResult VELTPolylineSet::SetData(int pointCount, const float* points, int polylineCount, const int* polylines,
                                    int colorCount, const float* colors) {
  // Counts are kept as given and are not checked against the arrays; the caller must keep the
  // arrays alive while the set refers to them.
  m_pointCount = pointCount;
  m_polylineCount = polylineCount;
  m_colorCount = colorCount;
  // The set never writes through these: it hands them back as the caller gave them.
  m_points = const_cast<float*>(points);
  m_polylines = const_cast<int*>(polylines);
  m_colors = const_cast<float*>(colors);
  return VELTResult::Success;
}

VELTResult VELTPolylineSet::GetPoints(int& count, float*& points) const {
  count = m_pointCount;
  points = m_points;
  return VELTResult::Success;
}

VELTResult VELTPolylineSet::GetPolylines(int& count, int*& polylines) const {
  count = m_polylineCount;
  polylines = m_polylines;
  return VELTResult::Success;
}

VELTResult VELTPolylineSet::GetColors(int& count, float*& colors) const {
  count = m_colorCount;
  colors = m_colors;
  return VELTResult::Success;
}
