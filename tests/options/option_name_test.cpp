/*
 * Tests the option-name catalogue and its process-wide registry `_optionNames`: every name
 * expanded from the definitions table is registered in table order with the expected text, and
 * identifiers follow a derivation rule apart from a listed set. It also pins down how `Match`
 * scores wildcard candidates, checks that `IsValid` answers as a scan of the registry with `Match`
 * would, and covers how constructing, destroying, copying and assigning names change the registry,
 * including from several threads. Helpers turn `VELTString` into UTF-8 `std::string` so texts
 * compare with gtest. The registry tests record the registry size first and check that it comes
 * back.
 */
#include <VELTBase/VELTOptionName.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>
#include <gtest/gtest.h>

#include <chrono>
#include <climits>
#include <cstddef>
#include <future>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace {

// All inputs go through here so the non-ASCII case-folding cases are read as UTF-8 bytes.
VELTString U8(const char* text) { return VELTString(text, "UTF-8"); }

std::string Utf8(const VELTString& text) {
  std::string out(static_cast<std::size_t>(text.getConvertToUTF8Size()), '\0');
  if (out.empty() || text.convertToUTF8(&out[0], static_cast<int>(out.size())) != VELTResult::Success) {
    return "<unconvertible>";
  }
  out.pop_back();  // the terminator
  return out;
}

// Reads a name's text through its conversion to `VELTString`; the copies test shows this
// conversion copies the text without touching the registry.
std::string Text(const VELTOptionName& name) { return Utf8(static_cast<VELTString>(name)); }

// The table as the library expands it.
struct CatalogueEntry_t {
  // Address of the static member, compared against the registry's pointers.
  const VELTOptionName* member;
  const char* identifier;
  const char* text;
};
// Built by expanding the same `.def` file as the library, so entry i is the member, its
// stringified identifier and its text in table order.
const CatalogueEntry_t kCatalogue[] = {
#define VELT_OPTION_NAME(Identifier, text) {&VELTOptionName::Identifier, #Identifier, text},
#include <VELTBase/VELTOptionNames.def>
};
constexpr int kCatalogueSize = static_cast<int>(sizeof kCatalogue / sizeof kCatalogue[0]);

// The members whose identifier does not follow the rule.
const CatalogueEntry_t kIrregular[] = {
    {&VELTOptionName::CheckJTModel, "CheckJTModel", "Check JT Model"},
    {&VELTOptionName::EnableProceduralGeometry, "EnableProceduralGeometry", "EnableProceduralGeom"},
    {&VELTOptionName::OutputFormat, "OutputFormat", "Output Format"},
    {&VELTOptionName::ThreeDCurvePref, "ThreeDCurvePref", "3DCurvePref"},
    {&VELTOptionName::ThreeDCurveRegen, "ThreeDCurveRegen", "3DCurveRegen"},
    {&VELTOptionName::TranslateAttributePName, "TranslateAttributePName", "PName"},
    {&VELTOptionName::XNevo_FitTolForSplineApprox, "XNevo_FitTolForSplineApprox",
     "/XNevo/BSplineApproximationTolerance"},
    {&VELTOptionName::XNevo_TransferAttributePID, "XNevo_TransferAttributePID", "/XNevo/PID"},
    {&VELTOptionName::XNevo_TransferAttributePName, "XNevo_TransferAttributePName", "/XNevo/PName"},
    {&VELTOptionName::XAutodesk_TranslateAllStates, "XAutodesk_TranslateAllStates",
     "/XNevo/TranslateAllStates/XNevo"},
    {&VELTOptionName::XGeneric_ForFlatConeDoSpline, "XGeneric_ForFlatConeDoSpline", "ForFlatConeDoSpline"},
    {&VELTOptionName::XGeneric_Separate_Sewing_For_Each_Shell, "XGeneric_Separate_Sewing_For_Each_Shell",
     "/XGeneric/SeparateSewingForEachShell"},
    {&VELTOptionName::XGeneric_SubsetPeriodicCurves, "XGeneric_SubsetPeriodicCurves", "SubsetPeriodicCurves"},
    {&VELTOptionName::XIdeas_ServerName, "XIdeas_ServerName", "Ideas.ServerName"},
    {&VELTOptionName::XIdeas_WriteTolerance, "XIdeas_WriteTolerance", "Ideas.WriteTolerance"},
    {&VELTOptionName::XUg_ConfigName, "XUg_ConfigName", "/XUg/XUg_ConfigName"},
};

