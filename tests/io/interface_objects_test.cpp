/*
 * Exercises the interface object wrappers: process-wide numbered object names, caller-managed
 * reference counts, wrapped name, unit and value, and files backed by a path, a descriptor or a
 * caller's stream. SplitName breaks a name into its base and its number, so tests can check how
 * numbers advance. NativePath reads a file object's path with forward slashes, so it can be
 * compared with the strings ScratchDir returns. The stream tests watch a temporary file on disk to
 * see when copies, assignments and destruction create it and remove it.
 */
#include <VELTBase/VELIFileImpl.h>
#include <VELTBase/VELINameImpl.h>
#include <VELTBase/VELIObjectImpl.h>
#include <VELTBase/VELIUnitImpl.h>
#include <VELTBase/VELIValueImpl.h>

#include "file_test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <thread>
#include <vector>

using namespace velt_test;

namespace {

// "VELIFile[12]" -> {"VELIFile", 12}.
std::pair<std::string, int> SplitName(const VELIObjectImpl& object) {
  // Example: "VELIFile[12]" gives open 8, so substr(9, 12 - 8 - 2) is "12"; a name not ending in
  // ']' gives -1 as its number.
  const std::string name = U8(object.GetObjectName());
  const std::size_t open = name.find('[');
  if (open == std::string::npos || name.back() != ']') return {name, -1};
  return {name.substr(0, open), std::stoi(name.substr(open + 1, name.size() - open - 2))};
}

std::string NativePath(const VELIFileImpl& file) {
  VELTFilePath path;
  // An empty string never equals a real path, so a failed GetPath shows up as a mismatch in the
  // comparisons below.
  if (file.GetPath(path) != VELTResult::Success) return "";
  std::string text = PathText(path);
  std::replace(text.begin(), text.end(), '\\', '/');
  return text;
}

TEST(InterfaceObjects, NamesCountEveryObjectInTheProcess) {
  EXPECT_EQ(U8(VELIObjectImpl().GetObjectName()), "");
  ScratchDir dir;
  const VELIFileImpl first(dir.path("a.txt"));
  const VELINameImpl between;
  const VELIUnitImpl unit(INCH);
  const VELIValueImpl value(VELTValue(3));
  const VELIFileImpl second(dir.path("b.txt"));
  const VELIObjectImpl custom("Custom");
  const auto a = SplitName(first), n = SplitName(between), u = SplitName(unit), v = SplitName(value),
             b = SplitName(second), c = SplitName(custom);
  EXPECT_EQ(a.first, "VELIFile");
  EXPECT_EQ(n.first, "VELIName");
  EXPECT_EQ(u.first, "VELIUnit");
  EXPECT_EQ(v.first, "VELIValue");
  EXPECT_EQ(b.first, "VELIFile");
  EXPECT_EQ(c.first, "Custom");
  EXPECT_GT(a.second, 0);
  // One counter is shared by all classes: if first is a, then between is a+1, unit a+2, value a+3,
  // second a+4 and custom a+5; the numbers are consecutive only while no other thread builds
  // objects.
  EXPECT_EQ(n.second, a.second + 1);
  EXPECT_EQ(b.second, a.second + 4);
  EXPECT_EQ(c.second, b.second + 1);
  // Copies keep the name and draw no number.
  const VELIFileImpl copy(second);
  EXPECT_EQ(U8(copy.GetObjectName()), U8(second.GetObjectName()));
  // The temporary gets c+1, which proves the copy above took no number.
  EXPECT_EQ(SplitName(VELINameImpl()).second, c.second + 1);
}

TEST(InterfaceObjects, ReferenceCountIsTheCallersBusiness) {
  VELINameImpl object(VELTString("n"));
  EXPECT_EQ(object.GetRefCount(), 0);
  EXPECT_EQ(object.Ref(), 1);
  EXPECT_EQ(object.Ref(), 2);
  EXPECT_EQ(object.Unref(), 1);
  EXPECT_EQ(object.Unref(), 0);
  EXPECT_EQ(object.Unref(), -1);  // not deleted, not clamped
  object.Ref();
  object.Ref();
  VELINameImpl copy(object);
  // A copy starts at 0 rather than at the source's 2, and the assignment below leaves the target's
  // own count of 1.
  EXPECT_EQ(copy.GetRefCount(), 0);
  VELINameImpl other;
  other.Ref();
  other = object;
  EXPECT_EQ(other.GetRefCount(), 1);
  EXPECT_EQ(U8(other.GetObjectName()), U8(object.GetObjectName()));
  // Cast is given a pointer that went through the VELIObjectImpl base, so the round trip gives
  // back the same address.
  void* opaque = static_cast<VELIObjectImpl*>(&object);
  EXPECT_EQ(VELIObjectImpl::Cast(opaque), &object);
}

TEST(InterfaceObjects, WrappedValues) {
  VELINameImpl name(VELTString("first"));
  VELTString text;
  EXPECT_EQ(name.GetName(text), VELTResult::Success);
  EXPECT_EQ(U8(text), "first");
  const std::string objectName = U8(name.GetObjectName());
  EXPECT_EQ(name.SetName(VELTString("second")), VELTResult::Success);
  ASSERT_EQ(name.GetName(text), VELTResult::Success);
  EXPECT_EQ(U8(text), "second");
  // SetName changes the wrapped text but not the numbered object name.
  EXPECT_EQ(U8(name.GetObjectName()), objectName);

  VELIUnitImpl unit;
  VELTUnit u = METER;
  EXPECT_EQ(unit.GetUnit(u), VELTResult::Success);
  // u was set to METER first, so reading UNKNOWN shows that GetUnit wrote the default unit.
  EXPECT_EQ(u, UNKNOWN);
  EXPECT_EQ(unit.SetUnit(MILLIMETER), VELTResult::Success);
  VELIUnitImpl unitCopy(unit);
  ASSERT_EQ(unitCopy.GetUnit(u), VELTResult::Success);
  EXPECT_EQ(u, MILLIMETER);

  VELIValueImpl value(VELTValue(42));
  VELTValue out;
  EXPECT_EQ(value.GetValue(out), VELTResult::Success);
  EXPECT_TRUE(out == VELTValue(42));
  // The value converts to narrow and to 16-bit text: "42" and {'4', '2', 0}.
  EXPECT_STREQ(static_cast<const char*>(value), "42");
  const unsigned short* wide = static_cast<const unsigned short*>(value);
  ASSERT_NE(wide, nullptr);
  EXPECT_EQ(wide[0], '4');
  EXPECT_EQ(wide[1], '2');
  EXPECT_EQ(wide[2], 0);
}

TEST(InterfaceObjects, FilesByPathAndDescriptor) {
  ScratchDir dir;
  const std::string native = dir.file("model.txt", "data");
  const VELIFileImpl byPath(dir.path("model.txt"));
  EXPECT_TRUE(byPath.HasPath());
  EXPECT_EQ(NativePath(byPath), native);
  EXPECT_TRUE(byPath.GetFile().IsValid());
  EXPECT_EQ(byPath.GetStream(), nullptr);

  // Descriptor 1 is wrapped with no path, so GetPath fails, yet GetFile still reports the
  // descriptor.
  const VELIFileImpl byDescriptor(1);
  EXPECT_FALSE(byDescriptor.HasPath());
  VELTFilePath path;
  EXPECT_NE(byDescriptor.GetPath(path), VELTResult::Success);
  int descriptor = -1;
  ASSERT_EQ(byDescriptor.GetFile()->GetFileDescriptor(descriptor), VELTResult::Success);
  EXPECT_EQ(descriptor, 1);
}

TEST(InterfaceObjects, StreamIsBackedByATemporaryFileRemovedWithTheObject) {
  std::unique_ptr<FILE, int (*)(FILE*)> stream(std::tmpfile(), &std::fclose);
  ASSERT_TRUE(stream);
  std::string native;
  {
    const VELIFileImpl file(stream.get());
    EXPECT_TRUE(file.HasPath());
    EXPECT_EQ(file.GetStream(), stream.get());
    native = NativePath(file);
    // A stream-backed file gets a temporary path with these parts; the file exists while the
    // object lives and is gone once it is destroyed.
    EXPECT_NE(native.find("VELTTemp-P"), std::string::npos) << native;
    EXPECT_NE(native.find("CLayerTempLogFile.log"), std::string::npos) << native;
    EXPECT_TRUE(fs::exists(native));
  }
  EXPECT_FALSE(fs::exists(native));
  // The caller's stream is untouched.
  EXPECT_GE(std::fputs("still open", stream.get()), 0);
}

// Copies share the temporary file: it lives while any of them names it and is removed
// exactly once (a second removal would be a double free under the sanitizers).
TEST(InterfaceObjects, CopiesOfAStreamBackedFileShareItsTemporaryFile) {
  std::unique_ptr<FILE, int (*)(FILE*)> stream(std::tmpfile(), &std::fclose);
  ASSERT_TRUE(stream);
  auto original = std::make_unique<VELIFileImpl>(stream.get());
  const std::string native = NativePath(*original);
  ASSERT_TRUE(fs::exists(native));

  // The copy shares the path, the stream and the file handle, so resetting the original leaves the
  // file in place.
  auto copy = std::make_unique<VELIFileImpl>(*original);
  EXPECT_EQ(NativePath(*copy), native);
  EXPECT_EQ(copy->GetStream(), stream.get());
  EXPECT_TRUE(copy->GetFile() == original->GetFile());
  original.reset();
  EXPECT_TRUE(fs::exists(native)) << "the copy still names the file";
  EXPECT_TRUE(copy->HasPath());

  // Assignment: the target's own temporary file goes when nobody else names it.
  ScratchDir dir;
  VELIFileImpl other(stream.get());
  const std::string otherNative = NativePath(other);
  ASSERT_TRUE(fs::exists(otherNative));
  // Only other named its own temporary file, so taking copy's file removes it.
  other = *copy;
  EXPECT_FALSE(fs::exists(otherNative));
  EXPECT_EQ(NativePath(other), native);
  const VELIFileImpl& alias = other;
  other = alias;  // self-assignment keeps the file
  EXPECT_TRUE(fs::exists(native));
  copy.reset();
  EXPECT_TRUE(fs::exists(native));
  // This assignment drops the last name of the shared file, so the file is removed.
  other = VELIFileImpl(dir.path("plain.txt"));
  EXPECT_FALSE(fs::exists(native));
  EXPECT_FALSE(other.HasPath() && NativePath(other) == native);
}

TEST(InterfaceObjects, NamesStayDistinctAcrossThreads) {
  std::vector<std::vector<std::string>> names(4);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < names.size(); ++t) {
    threads.emplace_back([&names, t] {
      // Four threads each take 200 names; 800 distinct names mean no number was handed out twice.
      for (int i = 0; i < 200; ++i) names[t].push_back(U8(VELINameImpl().GetObjectName()));
    });
  }
  for (std::thread& t : threads) t.join();
  std::set<std::string> all;
  for (const auto& list : names) all.insert(list.begin(), list.end());
  EXPECT_EQ(all.size(), 800u);
}

}  // namespace
