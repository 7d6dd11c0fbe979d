#ifndef VELTBASE_GK_OBSERVABLEDOC_H
#define VELTBASE_GK_OBSERVABLEDOC_H

// The process-wide registry of observables: a translator publishes a value or a progress
// report under a path, a host attaches observers of the same kind to that path and is
// called back on each value. Paths are slash-separated, from the root "/".
// Thread safety: adding observables and attaching or removing observers lock the
// registry; publishing (Gk_ObsWraper) and the debug echo are not synchronised.

#include <VELTBase/Gk_ObsWraper.h>
#include <VELTBase/Gk_Observer.h>
#include <VELTBase/Gk_ROString.h>
#include <VELTBase/VELTBaseExport.h>

class VELTOutputStream;
class VELTString;

class VELTBASE_EXPORT Gk_ObservableDoc {
public:
  Gk_ObservableDoc() = delete;

  // Finds or makes the observable of `path`, sets its kind to `type` and returns a
  // wrapper on it named `path`. A VELTString path is read in the default narrow code page.
  static Gk_ObsWraper addObservable(const Gk_ROString& path, Gk_Observer::Type type);
  static Gk_ObsWraper addObservable(const VELTString& path, Gk_Observer::Type type);
  // A wrapper on the observable of `path` + "/" + `name` (just `path` for a null name),
  // without making anything; its observable is null when there is none.
  static Gk_ObsWraper fetchObservable(const Gk_ROString& path, const char* name);

  // False when the observable does not exist, the observer is null or of another kind, or
  // is attached already; true when attached.
  static bool attachObserver(const Gk_ROString& path, Gk_Observer* observer);
  // The same checks; true when the observer was attached and is now removed.
  static bool removeObserver(const Gk_ROString& path, Gk_Observer* observer);
  // Detaches every observer of the observable (nothing when it does not exist).
  static void removeAllObserver(const Gk_ROString& path);

  // The stream (not owned) that every published value is echoed to; returns the previous
  // one. Null turns the echo off (the default).
  static VELTOutputStream* installDebugStream(VELTOutputStream* stream);
};

#endif
