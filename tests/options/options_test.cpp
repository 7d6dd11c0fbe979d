/*
 * Exercises VELTOptions through gtest: adding options by dotted name, resolving lookups against
 * scoped and wildcard entries, enumeration, merging, reading options files and dumping, plus the
 * typed getters of VELTOptionUtils. Helpers build UTF-8 VELTStrings, turn them back into
 * std::string and read a name's value as text, so each check compares plain strings. Every test
 * builds its own VELTOptions, so no state passes between tests. Enumeration expects
 * InitEnumeration before the GetNext calls.
 */
#include <VELTBase/Gk_Exception.h>
#include <VELTBase/VELTOptions.h>
#include <VELTBase/VELTStreamFormatter.h>
#include <VELTBase/VELTStringOutputStream.h>
#include <gtest/gtest.h>

#include "support/event_capture.h"

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

namespace {

VELTString U8(const char* text) { return VELTString(text, "UTF-8"); }

// The UTF-8 size counts a terminating NUL: for "abc" it is 4, four bytes are converted and the
// string is then cut to three. A size below 1 gives a marker text instead.
std::string Narrow(const VELTString& s) {
  const int size = s.getConvertToUTF8Size();
  if (size < 1) return "<uninitialised>";
  std::string out(static_cast<std::size_t>(size), '\0');
  (void)s.convertToUTF8(&out[0], size);
  out.resize(static_cast<std::size_t>(size) - 1);
  return out;
}

// The value found for `name` as text, or "-" when nothing matches.
std::string Lookup(const VELTOptions& options, const char* name) {
  VELTOption* option = nullptr;
  // A failed lookup must leave the pointer null; any other value shows as "<not null>", so a test
  // can tell it apart from a plain miss ("-").
  if (options.GetOption(U8(name), option).IsFailure()) return option == nullptr ? "-" : "<not null>";
  VELTString value;
  (void)option->GetValue(value);
  return Narrow(value);
}

// A temporary file holding `text`, read as an options file.
VELTResult ReadText(VELTOptions& options, const char* text) {
  FILE* file = std::tmpfile();
  // A failure to create the file gets a result that none of the file tests expect, so it shows as
  // a failed assertion.
  if (file == nullptr) return VELTResult::UnexpectedError;
  std::fputs(text, file);
  // Without rewinding, reading would start after the text just written and see nothing.
  std::rewind(file);
  const VELTResult result = options.ReadFromFile(file);
  std::fclose(file);
  return result;
}

// Expected resolution: an exact scoped name wins, then a wildcard scope, then the unscoped entry;
// case never matters. "XIges.Tol" has no scoped entry and falls back to "Tol" (1.0). "A.C.T"
// matches both "A.*.T" and "*.C.T" and gets 3. "T" finds nothing, since every T entry has three
// tokens. "A.B.C.D.E.F.Tol" still reaches the unscoped "Tol".
TEST(VELTOptionsTest, ScopedOptionsOverrideUnscopedOnes) {
  VELTOptions options;
  ASSERT_EQ(options.AddOption(U8("Tol"), 1.0), VELTResult::Success);
  ASSERT_EQ(options.AddOption(U8("XStep.Tol"), 2.0), VELTResult::Success);
  ASSERT_EQ(options.AddOption(U8("A.*.T"), 3), VELTResult::Success);
  ASSERT_EQ(options.AddOption(U8("A.B.T"), 4), VELTResult::Success);
  ASSERT_EQ(options.AddOption(U8("*.C.T"), 5), VELTResult::Success);
  const struct {
    const char* name;
    const char* value;
  } cases[] = {
      {"XStep.Tol", "2.0"}, {"XIges.Tol", "1.0"}, {"tol", "1.0"},  {"XSTEP.TOL", "2.0"}, {"A.B.T", "4"},
      {"A.x.T", "3"},       {"a.Q.t", "3"},       {"Z.C.T", "5"},  {"A.C.T", "3"},       {"T", "-"},
      {"A.B.C.D.E.F.Tol", "1.0"}, {"Other", "-"}, {"A.*.T", "3"},
  };
  // Streaming the name labels which case failed.
  for (const auto& c : cases) EXPECT_EQ(Lookup(options, c.name), c.value) << c.name;
  EXPECT_EQ(options.Size(), 5);
}

// Empty names, empty tokens, leading or trailing dots and eight tokens are refused; seven tokens
// and a bare "*" are accepted.
TEST(VELTOptionsTest, NamesThatCannotNameAnOption) {
  VELTOptions options;
  for (const char* bad : {"", ".", "A..T", ".T", "T.", "A.B.C.D.E.F.G.H"}) {
    EXPECT_EQ(options.AddOption(U8(bad), 1), VELTResult::InvalidArgument) << bad;
    // Seeded with a non-null value the test never dereferences, so the check below proves
    // GetOption writes null on failure rather than leaving the input.
    VELTOption* option = reinterpret_cast<VELTOption*>(&options);
    EXPECT_EQ(options.GetOption(U8(bad), option), VELTResult::InvalidArgument) << bad;
    EXPECT_EQ(option, nullptr) << bad;
  }
  EXPECT_EQ(options.AddOption(static_cast<const VELTOption*>(nullptr)), VELTResult::InvalidArgument);
  VELTOption undefined;
  // A default-constructed option gives NotFound, a different result from the null pointer above.
  EXPECT_EQ(options.AddOption(undefined), VELTResult::NotFound);
  EXPECT_EQ(options.AddOption(U8("A.B.C.D.E.F.G"), 7), VELTResult::Success) << "seven tokens are fine";
  EXPECT_EQ(Lookup(options, "A.B.C.D.E.F.G"), "7");
  EXPECT_EQ(options.AddOption(U8("*"), 8), VELTResult::Success);
  EXPECT_EQ(Lookup(options, "*"), "8");
  EXPECT_EQ(options.Size(), 2);
}

// A second spelling of the same name replaces the value but keeps the first default, takes the new
// spelling as the name, and still counts as a second addition in Size.
TEST(VELTOptionsTest, ReplacementKeepsTheFirstDefaultAndCountsEachAddition) {
  VELTOptions options;
  ASSERT_EQ(options.AddOption(U8("XStep.Count"), 1), VELTResult::Success);
  ASSERT_EQ(options.AddOption(U8("xstep.count"), 2), VELTResult::Success);
  EXPECT_EQ(options.Size(), 2);
  VELTOption* option = nullptr;
  ASSERT_EQ(options.GetOption(U8("XStep.Count"), option), VELTResult::Success);
  int value = 0;
  EXPECT_EQ(option->GetValue(value), VELTResult::Success);
  EXPECT_EQ(value, 2);
  EXPECT_EQ(option->GetDefaultValue(value), VELTResult::Success);
  EXPECT_EQ(value, 1);
  VELTString name;
  EXPECT_EQ(option->GetName(name), VELTResult::Success);
  EXPECT_EQ(name, U8("xstep.count")) << "the name of the last assignment";

  // HasOption takes the exact name; a wildcard is no fallback.
  ASSERT_EQ(options.AddOption(U8("A.*.T"), 1), VELTResult::Success);
  VELTOption exact(VELTOptionName(U8("A.B.T")), 1, false);
  VELTOption wild(VELTOptionName(U8("a.*.t")), 1, false);
  EXPECT_FALSE(options.HasOption(exact));
  // The match is without letter case: "a.*.t" finds the stored "A.*.T".
  EXPECT_TRUE(options.HasOption(wild));
}

TEST(VELTOptionsTest, EnumerationVisitsEveryOptionOnce) {
  VELTOptions options;
  std::set<std::string> added;
  // Names come in three forms by i % 3: i=0 gives "N0", i=1 gives "S1.N1", i=2 gives "*.N2", i=8
  // gives "S1.N8". The "N<i>" tail keeps all 60 distinct.
  for (int i = 0; i < 60; ++i) {
    const std::string name = (i % 3 == 0 ? "" : (i % 3 == 1 ? "S" + std::to_string(i % 7) + "." : "*.")) +
                             std::string("N") + std::to_string(i);
    ASSERT_EQ(options.AddOption(U8(name.c_str()), i), VELTResult::Success) << name;
    added.insert(name);
  }
  // Two passes show that InitEnumeration restarts from the beginning.
  for (int pass = 0; pass < 2; ++pass) {
    options.InitEnumeration();
    std::set<std::string> seen;
    VELTOption* option = nullptr;
    while (options.GetNext(option).IsSuccess()) {
      VELTString name;
      ASSERT_EQ(option->GetName(name), VELTResult::Success);
      // insert returning false means the same option was visited twice.
      EXPECT_TRUE(seen.insert(Narrow(name)).second) << Narrow(name);
    }
    // Once enumeration ends, GetNext leaves the pointer null.
    EXPECT_EQ(option, nullptr);
    EXPECT_EQ(options.GetNext(option), VELTResult::Failure) << "stays at the end";
    EXPECT_EQ(seen, added);
  }
  // After RemoveAll the table is empty yet usable: enumeration finds nothing, lookups miss, and
  // new additions are found again without letter case.
  EXPECT_EQ(options.RemoveAll(), VELTResult::Success);
  EXPECT_EQ(options.Size(), 0);
  options.InitEnumeration();
  VELTOption* option = nullptr;
  EXPECT_EQ(options.GetNext(option), VELTResult::Failure);
  EXPECT_EQ(Lookup(options, "N0"), "-");
  ASSERT_EQ(options.AddOption(U8("again"), true), VELTResult::Success);
  EXPECT_EQ(Lookup(options, "AGAIN"), "true");
}

TEST(VELTOptionsTest, AddOptionsWithAndWithoutOverwrite) {
  VELTOptions target;
  VELTOptions source;
  target.AddOption(U8("A"), 1);
  source.AddOption(U8("A"), 2);
  source.AddOption(U8("B"), 3);
  // Without overwrite, an existing "A" keeps 1 while the missing "B" is still copied; with
  // overwrite, "A" takes the source's 2.
  EXPECT_EQ(target.AddOptions(source, false), VELTResult::Success);
  EXPECT_EQ(Lookup(target, "A"), "1");
  EXPECT_EQ(Lookup(target, "B"), "3");
  EXPECT_EQ(target.AddOptions(source, true), VELTResult::Success);
  EXPECT_EQ(Lookup(target, "A"), "2");
}

// Expected file format: "#" lines are skipped, "name = value" pairs are read, one surrounding pair
// of quotes is stripped while inner quotes stay, an unmatched opening quote stays, commas stay,
// and a repeated key keeps its last value. Lines from a "[...]" header on are not read as options.
TEST(VELTOptionsTest, OptionsFiles) {
  VELTOptions options;
  ASSERT_EQ(ReadText(options,
                     "# comment\n"
                     "Tol = 0.5\n"
                     "XStep.Tol = \"1.5\"\n"
                     "Name = \"a \"quoted\" text\"\n"
                     "Half = \"open\n"
                     "List = a,b, c\n"
                     "Tol = 0.25\n"
                     "[Section]\n"
                     "Ignored = 1\n"),
            VELTResult::Success);
  EXPECT_EQ(Lookup(options, "Tol"), "0.25") << "a repeated key leaves its last value";
  // No scoped entry exists, so the unscoped "Tol" answers.
  EXPECT_EQ(Lookup(options, "XIges.Tol"), "0.25");
  EXPECT_EQ(Lookup(options, "XStep.Tol"), "1.5") << "one pair of quotes goes";
  EXPECT_EQ(Lookup(options, "Name"), "a \"quoted\" text");
  EXPECT_EQ(Lookup(options, "Half"), "\"open");
  EXPECT_EQ(Lookup(options, "List"), "a,b, c");
  EXPECT_EQ(Lookup(options, "Ignored"), "-");

  VELTOptions onlySections;
  EXPECT_EQ(ReadText(onlySections, "[S]\nA = 1\n"), VELTResult::Success);
  EXPECT_EQ(onlySections.Size(), 0);
  VELTOptions broken;
  // A line without "=" fails the whole read, and even the valid line before it is not added.
  EXPECT_EQ(ReadText(broken, "A = 1\nno value here\n"), VELTResult::Failure);
  EXPECT_EQ(broken.Size(), 0) << "a file with a syntax error adds nothing";
  // A null FILE, an empty path and a path that cannot be opened each give their own result.
  EXPECT_EQ(broken.ReadFromFile(static_cast<FILE*>(nullptr)), VELTResult::InvalidArgument);
  EXPECT_EQ(broken.ReadFromFile(VELTString()), VELTResult::InvalidArgument);
  EXPECT_EQ(broken.ReadFromFile(U8("/nonexistent/dir/options.cfg")), VELTResult::FileOpenError);
}

TEST(VELTOptionsTest, DumpsListEveryOption) {
  VELTOptions options;
  options.AddOption(U8("B"), 2);
  options.AddOption(U8("S.A"), U8(""));
  VELTStringOutputStream out;
  {
    // The formatter lives only in the inner block, so it is gone before the stream's contents are
    // read.
    VELTStreamFormatter f(&out);
    options.DumpOptions(f);
  }
  std::string text = static_cast<const char*>(out.contents());
  EXPECT_NE(text.find("B = 2\n"), std::string::npos) << text;
  // String values are written in quotes, so an empty string shows as "".
  EXPECT_NE(text.find("S.A = \"\"\n"), std::string::npos) << text;

  velt_test::EventCapture capture;
  options.Dump("Options %s", "  %s: %s", nullptr);
  // One event for the header and one for each of the two options.
  ASSERT_EQ(capture.events.size(), 3u);
  EXPECT_EQ(capture.events[0].description, "Message : Options %s\n") << "the header is text, not a format";
}

// Typed getters convert where they can (5 becomes true, 5.0 and "5"), return -1, -1.0, false or an
// empty string for null, and throw Gk_Exception for a value they cannot convert, with the message
// in token().
TEST(VELTOptionUtilsTest, ValuesOrExceptions) {
  VELTOption number(VELTOptionName(U8("N")), 5, false);
  VELTString word = U8("word");
  VELTOption text(VELTOptionName(U8("W")), word, false);
  EXPECT_EQ(VELTOptionUtils::GetIntValue(&number), 5);
  EXPECT_TRUE(VELTOptionUtils::GetBoolValue(&number));
  EXPECT_EQ(VELTOptionUtils::GetDoubleValue(&number), 5.0);
  EXPECT_EQ(VELTOptionUtils::GetStringValue(&number), U8("5"));
  EXPECT_EQ(VELTOptionUtils::GetIntValue(nullptr), -1);
  EXPECT_EQ(VELTOptionUtils::GetDoubleValue(nullptr), -1.0);
  EXPECT_FALSE(VELTOptionUtils::GetBoolValue(nullptr));
  EXPECT_EQ(VELTOptionUtils::GetStringValue(nullptr), VELTString());
  const struct {
    const char* expected;
    // Captureless lambdas convert to plain function pointers, so each getter runs through the same
    // try loop.
    void (*call)(const VELTOption*);
  } failures[] = {
      {"VELTOption value type can not be converted to int", [](const VELTOption* o) { VELTOptionUtils::GetIntValue(o); }},
      {"VELTOption value type can not be converted to bool", [](const VELTOption* o) { VELTOptionUtils::GetBoolValue(o); }},
      {"VELTOption value type can not be converted to double",
       [](const VELTOption* o) { VELTOptionUtils::GetDoubleValue(o); }},
  };
  for (const auto& f : failures) {
    try {
      f.call(&text);
      // Reached only when the getter returned instead of throwing.
      ADD_FAILURE() << "no exception for " << f.expected;
    } catch (const Gk_Exception& e) {
      EXPECT_STREQ(e.token(), f.expected);
    }
  }
}

}  // namespace
