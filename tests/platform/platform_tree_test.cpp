/*
 * Tests tree removal, renaming without replacement, exclusive creation and environment reads in
 * the platform file helpers. Each test makes its own directory with mkdtemp through MakeScratch
 * and removes it at the end with RemoveDirectoryTree, which is itself under test. Links are made
 * through std::filesystem and files through Touch.
 */
#include "platform/VELTPlatformFiles.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace vp = velt::platform;

namespace {

// A fresh directory for one test (each test removes it at its end).
std::string MakeScratch() {
  std::string pattern = vp::TemporaryDirectory() + "/velt-tree-XXXXXX";
  std::vector<char> buf(pattern.begin(), pattern.end());
  buf.push_back('\0');
  const char* made = ::mkdtemp(buf.data());
  // An empty string marks failure, which each test checks with ASSERT before using the path.
  return made != nullptr ? std::string(made) : std::string();
}

bool Link(const std::string& target, const std::string& link) {
  std::error_code ec;
  std::filesystem::create_symlink(target, link, ec);
  return !ec;
}

void Touch(const std::string& path) {
  FILE* f = vp::OpenStream(path, "wb");
  // An ASSERT in a void helper ends only the helper; the calling test goes on.
  ASSERT_NE(f, nullptr) << path;
  std::fputs("x", f);
  std::fclose(f);
}

TEST(PlatformTreeTest, RemovesTreesWithoutFollowingLinks) {
  const std::string root = MakeScratch();
  ASSERT_FALSE(root.empty());
  const std::string outside = root + "/outside";
  ASSERT_TRUE(vp::MakeDirectory(outside));
  Touch(outside + "/keep");

  const std::string tree = root + "/tree";
  std::string deep = tree;
  ASSERT_TRUE(vp::MakeDirectory(deep));
  for (int i = 0; i < 200; ++i) {  // deep enough to show the walk keeps its own stack
    deep += "/d";
    ASSERT_TRUE(vp::MakeDirectory(deep));
  }
  Touch(deep + "/leaf");
  Touch(tree + "/file");
  ASSERT_TRUE(Link(outside, tree + "/dirlink"));
  ASSERT_TRUE(Link(outside + "/keep", tree + "/filelink"));
  // toplink points from the root to outside, beside the tree rather than inside it.
  ASSERT_TRUE(Link(outside, root + "/toplink"));

  // A path that is a link is left alone, with or without a trailing separator.
  EXPECT_FALSE(vp::RemoveDirectoryTree(root + "/toplink"));
  EXPECT_FALSE(vp::RemoveDirectoryTree(root + "/toplink/"));
  EXPECT_TRUE(vp::PathExists(outside + "/keep"));

  // A trailing separator is accepted for a real directory. The links inside are removed as links,
  // so outside/keep survives.
  EXPECT_TRUE(vp::RemoveDirectoryTree(tree + "/"));
  EXPECT_FALSE(vp::PathExists(tree));
  EXPECT_TRUE(vp::PathExists(outside + "/keep"));
  // A missing path reports failure.
  EXPECT_FALSE(vp::RemoveDirectoryTree(root + "/missing"));

  // toplink goes as a link through RemoveFile, so outside is reached only as a real directory when
  // the root is removed.
  EXPECT_TRUE(vp::RemoveFile(root + "/toplink"));
  EXPECT_TRUE(vp::RemoveDirectoryTree(root));
  EXPECT_FALSE(vp::PathExists(root));
}

TEST(PlatformTreeTest, RenameWithoutReplacingAndExclusiveCreation) {
  const std::string root = MakeScratch();
  ASSERT_FALSE(root.empty());
  const std::string a = root + "/a";
  const std::string b = root + "/b";
  FILE* created = vp::CreateNewFile(a, "w+b");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(vp::CreateNewFile(a, "w+b"), nullptr);  // exists already
  vp::FileStatus st;
  ASSERT_TRUE(vp::GetFileStatus(a, st));
  EXPECT_TRUE(st.canRead && st.canWrite);
  std::fclose(created);

  Touch(b);
  // b exists, so the rename is refused and a stays.
  EXPECT_FALSE(vp::RenamePathNoReplace(a, b));
  EXPECT_TRUE(vp::PathExists(a));
  EXPECT_TRUE(vp::RenamePathNoReplace(a, root + "/c"));
  EXPECT_FALSE(vp::PathExists(a));

  // A directory is no file, though POSIX would open one for reading.
  EXPECT_EQ(vp::OpenStream(root, "r"), nullptr);
  EXPECT_EQ(vp::OpenDescriptor(root, vp::DescriptorMode::ReadBinary), -1);
  EXPECT_TRUE(vp::RemoveDirectoryTree(root));
}

TEST(PlatformTreeTest, EnvironmentVariables) {
  std::string value;
  ::setenv("VELT_PLATFORM_TEST_VARIABLE", "some:value", 1);
  EXPECT_TRUE(vp::ReadEnvironmentVariable("VELT_PLATFORM_TEST_VARIABLE", value));
  EXPECT_EQ(value, "some:value");
  ::unsetenv("VELT_PLATFORM_TEST_VARIABLE");
  EXPECT_FALSE(vp::ReadEnvironmentVariable("VELT_PLATFORM_TEST_VARIABLE", value));
  // A null name reports failure rather than reading anything.
  EXPECT_FALSE(vp::ReadEnvironmentVariable(nullptr, value));
}

}  // namespace
