#ifndef VELTBASE_GK_OBSERVABLE_H
#define VELTBASE_GK_OBSERVABLE_H

// A named value in the registry tree that observers of its kind attach to; publishing
// goes through a Gk_ObsWraper. Its text is both its name within its nest and what
// getValue() answers. Owned by its nest, which lives until the process ends.
// Not synchronised: changes to the observer set go through Gk_ObservableDoc, which locks.

#include <VELTBase/Gk_Observer.h>
#include <VELTBase/Gk_ROString.h>
#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTHashMap.h>
#include <VELTBase/VELTMemoryManager.h>

// The attached observers of one observable: a set (the value is always true).
typedef VELTHashMap<Gk_Observer*, bool> Gk_ObserverSet;

class VELTBASE_EXPORT Gk_Observable {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // No observers, kind INTEGER until the registry sets it.
  explicit Gk_Observable(const Gk_String& name, Gk_Observer::Type type = Gk_Observer::INTEGER);
  virtual ~Gk_Observable();
  Gk_Observable(const Gk_Observable&) = delete;
  Gk_Observable& operator=(const Gk_Observable&) = delete;

  // The name within the nest, which is also the observable's text value.
  const Gk_String& getValue() const { return m_value; }
  void setValue(const Gk_String& value) { m_value = value; }
  Gk_Observer::Type getType() const { return m_type; }
  void setType(Gk_Observer::Type type) { m_type = type; }
  // The attached observers (not owned).
  Gk_ObserverSet& getObservers() { return m_observers; }
  const Gk_ObserverSet& getObservers() const { return m_observers; }

protected:
  // The observable named by the path's last component, looked up (and with `create`
  // made) under the registry lock; null when absent.
  static Gk_Observable* fetch(const Gk_ROString& path, bool create);

private:
  friend class Gk_ObservableDoc;

  Gk_Observer::Type m_type;
  Gk_ObserverSet m_observers;
  Gk_String m_value;
};

#endif