// The identifier rule: a leading "/" dropped, each of "/", ".", "|", "!" and blank
// replaced by "_".
std::string RegularIdentifier(const std::string& text) {
  std::string id = (!text.empty() && text[0] == '/') ? text.substr(1) : text;
  for (char& c : id) {
    // Example: "HealBodyPostProcess|XGeneric" gives "HealBodyPostProcess_XGeneric";
    // "ProE.Assembly.Path" gives "ProE_Assembly_Path".
    if (c == '/' || c == '.' || c == '|' || c == '!' || c == ' ') c = '_';
  }
  return id;
}

// The group of a text as the catalogue groups them: "/X/" for a text starting with "/X/",
// "X/" for a text "X/..." otherwise, "" for a text without "/".
std::string Group(const std::string& text) {
  // A leading slash is skipped when searching, so "/XStep/Tol" finds its slash at 6 and yields
  // "/XStep/", "Import/Mode/..." yields "Import/", and "AcceptBadData" yields "".
  const std::size_t from = (!text.empty() && text[0] == '/') ? 1 : 0;
  const std::size_t slash = text.find('/', from);
  return slash == std::string::npos ? std::string() : text.substr(0, slash + 1);
}

// True when some registered name matches `name` by Match: what IsValid must answer.
bool AnyRegisteredMatches(const VELTString& name) {
  for (int i = 0; i < VELTOptionName::_optionNames.size(); ++i) {
    int score = -1;
    (void)VELTOptionName::Match(*VELTOptionName::_optionNames[i], name, score);
    // A score below `NoMatch` counts as a match, so the first registered name that matches ends
    // the scan.
    if (score < VELTOptionName::NoMatch) return true;
  }
  return false;
}

TEST(VELTOptionNameCatalogueTest, RegistryHoldsTheTableInItsOrder) {
  // The table is expected to hold 906 names, and the registry must hold exactly those, so no other
  // name may stay registered when this runs.
  ASSERT_EQ(kCatalogueSize, 906);
  ASSERT_EQ(VELTOptionName::_optionNames.size(), kCatalogueSize);
  for (int i = 0; i < kCatalogueSize; ++i) {
    SCOPED_TRACE(kCatalogue[i].identifier);
    EXPECT_EQ(VELTOptionName::_optionNames[i], kCatalogue[i].member);
    EXPECT_EQ(Text(*kCatalogue[i].member), kCatalogue[i].text);
  }
}

TEST(VELTOptionNameCatalogueTest, CountsPerGroup) {
  const std::map<std::string, int> expected = {
      {"", 262},
      {"/XNevo/", 173},
      {"/XGeneric/", 147},
      {"/XStep/", 73},
      {"/XIdeas/", 66},
      {"/XIges/", 48},
      {"/XVda/", 34},
      {"Import/", 22},
      {"/XJt/", 18},
      {"/XProe/", 18},
      {"/XUg/", 13},
      {"PreprocessBodyPreProcess/", 7},
      {"/XCore/", 6},
      {"/ZOR/", 4},
      {"Export/", 4},
      {"/PAL/", 3},
      {"/XNevoIges/", 2},
      {"/XNevoUg/", 1},
      {"ConvertToSpline.true/", 1},
      {"Read/", 1},
      {"SplitAnalytics/", 1},
      {"System/", 1},
      {"VdaImport/", 1},
  };
  std::map<std::string, int> counted;
  int total = 0;
  // Each registered text is tallied under its `Group`; the expected map must total the same 906.
  for (int i = 0; i < VELTOptionName::_optionNames.size(); ++i) {
    ++counted[Group(Text(*VELTOptionName::_optionNames[i]))];
    ++total;
  }
  EXPECT_EQ(counted, expected);
  EXPECT_EQ(total, 906);
}

