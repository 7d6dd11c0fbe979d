/*
 * Publishes values to named observables and manages the observers that receive them.
 * Gk_ObservableDoc resolves slash-separated paths through Gk_Nest while holding the registry
 * mutex. addObservable creates any missing directories and the observable, while fetch, attach and
 * remove only look one up. The returned Gk_ObsWraper keeps the observable pointer and its path
 * text. Most of its set calls first echo "name : value" to the debug stream, if one is installed,
 * and then hand the value to the observers of the matching kind, without taking the registry lock.
 */
#include <VELTBase/Gk_Nest.h>
#include <VELTBase/Gk_ObsWraper.h>
#include <VELTBase/Gk_Observable.h>
#include <VELTBase/Gk_ObservableDoc.h>
#include <VELTBase/VELTOutputStream.h>
#include <VELTBase/VELTSingletonThreadPool.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTStringUtil.h>

#include "runtime/Gk_ObservableRegistry.h"

namespace {

// The echo of every published value; writes nothing until a host installs a stream.
VELTStreamFormatter& DebugEcho() {
  // A function-local static, built on first use and shared by every wrapper, so one installed
  // stream receives the echo of all of them.
  static VELTStreamFormatter echo;
  return echo;
}

// One line "name<separator>value" on the debug stream, when one is installed.
template <class T>
void Echo(const Gk_String& name, const char* separator, const T& value) {
  VELTStreamFormatter& echo = DebugEcho();
  // With no stream installed, nothing is formatted at all.
  if (echo.getOutputStream() == nullptr) return;
  echo << name << separator << value << echo.newline;
}

// Hands a value to the observers of `observable`: those of `kind` through `deliver`, the
// others through notifyOther().
template <class Deliver>
void Publish(Gk_Observable* observable, Gk_Observer::Type kind, Deliver deliver) {
  if (observable == nullptr) return;
  Gk_ObserverSet::Iterator_t it(observable->getObservers());
  Gk_Observer* observer = nullptr;
  bool attached = false;
  while (it.Next(observer, attached)) {
    if (observer == nullptr) continue;
    // The comparison is with the kind being delivered, not the observable's own type. For example,
    // setInt on a PROGRESS observable, whose observers are all PROGRESS, reaches each of them only
    // through notifyOther.
    if (observer->getType() == kind) {
      deliver(*observer);
    } else {
      observer->notifyOther();
    }
  }
}

// The observable of `path` with the checks shared by attach and remove: it exists, the
// observer is given and of the observable's kind. Call under the registry lock.
Gk_Observable* Checked(const Gk_ROString& path, Gk_Observer* observer) {
  if (observer == nullptr) return nullptr;
  // Create is false here, so attaching or removing never makes a directory or an observable.
  Gk_Observable* observable = Gk_Nest::fetchObservable(path, false);
  // This type match is what keeps every attached observer of the observable's own type.
  if (observable == nullptr || observer->getType() != observable->getType()) return nullptr;
  return observable;
}

}  // namespace

// Gk_ObservableDoc

Gk_ObsWraper Gk_ObservableDoc::addObservable(const Gk_ROString& path, Gk_Observer::Type type) {
  Gk_Observable* observable = nullptr;
  {
    VELTMutex::LockGuard_t lock(velt::runtime::ObservableRegistryMutex());
    // With create set, the missing directories and the observable are made. The type is
    // overwritten on every call, so re-adding a path with another type changes the kind of an
    // existing observable and of what its observers will be sent.
    observable = Gk_Nest::fetchObservable(path, true);
    observable->setType(type);
  }
  // The wrapper is built after the lock is released; the path text becomes the name used in its
  // echo lines.
  return Gk_ObsWraper(observable, Gk_String(path));
}

Gk_ObsWraper Gk_ObservableDoc::addObservable(const VELTString& path, Gk_Observer::Type type) {
  // A failed conversion leaves the pointer null, which is then treated as an empty path.
  char* narrow = nullptr;
  (void)VELTStringToChars(path, narrow);
  const Gk_ROString text(narrow != nullptr ? narrow : "");
  (void)VELTReleaseChars(narrow);
  return addObservable(text, type);
}

Gk_ObsWraper Gk_ObservableDoc::fetchObservable(const Gk_ROString& path, const char* name) {
  // fetchObservable("a/b", "c") looks up "a/b/c"; a null name uses the path as it stands.
  Gk_String full(path);
  if (name != nullptr) {
    full.append("/");
    full.append(name);
  }
  const Gk_ROString text(static_cast<char*>(full));
  // Nothing is created, so the wrapper may hold a null observable; its set calls then only echo.
  return Gk_ObsWraper(Gk_Observable::fetch(text, false), full);
}

bool Gk_ObservableDoc::attachObserver(const Gk_ROString& path, Gk_Observer* observer) {
  VELTMutex::LockGuard_t lock(velt::runtime::ObservableRegistryMutex());
  Gk_Observable* observable = Checked(path, observer);
  // False when the observer is null, the observable is missing or the types differ; otherwise the
  // set's Insert decides the result.
  return observable != nullptr && observable->getObservers().Insert(observer, true);
}

