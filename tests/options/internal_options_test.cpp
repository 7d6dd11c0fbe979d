#include <VELTBase/VELTInternalOptionManager.h>
#include <VELTBase/VELTOption.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTValue.h>
#include <gtest/gtest.h>

#include "support/event_capture.h"

#include <cctype>
#include <string>

namespace {

// Saves the process-wide store and puts it back (options added by a test are deleted).
class ScopedInternalOptions : private VELTInternalOptionManager {
public:
  ScopedInternalOptions() : m_saved(_options) {}
  ~ScopedInternalOptions() { _options = m_saved; }
  ScopedInternalOptions(const ScopedInternalOptions&) = delete;
  ScopedInternalOptions& operator=(const ScopedInternalOptions&) = delete;

  static VELTInternalOptionsMap& Store() { return _options; }

private:
  VELTInternalOptionsMap m_saved;
};

// The current value of the stored option `name` as a T.
template <class T>
T ValueOf(const char* name) {
  T value{};
  const VELTOption* option = VELTInternalOptionManager::GetOption(name);
  EXPECT_NE(option, nullptr) << name;
  if (option != nullptr) {
    EXPECT_TRUE(option->GetValue(value).IsSuccess()) << name;
  }
  return value;
}

VELTValue::VELTValueType CurrentType(const VELTOption* option) {
  VELTValue value;
  (void)option->GetValue(value);
  return value.GetType();
}

TEST(VELTInternalOptionManagerTest, AddReturnsTheStoredOptionWhoseTypeGoverns) {
  ScopedInternalOptions guard;
  velt_test::EventCapture events;  // the refusal's message stays out of the console
  VELTOption* tol = VELTInternalOptionManager::AddOption("/XStep/Tol", 0.5);
  ASSERT_NE(tol, nullptr);
  VELTString name;
  ASSERT_TRUE(tol->GetName(name).IsSuccess());
  EXPECT_TRUE(name == VELTString("/XStep/Tol"));

  // An int into a double option is refused; the same option comes back unchanged.
  EXPECT_EQ(VELTInternalOptionManager::AddOption("/XStep/Tol", 7), tol);
  EXPECT_DOUBLE_EQ(ValueOf<double>("/XStep/Tol"), 0.5);
  EXPECT_EQ(VELTInternalOptionManager::AddOption("/XStep/Tol", 0.25), tol);
  EXPECT_DOUBLE_EQ(ValueOf<double>("/XStep/Tol"), 0.25);

  // Each overload fixes the type of a new option.
  const struct {
    const char* name;
    VELTOption* option;
    VELTValue::VELTValueType type;
  } cases[] = {
      {"/XStep/Int", VELTInternalOptionManager::AddOption("/XStep/Int", 3), VELTValue::Int},
      {"/XStep/Bool", VELTInternalOptionManager::AddOption("/XStep/Bool", true), VELTValue::Bool},
      {"/XStep/Text", VELTInternalOptionManager::AddOption("/XStep/Text", "abc"), VELTValue::String},
      {"/XStep/Str", VELTInternalOptionManager::AddOption("/XStep/Str", VELTString("x")), VELTValue::String},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.option, nullptr) << c.name;
    VELTValue::VELTValueType type = VELTValue::Unknown;
    EXPECT_TRUE(c.option->GetValueType(type).IsSuccess());
    EXPECT_EQ(type, c.type) << c.name;
    EXPECT_EQ(VELTInternalOptionManager::GetOption(c.name), c.option) << c.name;
  }
}

TEST(VELTInternalOptionManagerTest, GetOptionOfAnUnknownNameAddsNothing) {
  ScopedInternalOptions guard;
  const int before = ScopedInternalOptions::Store().GetCount();
  EXPECT_EQ(VELTInternalOptionManager::GetOption("/XStep/NeverAdded"), nullptr);
  EXPECT_EQ(ScopedInternalOptions::Store().GetCount(), before);
}

