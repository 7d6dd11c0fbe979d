#ifndef VELTBASE_VELTHOSTSYSTEM_H
#define VELTBASE_VELTHOSTSYSTEM_H

// Whether the library runs inside a host application, and the two process locales it
// switches between: the application's own (recorded at the first refresh) and one built
// from the system's settings (the code-page locale; here the locale the environment
// chooses, "language_COUNTRY.codeset"). While a host is activated the code-page locale is
// in force; otherwise the application's. Loading and unloading libraries refreshes it.
//
// With "VELT_DO_NOT_SET_LOCALE_FOR_IR_TESTING" true when the library is loaded, the
// locale is never changed and every refresh answers null.
//
// Thread safety: the host's functions may be read from any thread; activation and the
// locale switches change the process locale and belong to single-threaded phases.

#include <VELTBase/VELTBaseExport.h>

// Error identifiers of the host; this library only passes them on.
typedef int VELTSystemErrorID;

class VELTBASE_EXPORT VELTHostSystem {
public:
  // The kind of host; the values are the host's.
  enum SystemType : int { UnknownSystem = 0 };
  using ErrorCallback_t = void (*)(VELTSystemErrorID);
  using CheckFunction_t = bool (*)(const char*);

  // Saves the host's functions and system type, refreshes the locale and clears them; the
  // destructor puts them back and refreshes the locale again. For calls into libraries
  // that must not see the host.
  class VELTBASE_EXPORT DeactivateReactivateGuard_t {
  public:
    DeactivateReactivateGuard_t();
    ~DeactivateReactivateGuard_t();
    DeactivateReactivateGuard_t(const DeactivateReactivateGuard_t&) = delete;
    DeactivateReactivateGuard_t& operator=(const DeactivateReactivateGuard_t&) = delete;

  private:
    ErrorCallback_t m_errorCallback;
    CheckFunction_t m_checkFunction;
    SystemType m_systemType;
  };

  // DeActivate().
  ~VELTHostSystem();

  // Stores the host's kind and functions (the error callback also becomes the memory
  // handler's throw callback), then refreshes the locale.
  static void Activate(SystemType type, ErrorCallback_t errorCallback, CheckFunction_t checkFunction);
  // Clears the host's kind and functions, then refreshes the locale, so that the
  // application's locale is back in force.
  static void DeActivate();
  // True when both functions are set.
  static bool IsActivated();
  static SystemType GetSystemType();
  static CheckFunction_t GetCheckFunction();
  static ErrorCallback_t GetErrorCallback();

  static void GraphicalIsRequested(bool requested);
  static void Graphical2DIsRequested(bool requested);
  static bool IsGraphicalRequested();
  static bool IsGraphical2DRequested();
  static void SetMPSubProcess();
  static bool IsMPSubProcess();

  // "VELT_USE_DEFAULT_LCID" and "VELT_DO_NOT_SET_LOCALE_FOR_IR_TESTING" as bools, read now
  // (false when unset).
  static bool DoUseDefaultLCID();
  static bool DoSkipSettingLocale_UsedForTestingFixesForIRs();

  // Puts the locale that belongs to the current state in force (the code-page one when a
  // host is activated) and answers the name taken; null when locales are not set.
  static const char* RefreshLocale();
  static const char* RefreshACPLocale();
  static const char* RefreshApplicationLocale();

  // The code-page locale text from its parts: "language_country.codepage", with the code
  // page number `acp` when the code page text is empty ("language_country" when `acp` is
  // below 1); "language" alone; ".acp" without either; empty otherwise.
  static void BuildCodePageLocaleText(const char* language, const char* country, const char* codePage, int acp,
                                      char* text, int size);

  // Refreshes the locale and loads the "VELTZorUtilsCommon" library with its initialiser;
  // the library stays loaded.
  static void InitializeZor();

private:
  VELTHostSystem() = default;
};

#endif
