/*
 * Tests the platform layer's environment and thread-locale helpers. Environment reads go by name
 * into a std::string, and get, set and remove all refuse bad names. The locale tests switch the
 * calling thread's numeric category to C, receive a token and restore with that same token. They
 * need kCommaLocale and skip without it. They put the process-wide categories back afterwards, so
 * later tests see them unchanged.
 */
#include "platform/VELTPlatformEnvironment.h"

#include "../support/scoped_env.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <locale.h>
#include <string>
#include <thread>
#include <vector>

namespace vp = velt::platform;

namespace {

const char kVariable[] = "VELT_PLATFORM_ENVIRONMENT_TEST";
// A locale whose decimal separator is a comma, so a switch to C shows in printed numbers.
const char kCommaLocale[] = "de_DE.UTF-8";

TEST(PlatformEnvironmentTest, GetSetRemove) {
  // The guard is made with no value, and the first read finds the variable absent with the output
  // untouched.
  velt_test::ScopedEnv guard(kVariable, nullptr);
  std::string value = "unchanged";
  EXPECT_FALSE(vp::GetEnvironmentVariable(kVariable, value));
  EXPECT_EQ(value, "unchanged");

  ASSERT_TRUE(vp::SetEnvironmentVariable(kVariable, "a=b;c"));
  EXPECT_TRUE(vp::GetEnvironmentVariable(kVariable, value));
  EXPECT_EQ(value, "a=b;c");
  const std::vector<std::string> entries = vp::EnvironmentEntries();
  // Entries come as NAME=value, and the value keeps its own '=' and ';' characters intact.
  EXPECT_NE(std::find(entries.begin(), entries.end(), std::string(kVariable) + "=a=b;c"), entries.end());

  ASSERT_TRUE(vp::SetEnvironmentVariable(kVariable, ""));  // set, but empty
  EXPECT_TRUE(vp::GetEnvironmentVariable(kVariable, value));
  EXPECT_EQ(value, "");

  EXPECT_TRUE(vp::RemoveEnvironmentVariable(kVariable));
  EXPECT_FALSE(vp::GetEnvironmentVariable(kVariable, value));
  EXPECT_TRUE(vp::RemoveEnvironmentVariable(kVariable));  // removing a missing one is fine
  // A null value is refused rather than treated as empty or as removal.
  EXPECT_FALSE(vp::SetEnvironmentVariable(kVariable, nullptr));
}

TEST(PlatformEnvironmentTest, BadNamesAreRefused) {
  velt_test::ScopedEnv guard("VELT_PLATFORM_ENVIRONMENT", "x");
  // Null, empty, a lone '=' and a name holding '=' are refused by all three calls. The last must
  // not read or change the guarded variable, which still holds "x" afterwards.
  for (const char* name : {static_cast<const char*>(nullptr), "", "=", "VELT_PLATFORM_ENVIRONMENT=x"}) {
    SCOPED_TRACE(name != nullptr ? name : "(null)");
    std::string value = "unchanged";
    EXPECT_FALSE(vp::GetEnvironmentVariable(name, value));
    EXPECT_EQ(value, "unchanged");
    EXPECT_FALSE(vp::SetEnvironmentVariable(name, "y"));
    EXPECT_FALSE(vp::RemoveEnvironmentVariable(name));
  }
  std::string value;
  EXPECT_TRUE(vp::GetEnvironmentVariable("VELT_PLATFORM_ENVIRONMENT", value));
  EXPECT_EQ(value, "x");
}

// The global numeric and monetary categories, put back at the end.
class GlobalLocaleGuard {
public:
  // Captures the current names of both categories before the test changes them; Query falls back
  // to "C" when setlocale reports none.
  GlobalLocaleGuard() : m_numeric(Query(LC_NUMERIC)), m_monetary(Query(LC_MONETARY)) {}
  // Puts both categories back, even when an ASSERT has ended the test early.
  ~GlobalLocaleGuard() {
    std::setlocale(LC_NUMERIC, m_numeric.c_str());
    std::setlocale(LC_MONETARY, m_monetary.c_str());
  }
  GlobalLocaleGuard(const GlobalLocaleGuard&) = delete;
  GlobalLocaleGuard& operator=(const GlobalLocaleGuard&) = delete;

private:
  static std::string Query(int category) {
    const char* name = std::setlocale(category, nullptr);
    return name != nullptr ? name : "C";
  }
  std::string m_numeric;
  std::string m_monetary;
};

bool HasCommaLocale() {
  // Probes with newlocale so the global locale is not touched, and frees the object straight away.
  const locale_t probe = ::newlocale(LC_ALL_MASK, kCommaLocale, static_cast<locale_t>(0));
  if (probe == static_cast<locale_t>(0)) return false;
  ::freelocale(probe);
  return true;
}

// 1.5 as the calling thread's locale prints it.
std::string Printed() {
  char text[32];
  // snprintf uses the calling thread's locale, so this prints "1,5" under the comma locale and
  // "1.5" under C.
  std::snprintf(text, sizeof text, "%.1f", 1.5);
  return text;
}

std::string NumericName() {
  std::string name = "(none)";
  // Fails the current test if the name cannot be read, and then returns "(none)".
  EXPECT_TRUE(vp::ThreadNumericLocaleName(name));
  return name;
}

TEST(PlatformEnvironmentTest, NumericOverrideSwitchesOnlyTheCallingThread) {
  if (!HasCommaLocale()) GTEST_SKIP() << kCommaLocale << " is not installed";
  GlobalLocaleGuard guard;
  // Both categories are set globally; monetary shows later that the switch leaves other categories
  // alone.
  ASSERT_NE(std::setlocale(LC_NUMERIC, kCommaLocale), nullptr);
  ASSERT_NE(std::setlocale(LC_MONETARY, kCommaLocale), nullptr);
  ASSERT_EQ(Printed(), "1,5");
  EXPECT_EQ(NumericName(), kCommaLocale);

  // The token is what RestoreThreadNumericLocale takes back to undo this switch.
  vp::ThreadNumericLocale* token = vp::SwitchThreadNumericLocaleToC();
  ASSERT_NE(token, nullptr);
  EXPECT_EQ(NumericName(), "C");
  EXPECT_EQ(Printed(), "1.5");
  char* end = nullptr;
  // strtod now reads '.' as the decimal point and consumes the whole text.
  EXPECT_EQ(std::strtod("2.25", &end), 2.25);
  EXPECT_EQ(*end, '\0');
  EXPECT_STREQ(std::localeconv()->mon_decimal_point, ",");  // other categories kept
  EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), kCommaLocale);  // global untouched

  std::string otherName;
  std::string otherPrinted;
  // A new thread runs on the global locale, which still has the comma, so the switch affects only
  // the calling thread.
  std::thread other([&] {
    otherName = NumericName();
    otherPrinted = Printed();
  });
  other.join();
  EXPECT_EQ(otherName, kCommaLocale);
  EXPECT_EQ(otherPrinted, "1,5");

  EXPECT_TRUE(vp::RestoreThreadNumericLocale(token));
  EXPECT_EQ(NumericName(), kCommaLocale);
  EXPECT_EQ(Printed(), "1,5");
  // A null token is refused.
  EXPECT_FALSE(vp::RestoreThreadNumericLocale(nullptr));
}

