#ifndef VELTBASE_VELTPOINT_H
#define VELTBASE_VELTPOINT_H

// The base of the double-precision point family: up to three coordinates, of which the
// first `dimension` are in use. Points are shared through VELTPointHandle; the typed
// members of VELTPoint2D and VELTPoint3D are what translators normally use.
// Not synchronised: a point is a value; share it between threads only for reading.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTReferenceCount.h>
#include <VELTBase/VELTReferenceHandle.h>

class VELTStreamFormatter;

class VELTBASE_EXPORT VELTPoint : public VELTReferenceCount {
public:
  // All three coordinates 0. The number of coordinates in use is `dimension`, held to
  // 0..3 (the storage has three).
  explicit VELTPoint(int dimension)
      : m_coords{0.0, 0.0, 0.0}, m_dimension(dimension < 0 ? 0 : (dimension > 3 ? 3 : dimension)) {}
  // Copies the coordinates and the dimension.
  VELTPoint(const VELTPoint& other) = default;
  // Copies the coordinates that `other` uses (through its operator[]) and sets the rest
  // of the storage to 0; this point keeps its own dimension.
  VELTPoint& operator=(const VELTPoint& other);
  ~VELTPoint() override;

  // Coordinate `index`: an index below 0 gives the first coordinate, one at or beyond
  // the dimension the last one in use. Never reports an error.
  virtual double operator[](int index) const;
  virtual double& operator[](int index);
  // -1 here; 2 and 3 in the derived points. The loops use the stored dimension.
  virtual int GetDimension() const;
  // Euclidean length over the coordinates in use.
  virtual double Length() const;
  virtual void Negate();
  virtual void Multiply(double factor);
  // Does nothing when `divisor` is 0.
  virtual void Divide(double divisor);
  // Abort point. Runs over this point's dimension (a mismatch is not reported).
  virtual void Substract(const VELTPoint& other);
  // Abort point. Runs over this point's dimension (a mismatch is not reported).
  virtual void Add(const VELTPoint& other);
  // Abort point. Copies the coordinates in use into the same places of `target`.
  virtual void CopyIn(VELTPoint& target) const;
  // Each coordinate in use with the formatter's double output, followed by a blank.
  virtual void Dump(VELTStreamFormatter& out) const;

  // Abort point. Euclidean distance over this point's coordinates.
  double DistanceTo(const VELTPoint& other) const;
  // Abort point. True when every coordinate in use differs from `other`'s by at most
  // |tol|.
  bool IsWithinTolerance(const VELTPoint& other, double tol) const;
  // Abort point. As above with the tolerance |tolerances[i]| for coordinate i.
  bool IsWithinTolerance(const VELTPoint& other, const VELTPoint& tolerances) const;

protected:
  // The storage slot that `index` reads under the index rule.
  int Slot(int index) const {
    if (index >= m_dimension) index = m_dimension - 1;
    return index < 0 ? 0 : index;
  }

  double m_coords[3];
  int m_dimension;  // coordinates in use, 0..3
};

typedef VELTTypedHandle<VELTPoint> VELTPointHandle;

// Calls point.Dump(f).
VELTBASE_EXPORT VELTStreamFormatter& operator<<(VELTStreamFormatter& f, const VELTPoint& point);

#endif
