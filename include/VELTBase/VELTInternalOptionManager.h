#ifndef VELTBASE_VELTINTERNALOPTIONMANAGER_H
#define VELTBASE_VELTINTERNALOPTIONMANAGER_H

// The process-wide store of options that the library's components set and read by name
// without passing an option collection around, and the copy of one component's option
// values onto the same-named options of another (/XStep/... onto /XIges/...).
// Not synchronised: the store is global and unlocked; use it from one thread at a time.

#include <VELTBase/VELTBaseExport.h>
#include <VELTBase/VELTHashMap.h>
#include <VELTBase/VELTMemoryManager.h>
#include <VELTBase/VELTOption.h>
#include <VELTBase/VELTString.h>

class VELTOptions;

class VELTBASE_EXPORT VELTInternalOptionManager {
public:
  VELT_DECLARE_MEMORY_OPERATORS

  // The store: option names to heap options, names compared and hashed without letter
  // case. It owns the options it points to and deletes them with itself.
  class VELTBASE_EXPORT VELTInternalOptionsMap {
  public:
    VELT_DECLARE_MEMORY_OPERATORS

    typedef VELTHashMap<VELTString, VELTOption*> Map_t;

    // Empty, with room for 12 options (17 slots).
    VELTInternalOptionsMap();
    // The copy owns copies of the other's options, so each map deletes only its own.
    VELTInternalOptionsMap(const VELTInternalOptionsMap& other);
    // Takes copies of the other's options in place of this map's, which are deleted; when
    // copying fails (no memory) this map stays as it was.
    VELTInternalOptionsMap& operator=(const VELTInternalOptionsMap& other);
    // Deletes every option.
    virtual ~VELTInternalOptionsMap();

    int GetCount() const { return m_map.GetCount(); }

  private:
    friend class VELTInternalOptionManager;
    // Deletes every option; the map keeps its (now dangling) entries.
    void DeleteOptions();
    void CopyFrom(const VELTInternalOptionsMap& other);

    Map_t m_map;  // the options are owned
  };

  // Sets the value of the option stored under `name` (the option's own type check may
  // refuse it, silently for the caller) and returns it; when none is stored, makes one of
  // the value's type. The option stays valid until the library is unloaded.
  static VELTOption* AddOption(const VELTString& name, const VELTString& value);
  // A text value (rather than a pointer read as a bool).
  static VELTOption* AddOption(const VELTString& name, const char* value);
  static VELTOption* AddOption(const VELTString& name, int value);
  static VELTOption* AddOption(const VELTString& name, double value);
  static VELTOption* AddOption(const VELTString& name, bool value);

  // The option stored under `name` in any letter case, or null (nothing is added).
  static VELTOption* GetOption(const VELTString& name);

  // Copies the current value of every option whose name lies under the path `from`
  // (whole components: "/XStep" covers "/XStep/..." but not "/XStepFoo/...") onto the
  // option of the same name under `to`, when that option exists and its type takes the
  // value (a text is parsed into its type). Missing targets are not created. A name
  // without a "/" after its first character is the component alone and maps to `to`.
  static void SynchOptionsBetweenComponents(const VELTString& from, const VELTString& to);

  VELTInternalOptionManager& operator=(const VELTInternalOptionManager&) = default;

protected:
  // The store itself, built empty during static initialisation.
  static VELTInternalOptionsMap _options;

private:
  template <class T>
  static VELTOption* AddTyped(const VELTString& name, const T& value);
  static VELTOption* Fetch(const VELTString& name, bool create);
  static void FetchAllComponentOptions(const VELTString& prefix, VELTOptions& out);
  static void SetComponentOptionsFor(const VELTString& component, const VELTOptions& options);
};

#endif
