// The runtime context: the names it reads, the resolution of a relative name against its
// base and in the test data trees, and the output directory. Every case runs with the
// context's variables cleared (or set) by guards and builds its trees in a scratch
// directory.

#include <VELTBase/VELTRuntimeContext.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "io/file_test_support.h"
#include "support/scoped_env.h"

namespace {

using velt_test::PathText;
using velt_test::ScopedEnv;
using velt_test::ScratchDir;
using velt_test::Stored;
using velt_test::T;
using velt_test::U8;

const char* const kVariables[] = {"VELT_ODT_IN",        "QTB_ODT_OUT",        "QTB_ODT_TMP",
                                  "VELTV1IndusDataDir", "VELTV2IndusDataDir", "VELTV2OutputToOdtOut"};

// Clears every variable the context reads for the life of the fixture; Set adds one for
// the rest of the test. All are put back afterwards.
class RuntimeContextTest : public ::testing::Test {
protected:
  RuntimeContextTest() {
    for (const char* name : kVariables) m_env.push_back(std::make_unique<ScopedEnv>(name, nullptr));
  }
  void Set(const char* name, const std::string& value) {
    m_env.push_back(std::make_unique<ScopedEnv>(name, value.c_str()));
  }

  VELTRuntimeContext& context() { return *VELTRuntimeContext::GetInstance(); }
  std::string Resolve(const VELTFilePath& base, const std::string& name, bool isDirectory = false) {
    return PathText(context().ResolveFilePath(base, T(name), isDirectory));
  }
  // The V1 lookup's answer, or "<failure>".
  std::string V1(const VELTFilePath& base, const std::string& name) {
    VELTFilePath result(T("untouched"));
    const VELTResult status = context().GetResolvedFilePathForV1Indus(base, T(name), result);
    if (status.IsFailure()) {
      EXPECT_EQ(PathText(result), "untouched") << name;
      return "<failure>";
    }
    return PathText(result);
  }
  std::string V2(const std::string& candidate, bool isDirectory = false) {
    VELTFilePath result(T("untouched"));
    const VELTResult status = context().GetResolvedFilePathForV2Indus(VELTFilePath(T(candidate)), isDirectory, result);
    if (status.IsFailure()) {
      EXPECT_EQ(PathText(result), "untouched") << candidate;
      return "<failure>";
    }
    return PathText(result);
  }