TEST(VELTOptionNameCatalogueTest, TextsAreDistinctEvenIgnoringCase) {
  std::set<std::string> exact, folded;
  for (const CatalogueEntry_t& entry : kCatalogue) {
    std::string lower = entry.text;
    for (char& c : lower) {
      // Lowering here is ASCII only, so every text must be ASCII for the folded comparison to mean
      // a case-insensitive one.
      ASSERT_TRUE(static_cast<unsigned char>(c) < 0x80) << entry.text;
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    EXPECT_TRUE(exact.insert(entry.text).second) << entry.text;
    // Distinct folded texts ensure that a case-insensitive exact lookup can never match two
    // catalogue names.
    EXPECT_TRUE(folded.insert(lower).second) << entry.text;
  }
}

TEST(VELTOptionNameCatalogueTest, IrregularMembers) {
  std::set<std::string> irregular;
  for (const CatalogueEntry_t& entry : kIrregular) {
    SCOPED_TRACE(entry.identifier);
    EXPECT_EQ(Text(*entry.member), entry.text);
    // Each listed member must really break the rule, so the list cannot hold a member that needs
    // no exception.
    EXPECT_NE(RegularIdentifier(entry.text), entry.identifier);
    irregular.insert(entry.identifier);
  }
  // Every other member follows the rule.
  for (const CatalogueEntry_t& entry : kCatalogue) {
    // Any member missing from `kIrregular` must match `RegularIdentifier` of its text.
    if (irregular.count(entry.identifier) == 0) {
      EXPECT_EQ(RegularIdentifier(entry.text), entry.identifier) << entry.text;
    }
  }
}

// One sample per separator and kind of group, checked through the members themselves rather than
// the table.
TEST(VELTOptionNameCatalogueTest, RegularMembers) {
  const struct {
    const VELTOptionName& member;
    const char* text;
  } cases[] = {
      {VELTOptionName::Import_Mode_Assem_true_Free, "Import/Mode/Assem.true/Free"},
      {VELTOptionName::AcceptBadData, "AcceptBadData"},
      {VELTOptionName::XNevo_AcceptBadData, "/XNevo/AcceptBadData"},
      {VELTOptionName::HealBodyPostProcess_XGeneric, "HealBodyPostProcess|XGeneric"},
      {VELTOptionName::XNevo_Import_Callbacks_XGeneric_Edge, "/XNevo/Import/Callbacks/XGeneric!Edge"},
      {VELTOptionName::ProE_Assembly_Path, "ProE.Assembly.Path"},
      {VELTOptionName::XNevo_Import_Mode_Solid_Tplgy_false_Trim_true_Stitch,
       "/XNevo/Import/Mode/Solid/Tplgy.false/Trim.true/Stitch"},
      {VELTOptionName::ZOR_Import_Mode_Assem_true_Flatten_XIdeas, "/ZOR/Import/Mode/Assem.true/Flatten!XIdeas"},
      {VELTOptionName::PAL_Nevo_Tolerance, "/PAL/Nevo/Tolerance"},
      {VELTOptionName::check_fix, "check_fix"},
      {VELTOptionName::XUg_AssemblyPathPref, "/XUg/AssemblyPathPref"},
  };
  for (const auto& c : cases) EXPECT_EQ(Text(c.member), c.text);
}

TEST(VELTOptionNameMatchTest, Scores) {
  // Tokens are split on "." only, since "Import/Mode/Assem.true/Free" against "*.true/free" scores
  // 1. A "*" token of the candidate at index i adds 2^i, so "*.b.*" scores 1 + 4 = 5; equal texts
  // ignoring case score 0, and any mismatch gives `NoMatch`.
  const int none = VELTOptionName::NoMatch;
  const struct {
    const char* registered;
    const char* candidate;
    int score;
  } cases[] = {
      {"Tol", "Tol", 0},
      {"XStep.Tol", "xSTEP.tol", 0},
      {"*", "*", 0},  // equal texts: no wildcard counted
      {"Import/Mode/Assem.true/Free", "import/mode/ASSEM.TRUE/free", 0},
      {"Tol", "*", 1},
      {"A.B.C", "*.B.C", 1},
      {"A.B.C", "A.*.C", 2},
      {"A.B.C", "A.B.*", 4},
      {"A.B.C", "*.b.*", 5},
      {"A.B.C", "*.*.*", 7},
      {"a.b", "A.*", 2},
      {"A..C", "A.*.C", 2},  // an empty token matched by a wildcard
      {"A.b*", "A.*", 2},
      {"Import/Mode/Assem.true/Free", "*.true/free", 1},
      // Only the candidate's tokens are wildcards.
      {"A.*.C", "A.B.C", none},
      {"*", "Tol", none},
      // "*" is a wildcard only as a whole token.
      {"A.B", "A.B*", none},
      {"AB", "A*", none},
      // Token counts differ.
      {"A.B", "A.B.C", none},
      {"A.B.C", "*.*", none},
      {"Tol", "", none},
      {"", "*", none},
      // Another token differs.
      {"A.B.C", "A.X.*", none},
      {"A.B.C", "*.B.D", none},
      {"Tol", "Tolerance", none},
      {"", "", 0},
      // Full case folding, also where the first unit is not ASCII.
      {"Stra\xC3\x9F" "e", "STRASSE", 0},
      {"a.Stra\xC3\x9F" "e", "*.STRASSE", 1},
      {"\xE2\x84\xAA" "elvin", "kelvin", 0},  // KELVIN SIGN folds to "k"
      {"\xC5\xBF" "ize.x", "SIZE.*", 2},        // LONG S folds to "s"
      {"size", "\xC5\xBF" "IZE", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.registered) + " / " + c.candidate);
    int score = -1;
    // `Match` must report success for mismatches too; the outcome is carried only by `score`.
    EXPECT_EQ(VELTOptionName::Match(U8(c.registered), U8(c.candidate), score), VELTResult::Success);
    EXPECT_EQ(score, c.score);
  }
}

