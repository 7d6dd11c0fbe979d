#ifndef VELTBASE_GK_OBSERVER_H
#define VELTBASE_GK_OBSERVER_H

// A host's listener on one observable of the registry (see Gk_ObservableDoc): derive from
// it, say which kind of value it takes, and override the operations of that kind.
// Observers are owned by the host; the registry only keeps pointers to them.
// Not synchronised: called on the thread that publishes.

#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

class VELTBASE_EXPORT Gk_Observer {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // The kind of an observable and of the observers that may be attached to it.
  enum Type : int {
    INTEGER = 0,          // update(int)
    DOUBLE = 1,           // update(double)
    STRING = 2,           // update(Gk_String)
    PROGRESS = 3,         // update(int max), done, over, intInfo, doubleInfo, stringInfo
    ENTITY_CALLBACK = 4   // update(void*, void*)
  };

  Gk_Observer() = default;
  virtual ~Gk_Observer();

  // Only observers whose kind equals the observable's kind can be attached to it.
  virtual Type getType() = 0;
  // A value of another kind than this observer's was published on its observable.
  virtual void notifyOther();
  // The value of this observer's kind; a progress observer receives its maximum through
  // update(int). The defaults do nothing.
  virtual void update(int value);
  virtual void update(double value);
  virtual void update(Gk_String value);
  virtual void update(void* first, void* second);
  // Progress only: work done so far, the end of the work with its processor seconds, and
  // side information. The defaults do nothing.
  virtual void done(int value);
  virtual void over(double seconds);
  virtual void intInfo(int value);
  virtual void doubleInfo(double value);
  virtual void stringInfo(Gk_String value);
};

#endif
