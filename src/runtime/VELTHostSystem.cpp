#include <VELTBase/VELTHostSystem.h>

#include <VELTBase/VELTLibrary.h>
#include <VELTBase/VELTNewHandler.h>

#include "foundation/VELTEnvironmentFlag.h"
#include "platform/VELTPlatformModules.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <set>
#include <string>

namespace {

std::atomic<int> g_systemType{VELTHostSystem::UnknownSystem};
std::atomic<VELTHostSystem::CheckFunction_t> g_checkFunction{nullptr};
std::atomic<bool> g_graphical{false};
std::atomic<bool> g_graphical2D{false};
std::atomic<bool> g_mpSubProcess{false};

// The two locale texts and every name a switch has answered. The switches belong to
// single-threaded phases; the mutex keeps the texts whole should two threads refresh.
struct LocaleState {
  std::mutex mutex;
  char acp[256] = {};
  bool acpInitialized = false;
  std::string application;
  bool applicationInitialized = false;
  // The names answered so far, each kept once: the text handed back stays valid after
  // the lock is released, whatever other threads refresh later.
  std::set<std::string> answers;
};

LocaleState& Locales() {
  static LocaleState* const state = new LocaleState;  // never destroyed: used at exit
  return *state;
}

// Read once, when the library is loaded.
const bool g_doNotSetLocale = VELTEnvironmentSwitchIsOn("VELT_DO_NOT_SET_LOCALE_FOR_IR_TESTING");

// The code-page locale from the environment's locale: its language, country and code set
// play the parts of the system's language name, country name and code page.
void BuildAcp(LocaleState& state) {
  if (state.acpInitialized) return;
  std::string language, country, codeset;
  velt::platform::EnvironmentLocaleParts(language, country, codeset);
  // A locale without a country ("C.UTF-8") keeps its code set with the language.
  if (country.empty() && !codeset.empty() && !language.empty()) language += "." + codeset;
  VELTHostSystem::BuildCodePageLocaleText(language.c_str(), country.c_str(), codeset.c_str(), 0, state.acp,
                                          static_cast<int>(sizeof(state.acp)));
  state.acpInitialized = true;
}

void RecordApplication(LocaleState& state) {
  if (state.applicationInitialized || g_doNotSetLocale) return;
  velt::platform::GlobalLocaleName(state.application);
  state.applicationInitialized = true;
}

// Puts `name` in force; the name taken, or null when locales are not set or it was refused.
// state.mutex is held.
const char* Switch(LocaleState& state, const std::string& name) {
  if (g_doNotSetLocale) return nullptr;
  std::string answer;
  if (!velt::platform::SetGlobalLocale(name.c_str(), answer)) return nullptr;
  return state.answers.insert(answer).first->c_str();
}

// The host's state, then the locale that belongs to it.
void SetHost(VELTHostSystem::SystemType type, VELTHostSystem::ErrorCallback_t errorCallback,
             VELTHostSystem::CheckFunction_t checkFunction) {
  g_systemType.store(type);
  VELTNewHandler::SetThrowCallback(errorCallback);
  g_checkFunction.store(checkFunction);
  VELTHostSystem::RefreshLocale();
}

}  // namespace

VELTHostSystem::~VELTHostSystem() { DeActivate(); }

void VELTHostSystem::Activate(SystemType type, ErrorCallback_t errorCallback, CheckFunction_t checkFunction) {
  SetHost(type, errorCallback, checkFunction);
}

// Cleared first, so that the refresh puts the application's locale back in force.
void VELTHostSystem::DeActivate() { SetHost(UnknownSystem, nullptr, nullptr); }

bool VELTHostSystem::IsActivated() { return GetErrorCallback() != nullptr && GetCheckFunction() != nullptr; }
VELTHostSystem::SystemType VELTHostSystem::GetSystemType() { return static_cast<SystemType>(g_systemType.load()); }
VELTHostSystem::CheckFunction_t VELTHostSystem::GetCheckFunction() { return g_checkFunction.load(); }
VELTHostSystem::ErrorCallback_t VELTHostSystem::GetErrorCallback() { return VELTNewHandler::GetThrowCallback(); }

