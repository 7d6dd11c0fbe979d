/*
 * Tests the platform file helpers on a real scratch directory: path conversion from a stored
 * backslash form, stream and descriptor I/O, status queries, directory listing, and unique file
 * creation. ScratchDir makes a fresh directory with mkdtemp. When it goes out of scope it removes
 * that directory and everything in it by walking the listing itself. Symbolic links are listed as
 * links, so the walk removes a link without descending into its target.
 */
#include "platform/VELTPlatformFiles.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace vp = velt::platform;

namespace {

// A scratch directory removed with everything in it when the test ends.
class ScratchDir {
public:
  ScratchDir() {
    std::string pattern = vp::TemporaryDirectory() + "/velt-platform-XXXXXX";
    // mkdtemp rewrites the trailing XXXXXX in place, so it needs a writable, NUL-terminated copy
    // of the pattern.
    std::vector<char> buf(pattern.begin(), pattern.end());
    buf.push_back('\0');
    path = ::mkdtemp(buf.data());
  }
  ~ScratchDir() { RemoveTree(path); }
  static void RemoveTree(const std::string& dir) {
    std::vector<vp::DirectoryEntry> entries;
    if (!vp::ListDirectory(dir, entries)) return;
    for (const auto& e : entries) {
      // The listing includes . and .., which would lead back to this directory or to its parent.
      if (e.name == "." || e.name == "..") continue;
      const std::string full = dir + "/" + e.name;
      if (e.kind == vp::EntryKind::Directory) {
        RemoveTree(full);
      } else {
        vp::RemoveFile(full);
      }
    }
    // Removed last, once its contents are gone.
    vp::RemoveDirectory(dir);
  }
  std::string path;
};

TEST(PlatformFilesTest, NativePathFromStoredForm) {
  const struct {
    const char* stored;
    const char* native;
  } table[] = {
      {"a\\b\\c.txt", "a/b/c.txt"},
      {"\\\\?\\C:\\long\\x", "C:/long/x"},
      {"\\\\?\\UNC\\srv\\share\\f", "//srv/share/f"},
      {"\\\\srv\\share", "//srv/share"},
      {"/already/native", "/already/native"},
      {"", ""},
  };
  for (const auto& row : table) EXPECT_EQ(vp::NativePath(row.stored), row.native) << row.stored;
}

TEST(PlatformFilesTest, FilesDirectoriesAndStatus) {
  ScratchDir scratch;
  ASSERT_FALSE(scratch.path.empty());
  const std::string file = scratch.path + "/f.txt";
  FILE* out = vp::OpenStream(file, "wb");
  ASSERT_NE(out, nullptr);
  std::fputs("hello", out);
  std::fclose(out);

  EXPECT_TRUE(vp::CanOpenForReading(file));
  EXPECT_FALSE(vp::CanOpenForReading(scratch.path));  // a directory is not a readable file
  EXPECT_TRUE(vp::PathExists(scratch.path));
  vp::FileStatus st;
  ASSERT_TRUE(vp::GetFileStatus(file, st));
  // Five bytes from "hello".
  EXPECT_EQ(st.size, 5u);
  EXPECT_TRUE(st.isRegular);
  EXPECT_GT(st.modificationTime, 1600000000);

  const std::string sub = scratch.path + "/sub";
  EXPECT_TRUE(vp::MakeDirectory(sub));
  EXPECT_FALSE(vp::MakeDirectory(sub + "/x/y"));  // only the last component is made
  EXPECT_FALSE(vp::RemoveFile(sub));              // files only
  std::error_code linked;
  // The link is made through std::filesystem so the listing can be checked for its kind.
  std::filesystem::create_directory_symlink(sub, scratch.path + "/link", linked);
  ASSERT_FALSE(linked);

  std::vector<vp::DirectoryEntry> entries;
  ASSERT_TRUE(vp::ListDirectory(scratch.path, entries));
  auto kindOf = [&](const std::string& name) {
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const vp::DirectoryEntry& e) { return e.name == name; });
    return it == entries.end() ? vp::EntryKind::Other : it->kind;
  };
  EXPECT_EQ(entries.size(), 5u);  // ".", "..", f.txt, sub, link
  EXPECT_EQ(kindOf("sub"), vp::EntryKind::Directory);
  // A link to a directory is reported as a link, not as the directory it points to.
  EXPECT_EQ(kindOf("link"), vp::EntryKind::SymbolicLink);
  EXPECT_EQ(kindOf("f.txt"), vp::EntryKind::File);

  EXPECT_TRUE(vp::RemoveFile(scratch.path + "/link"));  // the link, not its target
  EXPECT_TRUE(vp::PathExists(sub));
  // The target name is free, so the rename succeeds and the old name is gone.
  EXPECT_TRUE(vp::RenamePathNoReplace(file, scratch.path + "/g.txt"));
  EXPECT_FALSE(vp::PathExists(file));
  EXPECT_TRUE(vp::RemoveDirectory(sub));
  EXPECT_FALSE(vp::ListDirectory(scratch.path + "/missing", entries));
}

