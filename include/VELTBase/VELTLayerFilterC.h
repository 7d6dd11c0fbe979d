#ifndef VELTBASE_VELTLAYERFILTERC_H
#define VELTBASE_VELTLAYERFILTERC_H

// A layer filter: a list of layer numbers with an optional name, a current flag and a
// filter type (type 0 lets every layer through).
// Not synchronised.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>

class VELTBASE_EXPORT VELTLayerFilterC {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // 0: every layer passes; 2 is the type of a new filter.
  typedef int eLayerFilterType;

  // No name, not current, type 2, no layers.
  VELTLayerFilterC();
  // As Set() on a new filter (an invalid list gives the state of the default filter).
  VELTLayerFilterC(int count, int* layers, const VELTString& name, bool current, eLayerFilterType type);
  // Deep copies of name and layers.
  VELTLayerFilterC(const VELTLayerFilterC& other);
  VELTLayerFilterC& operator=(const VELTLayerFilterC& other);
  virtual ~VELTLayerFilterC();

  // Valid lists are count >= 1 with layers, or count 0 without; otherwise Failure and
  // nothing changes. An empty name leaves the filter unnamed. `layers` is copied.
  VELTResult Set(int count, int* layers, const VELTString& name, bool current, eLayerFilterType type);

  // Failure with `layer` = -1 outside 0 <= index < count.
  VELTResult GetLayerAt(int index, int& layer) const;
  VELTResult GetNumLayers(int& count) const;
  // Failure (name untouched) when the filter has no name.
  VELTResult GetName(VELTString& name) const;
  // Failure for an empty name (the old one stays).
  VELTResult SetName(const VELTString& name);
  // True when the type is 0.
  VELTResult IsALLLayerFilter(bool& all) const;
  VELTResult IsCurrent(bool& current) const;
  VELTResult SetCurrent(bool current);
  VELTResult GetLayerFilterType(eLayerFilterType& type) const;
  VELTResult SetLayerFilterType(eLayerFilterType type);

private:
  VELTString* name;  // owned; null without a name
  bool current;
  eLayerFilterType type;
  VELTDynamicArray<int> layers;
};

#endif