void VELTHostSystem::GraphicalIsRequested(bool requested) { g_graphical.store(requested); }
void VELTHostSystem::Graphical2DIsRequested(bool requested) { g_graphical2D.store(requested); }
bool VELTHostSystem::IsGraphicalRequested() { return g_graphical.load(); }
bool VELTHostSystem::IsGraphical2DRequested() { return g_graphical2D.load(); }
void VELTHostSystem::SetMPSubProcess() { g_mpSubProcess.store(true); }
bool VELTHostSystem::IsMPSubProcess() { return g_mpSubProcess.load(); }

bool VELTHostSystem::DoUseDefaultLCID() { return VELTEnvironmentSwitchIsOn("VELT_USE_DEFAULT_LCID"); }
bool VELTHostSystem::DoSkipSettingLocale_UsedForTestingFixesForIRs() {
  return VELTEnvironmentSwitchIsOn("VELT_DO_NOT_SET_LOCALE_FOR_IR_TESTING");
}

// Both texts are built on first use by either refresh. The thread's and the user's locale
// are both the environment's here, so VELT_USE_DEFAULT_LCID does not change the text.
const char* VELTHostSystem::RefreshLocale() {
  return IsActivated() ? RefreshACPLocale() : RefreshApplicationLocale();
}

const char* VELTHostSystem::RefreshACPLocale() {
  LocaleState& state = Locales();
  std::lock_guard<std::mutex> lock(state.mutex);
  BuildAcp(state);
  RecordApplication(state);
  return Switch(state, state.acp);
}

const char* VELTHostSystem::RefreshApplicationLocale() {
  LocaleState& state = Locales();
  std::lock_guard<std::mutex> lock(state.mutex);
  BuildAcp(state);
  RecordApplication(state);
  return Switch(state, state.application);
}

void VELTHostSystem::BuildCodePageLocaleText(const char* language, const char* country, const char* codePage,
                                             int acp, char* text, int size) {
  if (text == nullptr || size <= 0) return;
  const bool haveLanguage = language != nullptr && language[0] != '\0';
  const bool haveCountry = country != nullptr && country[0] != '\0';
  const std::size_t room = static_cast<std::size_t>(size);
  text[0] = '\0';
  if (haveLanguage && haveCountry) {
    if (codePage != nullptr && codePage[0] != '\0') {
      std::snprintf(text, room, "%s_%s.%s", language, country, codePage);
    } else if (acp >= 1) {
      std::snprintf(text, room, "%s_%s.%d", language, country, acp);
    } else {
      std::snprintf(text, room, "%s_%s", language, country);
    }
  } else if (haveLanguage) {
    std::snprintf(text, room, "%s", language);
  } else if (!haveCountry && acp >= 1) {
    std::snprintf(text, room, ".%d", acp);
  }
}

void VELTHostSystem::InitializeZor() {
  RefreshLocale();
  VELTLibraryHandle library(
      new VELTLibrary(VELTString("VELTZorUtilsCommon"), VELTString("ZORDravlinSystemInitializeZOR"), VELTString("")));
  library->SetUnloadable(false);
  (void)library->LoadAndInitialize(true);
}

VELTHostSystem::DeactivateReactivateGuard_t::DeactivateReactivateGuard_t()
    : m_errorCallback(GetErrorCallback()), m_checkFunction(GetCheckFunction()), m_systemType(GetSystemType()) {
  SetHost(UnknownSystem, nullptr, nullptr);
}

VELTHostSystem::DeactivateReactivateGuard_t::~DeactivateReactivateGuard_t() {
  SetHost(m_systemType, m_errorCallback, m_checkFunction);
}