TEST(PlatformFilesTest, UniqueFilesAndDescriptors) {
  ScratchDir scratch;
  std::string first, second;
  // Same directory, prefix and suffix twice: the helper must pick a different name the second
  // time.
  FILE* a = vp::CreateUniqueFile(scratch.path, "VELTTemp-P1-T2-", "_x.src_71", "w+b", first);
  FILE* b = vp::CreateUniqueFile(scratch.path, "VELTTemp-P1-T2-", "_x.src_71", "w+b", second);
  ASSERT_NE(a, nullptr);
  ASSERT_NE(b, nullptr);
  EXPECT_NE(first, second);
  EXPECT_EQ(first.rfind(scratch.path + "/VELTTemp-P1-T2-", 0), 0u);
  // The suffix "_x.src_71" is 9 characters, the tail of the full name.
  EXPECT_EQ(first.substr(first.size() - 9), "_x.src_71");
  vp::FileStatus st;
  ASSERT_TRUE(vp::GetFileStatus(first, st));
  EXPECT_TRUE(st.canRead && st.canWrite);
  std::fclose(a);
  std::fclose(b);

  const int fd = vp::OpenDescriptor(first, vp::DescriptorMode::WriteBinary);
  ASSERT_GE(fd, 0);
  EXPECT_EQ(vp::WriteDescriptor(fd, "abcdef", 6), 6);
  // Whence 2 seeks from the end, so offset 0 there gives the size, 6.
  EXPECT_EQ(vp::SeekDescriptor(fd, 0, 2), 6);
  EXPECT_TRUE(vp::CloseDescriptor(fd));
  const int rd = vp::OpenDescriptor(first, vp::DescriptorMode::ReadBinary);
  char buf[8] = {};
  // Whence 0 seeks from the start. Reading 8 bytes from offset 2 yields only the 4 that are left,
  // and the zeroed buffer ends the text.
  EXPECT_EQ(vp::SeekDescriptor(rd, 2, 0), 2);
  EXPECT_EQ(vp::ReadDescriptor(rd, buf, 8), 4);
  EXPECT_STREQ(buf, "cdef");
  bool canRead = false, canWrite = false;
  EXPECT_TRUE(vp::GetDescriptorAccess(rd, canRead, canWrite));
  EXPECT_TRUE(canRead);
  vp::CloseDescriptor(rd);
  // Mode 3 on an existing file truncates it.
  const int again = vp::OpenDescriptor(first, vp::DescriptorMode::WriteBinary);
  vp::CloseDescriptor(again);
  ASSERT_TRUE(vp::GetFileStatus(first, st));
  EXPECT_EQ(st.size, 0u);
  // A path under a missing directory cannot be opened and gives -1.
  EXPECT_EQ(vp::OpenDescriptor(scratch.path + "/missing/x", vp::DescriptorMode::ReadBinary), -1);
}

TEST(PlatformFilesTest, ProcessFacts) {
  std::string cwd;
  EXPECT_TRUE(vp::GetCurrentDirectory(cwd));
  EXPECT_FALSE(cwd.empty());
  EXPECT_GT(vp::CurrentProcessId(), 0);
  EXPECT_GT(vp::CurrentThreadId(), 0ul);
  // The POSIX separator for path lists.
  EXPECT_EQ(vp::PathListSeparator(), ':');
}

}  // namespace
