// Libraries loaded at run time: one shared object per name, the initialiser once and the
// finaliser at unloading, function lookups and their failures, the rules of freeing
// (normal, forced, at the end of the process), file names and the search path, plain names
// only, and the question whether a module is loaded.

#include <VELTBase/VELTDravlinLibrary.h>
#include <VELTBase/VELTLibrary.h>
#include <VELTBase/VELTLibraryManager.h>
#include <VELTBase/VELTProcessUtils.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/event_capture.h"
#include "support/scoped_env.h"

namespace {

using velt_test::EventCapture;
using velt_test::ScopedEnv;

const char kModule[] = "VELTTestModule";

std::string ModuleLog() {
  const char* log = std::getenv("VELT_TEST_MODULE_LOG");
  return log != nullptr ? log : "";
}

bool Reported(const EventCapture& capture, const std::string& text) {
  for (const auto& event : capture.events) {
    if (event.description.find(text) != std::string::npos) return true;
  }
  return false;
}

// The test module's directory is the extra place searched, its log empty, and every
// library the manager keeps is freed at the end.
class LibraryTest : public ::testing::Test {
protected:
  void SetUp() override {
    VELTString directory(VELT_TEST_MODULE_DIR);
    EXPECT_TRUE(VELTLibrary::AddDirectoryToPath(directory).IsFailure());  // answered as callers expect
  }
  void TearDown() override {
    ScopedEnv force("VELT_FORCE_UNLOAD_DLLS", "TRUE");
    (void)VELTLibraryManager::FreeLibrariesOnTerminate();
  }
  ScopedEnv m_log{"VELT_TEST_MODULE_LOG", ""};
  ScopedEnv m_force{"VELT_FORCE_UNLOAD_DLLS", nullptr};
};

using AnswerFunction = int (*)();

TEST_F(LibraryTest, SharedPerNameInitialisedOnceFinalisedWhenFreed) {
  {
    VELTDravlinLibrary first(VELTString(kModule), VELTString("VELTTestModuleInitialize"),
                             VELTString("VELTTestModuleFinalize"), true);
    VELTDravlinLibrary second(first);
    void* function = nullptr;
    ASSERT_TRUE(first.GetFunction(VELTString("VELTTestModuleAnswer"), function).IsSuccess());
    EXPECT_EQ(reinterpret_cast<AnswerFunction>(function)(), 42);
    EXPECT_TRUE(second.Load().IsSuccess());
    EXPECT_EQ(first.GetLibrary().Get(), second.GetLibrary().Get());
    EXPECT_EQ(ModuleLog(), "init;");
    EXPECT_TRUE(VELTProcessUtils::ContainsModule(kModule));

    // Still held: freeing leaves it loaded.
    EXPECT_TRUE(VELTLibraryManager::FreeLibraries().IsSuccess());
    EXPECT_TRUE(first.GetLibrary()->IsLoaded());
    EXPECT_EQ(ModuleLog(), "init;");
  }
  EXPECT_TRUE(VELTLibraryManager::FreeLibraries().IsSuccess());
  EXPECT_EQ(ModuleLog(), "init;fini;");
  EXPECT_FALSE(VELTProcessUtils::ContainsModule(kModule));
  EXPECT_EQ(VELTLibraryManager::GetLibraryCount(), 0);
}

// A second Load leaves the loaded module alone. Before, it took a new handle in place of
// the first, whose reference was then never given back: the module stayed mapped.
TEST_F(LibraryTest, ASecondLoadKeepsTheLoadedModule) {
  {
    VELTLibrary library(VELTString(kModule), VELTString(""), VELTString(""));
    ASSERT_TRUE(library.LoadAndInitialize(true).IsSuccess());
    library.Load(VELTString("libVELTTestModule.so"));  // found in the extra directory
    EXPECT_TRUE(library.IsLoaded());
    EXPECT_TRUE(library.FinalizeAndUnload().IsSuccess());
  }
  EXPECT_FALSE(VELTProcessUtils::ContainsModule(kModule));
}

TEST_F(LibraryTest, FailuresAreAnsweredEveryTime) {
  EventCapture capture;
  VELTDravlinLibrary missing(VELTString("VELTNoSuchModule"), VELTString(""), VELTString(""), true);
  EXPECT_EQ(missing.Load(), VELTResult::Failure);
  EXPECT_TRUE(Reported(capture, "VELTNoSuchModule library not loaded."));
  EXPECT_EQ(missing.Load(), VELTResult::Failure);  // not Success the second time
  void* function = nullptr;
  EXPECT_EQ(missing.GetFunction(VELTString("f"), function), VELTResult::Failure);

  VELTDravlinLibrary module(VELTString(kModule), VELTString(""), VELTString(""), true);
  EXPECT_EQ(module.GetFunction(VELTString("Nope"), function), VELTResult::Failure);
  EXPECT_TRUE(Reported(capture, "No Nope function in VELTTestModule library.\n"));
  const std::size_t before = capture.events.size();
  EXPECT_EQ(module.GetFunction(VELTString(""), function), VELTResult::InvalidArgument);
  EXPECT_EQ(capture.events.size(), before);  // no message for an empty name
}

// A finaliser runs even when there is no initialiser.
TEST_F(LibraryTest, FinaliserWithoutInitialiserRuns) {
  VELTLibraryHandle library(new VELTLibrary(VELTString(kModule), VELTString(""), VELTString("VELTTestModuleFinalize")));
  ASSERT_TRUE(library->LoadAndInitialize(true).IsSuccess());
  EXPECT_TRUE(library->FinalizeAndUnload().IsSuccess());
  EXPECT_EQ(ModuleLog(), "fini;");
  EXPECT_FALSE(library->IsLoaded());
}

// A library that must stay loaded runs its finaliser but keeps its module, unless the
// process forces unloading.
TEST_F(LibraryTest, FreeingRules) {
  auto hold = [](bool unloadable) {
    VELTDravlinLibrary library(VELTString(kModule), VELTString("VELTTestModuleInitialize"),
                               VELTString("VELTTestModuleFinalize"), unloadable);
    EXPECT_TRUE(library.Load().IsSuccess());
  };
  // Unused and staying loaded: the normal call finalises it and forgets it.
  hold(false);
  EXPECT_TRUE(VELTLibraryManager::FreeLibraries().IsSuccess());
  EXPECT_EQ(ModuleLog(), "init;fini;");
  EXPECT_EQ(VELTLibraryManager::GetLibraryCount(), 0);
  EXPECT_TRUE(VELTProcessUtils::ContainsModule(kModule));  // its module stays in memory

  // At the end of the process nothing is freed unless forced.
  hold(true);
  EXPECT_TRUE(VELTLibraryManager::FreeLibrariesOnTerminate().IsSuccess());
  EXPECT_EQ(VELTLibraryManager::GetLibraryCount(), 1);
  {
    // Forced: every unused library, also one marked to stay loaded.
    ScopedEnv force("VELT_FORCE_UNLOAD_DLLS", "TRUE");
    EXPECT_TRUE(VELTLibraryManager::FreeLibraries().IsSuccess());
    EXPECT_EQ(VELTLibraryManager::GetLibraryCount(), 0);
    hold(false);
    EXPECT_TRUE(VELTLibraryManager::FreeLibraries().IsSuccess());
    EXPECT_EQ(VELTLibraryManager::GetLibraryCount(), 0);
  }
  {
    ScopedEnv notExactly("VELT_FORCE_UNLOAD_DLLS", "true");  // case-sensitive: not forced
    hold(true);
    EXPECT_TRUE(VELTLibraryManager::FreeLibrariesOnTerminate().IsSuccess());
    EXPECT_EQ(VELTLibraryManager::GetLibraryCount(), 1);
  }
}

TEST(Library, NamesAndFileNames) {
  const std::string seventy(70, 'a');
  VELTLibrary library(VELTString(seventy.c_str()), VELTString(""), VELTString(""));
  EXPECT_EQ(std::string(library.GetLibraryName()), seventy.substr(0, 63));
  EXPECT_FALSE(library.IsLoaded());
  EXPECT_TRUE(library.IsUnloadable());

  VELTString file;
  VELTLibrary::GetArchSpecificActualName(VELTString("reader"), true, file);
  EXPECT_EQ(file, VELTString("libreader.so"));
  VELTLibrary::GetArchSpecificActualName(VELTString(""), false, file);
  EXPECT_EQ(file, VELTString(""));

  // A name is a plain name: one holding a directory is not loaded from there.
  EventCapture capture;
  VELTLibrary path(VELTString("../VELTTestModule"), VELTString(""), VELTString(""));
  EXPECT_EQ(path.LoadAndInitialize(true), VELTResult::Failure);
  EXPECT_TRUE(Reported(capture, "../VELTTestModule library not loaded."));
}

TEST(Library, DirectoryInTheSearchPath) {
  namespace fs = std::filesystem;
  const fs::path root = fs::temp_directory_path() / ("velt-dir-in-path-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()));
  fs::create_directories(root / "a");
  fs::create_directories(root / "b");
  std::ofstream(root / "b" / "libreader.so") << "x";
  std::ofstream(root / "a" / "tool.exe") << "x";
  const std::string path = (root / "a").string() + ":" + (root / "b").string();
  {
    ScopedEnv env("PATH", path.c_str());
    VELTString directory;
    ASSERT_TRUE(VELTLibrary::GetDirInPath(VELTString("reader"), true, directory).IsSuccess());
    EXPECT_EQ(directory, VELTString(((root / "b").string() + "/").c_str()));
    ASSERT_TRUE(VELTLibrary::GetDirInPath(VELTString("tool"), false, directory).IsSuccess());
    EXPECT_EQ(directory, VELTString(((root / "a").string() + "/").c_str()));
    EXPECT_EQ(VELTLibrary::GetDirInPath(VELTString("absent"), true, directory), VELTResult::Failure);
  }
  fs::remove_all(root);
}

TEST(ProcessUtils, ContainsModuleByNameWithoutExtension) {
  EXPECT_TRUE(VELTProcessUtils::ContainsModule("VELTBase"));
  EXPECT_TRUE(VELTProcessUtils::ContainsModule("libVELTBase"));
  EXPECT_TRUE(VELTProcessUtils::ContainsModule("test_runtime"));  // the program itself
  EXPECT_FALSE(VELTProcessUtils::ContainsModule("VELTBase.so"));
  EXPECT_FALSE(VELTProcessUtils::ContainsModule("NoSuchModule"));
  EXPECT_FALSE(VELTProcessUtils::ContainsModule(nullptr));
}

}  // namespace