  ScratchDir scratch;

private:
  std::vector<std::unique_ptr<ScopedEnv>> m_env;
};

TEST_F(RuntimeContextTest, NamesAndTheOneInstance) {
  const struct {
    const VELTString& constant;
    const char* text;
  } names[] = {
      {VELTRuntimeContext::VAR_NAME_QTB_ODT_IN, "VELT_ODT_IN"},
      {VELTRuntimeContext::VAR_NAME_QTB_ODT_OUT, "QTB_ODT_OUT"},
      {VELTRuntimeContext::VAR_NAME_QTB_ODT_TMP, "QTB_ODT_TMP"},
      {VELTRuntimeContext::VAR_NAME_VELTV1INDUSDATADIR, "VELTV1IndusDataDir"},
      {VELTRuntimeContext::VAR_NAME_VELTV2INDUSDATADIR, "VELTV2IndusDataDir"},
      {VELTRuntimeContext::VAR_NAME_VELTV2OUTPUTTOODTOUT, "VELTV2OutputToOdtOut"},
      {VELTRuntimeContext::PATH_ELEMENT_DOT, "."},
      {VELTRuntimeContext::PATH_ELEMENT_DOTDOT, ".."},
      {VELTRuntimeContext::PATH_ELEMENT_INPUTDATA, "InputData"},
      {VELTRuntimeContext::PATH_ELEMENT_FUNCTIONTESTS, "FunctionTests"},
      {VELTRuntimeContext::PATH_ELEMENT_SEPARATOR, "\\"},
      {VELTRuntimeContext::PATH_ELEMENT_CFG_FILE_EXTENSTION, "-6x.cfg"},
  };
  for (const auto& row : names) EXPECT_EQ(U8(row.constant), row.text);
  ASSERT_NE(VELTRuntimeContext::GetInstance(), nullptr);
  EXPECT_EQ(VELTRuntimeContext::GetInstance(), VELTRuntimeContext::GetInstance());
}

TEST_F(RuntimeContextTest, PieceHelpers) {
  const struct {
    const char* path;
    int n;
    const char* expected;
  } bases[] = {
      {"a\\b\\c", 1, "a\\b"}, {"a\\b\\c", 0, "a\\b\\c"}, {"a\\b\\c", -2, "a\\b\\c"}, {"a\\b\\c", 3, ""},
      {"a\\b\\c", 7, ""},     {"\\a\\b", 1, "\\a"},      {"\\a", 1, "\\"},          {"C:\\a\\b", 2, "C:"},
      {"", 1, ""},
  };
  for (const auto& row : bases) {
    EXPECT_EQ(U8(VELTRuntimeContext::GetBaseDirectory(T(row.path), row.n)), row.expected) << row.path << " " << row.n;
  }

  const struct {
    std::vector<const char*> pieces;
    int expected;
  } parents[] = {{{}, 0}, {{"..", "..", "a", ".."}, 2}, {{".", "..", "a"}, 0}, {{"..", ".."}, 2}};
  for (const auto& row : parents) {
    VELTDynamicArray<VELTString> pieces;
    for (const char* p : row.pieces) pieces.add(T(p));
    EXPECT_EQ(VELTRuntimeContext::GetRelativeParentCount(pieces), row.expected);
  }
}

TEST_F(RuntimeContextTest, AbsoluteNamesComeBackUnchanged) {
  Set("VELT_ODT_IN", scratch.native());
  Set("VELTV1IndusDataDir", scratch.native());
  const VELTFilePath base = scratch.path("base/model.x");
  // Neither exists: no existence test is made.
  EXPECT_EQ(Resolve(base, "/no/such/dir/f.txt"), "\\no\\such\\dir\\f.txt");
  EXPECT_EQ(Resolve(base, "C:\\no\\f.txt"), "C:\\no\\f.txt");
  EXPECT_EQ(Resolve(base, "\\\\server\\share\\f.txt", true), "\\\\server\\share\\f.txt");
}

// With no test variable set, a missing "data\a.txt" keeps its "data" piece (the tail
// search alone would answer base\a.txt), and the full path wins over a shorter tail.
TEST_F(RuntimeContextTest, BaseRelativeResolutionKeepsEveryPiece) {
  const VELTFilePath base = scratch.path("base/model.x");
  const std::string baseDir = Stored(scratch.native("base"));
  scratch.dir("base");

  EXPECT_EQ(Resolve(base, "data\\a.txt"), baseDir + "\\data\\a.txt");
  EXPECT_EQ(Resolve(base, "data/a.txt"), baseDir + "\\data\\a.txt");
  EXPECT_EQ(Resolve(base, "a.txt"), baseDir + "\\a.txt");

  // Only the shorter tail exists: the tail search finds it.
  scratch.file("base/a.txt");
  EXPECT_EQ(Resolve(base, "data\\a.txt"), baseDir + "\\a.txt");
  // Both exist: the file the name really names.
  scratch.file("base/data/a.txt");
  EXPECT_EQ(Resolve(base, "data\\a.txt"), baseDir + "\\data\\a.txt");

  // Directories are tested as directories.
  scratch.dir("base/out/sub");
  EXPECT_EQ(Resolve(base, "out\\sub", true), baseDir + "\\out\\sub");
  EXPECT_EQ(Resolve(base, "data\\a.txt", true), baseDir + "\\data\\a.txt");

  // A base without a directory gives a relative answer, never one made absolute.
  EXPECT_EQ(Resolve(VELTFilePath(T("model.x")), "no-such-dir\\a.txt"), "no-such-dir\\a.txt");
  EXPECT_EQ(Resolve(VELTFilePath(), "a.txt"), "a.txt");
}

TEST_F(RuntimeContextTest, FirstGenerationLookupWithoutDataDirectory) {
  const VELTFilePath base = scratch.path("run/model.x");
  const std::string runDir = Stored(scratch.native("run"));
  EXPECT_EQ(V1(base, "x\\f.txt"), runDir + "\\x\\f.txt");
  EXPECT_EQ(V1(base, "f.txt"), runDir + "\\f.txt");
  EXPECT_EQ(V1(VELTFilePath(T("model.x")), "f.txt"), "f.txt");
}

// A tree run/Suites/suiteA/caseB with suite files in suiteA (upper-case name) and caseB,
// mapped below the data directory as data\suiteA\caseB.
TEST_F(RuntimeContextTest, FirstGenerationLookupInTheDataTree) {
  scratch.file("run/Suites/suiteA/SUITEA-6x.cfg");
  scratch.file("run/Suites/suiteA/caseB/caseB-6x.cfg");
  scratch.dir("data");
  Set("VELTV1IndusDataDir", scratch.native("data/"));
  const VELTFilePath base = scratch.path("run/Suites/suiteA/caseB/model.x");
  const std::string data = Stored(scratch.native("data"));
  const std::string start = data + "\\suiteA\\caseB";

  const struct {
    const char* name;
    std::string expected;
  } rows[] = {
      {"", start},
      {"f.txt", start + "\\f.txt"},
      {".\\f.txt", start + "\\f.txt"},
      {"..\\f.txt", data + "\\suiteA\\f.txt"},
      {"x\\f.txt", "<failure>"},
      {"a\\b\\c.txt", start + "\\a\\b\\c.txt"},
      {"..\\..\\x\\f.txt", data + "\\x\\f.txt"},
      {"..//..\\x\\f.txt", data + "\\x\\f.txt"},
      {"..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\..\\f.txt", "<failure>"},
  };
  for (const auto& row : rows) EXPECT_EQ(V1(base, row.name), row.expected) << row.name;

  // ResolveFilePath takes the data tree's file when the base-relative one is missing.
  scratch.file("data/suiteA/caseB/f.txt");
  EXPECT_EQ(Resolve(base, "f.txt"), start + "\\f.txt");
  // Nothing anywhere: the base-relative path.
  EXPECT_EQ(Resolve(base, "g.txt"), Stored(scratch.native("run/Suites/suiteA/caseB/g.txt")));
}

TEST_F(RuntimeContextTest, SuiteDirectoryWalk) {
  const VELTRuntimeContext& ctx = context();
  const VELTString data = T("D:\\data");
  // a (suite) / b / c (suite) / d: the walk starts at d, finds c and stops at b.
  scratch.file("w/a/a-6x.cfg");
  scratch.file("w/a/b/c/c-6x.cfg");
  scratch.dir("w/a/b/c/d");
  const VELTString start = T(Stored(scratch.native("w/a/b/c/d")));
  EXPECT_EQ(U8(ctx.GetCurrentV1IndusSuiteDirectory(start, data)), "D:\\data\\c\\d");
  // A run of two suites is taken whole.
  scratch.file("w/a/b/b-6x.cfg");
  EXPECT_EQ(U8(ctx.GetCurrentV1IndusSuiteDirectory(start, data)), "D:\\data\\a\\b\\c\\d");
  // A cfg file named after another directory does not count; a directory named like the
  // cfg file is no file.
  scratch.file("v/p/q-6x.cfg");
  scratch.dir("v/p/p-6x.cfg");
  const std::string none = Stored(scratch.native("v/p"));
  // No suite at all: every piece goes below the data directory (the root's empty piece
  // and drive specifiers left out).
  EXPECT_EQ(U8(ctx.GetCurrentV1IndusSuiteDirectory(T(none), data)), "D:\\data" + none);
  EXPECT_EQ(U8(ctx.GetCurrentV1IndusSuiteDirectory(T("C:\\x\\..\\y\\.\\z"), data)), "D:\\data\\y\\z");
  EXPECT_EQ(U8(ctx.GetCurrentV1IndusSuiteDirectory(T("..\\..\\y"), data)), "D:\\data\\y");
  EXPECT_EQ(U8(ctx.GetCurrentV1IndusSuiteDirectory(VELTString(), data)), "D:\\data");
}

TEST_F(RuntimeContextTest, SecondGenerationLookup) {
  const std::string in = Stored(scratch.native("odt_in"));
  const std::string data = Stored(scratch.native("v2data"));
  EXPECT_EQ(V2("W:\\ws\\InputData\\s\\f.txt"), "<failure>");  // no data directory

  Set("VELTV2IndusDataDir", scratch.native("v2data"));
  // Input-data form without "VELT_ODT_IN", and no "FunctionTests" piece.
  EXPECT_EQ(V2("W:\\ws\\InputData\\s\\f.txt"), "<failure>");
  EXPECT_EQ(V2("W:\\ws\\FunctionTests\\t\\f.txt"), data + "\\FunctionTests\\t\\f.txt");

  Set("VELT_ODT_IN", scratch.native("odt_in"));
  // Nothing exists: the workspace form when there is one, else the input-data form.
  EXPECT_EQ(V2("W:\\ws\\FunctionTests\\InputData\\s\\f.txt"), data + "\\FunctionTests\\InputData\\s\\f.txt");
  EXPECT_EQ(V2("W:\\ws\\inputdata\\s\\.\\f.txt"), in + "\\s\\f.txt");
  EXPECT_EQ(V2("W:\\ws\\InputData"), "<failure>");
  // The input-data form is taken first when it exists.
  scratch.file("odt_in/s/f.txt");
  EXPECT_EQ(V2("W:\\ws\\FunctionTests\\InputData\\s\\f.txt"), in + "\\s\\f.txt");
  scratch.dir("odt_in/s/d");
  EXPECT_EQ(V2("W:\\ws\\FunctionTests\\InputData\\s\\d", true), in + "\\s\\d");
  // Neither form climbs out of its tree.
  EXPECT_EQ(V2("W:\\ws\\InputData\\..\\..\\secret.txt"), "<failure>");
  EXPECT_EQ(V2("W:\\FunctionTests\\..\\..\\secret.txt"), "<failure>");
  EXPECT_EQ(V2("W:\\FunctionTests\\x\\..\\f.txt"), data + "\\FunctionTests\\f.txt");

  // Through ResolveFilePath: a base in the workspace finds the input data.
  const VELTFilePath base = scratch.path("ws/InputData/s/model.x");
  scratch.dir("ws/InputData/s");
  EXPECT_EQ(Resolve(base, "f.txt"), in + "\\s\\f.txt");
}

TEST_F(RuntimeContextTest, TemporaryInputLookup) {
  VELTFilePath result(T("untouched"));
  EXPECT_EQ(context().GetResolvedFilePathForAtomicTmp(T("f.txt"), result), VELTResult::Failure);
  // Set but empty is not set: no path below the root is made.
  {
    ScopedEnv empty("VELT_ODT_IN", "");
    EXPECT_EQ(context().GetResolvedFilePathForAtomicTmp(T("f.txt"), result), VELTResult::Failure);
  }
  EXPECT_EQ(PathText(result), "untouched");

  Set("VELT_ODT_IN", scratch.native("tmp_in") + "/");
  const std::string in = Stored(scratch.native("tmp_in"));
  ASSERT_EQ(context().GetResolvedFilePathForAtomicTmp(T("x/f.txt"), result), VELTResult::Success);
  EXPECT_EQ(PathText(result), in + "\\x\\f.txt");

  const VELTFilePath base = scratch.path("elsewhere/model.x");
  EXPECT_EQ(Resolve(base, "x\\f.txt"), Stored(scratch.native("elsewhere/x/f.txt")));
  scratch.file("tmp_in/x/f.txt");
  EXPECT_EQ(Resolve(base, "x\\f.txt"), in + "\\x\\f.txt");
}

// Values from the environment are path text only: nothing in them is ever run.
TEST_F(RuntimeContextTest, EnvironmentValuesStayData) {
  const std::string marker = scratch.native("ran");
  const std::string hostile = scratch.native("in") + "/$(touch " + marker + ");touch " + marker + ";`touch " + marker + "`";
  Set("VELT_ODT_IN", hostile);
  Set("VELTV1IndusDataDir", hostile);
  Set("VELTV2IndusDataDir", hostile);
  Set("QTB_ODT_TMP", hostile);
  const VELTFilePath base = scratch.path("ws/InputData/FunctionTests/model.x");
  const std::string resolved = Resolve(base, "f.txt");
  EXPECT_EQ(resolved, Stored(scratch.native("ws/InputData/FunctionTests/f.txt")));
  EXPECT_EQ(PathText(context().GetOutputDirectory()), Stored(hostile));
  EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(RuntimeContextTest, OutputDirectory) {
  const std::string tmp = scratch.dir("systmp");
  {
    ScopedEnv tmpdir("TMPDIR", tmp.c_str());
    EXPECT_EQ(PathText(context().GetOutputDirectory()), Stored(tmp));
    // Set but empty counts as not set.
    ScopedEnv empty("QTB_ODT_TMP", "");
    EXPECT_EQ(PathText(context().GetOutputDirectory()), Stored(tmp));
  }
  // The scratch file used to learn the directory is gone again.
  EXPECT_TRUE(std::filesystem::is_empty(tmp));

  Set("QTB_ODT_TMP", "/odt/tmp");
  EXPECT_EQ(PathText(context().GetOutputDirectory()), "\\odt\\tmp");
  {
    ScopedEnv out("QTB_ODT_OUT", "/odt/out");
    EXPECT_EQ(PathText(context().GetOutputDirectory()), "\\odt\\tmp");  // no switch
    ScopedEnv onSwitch("VELTV2OutputToOdtOut", "1");
    EXPECT_EQ(PathText(context().GetOutputDirectory()), "\\odt\\out");
  }
  ScopedEnv onSwitch("VELTV2OutputToOdtOut", "1");
  EXPECT_EQ(PathText(context().GetOutputDirectory()), "\\odt\\tmp");  // switch without an output
}

}  // namespace
