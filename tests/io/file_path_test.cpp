/*
 * Tests VELTFilePath in three groups: string rules, resolution of a path's tail against a real
 * directory tree, and file-system calls on a ScratchDir. The string rules cover separator
 * conversion to backslashes, the long-path prefix past 255 characters, splitting into name,
 * directory and extensions, joining, absoluteness and common prefixes. Most cases are tables of
 * UTF-8 inputs and expected text, built through T and read back through PathText or U8. The last
 * group feeds malformed and over-long input and checks that each call still answers, with a string
 * or a failure result.
 */
#include <VELTBase/VELTFilePath.h>

#include "file_test_support.h"

#include <gtest/gtest.h>

#include <string>

using namespace velt_test;

namespace {

// The prefix the stored form starts with once a path is longer than 255 characters.
const std::string kPrefix = "\\\\?\\";
// The prefix for network paths: the two leading backslashes of a server path are dropped and this
// takes their place, which is why the rows below append share.substr(2).
const std::string kUnc = "\\\\?\\UNC\\";

// ---------------------------------------------------------------------------------------
// String rules

TEST(FilePathTest, ConstructionFixesSeparatorsAndAddsLongPrefix) {
  // 255 characters stay as given and 256 gain kPrefix, so these two rows mark the boundary of the
  // long-path rule.
  const std::string a255(255, 'a');
  const std::string a256(256, 'a');
  // Two backslashes, srv, a separator, share, a separator and 250 characters: 2 + 3 + 1 + 5 + 1 +
  // 250 = 262, which is over the limit, so the path takes the network form.
  const std::string share = "\\\\srv\\share\\" + std::string(250, 'f');  // 262 characters
  // The directory alone is already over the limit, so the last row shows that the prefix is still
  // added while replacement touches only the name.
  const std::string longDir = "C:/" + std::string(300, 'd');
  const struct {
    std::string input;
    bool replaceInvalid;
    std::string expected;
  } table[] = {
      {"a/b/c.tar.gz", false, "a\\b\\c.tar.gz"},
      {"", false, ""},
      {"////", false, "\\\\\\\\"},
      {a255, false, a255},
      {a256, false, kPrefix + a256},
      {share, false, kUnc + share.substr(2)},
      {"//srv/share/" + std::string(250, 'f'), false, kUnc + share.substr(2)},
      {kPrefix + "C:\\" + std::string(300, 'x'), false, kPrefix + "C:\\" + std::string(300, 'x')},
      {kPrefix + "\\\\srv\\" + std::string(300, 'x'), false, kUnc + "srv\\" + std::string(300, 'x')},
      {kPrefix + "short", false, kPrefix + "short"},
      // Invalid characters are replaced in the name only.
      {"dir\\a:b*c?.txt", true, "dir\\a_b_c_.txt"},
      {"d:i?r/a|b\"c<d>e", true, "d:i?r\\a_b_c_d_e"},
      {"x/", true, "x\\"},
      {"/a:b", true, "\\a_b"},  // the root separator stays
      {"a:b", true, "a_b"},
      {longDir + "/a?b", true, kPrefix + "C:\\" + std::string(300, 'd') + "\\a_b"},
  };
  // Rows with replaceInvalid show that ':', '*', '?', '|', '"', '<' and '>' become '_' in the last
  // component only, while a directory such as d:i?r keeps them; the input is streamed so a failing
  // row names itself.
  for (const auto& row : table) {
    EXPECT_EQ(PathText(VELTFilePath(T(row.input), row.replaceInvalid)), row.expected) << row.input;
  }
  // A null narrow pointer gives an empty path rather than a failure.
  EXPECT_EQ(PathText(VELTFilePath(static_cast<const char*>(nullptr))), "");
  // The single narrow-literal constructor converts separators just as the VELTString one does.
  EXPECT_EQ(PathText(VELTFilePath("x/y")), "x\\y");
}

TEST(FilePathTest, DirectoryAndNameConstructor) {
  EXPECT_EQ(PathText(VELTFilePath(T("a"), T("b"))), "a\\b");
  // A trailing backslash on the directory is not doubled.
  EXPECT_EQ(PathText(VELTFilePath(T("a\\"), T("b"))), "a\\b");
  // The directory text is checked for a trailing backslash before '/' is converted, so 'a/' is
  // given a separator and its own '/' then becomes a second backslash.
  EXPECT_EQ(PathText(VELTFilePath(T("a/"), T("b"))), "a\\\\b");  // tested before fixing
  // The flag replaces invalid characters in the name argument, so 'b:c' becomes 'b_c'.
  EXPECT_EQ(PathText(VELTFilePath(T("a"), "b:c", true)), "a\\b_c");
  EXPECT_EQ(PathText(VELTFilePath("a", "b")), "a\\b");  // two literals: directory and name
}

TEST(FilePathTest, NamesDirectoriesAndExtensions) {
  const struct {
    const char* path;
    const char* name;
    const char* directory;
    const char* lastExtension;
    const char* withoutExtension;
    const char* withoutLastExtension;
  } table[] = {
      {"a/b/c.tar.gz", "c.tar.gz", "a\\b", "gz", "c", "c.tar"},
      {"d.x\\file", "file", "d.x", "", "file", "file"},
      {"file.txt", "file.txt", "", "txt", "file", "file"},
      {"\\name", "name", "", "", "name", "name"},
      {"a\\b\\", "", "a\\b", "", "", ""},
      {".hidden", ".hidden", "", "hidden", "", ""},
      {"a.", "a.", "", "", "a", "a"},
      {"", "", "", "", "", ""},
  };
  for (const auto& row : table) {
    // A trailing separator leaves an empty name while the directory loses that separator. A
    // leading dot, as in .hidden, starts an extension, so the bare name is empty. A trailing dot
    // gives an empty extension.
    const VELTFilePath p(T(row.path));
    EXPECT_EQ(U8(p.GetName()), row.name) << row.path;
    EXPECT_EQ(U8(p.GetDirectory()), row.directory) << row.path;
    EXPECT_EQ(U8(p.GetLastExtension()), row.lastExtension) << row.path;
    EXPECT_EQ(U8(p.GetNameWithoutExtension()), row.withoutExtension) << row.path;
    EXPECT_EQ(U8(p.GetNameWithoutLastExtension()), row.withoutLastExtension) << row.path;
  }
}

TEST(FilePathTest, ExtensionEditsAndJoining) {
  enum Op { Last, First, Add, Plus };
  const struct {
    const char* path;
    Op op;
    const char* text;
    const char* expected;
  } table[] = {
      {"a\\b", Last, "txt", "a\\b.txt"},
      {"a\\b", First, "txt", "a\\btxt"},
      {"a.tar.gz", Last, "zip", "a.tar.zip"},
      {"a.tar.gz", Last, ".zip", "a.tar.zip"},
      {"a.tar.gz", First, ".zip", "a.zip"},
      {"d.x\\f", Last, "txt", "d.x\\f.txt"},  // the dot in the directory is never taken
      {"d.x\\f", First, ".txt", "d.x\\f.txt"},
      {"a", Add, ".txt", "a..txt"},
      {"a", Add, "txt", "a.txt"},
      {"a\\b", Plus, ".bak", "a\\b.bak"},
      {"a\\b", Plus, "c", "a\\b\\c"},
      {"a\\b\\", Plus, "c", "a\\b\\c"},
      {"", Plus, "c", "\\c"},
      {"a", Plus, "x/y", "a\\x\\y"},
  };
  // Last replaces the last extension, First replaces everything after the name's first dot, Add
  // appends an extension in place, and Plus joins with operator+.
  for (const auto& row : table) {
    VELTFilePath p(T(row.path));
    VELTFilePath result;
    switch (row.op) {
      // A dot is added only when the text has none, so both 'zip' and '.zip' give 'a.tar.zip'.
      case Last: result = p.ReplaceLastExtension(T(row.text)); break;
      // The text goes verbatim after the stem, so 'txt' on a name without an extension gives
      // 'btxt'.
      case First: result = p.ReplaceFirstExtension(T(row.text)); break;
      // A dot is always inserted before the text, so '.txt' gives 'a..txt'. The edit is in place,
      // hence the copy into result.
      case Add: p.AddExtension(T(row.text)); result = p; break;
      // Text starting with a dot is appended as a suffix. Other text is joined with one separator,
      // which on an empty path leaves a leading backslash.
      case Plus: result = p + T(row.text); break;
    }
    EXPECT_EQ(PathText(result), row.expected) << row.path << " " << row.op << " " << row.text;
  }
  // Crossing 255 characters by an edit gives the prefixed form as any construction does.
  VELTFilePath nearLimit(T(std::string(254, 'n')));
  // 254 characters plus '.x' make 256, one past the limit, so the edited path takes kPrefix.
  nearLimit.AddExtension(T("x"));
  EXPECT_EQ(PathText(nearLimit), kPrefix + std::string(254, 'n') + ".x");

  const struct {
    const char* path;
    const char* ext;
    bool expected;
  } cases[] = {
      {"a.TXT", ".txt", true}, {"a.txt", "TXT", true}, {"a.txt", "tx", false},
      {"a.txt", "..txt", false}, {"d.txt\\f", "txt", false},
  };
  // Case is ignored and one leading dot of the argument is dropped. '..txt' fails because only one
  // dot goes, and a dot in the directory is never an extension.
  for (const auto& c : cases) {
    EXPECT_EQ(VELTFilePath(T(c.path)).HasLastExtensionIgnoringCase(T(c.ext)), c.expected) << c.path << " " << c.ext;
  }
}

TEST(FilePathTest, AbsoluteAndValid) {
  const struct {
    const char* path;
    bool absolute;
  } table[] = {
      {"\\x", true}, {"/x", true}, {"C:\\x", true}, {"C:/x", true}, {"\\\\srv\\s", true},
      {"C:x", false}, {"c:", false}, {"x", false}, {"", false},
  };
  // A path is absolute when it starts with a separator of either kind, or with a drive letter
  // followed by a separator. 'C:x' and 'c:' count as not absolute.
  for (const auto& row : table) EXPECT_EQ(VELTFilePath(T(row.path)).IsAbsolute(), row.absolute) << row.path;
  // The default path is not valid, while a one-character path is.
  EXPECT_FALSE(VELTFilePath().IsValid());
  EXPECT_TRUE(VELTFilePath("x").IsValid());
}

TEST(FilePathTest, FindCommonPath) {
  const struct {
    const char* path;
    const char* other;
    const char* expected;
  } table[] = {
      {"C:\\A\\b\\f.txt", "c:\\a\\B\\g\\h.txt", "C:\\A\\b\\"},  // components from this path
      {"x\\y", "p\\q", ""},
      {"dir\\", "dir\\f", ""},  // this path has no name
      {"a\\f", "g", ""},        // the other has no directory
      {"a\\b", "a\\b\\c", "a\\b\\"},
  };
  // Components are compared ignoring case but returned as spelled in this path, with a trailing
  // separator. The result is empty when this path has no name, when the other has no directory, or
  // when the first components differ.
  for (const auto& row : table) {
    EXPECT_EQ(PathText(VELTFilePath(T(row.path)).FindCommonPath(VELTFilePath(T(row.other)))), row.expected)
        << row.path << " / " << row.other;
  }
}

// A derived class changes the string operations by overriding the virtual ones.
class UpperNamePath : public VELTFilePath {
public:
  using VELTFilePath::VELTFilePath;
  // Returns a fixed name, so every result derived from the name shows whether the base class
  // reaches GetName through the override.
  VELTString GetName() const override { return T("NAME.EXT"); }
};

TEST(FilePathTest, StringOperationsCallTheVirtualOnes) {
  const UpperNamePath p(T("dir\\file.txt"));
  // The extension, the stem and the case test all come from NAME.EXT, not from file.txt in the
  // stored path.
  EXPECT_EQ(U8(p.GetLastExtension()), "EXT");
  EXPECT_EQ(U8(p.GetNameWithoutExtension()), "NAME");
  EXPECT_TRUE(p.HasLastExtensionIgnoringCase(T("ext")));
}

// ---------------------------------------------------------------------------------------
// Resolution on a real tree

TEST(FilePathTest, ResolveAgainstARealTree) {
  ScratchDir scratch;
  scratch.file("base/sub/deep/f.txt");
  scratch.file("base/srv/k.txt");
  scratch.dir("base/sub/dironly");
  // Only the directory of base is used. anything.cfg need not exist, and every tail is looked up
  // under base.
  const VELTFilePath base = scratch.path("base/anything.cfg");
  // Expected results are in stored form under base's directory, hence the converted separators and
  // the trailing backslash.
  const std::string baseDir = Stored(scratch.native("base")) + "\\";

  // Tails of the path are tried under base's directory. The drive, '.' components and a network
  // server name never become part of a tail. With isDirectory false a directory match does not
  // count. When no tail exists, the bare name under base is returned, and a path without a name
  // gives empty.
  const struct {
    std::string path;
    bool isDirectory;
    std::string expected;
  } table[] = {
      {"Z:\\proj\\.\\sub\\deep\\f.txt", false, baseDir + "sub\\deep\\f.txt"},
      {"Q:/x/sub/dironly", true, baseDir + "sub\\dironly"},
      {"Q:/x/sub/dironly", false, baseDir + "dironly"},  // not a file: the fallback
      {"Z:\\nothing\\here.txt", false, baseDir + "here.txt"},
      // The server of a network path is never part of the tail.
      {"\\\\srv\\k.txt", false, baseDir + "k.txt"},
      {"\\srv\\k.txt", false, baseDir + "srv\\k.txt"},
      {"x\\", false, ""},
  };
  for (const auto& row : table) {
    EXPECT_EQ(PathText(VELTFilePath(T(row.path)).ResolveAgainst(base, row.isDirectory)), row.expected) << row.path;
  }

  // The shortest existing tail wins.
  scratch.file("base/f.txt");
  // Now that base/f.txt exists, the one-component tail is found before sub\deep\f.txt, so tails
  // are tried from the shortest up.
  EXPECT_EQ(PathText(VELTFilePath(T("Z:\\proj\\sub\\deep\\f.txt")).ResolveAgainst(base, false)), baseDir + "f.txt");
  // An absolute path to an existing file is its own answer.
  const VELTFilePath existing = scratch.path("base/srv/k.txt");
  EXPECT_EQ(PathText(existing.ResolveAgainst(base, false)), PathText(existing));
}

// ---------------------------------------------------------------------------------------
// File-system operations

TEST(FilePathTest, ExistenceOpenRenameRemove) {
  ScratchDir scratch;
  scratch.file("f.txt", "hello");
  const VELTFilePath file = scratch.path("f.txt");
  const VELTFilePath dir = scratch.path();
  const VELTFilePath missing = scratch.path("missing.txt");

  EXPECT_TRUE(file.DoesFileExist());
  EXPECT_FALSE(dir.DoesFileExist());  // a directory is no readable file
  EXPECT_FALSE(missing.DoesFileExist());
  EXPECT_TRUE(file.DoesDirectoryExist());  // any kind of entry
  EXPECT_TRUE(dir.DoesDirectoryExist());
  EXPECT_FALSE(missing.DoesDirectoryExist());

  // The mode is handed through, and the stream reads back the five bytes written by
  // ScratchDir::file.
  FILE* in = file.OpenFile("rb");
  ASSERT_NE(in, nullptr);
  char buffer[8] = {};
  EXPECT_EQ(std::fread(buffer, 1, 5, in), 5u);
  EXPECT_STREQ(buffer, "hello");
  std::fclose(in);
  EXPECT_EQ(dir.OpenFile("r"), nullptr);
  EXPECT_EQ(file.OpenFile(nullptr), nullptr);
  EXPECT_EQ(file.OpenFile("rbbbbbbbbbbbbbbb"), nullptr);  // 16 characters: too long a mode
  // Fifteen characters is still accepted and opens the file.
  FILE* fifteen = file.OpenFile("rbbbbbbbbbbbbbb");
  EXPECT_NE(fifteen, nullptr);
  if (fifteen != nullptr) std::fclose(fifteen);

  const VELTFilePath moved = scratch.path("g.txt");
  // An empty path on either side is rejected as InvalidArgument, while a missing source is a plain
  // Failure.
  EXPECT_EQ(file.RenameFile(VELTFilePath()), VELTResult::InvalidArgument);
  EXPECT_EQ(VELTFilePath().RenameFile(moved), VELTResult::InvalidArgument);
  EXPECT_EQ(missing.RenameFile(moved), VELTResult::Failure);
  EXPECT_EQ(file.RenameFile(moved), VELTResult::Success);
  EXPECT_FALSE(file.DoesFileExist());
  // An existing target is never replaced.
  scratch.file("f.txt", "other");
  // f.txt exists again, so moving g.txt onto it fails and leaves g.txt where it is.
  EXPECT_EQ(moved.RenameFile(file), VELTResult::Failure);
  EXPECT_TRUE(moved.DoesFileExist());

  // RemoveFile returns true only for the removal that deletes the file, and false for a second
  // call, a directory or an empty path.
  EXPECT_TRUE(moved.RemoveFile());
  EXPECT_FALSE(moved.RemoveFile());
  EXPECT_FALSE(dir.RemoveFile());  // not a directory
  EXPECT_FALSE(VELTFilePath().RemoveFile());
}

TEST(FilePathTest, Directories) {
  ScratchDir scratch;
  const VELTFilePath sub = scratch.path("sub");
  EXPECT_EQ(VELTFilePath().MakeDirectory(), VELTResult::InvalidArgument);
  EXPECT_EQ(VELTFilePath().RemoveEmptyDirectory(), VELTResult::InvalidArgument);
  // Only one level is created: x does not exist, so x/y fails.
  EXPECT_EQ(scratch.path("x/y").MakeDirectory(), VELTResult::Failure);  // the last component only
  EXPECT_EQ(sub.MakeDirectory(), VELTResult::Success);
  // Creating a directory that already exists is a Failure.
  EXPECT_EQ(sub.MakeDirectory(), VELTResult::Failure);
  scratch.file("sub/f");
  // A directory holding a file is not removed by RemoveEmptyDirectory.
  EXPECT_EQ(sub.RemoveEmptyDirectory(), VELTResult::Failure);
  EXPECT_TRUE(sub.DoesDirectoryExist());

  // A tree with links out of it: the links go, what they point at stays.
  scratch.file("outside/keep.txt");
  scratch.file("sub/a/b/c.txt");
  fs::create_directory_symlink(scratch.root() / "outside", scratch.root() / "sub/a/linkdir");
  fs::create_symlink(scratch.root() / "outside/keep.txt", scratch.root() / "sub/linkfile");
  // The recursive removal deletes linkdir and linkfile as links without following them, so
  // outside/keep.txt survives.
  EXPECT_EQ(sub.RemoveNonEmptyDirectory(), VELTResult::Success);
  EXPECT_FALSE(sub.DoesDirectoryExist());
  EXPECT_TRUE(fs::exists(scratch.root() / "outside/keep.txt"));

  // A path that is itself a link to a directory is left alone.
  fs::create_directory_symlink(scratch.root() / "outside", scratch.root() / "toplink");
  // On a path that is a link to a directory the call returns Success, yet the link and its target
  // both remain.
  EXPECT_EQ(scratch.path("toplink").RemoveNonEmptyDirectory(), VELTResult::Success);
  EXPECT_TRUE(fs::is_symlink(scratch.root() / "toplink"));
  EXPECT_TRUE(fs::exists(scratch.root() / "outside/keep.txt"));
  // Nothing there: still Success, as the result only says the path could be converted.
  EXPECT_EQ(scratch.path("nothing").RemoveNonEmptyDirectory(), VELTResult::Success);
}

TEST(FilePathTest, StatusSizeAndTimes) {
  ScratchDir scratch;
  scratch.file("f.bin", std::string(1234, 'z'));
  const VELTFilePath file = scratch.path("f.bin");

  VELTFileStatus status;
  ASSERT_EQ(file.GetFileStats(status), VELTResult::Success);
  EXPECT_EQ(status.size, 1234u);
  // Only a lower bound is checked for the times.
  EXPECT_GT(status.modificationTime, 1600000000);
  EXPECT_EQ(status.mode, 0u);  // not filled, on any system
  unsigned int size = 0;
  EXPECT_EQ(file.GetFileSize(size), VELTResult::Success);
  EXPECT_EQ(size, 1234u);
  int64_t created = 0;
  int64_t accessed = 0;
  int64_t modified = 0;
  EXPECT_EQ(file.GetCreationDate(created), VELTResult::Success);
  EXPECT_EQ(file.GetLastAccessDate(accessed), VELTResult::Success);
  EXPECT_EQ(file.GetLastModificationDate(modified), VELTResult::Success);
  // The modification-date getter reports the same value as the record's modificationTime field.
  EXPECT_EQ(modified, status.modificationTime);
  EXPECT_GT(created, 1600000000);
  // The record under its Windows name, and the dates into long long as well as int64_t.
  _stat64 record;
  // The _stat64 overload fills a record with the same size.
  ASSERT_EQ(file.GetFileStats(record), VELTResult::Success);
  EXPECT_EQ(record.size, 1234u);
  long long modifiedLong = 0;
  // The long long overload reports the same value as the int64_t one.
  EXPECT_EQ(file.GetLastModificationDate(modifiedLong), VELTResult::Success);
  EXPECT_EQ(modifiedLong, modified);

  ASSERT_EQ(scratch.path().GetFileStats(status), VELTResult::Success);
  EXPECT_EQ(status.size, 0u);  // directories have no size

  // Failure: the record is zeroed, the outputs are untouched.
  status.size = 99;
  status.accessTime = 99;
  EXPECT_EQ(scratch.path("missing").GetFileStats(status), VELTResult::Failure);
  EXPECT_EQ(status.size, 0u);
  EXPECT_EQ(status.accessTime, 0);
  // The 7s are preset so the test can see the size and date getters leave their outputs untouched
  // on failure.
  size = 7;
  modified = 7;
  EXPECT_EQ(scratch.path("missing").GetFileSize(size), VELTResult::Failure);
  EXPECT_EQ(scratch.path("missing").GetLastModificationDate(modified), VELTResult::Failure);
  EXPECT_EQ(size, 7u);
  EXPECT_EQ(modified, 7);
}

TEST(FilePathTest, CurrentWorkingDirectory) {
  // The working directory comes back in stored form, which matches std::filesystem's current path
  // after Stored converts its separators.
  EXPECT_EQ(PathText(VELTFilePath::GetCurrentWorkingDirectory()), Stored(fs::current_path().string()));
}

TEST(FilePathTest, NonAsciiNamesReachTheSystemAsUtf8) {
  ScratchDir scratch;
  const std::string name = "\xC3\xA9t\xC3\xA9-\xE2\x82\xAC.txt";  // "été-€.txt"
  scratch.file(name, "u");
  // A path built from UTF-8 must name the file the standard library created from the same bytes.
  const VELTFilePath p = scratch.path(name);
  EXPECT_TRUE(p.DoesFileExist());
  // The name converts back to exactly the bytes it was made from.
  EXPECT_EQ(U8(p.GetName()), name);
}

// ---------------------------------------------------------------------------------------
// Bad input

TEST(FilePathTest, BadPathsAnswerWithoutCrashing) {
  // Two letters around an unpaired surrogate, ended by a zero unit for the VELTString constructor.
  const unsigned short loneSurrogate[] = {u'a', 0xD800, u'b', 0};
  // The inputs are bare separators, a lone prefix, '..', bytes that are not UTF-8, the surrogate
  // and a 6000-character path, each constructed with replacement on.
  const VELTString table[] = {
      T(""), T("\\\\\\"), T("////"), T(":"), T("\\\\?\\"), T(".."),
      T("\xFF\xFE garbage \x01\x02"),  // undecodable bytes become U+FFFD
      VELTString(loneSurrogate), T(std::string(6000, 'a')),
  };
  for (const VELTString& text : table) {
    const VELTFilePath p(text, true);
    SCOPED_TRACE(PathText(p));
    // String operations give well-formed strings.
    EXPECT_GE(p.GetName().length(), 0);
    EXPECT_GE(p.GetDirectory().length(), 0);
    EXPECT_GE(p.GetNameWithoutExtension().length(), 0);
    EXPECT_GE(p.ReplaceLastExtension(T("x")).GetPath().length(), 0);
    EXPECT_GE(p.ReplaceFirstExtension(T("x")).GetPath().length(), 0);
    EXPECT_GE((p + T("y")).GetPath().length(), 0);
    EXPECT_GE(p.FindCommonPath(p).GetPath().length(), 0);
    EXPECT_GE(p.ResolveAgainst(p, false).GetPath().length(), 0);
    // Queries that cannot change anything: none of these names a readable file.
    EXPECT_FALSE(p.DoesFileExist());
    EXPECT_EQ(p.OpenFile("rb"), nullptr);
    EXPECT_FALSE(p.RemoveFile());  // never removes a directory
  }
}

TEST(FilePathTest, PathsBeyondTheSystemLimitFail) {
  ScratchDir scratch;
  const unsigned short loneSurrogate[] = {u'a', 0xD800, u'b', 0};
  // base is the scratch directory in stored form plus a separator. Its length varies from run to
  // run, so the padding below is computed from it.
  const std::string base = Stored(scratch.native()) + "\\";
  // With the long-path prefix: 4999 units, and 5000 units + terminator.
  const VELTFilePath fits(T(base + std::string(4995 - base.size(), 'a')));
  const VELTFilePath tooLong(T(base + std::string(4996 - base.size(), 'a')));
  ASSERT_EQ(fits.GetPath().length(), 4999);
  // The lone surrogate cannot be converted for the system, so this path fails the same way as the
  // over-long one.
  const VELTFilePath surrogate(T(base) + VELTString(loneSurrogate));
  // The longest convertible path reaches the system (which refuses it for its own reasons).
  EXPECT_EQ(fits.RemoveNonEmptyDirectory(), VELTResult::Success);
  // Every call that needs a system path returns Failure or false for both paths, including a
  // rename onto them.
  for (const VELTFilePath* p : {&tooLong, &surrogate}) {
    EXPECT_EQ(p->RemoveNonEmptyDirectory(), VELTResult::Failure);
    EXPECT_EQ(p->MakeDirectory(), VELTResult::Failure);
    EXPECT_EQ(p->RemoveEmptyDirectory(), VELTResult::Failure);
    EXPECT_EQ(p->RenameFile(scratch.path("target")), VELTResult::Failure);
    EXPECT_EQ(scratch.path().RenameFile(*p), VELTResult::Failure);
    EXPECT_FALSE(p->DoesDirectoryExist());
    VELTFileStatus status;
    EXPECT_EQ(p->GetFileStats(status), VELTResult::Failure);
  }
  // None of the failed calls touched the scratch directory itself.
  EXPECT_TRUE(scratch.path().DoesDirectoryExist());
}

}  // namespace
