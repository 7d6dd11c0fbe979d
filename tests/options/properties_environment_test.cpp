/*
 * Tests VELTProperties (name=value entries set from text or values, read from a Gk_Source and
 * printed sorted by name), VELTEnvironment (typed reads, put and remove, scoped variables, a
 * one-time snapshot, the workspace directory and shared-library search), the per-thread numeric
 * locale override and VELTParamInfo. Environment variables and a comma-decimal locale are set
 * through helpers from support, each held in a local object per test. Tests needing the comma
 * locale skip when it is not installed.
 */
#include <VELTBase/Gk_Source.h>
#include <VELTBase/VELTEnvironment.h>
#include <VELTBase/VELTParamInfo.h>
#include <VELTBase/VELTProperties.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTStringInputStream.h>
#include <VELTBase/VELTStringOutputStream.h>
#include <gtest/gtest.h>

#include "support/numeric_locale.h"
#include "support/scoped_env.h"

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>

namespace {

VELTString U8(const char* text) { return VELTString(text, "UTF-8"); }

// Streams the properties through a formatter into a string; null contents give "".
std::string Printed(VELTProperties& properties) {
  VELTStringOutputStream out;
  {
    VELTStreamFormatter f(&out);
    f << properties;
  }
  const char* text = out.contents();
  return text != nullptr ? text : "";
}

// Set with one string splits at the first "=", allows an empty value and refuses an empty name or
// a missing "="; Set with a name replaces an existing entry. The five entries are B, A, Empty, Eq
// and Real.
TEST(VELTPropertiesTest, SetGetAndPrintSorted) {
  VELTPropertiesHandle properties(new VELTProperties);
  EXPECT_EQ(properties->Set(U8("B=2")), VELTResult::Success);
  EXPECT_EQ(properties->Set(U8("A=1")), VELTResult::Success);
  EXPECT_EQ(properties->Set(U8("Empty=")), VELTResult::Success);
  EXPECT_EQ(properties->Set(U8("Eq=x=y")), VELTResult::Success) << "split at the first =";
  EXPECT_EQ(properties->Set(U8("=v")), VELTResult::Failure);
  EXPECT_EQ(properties->Set(U8("novalue")), VELTResult::Failure);
  EXPECT_EQ(properties->Set(U8("Real"), VELTValue(2.5)), VELTResult::Success);
  EXPECT_EQ(properties->Set(U8("A"), VELTValue(U8("one"))), VELTResult::Success) << "replaces";
  EXPECT_EQ(properties->GetCount(), 5);

  VELTValue value;
  ASSERT_EQ(properties->Get(U8("Eq"), value), VELTResult::Success);
  EXPECT_EQ(value, VELTValue(U8("x=y")));
  EXPECT_EQ(properties->Get(U8("missing"), value), VELTResult::Failure);
  VELTString name;
  int found = 0;
  // Each index from 0 to GetCount() - 1 succeeds; 5 and -1 are outside and fail.
  for (int i = 0; i < properties->GetCount(); ++i) found += properties->Get(i, name, value).IsSuccess();
  EXPECT_EQ(found, 5);
  EXPECT_EQ(properties->Get(5, name, value), VELTResult::Failure);
  EXPECT_EQ(properties->Get(-1, name, value), VELTResult::Failure);

  // Sorted by name, one "name=value" line each, with A showing its replacement and the double
  // printed as 2.5.
  EXPECT_EQ(Printed(*properties), "A=one\nB=2\nEmpty=\nEq=x=y\nReal=2.5\n");
}

TEST(VELTPropertiesTest, PrintsNumbersWithAFullStopUnderACommaLocale) {
  velt_test::NumericLocaleGuard guard(velt_test::kCommaLocale);
  if (!guard.Active()) GTEST_SKIP() << "locale " << velt_test::kCommaLocale << " is not installed";
  VELTProperties properties;
  properties.Set(U8("X"), VELTValue(1.5));
  EXPECT_EQ(Printed(properties), "X=1.5\n");
  // The process's locale is untouched afterwards.
  char text[16];
  std::snprintf(text, sizeof text, "%.1f", 1.5);
  // The guard is still active here, so "1,5" shows that printing properties left the process
  // locale as it was.
  EXPECT_STREQ(text, "1,5");
}

TEST(VELTPropertiesTest, ReadsNameValueLinesAndRoundTrips) {
  // Expected parsing: a trailing CR is dropped, lines without "=" or with an empty name are
  // skipped, a line with two "=" is refused (unlike Set, which splits at the first), blank lines
  // are skipped and a last line without newline is read. That leaves A, B, Utf, Bad and C; only
  // the presence of Bad is checked.
  const char input[] =
      "A=1\r\n"
      "plain line\n"
      "=nameless\n"
      "two=equals=signs\n"
      "B=\n"
      "\n"
      "Utf=\xc3\xa9t\xc3\xa9\n"
      "Bad=\xff\xfe\n"
      "C=last";
  VELTStringInputStream in(input);
  Gk_Source source(&in);
  VELTProperties properties;
  source >> properties;
  EXPECT_EQ(properties.GetCount(), 5);
  VELTValue value;
  ASSERT_EQ(properties.Get(U8("A"), value), VELTResult::Success);
  EXPECT_EQ(value, VELTValue(U8("1")));
  ASSERT_EQ(properties.Get(U8("B"), value), VELTResult::Success);
  EXPECT_EQ(value, VELTValue(U8("")));
  ASSERT_EQ(properties.Get(U8("Utf"), value), VELTResult::Success);
  EXPECT_EQ(value, VELTValue(U8("\xc3\xa9t\xc3\xa9")));
  ASSERT_EQ(properties.Get(U8("Bad"), value), VELTResult::Success);
  ASSERT_EQ(properties.Get(U8("C"), value), VELTResult::Success);
  EXPECT_EQ(value, VELTValue(U8("last")));
  EXPECT_EQ(properties.Get(U8("two"), value), VELTResult::Failure);

  // What is printed (ASCII values) reads back to the same entries.
  VELTProperties ascii;
  ascii.Set(U8("k1"), VELTValue(7));
  ascii.Set(U8("k2"), VELTValue(U8("text with spaces")));
  ascii.Set(U8("k3"), VELTValue(0.25));
  const std::string printed = Printed(ascii);
  VELTStringInputStream again(printed.c_str());
  Gk_Source reread(&again);
  VELTProperties copy;
  reread >> copy;
  // Reread values come back as text, yet they print the same as the typed originals.
  EXPECT_EQ(Printed(copy), printed);
}

// A missing variable fails and leaves text and int outputs untouched, while the bool output is set
// to false. A set variable that is not a boolean reads as false with success, and "oN" reads as
// true without letter case. A word that is not a number fails as an int.
TEST(VELTEnvironmentTest, TypedReads) {
  velt_test::ScopedEnv number("VELT_TEST_NUMBER", "42");
  velt_test::ScopedEnv real("VELT_TEST_REAL", "2.5");
  velt_test::ScopedEnv word("VELT_TEST_WORD", "maybe");
  velt_test::ScopedEnv yes("VELT_TEST_YES", "oN");
  velt_test::ScopedEnv missing("VELT_TEST_MISSING", nullptr);

  VELTString text(U8("untouched"));
  EXPECT_EQ(VELTEnvironment::GetVariable(U8("VELT_TEST_MISSING"), text), VELTResult::Failure);
  EXPECT_EQ(text, U8("untouched"));
  EXPECT_EQ(VELTEnvironment::GetVariable(U8("VELT_TEST_WORD"), text), VELTResult::Success);
  EXPECT_EQ(text, U8("maybe"));

  int i = -1;
  EXPECT_EQ(VELTEnvironment::GetVariable(U8("VELT_TEST_NUMBER"), i), VELTResult::Success);
  EXPECT_EQ(i, 42);
  EXPECT_EQ(VELTEnvironment::GetVariable(U8("VELT_TEST_WORD"), i), VELTResult::Failure);
  EXPECT_EQ(VELTEnvironment::GetVariable(U8("VELT_TEST_MISSING"), i), VELTResult::Failure);
  EXPECT_EQ(i, 42);
  double d = 0;
  EXPECT_EQ(VELTEnvironment::GetVariable(U8("VELT_TEST_REAL"), d), VELTResult::Success);
  EXPECT_EQ(d, 2.5);

  bool b = true;
  EXPECT_EQ(VELTEnvironment::GetVariable(U8("VELT_TEST_WORD"), b), VELTResult::Success);
  EXPECT_FALSE(b) << "a set variable that is no boolean reads as false";
  b = true;
  EXPECT_EQ(VELTEnvironment::GetVariable(U8("VELT_TEST_MISSING"), b), VELTResult::Failure);
  EXPECT_FALSE(b);
  EXPECT_EQ(VELTEnvironment::GetVariable(U8("VELT_TEST_YES"), b), VELTResult::Success);
  EXPECT_TRUE(b);

  VELTString path;
  EXPECT_EQ(VELTEnvironment::GetPathEnvName(path), VELTResult::Success);
  EXPECT_EQ(path, U8("PATH"));
  // An empty name fails.
  EXPECT_EQ(VELTEnvironment::GetVariable(VELTString(), text), VELTResult::Failure);
}

// PutVariable changes what getenv sees; a name with "=" or an empty name fails. Scoped variables
// nest and give back the earlier value on leaving, and a variable unset before the scope is
// removed again.
TEST(VELTEnvironmentTest, PutRemoveAndScopedVariables) {
  velt_test::ScopedEnv clean("VELT_TEST_PUT", nullptr);
  EXPECT_EQ(VELTEnvironment::PutVariable(U8("VELT_TEST_PUT"), U8("v1")), VELTResult::Success);
  EXPECT_STREQ(std::getenv("VELT_TEST_PUT"), "v1");
  EXPECT_EQ(VELTEnvironment::PutVariable(U8("BAD=NAME"), U8("x")), VELTResult::Failure);
  EXPECT_EQ(VELTEnvironment::PutVariable(VELTString(), U8("x")), VELTResult::Failure);
  {
    VELTEnvironmentVariableScoped outer(U8("VELT_TEST_PUT"), U8("v2"));
    EXPECT_STREQ(std::getenv("VELT_TEST_PUT"), "v2");
    {
      VELTEnvironmentVariableScoped inner(U8("VELT_TEST_PUT"), U8("v3"));
      EXPECT_STREQ(std::getenv("VELT_TEST_PUT"), "v3");
    }
    EXPECT_STREQ(std::getenv("VELT_TEST_PUT"), "v2");
  }
  EXPECT_STREQ(std::getenv("VELT_TEST_PUT"), "v1");
  EXPECT_EQ(VELTEnvironment::RemoveVariable(U8("VELT_TEST_PUT")), VELTResult::Success);
  EXPECT_EQ(std::getenv("VELT_TEST_PUT"), nullptr);
  {
    VELTEnvironmentVariableScoped fresh(U8("VELT_TEST_PUT"), U8("new"));
    EXPECT_STREQ(std::getenv("VELT_TEST_PUT"), "new");
  }
  EXPECT_EQ(std::getenv("VELT_TEST_PUT"), nullptr) << "a variable that was not set is removed again";
}

// GetEnv gives the same object on each call, the one held in _pVariables, so a variable set after
// its first call is absent.
TEST(VELTEnvironmentTest, SnapshotIsTakenOnce) {
  velt_test::ScopedEnv before("VELT_TEST_SNAPSHOT", "first");
  const VELTEnvironment* env = VELTEnvironment::GetEnv();
  ASSERT_NE(env, nullptr);
  EXPECT_EQ(VELTEnvironment::GetEnv(), env);
  EXPECT_EQ(VELTEnvironment::_pVariables, env);
  EXPECT_GT(env->GetCount(), 0);
  VELTValue value;
  // Taken at the first call of the process: a later change does not reach it.
  velt_test::ScopedEnv after("VELT_TEST_SNAPSHOT_LATER", "x");
  EXPECT_EQ(VELTEnvironment::GetEnv()->Get(U8("VELT_TEST_SNAPSHOT_LATER"), value), VELTResult::Failure);
}

// QTB_IMAGE_DOS_DIR, when set, is the answer and QTB_ODT_IN is ignored. Otherwise the directory is
// what precedes the last separator in QTB_ODT_IN, backslash or slash: "space_..." has none after
// "space", so the result stops at "C:\work". No separator gives an empty directory with success;
// neither variable set fails and leaves dir unchanged.
TEST(VELTEnvironmentTest, WorkspaceDirectory) {
  const struct {
    const char* image;
    const char* odtIn;
    bool ok;
    const char* dir;
  } cases[] = {
      {"C:\\image", "ignored", true, "C:\\image"},
      {nullptr, "C:\\work\\space\\abcdefghijklmnopqrstuvwx", true, "C:\\work\\space"},
      {nullptr, "C:\\work\\space_abcdefghijklmnopqrstuvwx", true, "C:\\work"},
      {nullptr, "/work/space/abcdefghijklmnopqrstuvwx", true, "/work/space"},
      {nullptr, "short", true, ""},
      {nullptr, "noseparatorabcdefghijklmnopqrstuvwx", true, ""},
      {nullptr, nullptr, false, "kept"},
  };
  for (const auto& c : cases) {
    velt_test::ScopedEnv image("QTB_IMAGE_DOS_DIR", c.image);
    velt_test::ScopedEnv odt("QTB_ODT_IN", c.odtIn);
    VELTString dir(U8("kept"));
    EXPECT_EQ(VELTEnvironment::GetWorkspaceDirectory(dir).IsSuccess(), c.ok) << (c.odtIn ? c.odtIn : "-");
    EXPECT_EQ(dir, U8(c.dir)) << (c.odtIn ? c.odtIn : "-");
  }
}

TEST(VELTEnvironmentTest, FindsASharedLibraryOnThePath) {
  // PATH is replaced for this test, so the search sees only these directories.
  velt_test::ScopedEnv path("PATH", "/nonexistent-dir:/usr/lib/x86_64-linux-gnu:/lib/x86_64-linux-gnu");
  VELTString dir(U8("kept"));
  if (VELTEnvironment::FindSharedExternalLibrary(U8("c"), dir).IsFailure()) {
    GTEST_SKIP() << "no libc.so in the usual directories";
  }
  EXPECT_GT(dir.length(), 0);
  VELTString none(U8("kept"));
  // An unknown library fails and leaves the output unchanged.
  EXPECT_EQ(VELTEnvironment::FindSharedExternalLibrary(U8("surely-not-a-library-xyz"), none), VELTResult::Failure);
  EXPECT_EQ(none, U8("kept"));
}

// The override makes this thread print a full stop while it lives; a thread started meanwhile
// still prints a comma, and leaving a nested override keeps the full stop until the outer one
// ends.
TEST(VELTLocalNumericLocaleOverrideTest, SwitchesOnlyTheCallingThread) {
  velt_test::NumericLocaleGuard guard(velt_test::kCommaLocale);
  if (!guard.Active()) GTEST_SKIP() << "locale " << velt_test::kCommaLocale << " is not installed";
  auto print = [] {
    char text[16];
    std::snprintf(text, sizeof text, "%.1f", 1.5);
    return std::string(text);
  };
  EXPECT_EQ(print(), "1,5");
  {
    const VELTLocalNumericLocaleOverride numbers;
    EXPECT_EQ(print(), "1.5");
    std::string other;
    // join runs before the check, so other is already set.
    std::thread([&] { other = print(); }).join();
    EXPECT_EQ(other, "1,5") << "other threads keep their locale";
    {
      const VELTLocalNumericLocaleOverride nested;
      EXPECT_EQ(print(), "1.5");
    }
    EXPECT_EQ(print(), "1.5");
  }
  EXPECT_EQ(print(), "1,5");
}

// A fresh VELTParamInfo refuses GetUnit and GetValue without touching the outputs, and refuses an
// empty VELTValue. The copy constructor carries value, unit, name and type.
TEST(VELTParamInfoTest, StoresAndRefusesInvalidValues) {
  VELTParamInfo info;
  VELTString unit(U8("kept"));
  EXPECT_EQ(info.GetUnit(unit), VELTResult::InvalidArgument);
  EXPECT_EQ(unit, U8("kept"));
  VELTValue value;
  EXPECT_EQ(info.GetValue(value), VELTResult::InvalidArgument);
  EXPECT_EQ(info.SetValue(VELTValue()), VELTResult::InvalidArgument);
  EXPECT_EQ(info.SetValue(VELTValue(3.5)), VELTResult::Success);
  EXPECT_EQ(info.SetUnit(U8("mm")), VELTResult::Success);
  EXPECT_EQ(info.SetName(U8("Depth")), VELTResult::Success);
  EXPECT_EQ(info.SetType(VELTParamInfo::Length), VELTResult::Success);
  const VELTParamInfo copy(info);
  VELTString name;
  VELTParamInfo::VELTParameterType type = VELTParamInfo::Unknown;
  EXPECT_EQ(copy.GetValue(value), VELTResult::Success);
  EXPECT_EQ(value, VELTValue(3.5));
  EXPECT_EQ(copy.GetUnit(unit), VELTResult::Success);
  EXPECT_EQ(unit, U8("mm"));
  EXPECT_EQ(copy.GetName(name), VELTResult::Success);
  EXPECT_EQ(name, U8("Depth"));
  EXPECT_EQ(copy.GetType(type), VELTResult::Success);
  EXPECT_EQ(type, VELTParamInfo::Length);
}

}  // namespace

