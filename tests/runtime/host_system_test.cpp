// The host system: activation and its functions, the code-page locale text, the switch
// between the application's and the code-page locale (and back when deactivated), the
// deactivate guard and the multi-process settings.

#include <VELTBase/VELTHostSystem.h>
#include <VELTBase/VELTMProcSystemBase.h>
#include <VELTBase/VELTNewHandler.h>

#include <gtest/gtest.h>

#include <clocale>
#include <string>

#include "support/scoped_env.h"

namespace {

using velt_test::ScopedEnv;

// Tests the host system's static state using two no-op callbacks. Activation stores the system
// type, check function and error callback, and also installs that callback as the memory handler's
// throw callback until DeActivate clears them. The locale tests read the process-wide C locale
// around activation, and each skips itself depending on the load-time switch, so only one of the
// pair runs in a given process. The rest cover an environment switch and the multi-process
// settings, setting some flags back afterwards.
void HostError(VELTSystemErrorID) {}
bool HostCheck(const char*) { return true; }

// Passing a null name to setlocale reads the current global locale without changing it; a null
// answer becomes an empty string.
std::string GlobalLocale() {
  const char* name = std::setlocale(LC_ALL, nullptr);
  return name != nullptr ? name : "";
}

TEST(HostSystem, CodePageLocaleText) {
  struct Case {
    const char* language;
    const char* country;
    const char* codePage;
    int acp;
    const char* expected;
  };
  // Traced cases: parts join as language_country.codepage; an empty code page falls back to a
  // non-zero acp (empty language and country with 1252 give ".1252"); a missing country drops the
  // code page too ("English"); a country without a language gives an empty text.
  const Case cases[] = {
      {"English", "United States", "1252", 1252, "English_United States.1252"},
      {"English", "United States", "", 1252, "English_United States.1252"},
      {"German", "Germany", "", 0, "German_Germany"},
      {"de", "DE", "UTF-8", 0, "de_DE.UTF-8"},
      {"English", "", "1252", 1252, "English"},
      {"", "", "", 1252, ".1252"},
      {"", "", "", 0, ""},
      {"", "Germany", "", 1252, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.expected);
    // Pre-filled so that cases expecting an empty text prove the builder overwrote the buffer.
    char text[256] = "untouched";
    VELTHostSystem::BuildCodePageLocaleText(c.language, c.country, c.codePage, c.acp, text, sizeof(text));
    EXPECT_STREQ(text, c.expected);
  }
}

// Activation needs both functions; the error callback is the memory handler's throw
// callback while the host is active.
TEST(HostSystem, ActivationAndItsFunctions) {
  // Without a check function activation does not take effect.
  VELTHostSystem::Activate(static_cast<VELTHostSystem::SystemType>(7), &HostError, nullptr);
  EXPECT_FALSE(VELTHostSystem::IsActivated());
  VELTHostSystem::Activate(static_cast<VELTHostSystem::SystemType>(7), &HostError, &HostCheck);
  EXPECT_TRUE(VELTHostSystem::IsActivated());
  EXPECT_EQ(VELTHostSystem::GetSystemType(), 7);
  EXPECT_EQ(VELTHostSystem::GetCheckFunction(), &HostCheck);
  EXPECT_EQ(VELTHostSystem::GetErrorCallback(), &HostError);
  EXPECT_EQ(VELTNewHandler::GetThrowCallback(), &HostError);
  VELTHostSystem::DeActivate();
  EXPECT_FALSE(VELTHostSystem::IsActivated());
  EXPECT_EQ(VELTNewHandler::GetThrowCallback(), nullptr);
  // Deactivation resets the type to UnknownSystem instead of leaving 7.
  EXPECT_EQ(VELTHostSystem::GetSystemType(), VELTHostSystem::UnknownSystem);

  VELTHostSystem::GraphicalIsRequested(true);
  VELTHostSystem::Graphical2DIsRequested(false);
  VELTHostSystem::SetMPSubProcess();
  EXPECT_TRUE(VELTHostSystem::IsGraphicalRequested());
  EXPECT_FALSE(VELTHostSystem::IsGraphical2DRequested());
  EXPECT_TRUE(VELTHostSystem::IsMPSubProcess());
  // Clears the graphical request again so later tests do not inherit it.
  VELTHostSystem::GraphicalIsRequested(false);
}

// While a host is active the environment's locale is in force; deactivating (and the
// guard) put the application's locale back.
TEST(HostSystem, LocaleFollowsActivation) {
  if (VELTHostSystem::DoSkipSettingLocale_UsedForTestingFixesForIRs()) GTEST_SKIP() << "locales switched off";
  // The environment's LC_ALL is fixed before activation, so the locale the host switches to is
  // known.
  ScopedEnv all("LC_ALL", "C.UTF-8");
  const std::string application = GlobalLocale();
  VELTHostSystem::Activate(static_cast<VELTHostSystem::SystemType>(1), &HostError, &HostCheck);
  EXPECT_EQ(GlobalLocale(), "C.UTF-8");
  {
    // The guard deactivates on construction and reactivates when it leaves scope, switching the
    // locale each way.
    VELTHostSystem::DeactivateReactivateGuard_t guard;
    EXPECT_FALSE(VELTHostSystem::IsActivated());
    EXPECT_EQ(GlobalLocale(), application);
  }
  EXPECT_TRUE(VELTHostSystem::IsActivated());
  EXPECT_EQ(GlobalLocale(), "C.UTF-8");
  VELTHostSystem::DeActivate();
  EXPECT_EQ(GlobalLocale(), application);
  // With locales switched on, RefreshLocale must return a name.
  ASSERT_NE(VELTHostSystem::RefreshLocale(), nullptr);
  EXPECT_EQ(std::string(VELTHostSystem::RefreshApplicationLocale()), application);
}

// Run by its own test entry with "VELT_DO_NOT_SET_LOCALE_FOR_IR_TESTING" set before the
// library was loaded.
TEST(HostSystem, NoLocaleIsSetWhenSwitchedOffAtLoad) {
  // Only meaningful when the switch was seen at load; then every refresh returns null and
  // activation leaves the global locale as it was.
  if (!VELTHostSystem::DoSkipSettingLocale_UsedForTestingFixesForIRs()) GTEST_SKIP() << "needs the switch at load";
  ScopedEnv all("LC_ALL", "C.UTF-8");
  const std::string before = GlobalLocale();
  VELTHostSystem::Activate(static_cast<VELTHostSystem::SystemType>(1), &HostError, &HostCheck);
  EXPECT_EQ(VELTHostSystem::RefreshLocale(), nullptr);
  EXPECT_EQ(VELTHostSystem::RefreshACPLocale(), nullptr);
  EXPECT_EQ(VELTHostSystem::RefreshApplicationLocale(), nullptr);
  VELTHostSystem::DeActivate();
  EXPECT_EQ(GlobalLocale(), before);
}

TEST(HostSystem, SwitchesReadFromTheEnvironment) {
  {
    ScopedEnv lcid("VELT_USE_DEFAULT_LCID", "yes");
    EXPECT_TRUE(VELTHostSystem::DoUseDefaultLCID());
  }
  // A null value unsets the variable, so the switch reads false.
  ScopedEnv unset("VELT_USE_DEFAULT_LCID", nullptr);
  EXPECT_FALSE(VELTHostSystem::DoUseDefaultLCID());
}

TEST(MProcSystemBase, PlainSettings) {
  VELTMProcSystemBase::SetNumberOfProcessorsToUseRequested(6);
  VELTMProcSystemBase::SetMultiProcessMode(true);
  VELTMProcSystemBase::SetAsSlaveProcess();
  EXPECT_EQ(VELTMProcSystemBase::GetNumberOfProcessorsToUseRequested(), 6u);
  EXPECT_TRUE(VELTMProcSystemBase::IsMultiProcessAllowed());
  EXPECT_TRUE(VELTMProcSystemBase::IsSlaveProcess());
  VELTMProcSystemBase::SetAsMasterProcess();
  EXPECT_FALSE(VELTMProcSystemBase::IsSlaveProcess());
  EXPECT_FALSE(VELTMProcSystemBase::IsDebugInSingleProcess());
  VELTMProcSystemBase::SetMultiProcessMode(false);
  // Puts the mode and requested processor count back so other tests do not inherit them.
  VELTMProcSystemBase::SetNumberOfProcessorsToUseRequested(0);
}

}  // namespace
