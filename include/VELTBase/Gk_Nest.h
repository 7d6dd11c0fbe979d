#ifndef VELTBASE_GK_NEST_H
#define VELTBASE_GK_NEST_H

// One node's contents in the process-wide registry tree: the options and observables
// held there, found by slash-separated paths ("/Translate/Progress") from the root.
// The nest owns what its arrays point to and deletes it with the last nest sharing them.
// Not synchronised: lookups that may create go through Gk_ObservableDoc, which locks.

#include <VELTBase/Gk_ROString.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTDynamicArray.h>
#include <VELTBase/VELTMemoryManager.h>

class Gk_Observable;
class VELTOption;
class VELTRoloNode;
class VELTStreamFormatter;

class VELTBASE_EXPORT Gk_Nest {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  Gk_Nest();
  // Copies share the two arrays (and so the options and observables in them).
  Gk_Nest(const Gk_Nest& other);
  Gk_Nest& operator=(const Gk_Nest& other);
  // Deletes every option and observable, last first, when no other nest shares them.
  virtual ~Gk_Nest();

  // The root of the tree, named "/": made on first use, destroyed at exit.
  static VELTRoloNode* fetchRoot();
  // The nest of the path's directory part (everything before the last component); with
  // `create` the missing directories are made. Leaves the path's offset at the last
  // component. The root when nothing matched or for a null path.
  static Gk_Nest* fetch(Gk_ROString* path, bool create);
  // The observable named by the last component, made (without observers) when absent and
  // `create` is true; null otherwise. An abort point (Gk_ErrMgr::checkAbort).
  static Gk_Observable* fetchObservable(const Gk_ROString& path, bool create);
  // The option named by the last component (read as US-ASCII), the latest added first;
  // made (undefined, with that name) when absent and `create` is true; null otherwise.
  // An abort point.
  static VELTOption* GetOption(const Gk_ROString& path, bool create);

  // The arrays themselves (not copies): what is added to them is owned by the nest.
  VELTDynamicArray<VELTOption*>& getOptions() { return m_options; }
  VELTDynamicArray<Gk_Observable*>& getObservables() { return m_observables; }

  // Writes one line per option ("name = value") and per observable ("name [kind]"),
  // each after the formatter's margin.
  virtual void serialize(VELTStreamFormatter& out) const;

private:
  void Release();

  VELTDynamicArray<VELTOption*> m_options;          // owned
  VELTDynamicArray<Gk_Observable*> m_observables;   // owned
};

#endif