bool Gk_ObservableDoc::removeObserver(const Gk_ROString& path, Gk_Observer* observer) {
  VELTMutex::LockGuard_t lock(velt::runtime::ObservableRegistryMutex());
  Gk_Observable* observable = Checked(path, observer);
  return observable != nullptr && observable->getObservers().Remove(observer);
}

void Gk_ObservableDoc::removeAllObserver(const Gk_ROString& path) {
  VELTMutex::LockGuard_t lock(velt::runtime::ObservableRegistryMutex());
  // Unlike attach and remove, there is no type check: every observer of the observable is cleared.
  Gk_Observable* observable = Gk_Nest::fetchObservable(path, false);
  if (observable != nullptr) observable->getObservers().Clear();
}

VELTOutputStream* Gk_ObservableDoc::installDebugStream(VELTOutputStream* stream) {
  return DebugEcho().installOutputStream(stream);
}

// Gk_ObsWraper

Gk_ObsWraper::Gk_ObsWraper(Gk_Observable* observable, const Gk_String& name)
    : m_name(name), m_observable(observable), m_start(0), m_started(false) {}

Gk_ObsWraper::Gk_ObsWraper(const Gk_ObsWraper& other) = default;
Gk_ObsWraper& Gk_ObsWraper::operator=(const Gk_ObsWraper& other) = default;
Gk_ObsWraper::~Gk_ObsWraper() = default;

void Gk_ObsWraper::setInt(int value) {
  Echo(m_name, " : ", value);
  Publish(m_observable, Gk_Observer::INTEGER, [value](Gk_Observer& o) { o.update(value); });
}

void Gk_ObsWraper::setDouble(double value) {
  Echo(m_name, " : ", value);
  Publish(m_observable, Gk_Observer::DOUBLE, [value](Gk_Observer& o) { o.update(value); });
}

void Gk_ObsWraper::setString(Gk_String value) {
  Echo(m_name, " : ", value);
  // Taken by reference, which is safe because Publish runs the lambda before returning; update
  // takes Gk_String by value, so each observer receives its own copy.
  Publish(m_observable, Gk_Observer::STRING, [&value](Gk_Observer& o) { o.update(value); });
}

void Gk_ObsWraper::setMax(int max) {
  Echo(m_name, "( start) : ", max);
  // The start line is flushed before the clock is read, so it appears ahead of any work being
  // timed.
  VELTOutputStream* stream = DebugEcho().getOutputStream();
  if (stream != nullptr) stream->flush();
  // Only thread ID 0 records a start; on other threads m_started keeps its previous value.
  if (VELTSingletonThreadPool::GetCurrentThreadID() == 0) {
    m_start.now();
    m_started = m_start.milliseconds() >= 0;  // -1: the processor time is not known
  }
  Publish(m_observable, Gk_Observer::PROGRESS, [max](Gk_Observer& o) { o.update(max); });
}

void Gk_ObsWraper::setDone(int done) {
  Echo(m_name, " : ", done);
  Publish(m_observable, Gk_Observer::PROGRESS, [done](Gk_Observer& o) { o.done(done); });
}

void Gk_ObsWraper::setOver() {
  // Elapsed from this wrapper's own start only: without one (setMax never called on the
  // main thread) the clock reading alone would be the whole process's processor time.
  double seconds = 0.0;
  // Without a start, or on a thread other than ID 0, the echo and the observers receive 0.0
  // seconds.
  if (m_started && VELTSingletonThreadPool::GetCurrentThreadID() == 0) {
    Gk_CPUTime now;
    now.now();
    if (now.milliseconds() >= 0) {
      now -= m_start;
      seconds = now.seconds();
    }
  }
  Echo(m_name, "( over) : ", seconds);
  Publish(m_observable, Gk_Observer::PROGRESS, [seconds](Gk_Observer& o) { o.over(seconds); });
}

void Gk_ObsWraper::setIntInfo(int value) {
  Echo(m_name, " : ", value);
  // The info calls are delivered to PROGRESS observers, like the max, done and over calls.
  Publish(m_observable, Gk_Observer::PROGRESS, [value](Gk_Observer& o) { o.intInfo(value); });
}

void Gk_ObsWraper::setDoubleInfo(double value) {
  Echo(m_name, " : ", value);
  Publish(m_observable, Gk_Observer::PROGRESS, [value](Gk_Observer& o) { o.doubleInfo(value); });
}

void Gk_ObsWraper::setStringInfo(Gk_String value) {
  Echo(m_name, " : ", value);
  Publish(m_observable, Gk_Observer::PROGRESS, [&value](Gk_Observer& o) { o.stringInfo(value); });
}

void Gk_ObsWraper::setEntityCallback(void* first, void* second) {
  // No echo here; only ENTITY_CALLBACK observers receive the pair, through update(void*, void*).
  Publish(m_observable, Gk_Observer::ENTITY_CALLBACK,
          [first, second](Gk_Observer& o) { o.update(first, second); });
}
