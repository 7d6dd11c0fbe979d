#ifndef VELTBASE_GK_OBSWRAPER_H
#define VELTBASE_GK_OBSWRAPER_H

// The publishing side of one observable: a translator gets it from Gk_ObservableDoc and
// sets values through it. Each value is echoed to the debug stream when one is installed
// ("name : value"), then handed to the attached observers of the matching kind; every
// other attached observer gets notifyOther().
// Not synchronised: the observer set is walked without a lock, and the progress timer is
// kept on the main thread only.

#include <VELTBase/Gk_CPUTime.h>
#include <VELTBase/Gk_String.h>
#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTMemoryManager.h>

class Gk_Observable;

class VELTBASE_EXPORT Gk_ObsWraper {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // `observable` is not owned and may be null (publishing then only echoes).
  Gk_ObsWraper(Gk_Observable* observable, const Gk_String& name);
  Gk_ObsWraper(const Gk_ObsWraper& other);
  Gk_ObsWraper& operator=(const Gk_ObsWraper& other);
  ~Gk_ObsWraper();

  // The path the wrapper was made for.
  const Gk_String& getName() const { return m_name; }
  Gk_Observable* getObservable() const { return m_observable; }

  void setInt(int value);
  void setDouble(double value);
  void setString(Gk_String value);
  // Progress: echoes "name( start) : max", flushes the debug stream and, on the main
  // thread, starts the wrapper's processor-time clock.
  void setMax(int max);
  void setDone(int done);
  // Progress: publishes the processor seconds since this wrapper's setMax on the main
  // thread; 0 on other threads and when the clock was never started ("name( over) : s").
  void setOver();
  void setIntInfo(int value);
  void setDoubleInfo(double value);
  void setStringInfo(Gk_String value);
  // Entity callbacks: no echo; observers of that kind get update(first, second).
  void setEntityCallback(void* first, void* second);

private:
  Gk_String m_name;
  Gk_Observable* m_observable;  // not owned
  Gk_CPUTime m_start;
  bool m_started;               // m_start holds a reading taken by setMax
};

#endif