// Names are compared without letter case, and hashed so too: across many names (which
// fill many slots and make the map grow) every other-case lookup finds its option.
TEST(VELTInternalOptionManagerTest, LookupInAnotherLetterCaseFindsEveryName) {
  ScopedInternalOptions guard;
  const int n = 300;
  for (int i = 0; i < n; ++i) {
    const std::string name = "/XStep/Option" + std::to_string(i) + "Tol";
    ASSERT_NE(VELTInternalOptionManager::AddOption(name.c_str(), i), nullptr);
  }
  for (int i = 0; i < n; ++i) {
    const std::string base = "/XStep/Option" + std::to_string(i) + "Tol";
    std::string upper = base, lower = base;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    VELTOption* stored = VELTInternalOptionManager::GetOption(base.c_str());
    ASSERT_NE(stored, nullptr) << base;
    EXPECT_EQ(VELTInternalOptionManager::GetOption(upper.c_str()), stored) << upper;
    EXPECT_EQ(VELTInternalOptionManager::GetOption(lower.c_str()), stored) << lower;
    // Adding in another case sets the same option rather than making a second one.
    EXPECT_EQ(VELTInternalOptionManager::AddOption(upper.c_str(), i + 1000), stored) << upper;
  }
  EXPECT_GE(ScopedInternalOptions::Store().GetCount(), n);
  EXPECT_EQ(ValueOf<int>("/xstep/option7tol"), 1007);
}

TEST(VELTInternalOptionManagerTest, SynchCopiesValuesOntoExistingTargetsOnly) {
  ScopedInternalOptions guard;
  velt_test::EventCapture events;
  VELTInternalOptionManager::AddOption("/XStep/Tol", 0.5);
  VELTInternalOptionManager::AddOption("/XStep/Read/Depth", 4);
  VELTInternalOptionManager::AddOption("/XStep/Read/Mode", "fast");
  VELTInternalOptionManager::AddOption("/XStep/OnlyHere", 1.5);
  VELTInternalOptionManager::AddOption("/XIges/Tol", 0.1);
  VELTInternalOptionManager::AddOption("/XIges/Read/Depth", 1);
  VELTInternalOptionManager::AddOption("/XIges/Read/Mode", "slow");
  const int before = ScopedInternalOptions::Store().GetCount();

  VELTInternalOptionManager::SynchOptionsBetweenComponents("/XStep", "/XIges");

  EXPECT_DOUBLE_EQ(ValueOf<double>("/XIges/Tol"), 0.5);
  EXPECT_EQ(ValueOf<int>("/XIges/Read/Depth"), 4);
  EXPECT_TRUE(ValueOf<VELTString>("/XIges/Read/Mode") == VELTString("fast"));
  // Missing targets are not created; the sources keep their values.
  EXPECT_EQ(VELTInternalOptionManager::GetOption("/XIges/OnlyHere"), nullptr);
  EXPECT_EQ(ScopedInternalOptions::Store().GetCount(), before);
  EXPECT_DOUBLE_EQ(ValueOf<double>("/XStep/Tol"), 0.5);
}

// The source must be a whole path component: "/XStep" does not take "/XStepFoo/...".
TEST(VELTInternalOptionManagerTest, SynchMatchesWholeComponents) {
  ScopedInternalOptions guard;
  VELTInternalOptionManager::AddOption("/XStepFoo/Tol", 9.0);
  VELTInternalOptionManager::AddOption("/XStepFoo/Only", 9.0);
  VELTInternalOptionManager::AddOption("/XStep/Tol", 0.5);
  VELTInternalOptionManager::AddOption("/XIges/Tol", 0.1);
  VELTInternalOptionManager::AddOption("/XIges/Only", 0.1);
  VELTInternalOptionManager::AddOption("/XIgesFoo/Tol", 0.2);

  VELTInternalOptionManager::SynchOptionsBetweenComponents("/XStep", "/XIges");
  EXPECT_DOUBLE_EQ(ValueOf<double>("/XIges/Tol"), 0.5);
  EXPECT_DOUBLE_EQ(ValueOf<double>("/XIges/Only"), 0.1);  // not 9.0 from /XStepFoo
  EXPECT_DOUBLE_EQ(ValueOf<double>("/XIgesFoo/Tol"), 0.2);

  // A prefix that ends with "/" covers what lies under it.
  VELTInternalOptionManager::AddOption("/XStep/Tol", 0.75);
  VELTInternalOptionManager::SynchOptionsBetweenComponents("/XStep/", "/XIges");
  EXPECT_DOUBLE_EQ(ValueOf<double>("/XIges/Tol"), 0.75);

  // A name without a "/" after its first character is the component alone.
  VELTInternalOptionManager::AddOption("/XStep", 3);
  VELTInternalOptionManager::AddOption("/XIges", 1);
  VELTInternalOptionManager::SynchOptionsBetweenComponents("/XStep", "/XIges");
  EXPECT_EQ(ValueOf<int>("/XIges"), 3);
}