// Names of `n` tokens "t0" ... with "*" at the given token positions.
std::string Tokens(int n, std::set<int> wildcards = {}) {
  std::string text;
  for (int i = 0; i < n; ++i) {
    if (i > 0) text += '.';
    text += wildcards.count(i) != 0 ? std::string("*") : "t" + std::to_string(i);
  }
  return text;
}

// Index 15 weighs 1 << 15 = 32768, and indices 0 and 16 give 1 + 65536 = 65537; a wildcard at
// index 35 would exceed int, so the score stops at `INT_MAX`.
TEST(VELTOptionNameMatchTest, WildcardWeightsGrowWithTheTokenIndex) {
  const struct {
    int tokens;
    std::set<int> wildcards;
    int score;
  } cases[] = {
      {16, {15}, 32768},
      {17, {16}, 65536},
      {17, {0, 16}, 65537},
      {31, {30}, 1 << 30},
      {40, {35}, INT_MAX},  // beyond the int range
      {40, {0, 35}, INT_MAX},
  };
  for (const auto& c : cases) {
    const std::string candidate = Tokens(c.tokens, c.wildcards);
    SCOPED_TRACE(candidate);
    int score = -1;
    (void)VELTOptionName::Match(U8(Tokens(c.tokens).c_str()), U8(candidate.c_str()), score);
    EXPECT_EQ(score, c.score);
  }
}

