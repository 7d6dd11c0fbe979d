#ifndef VELTBASE_VELTBOX_H
#define VELTBASE_VELTBOX_H

// The base of the axis-aligned boxes VELTBox2D and VELTBox3D: one Gk_Domain per axis.
// What all boxes answer, whatever their number of axes.
// Not synchronised: a value.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>

class VELTBASE_EXPORT VELTBox {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // Every axis becomes the empty domain (no extent yet, tolerance Gk_Def::FuzzKnot).
  // Success.
  virtual VELTResult Reset() = 0;
  // Moves every bounded end of every axis outwards by e. True.
  virtual bool expand(double e) = 0;
  // The number of axes: 2 or 3.
  virtual int GetDimension() const = 0;
  virtual ~VELTBox();

protected:
  VELTBox() = default;
  VELTBox(const VELTBox&) = default;
  VELTBox& operator=(const VELTBox&) = default;
};

#endif
