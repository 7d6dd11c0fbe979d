/*
 * Tests the file classes built around VELTFilePath. They are VELTFile and its handle,
 * VELTFileDescriptor for positioned reads and writes, VELTTemporaryFile naming and cleanup,
 * VELTDirReader listing and extension filters, Gk_FileElement and Gk_DirElement path rules and
 * tree walks, and VELTSharedLibFileFinder searching PATH. Each test builds its files in a
 * ScratchDir, and ScopedEnv sets TMPDIR or PATH for one scope. Results are compared as UTF-8
 * through U8, and stored paths go back to '/'-separated text through NativeOf before the standard
 * library opens them.
 */
#include <VELTBase/Gk_ErrMgr.h>
#include <VELTBase/Gk_Exception.h>
#include <VELTBase/Gk_FileElement.h>
#include <VELTBase/VELTDirReader.h>
#include <VELTBase/VELTFile.h>
#include <VELTBase/VELTFileDescriptor.h>
#include <VELTBase/VELTFileFinder.h>
#include <VELTBase/VELTTemporaryFile.h>

#include "file_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <regex>
#include <set>
#include <string>
#include <vector>

using namespace velt_test;

namespace {

// Reads a whole file in binary mode; a file that cannot be opened gives an empty string.
std::string ReadAll(const std::string& native) {
  std::ifstream in(native, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Converts each element to UTF-8, keeping the array's order.
std::vector<std::string> Texts(const VELTDynamicArray<VELTString>& array) {
  std::vector<std::string> out;
  for (int i = 0; i < array.size(); ++i) out.push_back(U8(array[i]));
  return out;
}

// Turns a stored path back into '/'-separated text for std::ifstream and std::filesystem.
std::string NativeOf(const VELTFilePath& p) {
  std::string text = PathText(p);
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

// ---------------------------------------------------------------------------------------
// VELTFile

TEST(FileTest, StreamGivenFromOutsideIsNeverClosed) {
  ScratchDir scratch;
  FILE* outside = std::fopen(scratch.file("f.txt").c_str(), "r+b");
  ASSERT_NE(outside, nullptr);
  {
    // The handle takes the VELTFile, while the stream itself stays with the test.
    VELTFileHandle file(new VELTFile(outside));
    FILE* got = nullptr;
    EXPECT_EQ(file->GetFilePointer(got), VELTResult::Success);
    EXPECT_EQ(got, outside);
    // A stream given to the constructor is marked external.
    EXPECT_EQ(file->GetFilePointerOpenType(), VELTFilePointerExternal);
    file->Close();
    EXPECT_EQ(file->GetFilePointer(got), VELTResult::Success);  // Close left it alone
    // Asking for an own stream forgets the outside one; there is no path to open.
    EXPECT_EQ(file->GetFilePointer(got, VELTFilePointerText), VELTResult::Failure);
    EXPECT_EQ(got, nullptr);
  }
  // Still open after the object went.
  EXPECT_GE(std::fputs("still open", outside), 0);
  // fclose succeeds exactly once, which shows that neither Close nor the destructor closed the
  // stream.
  EXPECT_EQ(std::fclose(outside), 0);
}

TEST(FileTest, OwnStreamsAreReopenedAndBlockRenameAndRemove) {
  ScratchDir scratch;
  scratch.file("a.txt", "line\n");
  VELTFile file(scratch.path("a.txt"));
  FILE* stream = nullptr;
  // With no stream yet and the default type, nothing is opened.
  EXPECT_EQ(file.GetFilePointer(stream), VELTResult::Failure);  // nothing opened yet
  ASSERT_EQ(file.GetFilePointer(stream, VELTFilePointerText), VELTResult::Success);
  EXPECT_EQ(file.GetFilePointerOpenType(), VELTFilePointerText);
  int descriptor = -1;
  // A descriptor is available while an own stream is open.
  EXPECT_EQ(file.GetFileDescriptor(descriptor), VELTResult::Success);
  // Changing the type reopens the file, so the read starts at offset 0 whatever the text stream
  // had done.
  ASSERT_EQ(file.GetFilePointer(stream, VELTFilePointerBinary), VELTResult::Success);
  EXPECT_EQ(file.GetFilePointerOpenType(), VELTFilePointerBinary);
  char buffer[8] = {};
  EXPECT_EQ(std::fread(buffer, 1, 4, stream), 4u);  // a fresh stream, read from the start
  EXPECT_STREQ(buffer, "line");
  // Any other non-zero type, given as a plain number, also reopens for binary reading.
  ASSERT_EQ(file.GetFilePointer(stream, 3), VELTResult::Success);
  EXPECT_EQ(file.GetFilePointerOpenType(), 3);
  EXPECT_EQ(std::fread(buffer, 1, 4, stream), 4u);

  const VELTFilePath target = scratch.path("b.txt");
  // Rename and remove both refuse while an own stream is open.
  EXPECT_EQ(file.RenameFile(target), VELTResult::Failure);
  EXPECT_FALSE(file.RemoveFile());
  file.Close();
  // Close resets the open type to external and leaves no descriptor.
  EXPECT_EQ(file.GetFilePointerOpenType(), VELTFilePointerExternal);
  EXPECT_EQ(file.GetFileDescriptor(descriptor), VELTResult::Failure);
  // Once closed, the rename works and the object's path follows the file to b.txt.
  EXPECT_EQ(file.RenameFile(target), VELTResult::Success);
  VELTString name;
  EXPECT_EQ(file.GetFileName(name), VELTResult::Success);
  EXPECT_EQ(U8(name), PathText(target));  // the whole path, not only the name
  EXPECT_TRUE(file.RemoveFile());
  EXPECT_FALSE(target.DoesFileExist());
  // RemoveFile emptied the stored path, so the name, the path and any further rename now fail.
  EXPECT_EQ(file.GetFileName(name), VELTResult::Failure);  // the path was emptied
  VELTFilePath path;
  EXPECT_EQ(file.GetFilePath(path), VELTResult::Failure);
  EXPECT_EQ(file.RenameFile(target), VELTResult::Failure);
}

TEST(FileTest, OpeningMissingFilesAndDirectoriesFails) {
  ScratchDir scratch;
  // A non-null start value shows that a failed open writes null to the output.
  FILE* stream = reinterpret_cast<FILE*>(1);
  VELTFile missing(scratch.path("missing"));
  EXPECT_EQ(missing.GetFilePointer(stream, VELTFilePointerBinary), VELTResult::Failure);
  EXPECT_EQ(stream, nullptr);
  VELTFile directory(scratch.path());
  // A directory is not opened as a stream either.
  EXPECT_EQ(directory.GetFilePointer(stream, VELTFilePointerText), VELTResult::Failure);
  EXPECT_EQ(stream, nullptr);
}

TEST(FileTest, Validity) {
  ScratchDir scratch;
  FILE* outside = std::fopen(scratch.file("v").c_str(), "rb");
  const struct {
    VELTFile* file;
    bool valid;
  } table[] = {
      {new VELTFile(), false},
      {new VELTFile("x"), true},
      {new VELTFile(T("x")), true},
      {new VELTFile(0), true},
      {new VELTFile(2), true},
      {new VELTFile(7), false},
      {new VELTFile(-3), false},
      {new VELTFile(outside), true},
  };
  for (const auto& row : table) {
    VELTFileHandle handle(row.file);
    EXPECT_EQ(handle->IsValidFile(), row.valid);
  }
  int descriptor = 0;
  // Descriptor 7 is still handed back by GetFileDescriptor although IsValidFile rejects it; only
  // the negative number fails here.
  EXPECT_EQ(VELTFile(7).GetFileDescriptor(descriptor), VELTResult::Success);
  EXPECT_EQ(descriptor, 7);
  EXPECT_EQ(VELTFile(-3).GetFileDescriptor(descriptor), VELTResult::Failure);
  std::fclose(outside);
}

// ---------------------------------------------------------------------------------------
// VELTFileDescriptor

TEST(FileDescriptorTest, MissingFilesAndDirectoriesRaise) {
  ScratchDir scratch;
  // A missing file, a directory, an empty path and a 6000-character path all make the constructor
  // throw.
  for (const VELTFilePath& path : {scratch.path("missing"), scratch.path(), VELTFilePath(),
                                   VELTFilePath(T(std::string(6000, 'a')))}) {
    try {
      VELTFileDescriptor descriptor(path, VELTFileDescriptor::ReadBinary);
      ADD_FAILURE() << "opened " << PathText(path);
    } catch (const Gk_Exception& e) {
      // Every failure throws Gk_Exception with the same token.
      EXPECT_STREQ(e.token(), "CANNOT_OPEN_FILE");
    }
  }
  scratch.file("present");
  try {
    // An unknown mode number also throws rather than opening the file.
    VELTFileDescriptor descriptor(scratch.path("present"), 7);  // no such mode
    ADD_FAILURE() << "opened with mode 7";
  } catch (const Gk_Exception& e) {
    EXPECT_STREQ(e.token(), "CANNOT_OPEN_FILE");
  }
}

TEST(FileDescriptorTest, PositionedReadsAndWrites) {
  ScratchDir scratch;
  const VELTFilePath path = scratch.path("d.bin");
  {
    VELTFileDescriptorHandle out(new VELTFileDescriptor(path, VELTFileDescriptor::WriteBinary));
    // A descriptor opened from a path belongs to the object.
    EXPECT_TRUE(out->ownsDescriptor());
    EXPECT_EQ(out->writeBytes("abcdef", 6), 6);
    // The third argument is an absolute offset: 'XY' overwrites bytes 1 and 2, giving aXYdef, and
    // leaves the position at 3.
    EXPECT_EQ(out->writeBytes("XY", 2, 1), 2);  // positioned write
    EXPECT_EQ(out->fileSize(), 6);
    // offset moves relative to the current position and returns the new one, so offset(0) reports
    // 3.
    EXPECT_EQ(out->offset(0), 3);  // fileSize kept the position
    EXPECT_EQ(out->writeBytes("z", 1, -5), -1);  // the seek fails: nothing written
    out->commit();
  }
  EXPECT_EQ(ReadAll(NativeOf(path)), "aXYdef");

  VELTFileDescriptor in(path, VELTFileDescriptor::ReadBinary);
  char buffer[8] = {};
  // Reads three bytes at offset 2: Y, d and e.
  EXPECT_EQ(in.readBytes(buffer, 3, 2), 3);
  EXPECT_STREQ(buffer, "Yde");
  // The positioned read left the position at 5, so only f remains.
  EXPECT_EQ(in.readBytes(buffer, 8), 1);  // from the current position
  EXPECT_EQ(buffer[0], 'f');
  EXPECT_EQ(in.readBytes(buffer, 8), 0);  // at the end
  EXPECT_EQ(in.seek(0), 0);
  // seek is absolute and offset relative, so offset(4) from 0 lands on 4.
  EXPECT_EQ(in.offset(4), 4);
  // A null buffer is rejected with -1.
  EXPECT_EQ(in.readBytes(nullptr, 1), -1);
  EXPECT_EQ(in.writeBytes("q", 1), -1);  // read only

  // Mode 3 on an existing file truncates it.
  { VELTFileDescriptor truncate(path, VELTFileDescriptor::WriteBinary); }
  EXPECT_EQ(ReadAll(NativeOf(path)), "");
}

TEST(FileDescriptorTest, WrappedDescriptorsAreNotOwnedAndDeriveTheirMode) {
  ScratchDir scratch;
  // Each row changes the permission bits after opening, and the stream wrapper takes its mode from
  // the owner bits. Read and write gives WriteBinary, read only gives ReadBinary, write only gives
  // WriteText and none gives ReadText, whatever mode is passed in.
  const struct {
    const char* name;
    fs::perms permissions;
    VELTFileDescriptor::IOMode expected;
  } table[] = {
      {"rw", fs::perms::owner_read | fs::perms::owner_write, VELTFileDescriptor::WriteBinary},
      {"ro", fs::perms::owner_read, VELTFileDescriptor::ReadBinary},
      {"wo", fs::perms::owner_write, VELTFileDescriptor::WriteText},
      {"none", fs::perms::none, VELTFileDescriptor::ReadText},
  };
  for (const auto& row : table) {
    const std::string file = scratch.file(row.name, "12345");
    FILE* stream = std::fopen(file.c_str(), "rb");  // opened before the bits change
    ASSERT_NE(stream, nullptr);
    fs::permissions(file, row.permissions);
    {
      VELTFileDescriptor wrapped(stream, VELTFileDescriptor::ReadText);
      EXPECT_FALSE(wrapped.ownsDescriptor());
      EXPECT_EQ(wrapped.getMode(), row.expected) << row.name;
      EXPECT_EQ(wrapped.fileSize(), 5);
      VELTFileDescriptor copy(wrapped);  // shares the descriptor, owns nothing
      EXPECT_EQ(copy.getDescriptor(), wrapped.getDescriptor());
      // The descriptor-number constructor keeps the ReadBinary it is given, unlike the stream one.
      EXPECT_EQ(VELTFileDescriptor(wrapped.getDescriptor(), VELTFileDescriptor::ReadBinary).getMode(),
                VELTFileDescriptor::ReadBinary);  // an explicit mode is kept
    }
    char c = 0;
    EXPECT_EQ(std::fread(&c, 1, 1, stream), 1u);  // the descriptor is still open
    EXPECT_EQ(std::fclose(stream), 0);
    fs::permissions(file, fs::perms::owner_all);
  }
  // A negative descriptor keeps the given mode, and a null stream gives descriptor -1.
  EXPECT_EQ(VELTFileDescriptor(-1, VELTFileDescriptor::ReadText).getMode(), VELTFileDescriptor::ReadText);
  EXPECT_EQ(VELTFileDescriptor(static_cast<FILE*>(nullptr)).getDescriptor(), -1);
}

// ---------------------------------------------------------------------------------------
// VELTTemporaryFile

TEST(TemporaryFileTest, NamedCreatedAndRemoved) {
  ScratchDir scratch;
  // TMPDIR points at the scratch directory, so the temporary file is made there and its directory
  // can be compared.
  ScopedEnv tmp("TMPDIR", scratch.native().c_str());
  // After the VELTTemp prefix come digits after P and T, six letters or digits, then the source's
  // last component, the number and the base name, here x.src, 71 and base.txt.
  const std::regex named(R"(VELTTemp-P[0-9]+-T[0-9]+-[A-Za-z0-9]{6}_x\.src_71_base\.txt)");
  std::string native;
  {
    // The directories of both the base and the source path are dropped, and the file's directory
    // comes from TMPDIR.
    VELTTemporaryFile temporary(VELTFilePath(T("some/dir/base.txt")), "src/a/x.src", 71);
    VELTFilePath path;
    temporary.GetPath(path);
    EXPECT_TRUE(std::regex_match(U8(path.GetName()), named)) << PathText(path);
    EXPECT_EQ(U8(path.GetDirectory()), Stored(scratch.native()));
    native = NativeOf(path);
    // The file exists from construction on, for the owner only.
    ASSERT_TRUE(fs::exists(native));
    EXPECT_EQ(fs::status(native).permissions() & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

    FILE* stream = temporary.Open();
    ASSERT_NE(stream, nullptr);
    EXPECT_EQ(temporary.Open("wb"), stream);  // the open stream is handed out again
    std::fputs("data", stream);
    // After Close the written data is visible to ReadAll.
    temporary.Close();
    EXPECT_EQ(ReadAll(native), "data");
    FILE* reread = temporary.Open("rb");  // another mode opens the same file anew
    ASSERT_NE(reread, nullptr);
    char buffer[8] = {};
    EXPECT_EQ(std::fread(buffer, 1, 4, reread), 4u);
    EXPECT_STREQ(buffer, "data");
  }
  EXPECT_FALSE(fs::exists(native));  // removed by the destructor

  // Without a base the name ends after the six random characters.
  VELTTemporaryFile plain;
  VELTFilePath path;
  plain.GetPath(path);
  EXPECT_TRUE(std::regex_match(U8(path.GetName()), std::regex(R"(VELTTemp-P[0-9]+-T[0-9]+-[A-Za-z0-9]{6})")));
  // Remove returns 0 when it deletes the file and -1 when the file is already gone.
  EXPECT_EQ(plain.Remove(), 0);
  EXPECT_EQ(plain.Remove(), -1);  // already gone
  // Terminate forgets the path; afterwards Remove returns 0 and Open gives null.
  plain.Terminate();
  plain.GetPath(path);
  EXPECT_FALSE(path.IsValid());
  EXPECT_EQ(plain.Remove(), 0);
  EXPECT_EQ(plain.Open(), nullptr);
}

TEST(TemporaryFileTest, FallsBackToNumberedNamesAndFailsCleanly) {
  ScratchDir scratch;
  ScopedEnv tmp("TMPDIR", scratch.native().c_str());
  // A base name too long for the system's name limit: no uniquely named file can be made.
  const VELTFilePath base(T(std::string(300, 'b')));
  // Both fall back to numbered names, and the second object takes the next number.
  VELTTemporaryFile first(base, nullptr, 0);
  VELTTemporaryFile second(base, nullptr, 0);
  VELTFilePath path;
  first.GetPath(path);
  EXPECT_EQ(U8(path.GetName()), "VELTTemp_1");
  second.GetPath(path);
  EXPECT_EQ(U8(path.GetName()), "VELTTemp_2");

  // With TMPDIR at a missing directory no file is made: the path stays invalid, Open gives null
  // and Remove still returns 0.
  ScopedEnv nowhere("TMPDIR", scratch.native("missing").c_str());
  VELTTemporaryFile none;
  none.GetPath(path);
  EXPECT_FALSE(path.IsValid());
  EXPECT_EQ(none.Open(), nullptr);
  EXPECT_EQ(none.Remove(), 0);
}

// ---------------------------------------------------------------------------------------
// VELTDirReader

TEST(DirReaderTest, ListsFiltersAndFinds) {
  ScratchDir scratch;
  // The names mix case and numbered suffixes for the finder and the extension filter below.
  for (const char* name : {"a.PRT", "b.prt.3", "c.txt", "d.prt.x", "e.prt.0", "abc.txt", "AB", "xab"}) {
    scratch.file(name);
  }
  const VELTString dir = T(scratch.native());

  VELTDirReader all;
  // A reader is invalid until a read succeeds.
  EXPECT_FALSE(all.isValid());
  ASSERT_TRUE(all.readDir(dir));
  EXPECT_TRUE(all.isValid());
  EXPECT_FALSE(all.readDir(dir));  // a reader reads once
  std::vector<std::string> names = Texts(all.getDirInfo());
  // The listing includes . and .. and its order is not relied on, hence the set.
  EXPECT_EQ(std::set<std::string>(names.begin(), names.end()),
            (std::set<std::string>{".", "..", "a.PRT", "b.prt.3", "c.txt", "d.prt.x", "e.prt.0", "abc.txt", "AB", "xab"}));
  // Ten entries: the eight files plus . and ..
  EXPECT_EQ(all.getEntryCount(), 10);

  // findFile keeps names that start with the text, ignoring case, so xab is left out.
  std::vector<std::string> found = Texts(all.findFile(T("AB")));
  std::sort(found.begin(), found.end());
  EXPECT_EQ(found, (std::vector<std::string>{"AB", "abc.txt"}));
  int count = -1;
  // The count overload reports zero when no name starts with the text.
  all.findFile(T("zz"), count);
  EXPECT_EQ(count, 0);

  // sortEntries orders the stored list, so a later getDirInfo comes back sorted.
  all.sortEntries();
  names = Texts(all.getDirInfo());
  EXPECT_TRUE(std::is_sorted(names.begin(), names.end()));

  // Built with true and given prt, the reader keeps only a.PRT and b.prt.3, drops . and .., and
  // accepts the trailing '/' on the directory.
  VELTDirReader filtered(true);
  VELTDynamicArray<VELTString> extensions;
  extensions.add(T("prt"));
  filtered.SetValidExtension(extensions);
  ASSERT_TRUE(filtered.readDir(T(scratch.native() + "/")));
  names = Texts(filtered.getDirInfo());
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"a.PRT", "b.prt.3"}));
}

TEST(DirReaderTest, UnreadableDirectoriesFail) {
  ScratchDir scratch;
  const std::string file = scratch.file("plain.txt");
  // An empty path, a missing directory, a plain file and a 6000-character path all fail and leave
  // the reader invalid with no entries.
  for (const std::string& dir : {std::string(), scratch.native("missing"), file, std::string(6000, 'a')}) {
    VELTDirReader reader;
    EXPECT_FALSE(reader.readDir(T(dir))) << dir;
    EXPECT_FALSE(reader.isValid());
    EXPECT_EQ(reader.getEntryCount(), 0);
  }
}

TEST(DirReaderTest, EntriesAreCopiedInAndOutAndPrinted) {
  ScratchDir scratch;
  VELTDynamicArray<VELTString> entries;
  entries.add(T("one"));
  entries.add(T("t\xC3\xA9st"));
  VELTDirReader reader;
  // setDirInfo makes the reader valid without reading any directory.
  reader.setDirInfo(entries);
  EXPECT_TRUE(reader.isValid());
  entries.add(T("later"));  // the reader kept its own copy
  EXPECT_EQ(reader.getEntryCount(), 2);
  VELTDynamicArray<VELTString> out = reader.getDirInfo();
  // getDirInfo returns a copy, so adding to it leaves the reader with two entries.
  out.add(T("more"));
  EXPECT_EQ(reader.getDirInfo().size(), 2);

  const std::string listing = scratch.native("list.txt");
  reader.printEntries(listing.c_str());
  // Each entry is printed as 'entry i = text ' on its own line, and the non-ASCII character comes
  // out as a single '_'.
  EXPECT_EQ(ReadAll(listing), "entry 0 = one \nentry 1 = t_st \n");
  reader.printEntries(scratch.native("missing/list.txt").c_str());  // cannot be created: nothing
  // A null file name is accepted too.
  reader.printEntries(nullptr);
}

TEST(DirReaderTest, ValidExtensions) {
  VELTDirReader reader(true);
  VELTDynamicArray<VELTString> extensions;
  extensions.add(T("prt"));
  extensions.add(T("asm"));
  reader.SetValidExtension(extensions);
  const struct {
    const char* name;
    bool valid;
  } table[] = {
      {"a.PRT", true}, {"b.prt.3", true}, {"b.asm.12", true}, {"c.txt", false}, {"d.prt.x", false},
      {"e.prt.0", false}, {"f.prt.00", false}, {"prt", false}, {"g.txt.3", false}, {"", false},
  };
  // A name passes when its last extension is a valid one in any case, or when a valid extension is
  // followed by a number that starts with a non-zero digit. A bare prt with no dot fails.
  for (const auto& row : table) EXPECT_EQ(reader.hasValidExtension(T(row.name)), row.valid) << row.name;
}

// ---------------------------------------------------------------------------------------
// Gk_FileElement / Gk_DirElement

std::string Text(const Gk_String& s) {
  // Gk_String converts to const char*, and a null pointer is read as empty.
  const char* data = s;
  return data != nullptr ? std::string(data) : std::string();
}

TEST(FileElementTest, NameRules) {
  const struct {
    const char* path;
    const char* base;
    const char* dir;
    const char* identifier;
    const char* changed;  // changeExtn("x")
    const char* flat;
  } table[] = {
      {"a/b.c.d", "b.c.d", "a", "b", "a/b.x", "a_b.c.d"},
      {"d.x/file", "file", "d.x", "file", "d.x/file.x", "d.x_file"},
      {"name", "name", ".", "name", "name.x", "name"},
      {"win\\dir\\f.t", "win\\dir\\f.t", "win\\dir", "win\\dir\\f", "win\\dir\\f.x", "win_dir_f.t"},
      {"/top", "top", "", "top", "/top.x", "_top"},
      {"", "", ".", "", ".x", ""},
  };
  // A path without '/' has '.' as its directory and a top-level name has an empty one. identifier
  // cuts the base name at its first dot, changeExtn replaces everything from that dot, and flatten
  // turns separators into '_'.
  for (const auto& row : table) {
    Gk_FileElement element(row.path);
    EXPECT_EQ(Text(element.baseName()), row.base) << row.path;
    EXPECT_EQ(Text(element.dirName()), row.dir) << row.path;
    EXPECT_EQ(Text(element.identifier()), row.identifier) << row.path;
    Gk_FileElement changed(row.path);
    changed.changeExtn("x");
    EXPECT_EQ(Text(changed.pathName()), row.changed) << row.path;
    element.flatten();
    EXPECT_EQ(Text(element.pathName()), row.flat) << row.path;
  }
  EXPECT_EQ(Text(Gk_FileElement("a/b/c").relativeName(Gk_FileElement("a"))), "b/c");
  // The other path must be a whole leading component: 'a' begins the text 'ab' but is not its
  // directory, so the result is empty.
  EXPECT_EQ(Text(Gk_FileElement("ab/c").relativeName(Gk_FileElement("a"))), "");
  // isDot and isDotDot look at the last component only.
  EXPECT_TRUE(Gk_DirElement("x/.").isDot());
  EXPECT_FALSE(Gk_DirElement("x/..").isDot());
  EXPECT_TRUE(Gk_DirElement("x/..").isDotDot());
  EXPECT_FALSE(Gk_DirElement("x/y").isDotDot());
}

TEST(FileElementTest, StatusAndOperations) {
  ScratchDir scratch;
  const std::string file = scratch.file("f.bin", "12345");
  const Gk_FileElement element(file.c_str());
  EXPECT_TRUE(element.exists());
  EXPECT_TRUE(element.isFile());
  EXPECT_FALSE(element.isDirectory());
  EXPECT_TRUE(element.canRead());
  EXPECT_TRUE(element.canWrite());
  EXPECT_EQ(element.length(), 5);
  // Only a lower bound is checked for the time.
  EXPECT_GT(element.lastModified(), 1600000000);
  const Gk_DirElement dir(scratch.native().c_str());
  EXPECT_TRUE(dir.isDirectory());
  // A directory reports length 0, as does a missing file, whose time is also 0.
  EXPECT_EQ(dir.length(), 0);
  const Gk_FileElement missing(scratch.native("missing").c_str());
  EXPECT_FALSE(missing.exists());
  EXPECT_FALSE(missing.isFile());
  EXPECT_EQ(missing.length(), 0);
  EXPECT_EQ(missing.lastModified(), 0);

  const Gk_FileElement moved(scratch.native("g.bin").c_str());
  // renameTo returns true on success and false when the target exists.
  EXPECT_TRUE(element.renameTo(moved));
  scratch.file("f.bin");
  EXPECT_FALSE(moved.renameTo(element));  // an existing target is not replaced
  EXPECT_TRUE(moved.erase());
  EXPECT_FALSE(moved.erase());
  EXPECT_FALSE(dir.erase());  // not a directory

  const Gk_DirElement deep(scratch.native("n1/n2/n3").c_str());
  // mkdir creates every missing level: n1 and n2 did not exist before.
  EXPECT_TRUE(deep.mkdir());
  EXPECT_TRUE(deep.isDirectory());
  EXPECT_FALSE(deep.mkdir());  // exists already
  // rmdir succeeds once; n3 is then gone, so the second call fails.
  EXPECT_TRUE(deep.rmdir());
  EXPECT_FALSE(deep.rmdir());
  const Gk_FileElement leaf(scratch.native("p1/p2/leaf.txt").c_str());
  // ensureParent creates p1/p2 and returns true again once they exist.
  EXPECT_TRUE(leaf.ensureParent());
  EXPECT_TRUE(fs::is_directory(scratch.root() / "p1/p2"));
  EXPECT_TRUE(leaf.ensureParent());

  // getCurrentDir returns the native form, compared directly with std::filesystem's.
  EXPECT_EQ(Text(Gk_FileElement::getCurrentDir()), fs::current_path().string());
  // fullPath puts the working directory in front of a relative path and drops '.' components,
  // doubled separators and a trailing one.
  EXPECT_EQ(Text(Gk_DirElement("a/./b//c").fullPath()), fs::current_path().string() + "/a/b/c");
  EXPECT_EQ(Text(Gk_DirElement("/x/./y/").fullPath()), "/x/y");
}

TEST(FileElementTest, ChildrenAndLeafFiles) {
  ScratchDir scratch;
  scratch.file("top.stp");
  scratch.file("top.txt");
  scratch.file("sub/in.STP");
  scratch.file("sub/deeper/d.stp");
  scratch.file("outside/o.stp");
  fs::create_directory_symlink(scratch.root() / "outside", scratch.root() / "sub/linkdir");
  fs::create_symlink(scratch.root() / "outside/o.stp", scratch.root() / "linked.stp");
  const std::string root = scratch.native();

  const Gk_DirElement dir(root.c_str());
  std::set<std::string> children;
  const VELTDynamicArray<Gk_FileElement> listed = dir.children();
  for (int i = 0; i < listed.size(); ++i) children.insert(Text(listed[i].pathName()));
  // children lists direct entries, including . and .. and links under their own names, each joined
  // to the directory path.
  EXPECT_EQ(children, (std::set<std::string>{root + "/.", root + "/..", root + "/top.stp", root + "/top.txt",
                                             root + "/sub", root + "/outside", root + "/linked.stp"}));

  std::vector<std::string> leaves;
  // [!o] keeps o.stp in the real outside directory out of the result, while in.STP shows that the
  // extension match ignores case.
  const Gk_ROString pattern((root + "/[!o]*.stp").c_str());
  VELTDynamicArray<Gk_FileElement> found;
  EXPECT_TRUE(dir.fetchLeafFiles(pattern, found));
  for (int i = 0; i < found.size(); ++i) leaves.push_back(Text(found[i].pathName()));
  // This directory's files first, then each sub-directory's; the link to a directory is
  // not entered, a link to a file is a file.
  std::sort(leaves.begin(), leaves.end());
  EXPECT_EQ(leaves, (std::vector<std::string>{root + "/linked.stp", root + "/sub/deeper/d.stp", root + "/sub/in.STP",
                                              root + "/top.stp"}));

  VELTDynamicArray<Gk_FileElement> none;
  // A missing directory or an empty path makes children return false and leave the array empty.
  EXPECT_FALSE(Gk_DirElement(scratch.native("missing").c_str()).children(none));
  EXPECT_FALSE(Gk_DirElement("").children(none));  // an empty path is not the root
  EXPECT_EQ(none.size(), 0);
  // fetchLeafFiles on a missing directory returns an empty array.
  EXPECT_EQ(Gk_DirElement(scratch.native("missing").c_str()).fetchLeafFiles(pattern).size(), 0);
}

// ---------------------------------------------------------------------------------------
// VELTFileFinder

TEST(FileFinderTest, FindsSharedLibrariesAlongThePath) {
  ScratchDir scratch;
  scratch.dir("a");
  scratch.file("b/libfoo.so");
  scratch.file("c/libfoo.so");
  // The list has an empty element between a and b; a exists but holds no library.
  const std::string list = scratch.native("a") + "::" + scratch.native("b") + ":" + scratch.native("c");
  ScopedEnv path("PATH", list.c_str());

  VELTString directory = T("stale");
  // The name gains the lib prefix and the .so suffix, and b, the first directory holding the file,
  // wins over c. The result is in stored form with a trailing separator.
  EXPECT_EQ(VELTSharedLibFileFinder(T("foo")).Find(directory), VELTResult::Success);
  EXPECT_EQ(U8(directory), Stored(scratch.native("b")) + "\\");
  EXPECT_EQ(VELTSharedLibFileFinder(T("libfoo")).Find(directory), VELTResult::Success);  // "lib" not doubled
  // On failure the output is cleared rather than left stale.
  EXPECT_EQ(VELTSharedLibFileFinder(T("bar")).Find(directory), VELTResult::Failure);
  EXPECT_EQ(U8(directory), "");
  // An empty name is not found either.
  EXPECT_EQ(VELTSharedLibFileFinder(T("")).Find(directory), VELTResult::Failure);

  VELTString exact;
  VELTSharedLibFileFinder finder(T("x"));
  // GetExactName builds lib plus the given name plus .so, ignoring the finder's own name.
  EXPECT_EQ(finder.GetExactName(T("zip"), exact), VELTResult::Success);
  EXPECT_EQ(U8(exact), "libzip.so");
}

TEST(FileFinderTest, EmptyOrMissingPathFindsNothing) {
  ScratchDir scratch;
  scratch.file("libfoo.so");
  {
    // An empty PATH finds nothing and still clears the output.
    ScopedEnv path("PATH", "");
    VELTString directory = T("stale");
    EXPECT_EQ(VELTSharedLibFileFinder(T("foo")).Find(directory), VELTResult::Failure);
    EXPECT_EQ(U8(directory), "");
  }
  {
    ScopedEnv path("PATH", nullptr);
    VELTString directory;
    // With nullptr given to ScopedEnv, the search fails too.
    EXPECT_EQ(VELTSharedLibFileFinder(T("foo")).Find(directory), VELTResult::Failure);
  }
}

// A finder whose name has no exact form stops with that result.
class RefusingFinder : public VELTFileFinder {
public:
  RefusingFinder() : VELTFileFinder(T("any")) {}
  // Reports NotFound for any name, so the test can see whether Find passes that result on.
  VELTResult GetExactName(const VELTString&, VELTString&) override { return VELTResult::NotFound; }
};

TEST(FileFinderTest, ExactNameFailureEndsTheSearch) {
  // PATH is not empty, so an empty list is not what ends the search.
  ScopedEnv path("PATH", "/");
  VELTString directory;
  // Find returns the exact-name result itself, NotFound rather than Failure.
  EXPECT_EQ(RefusingFinder().Find(directory), VELTResult::NotFound);
}

}  // namespace