TEST(VELTOptionNameIsValidTest, AgreesWithMatchOverTheRegistry) {
  const struct {
    const char* name;
    bool valid;
  } cases[] = {
      {"Import/Mode/Assem.true/Free", true},
      {"IMPORT/MODE/ASSEM.TRUE/FREE", true},
      {"/xnevo/acceptbaddata", true},
      {"check jt model", true},
      {"3dcurvepref", true},
      {"VdaImport/Preprocess/Split", true},  // the last one registered
      {"*", true},                           // some name has no "."
      {"*.ServerName", true},
      {"Ideas.*", true},
      {"*.*", true},
      {"*.*.*", true},  // "ProE.Assembly.Path" and others
      {"*.*.*.*", false},
      {"ProE.*.Path", true},
      {"ProE.*.Name", false},
      {"Ideas", false},
      {"NoSuchOption", false},
      {"AcceptBadData.Extra", false},
      {"", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const VELTResult result = VELTOptionName::IsValid(U8(c.name));
    EXPECT_EQ(result, c.valid ? VELTResult::Success : VELTResult::Failure);
    // Checking the test's own scan alongside `IsValid` pins `IsValid` to "some registered name
    // matches", so the registry contents decide each expectation.
    EXPECT_EQ(AnyRegisteredMatches(U8(c.name)), c.valid);
  }
}

TEST(VELTOptionNameIsValidTest, ScoresFromTheSeventeenthTokenOnAreNoMatch) {
  // Registering a 17-token name gives the candidates below something to match; without it even the
  // literal text would be refused.
  const VELTOptionName deep(U8(Tokens(17).c_str()));
  EXPECT_EQ(VELTOptionName::IsValid(U8(Tokens(17).c_str())), VELTResult::Success);
  EXPECT_EQ(VELTOptionName::IsValid(U8(Tokens(17, {15}).c_str())), VELTResult::Success);
  // A wildcard at index 16 weighs 65536 by the weights test, and `IsValid` must refuse it, while
  // index 15, weighing 32768, is accepted.
  EXPECT_EQ(VELTOptionName::IsValid(U8(Tokens(17, {16}).c_str())), VELTResult::Failure);
}

TEST(VELTOptionNameRegistryTest, NameUnregistersWhenDestroyed) {
  const int before = VELTOptionName::_optionNames.size();
  const VELTString text = U8("Scratch.Temporary");
  {
    const VELTOptionName temporary(text);
    // Constructing from a text appends the object's address at the end of the registry.
    EXPECT_EQ(VELTOptionName::_optionNames.size(), before + 1);
    EXPECT_EQ(VELTOptionName::_optionNames[before], &temporary);
    EXPECT_EQ(VELTOptionName::IsValid(U8("scratch.TEMPORARY")), VELTResult::Success);
    EXPECT_EQ(VELTOptionName::IsValid(U8("*.Temporary")), VELTResult::Success);
  }
  // Destruction removes the entry, and the wildcard form stops matching as well.
  EXPECT_EQ(VELTOptionName::_optionNames.size(), before);
  EXPECT_EQ(VELTOptionName::IsValid(text), VELTResult::Failure);
  EXPECT_EQ(VELTOptionName::IsValid(U8("*.Temporary")), VELTResult::Failure);
}

TEST(VELTOptionNameRegistryTest, NamesDestroyedOutOfOrderLeaveTheOthers) {
  const int before = VELTOptionName::_optionNames.size();
  auto first = std::make_unique<VELTOptionName>(U8("Scratch.First"));
  auto second = std::make_unique<VELTOptionName>(U8("Scratch.Second"));
  auto same = std::make_unique<VELTOptionName>(U8("Scratch.First"));
  // Removing an entry from the middle shifts the later ones down, in order.
  first.reset();
  EXPECT_EQ(VELTOptionName::_optionNames.size(), before + 2);
  EXPECT_EQ(VELTOptionName::_optionNames[before], second.get());
  EXPECT_EQ(VELTOptionName::_optionNames[before + 1], same.get());
  // Another object with the same text keeps it valid.
  EXPECT_EQ(VELTOptionName::IsValid(U8("Scratch.First")), VELTResult::Success);
  // Entries are removed per object, not per text, so a duplicate text stays valid until its last
  // holder is gone.
  same.reset();
  EXPECT_EQ(VELTOptionName::IsValid(U8("Scratch.First")), VELTResult::Failure);
  EXPECT_EQ(VELTOptionName::IsValid(U8("Scratch.Second")), VELTResult::Success);
  second.reset();
  EXPECT_EQ(VELTOptionName::_optionNames.size(), before);
}

TEST(VELTOptionNameRegistryTest, CopiesDoNotRegister) {
  const int before = VELTOptionName::_optionNames.size();
  auto original = std::make_unique<VELTOptionName>(U8("Scratch.Original"));
  {
    const VELTOptionName copy(*original);
    EXPECT_EQ(Text(copy), "Scratch.Original");
    // Only `original` is counted; the copy made at 584 adds no entry.
    EXPECT_EQ(VELTOptionName::_optionNames.size(), before + 1);
    original.reset();
    // The copy holds the text but is not registered.
    EXPECT_EQ(VELTOptionName::_optionNames.size(), before);
    EXPECT_EQ(VELTOptionName::IsValid(U8("Scratch.Original")), VELTResult::Failure);
  }
  {
    // Destroying a copy of a registered name leaves the name registered.
    const VELTOptionName copy(VELTOptionName::AcceptBadData);
  }
  EXPECT_EQ(VELTOptionName::_optionNames.size(), before);
  // `AcceptBadData` is the table's first entry and must still sit at index 0 after its copy was
  // destroyed.
  EXPECT_EQ(VELTOptionName::_optionNames[0], &VELTOptionName::AcceptBadData);
  EXPECT_EQ(VELTOptionName::IsValid(U8("AcceptBadData")), VELTResult::Success);
  // The conversion copies the text.
  const VELTString text = VELTOptionName::AcceptBadData;
  EXPECT_EQ(Utf8(text), "AcceptBadData");
  EXPECT_EQ(VELTOptionName::_optionNames.size(), before);
}

TEST(VELTOptionNameRegistryTest, AssignmentCopiesTheTextOnly) {
  const int before = VELTOptionName::_optionNames.size();
  {
    VELTOptionName target(U8("Scratch.Target"));
    VELTOptionName unregistered(VELTOptionName::AcceptBadData);
    // Assignment changes the text but not which objects are registered: `target` stays registered
    // and `unregistered`, a copy, stays out.
    target = VELTOptionName::ZOR_Import_Mode_Assem_true_Free;
    unregistered = target;
    EXPECT_EQ(Text(target), "/ZOR/Import/Mode/Assem.true/Free");
    EXPECT_EQ(Text(unregistered), "/ZOR/Import/Mode/Assem.true/Free");
    EXPECT_EQ(VELTOptionName::_optionNames.size(), before + 1);
    // The registered object now answers with its new text.
    EXPECT_EQ(VELTOptionName::IsValid(U8("Scratch.Target")), VELTResult::Failure);
  }
  EXPECT_EQ(VELTOptionName::_optionNames.size(), before);
  EXPECT_EQ(Text(VELTOptionName::ZOR_Import_Mode_Assem_true_Free), "/ZOR/Import/Mode/Assem.true/Free");
}

TEST(VELTOptionNameRegistryTest, NonAsciiFirstUnitIsFoldedToo) {
  // The registered text starts with a two-byte unit that folds to "s", so plain ASCII candidates
  // match it.
  const VELTOptionName name(U8("\xC5\xBF" "trange.Name"));  // LONG S
  EXPECT_EQ(VELTOptionName::IsValid(U8("STRANGE.NAME")), VELTResult::Success);
  EXPECT_EQ(VELTOptionName::IsValid(U8("strange.*")), VELTResult::Success);
}

TEST(VELTOptionNameRegistryTest, NamesComeAndGoOnSeveralThreads) {
  const int before = VELTOptionName::_optionNames.size();
  std::vector<std::future<int>> workers;
  for (int t = 0; t < 4; ++t) {
    // Each thread registers and drops its own name 100 times while others do the same, counting
    // any moment when its live name or a catalogue name is reported invalid.
    workers.push_back(std::async(std::launch::async, [t] {
      int failures = 0;
      const std::string own = "Thread" + std::to_string(t) + ".Name";
      for (int i = 0; i < 100; ++i) {
        const VELTOptionName name(U8(own.c_str()));
        if (VELTOptionName::IsValid(U8(own.c_str())) != VELTResult::Success) ++failures;
        if (VELTOptionName::IsValid(VELTOptionName::Import_Mode_Assem_true_Free) != VELTResult::Success) {
          ++failures;
        }
      }
      return failures;
    }));
  }
  for (auto& worker : workers) {
    // A worker not done within 60 seconds fails the test.
    ASSERT_EQ(worker.wait_for(std::chrono::seconds(60)), std::future_status::ready);
    EXPECT_EQ(worker.get(), 0);
  }
  // Every temporary name from the threads must be gone afterwards.
  EXPECT_EQ(VELTOptionName::_optionNames.size(), before);
}

}  // namespace