TEST(PlatformEnvironmentTest, NestedOverridesOnAThreadWithItsOwnLocale) {
  if (!HasCommaLocale()) GTEST_SKIP() << kCommaLocale << " is not installed";
  const std::string globalName = std::setlocale(LC_NUMERIC, nullptr);
  // On a thread of its own, so that its locale ends with it.
  std::thread worker([&] {
    // The worker installs a locale object of its own with uselocale instead of running on the
    // global one.
    const locale_t own = ::newlocale(LC_ALL_MASK, kCommaLocale, static_cast<locale_t>(0));
    ASSERT_NE(own, static_cast<locale_t>(0));
    ::uselocale(own);
    EXPECT_EQ(NumericName(), kCommaLocale);
    EXPECT_EQ(Printed(), "1,5");

    vp::ThreadNumericLocale* outer = vp::SwitchThreadNumericLocaleToC();
    ASSERT_NE(outer, nullptr);
    // A second switch while the first is active nests. Restoring the inner token leaves C in force
    // because the outer switch still holds.
    vp::ThreadNumericLocale* inner = vp::SwitchThreadNumericLocaleToC();
    ASSERT_NE(inner, nullptr);
    EXPECT_EQ(NumericName(), "C");
    EXPECT_EQ(Printed(), "1.5");
    EXPECT_TRUE(vp::RestoreThreadNumericLocale(inner));
    EXPECT_EQ(NumericName(), "C");
    EXPECT_EQ(Printed(), "1.5");
    // Restoring the outer token puts back the very same locale object, as uselocale(0) confirms.
    // The thread then leaves that object before freeing it, since a locale still in use must not
    // be freed.
    EXPECT_TRUE(vp::RestoreThreadNumericLocale(outer));
    EXPECT_EQ(NumericName(), kCommaLocale);
    EXPECT_EQ(Printed(), "1,5");
    EXPECT_EQ(::uselocale(static_cast<locale_t>(0)), own);

    ::uselocale(LC_GLOBAL_LOCALE);
    ::freelocale(own);
  });
  worker.join();
  // Nothing in the worker changed the global numeric locale.
  EXPECT_EQ(std::setlocale(LC_NUMERIC, nullptr), globalName);
}

}  // namespace