namespace {

// Names compare without letter case; every spelling must find the one entry, also after
// the table has grown (a hash with letter case lost entries then).
TEST(VELTPropertiesTest, NamesIgnoreLetterCaseAcrossGrowth) {
  // Sixteen lines, where o and O, Ot and ot, and a and A differ only in case, give 13 entries; the
  // later line's value wins, so "ot" is "last" and "a" is "2".
  const char input[] = "t=\n\f=\nL=\no=\nO=\nt2=\nM=\nOt=\np=\n`=\not=last\n0=\n@=\n@0=\na=1\nA=2\n";
  VELTStringInputStream in(input);
  Gk_Source source(&in);
  VELTProperties properties;
  source >> properties;
  EXPECT_EQ(properties.GetCount(), 13);
  for (const char* spelling : {"ot", "Ot", "OT", "oT"}) {
    VELTValue value;
    ASSERT_EQ(properties.Get(U8(spelling), value), VELTResult::Success) << spelling;
    EXPECT_EQ(value, VELTValue(U8("last"))) << spelling;
  }
  VELTValue value;
  ASSERT_EQ(properties.Get(U8("a"), value), VELTResult::Success);
  EXPECT_EQ(value, VELTValue(U8("2")));
  // A name that starts with a NUL byte is empty as a string: refused like "=x".
  const char nul[] = "\0=n\nk=v\n";
  // The explicit length keeps the leading NUL and what follows; sizeof nul - 1 drops the array's
  // own terminator.
  VELTStringInputStream nulIn(Gk_String(nul, sizeof nul - 1));
  Gk_Source nulSource(&nulIn);
  VELTProperties withNul;
  nulSource >> withNul;
  // Only k=v is added.
  EXPECT_EQ(withNul.GetCount(), 1);
}

}  // namespace