// A target takes only what its type accepts: an int option never holds 2.5; a text is
// parsed into the target's type.
TEST(VELTInternalOptionManagerTest, SynchRespectsTheTargetType) {
  ScopedInternalOptions guard;
  velt_test::EventCapture events;
  const struct {
    const char* suffix;
    VELTValue source;
    VELTValue target;
    VELTValue expected;
  } cases[] = {
      {"/DoubleIntoInt", VELTValue(2.5), VELTValue(1), VELTValue(1)},
      {"/IntIntoDouble", VELTValue(7), VELTValue(0.5), VELTValue(0.5)},
      {"/BoolIntoInt", VELTValue(true), VELTValue(4), VELTValue(4)},
      {"/IntIntoBool", VELTValue(1), VELTValue(false), VELTValue(true)},
      {"/TextIntoInt", VELTValue("12"), VELTValue(3), VELTValue(12)},
      {"/BadTextIntoInt", VELTValue("abc"), VELTValue(3), VELTValue(3)},
      {"/TextIntoDouble", VELTValue("2.5"), VELTValue(1.0), VELTValue(2.5)},
      {"/DoubleIntoText", VELTValue(2.5), VELTValue("x"), VELTValue("x")},
  };
  auto add = [](const std::string& name, const VELTValue& value) {
    int i = 0;
    double d = 0;
    bool b = false;
    VELTString s;
    switch (value.GetType()) {
      case VELTValue::Int: (void)value.GetValue(i); return VELTInternalOptionManager::AddOption(name.c_str(), i);
      case VELTValue::Double: (void)value.GetValue(d); return VELTInternalOptionManager::AddOption(name.c_str(), d);
      case VELTValue::Bool: (void)value.GetValue(b); return VELTInternalOptionManager::AddOption(name.c_str(), b);
      default: (void)value.GetValue(s); return VELTInternalOptionManager::AddOption(name.c_str(), s);
    }
  };
  for (const auto& c : cases) {
    ASSERT_NE(add(std::string("/XStep") + c.suffix, c.source), nullptr);
    ASSERT_NE(add(std::string("/XIges") + c.suffix, c.target), nullptr);
  }
  VELTInternalOptionManager::SynchOptionsBetweenComponents("/XStep", "/XIges");
  for (const auto& c : cases) {
    const VELTOption* target = VELTInternalOptionManager::GetOption((std::string("/XIges") + c.suffix).c_str());
    ASSERT_NE(target, nullptr) << c.suffix;
    VELTValue current;
    ASSERT_TRUE(target->GetValue(current).IsSuccess());
    EXPECT_EQ(CurrentType(target), c.expected.GetType()) << c.suffix;
    VELTString got, want;
    (void)current.GetValue(got);
    (void)c.expected.GetValue(want);
    EXPECT_TRUE(got == want) << c.suffix;
  }
}

// Copies of the store own copies of the options: each deletes only its own (a shared
// block would be deleted twice; the sanitizer build catches that).
TEST(VELTInternalOptionManagerTest, MapCopiesOwnTheirOptions) {
  ScopedInternalOptions guard;
  VELTOption* original = VELTInternalOptionManager::AddOption("/XStep/Copied", 2);
  {
    VELTInternalOptionManager::VELTInternalOptionsMap copy(ScopedInternalOptions::Store());
    VELTInternalOptionManager::VELTInternalOptionsMap assigned;
    assigned = copy;
    const VELTInternalOptionManager::VELTInternalOptionsMap& same = assigned;
    assigned = same;  // assignment to itself keeps the options
    EXPECT_EQ(copy.GetCount(), ScopedInternalOptions::Store().GetCount());
    EXPECT_EQ(assigned.GetCount(), copy.GetCount());
  }
  // The store's option outlived both copies and still works.
  EXPECT_EQ(VELTInternalOptionManager::GetOption("/XStep/Copied"), original);
  EXPECT_TRUE(original->SetValue(5).IsSuccess());
}

}  // namespace
