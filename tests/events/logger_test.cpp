/*
 * Tests VELTLogger, VELTConsoleLogger and VELTLogFileWrapper: how they register on the event bus,
 * pick a level threshold from an argument or an environment variable, own or refuse output streams
 * and files, and write what they receive. A logger only receives events after a successful
 * Initialize and stops at Finalize or destruction; the bus listener count is compared before and
 * after to show this. Events are fired through the library's own senders, and their text is read
 * back from string streams, files or captured standard descriptors. Process-wide state such as
 * environment variables, the current directory, the process console logger and the init-message
 * flag is put back by scoped guards.
 */
#include <VELTBase/VELTAssert.h>
#include <VELTBase/VELTAssertEvent.h>
#include <VELTBase/VELTConsoleLogger.h>
#include <VELTBase/VELTDebugEvent.h>
#include <VELTBase/VELTError.h>
#include <VELTBase/VELTErrorEvent.h>
#include <VELTBase/VELTFilePath.h>
#include <VELTBase/VELTInfo.h>
#include <VELTBase/VELTLogFileWrapper.h>
#include <VELTBase/VELTLogger.h>
#include <VELTBase/VELTMessageEvent.h>
#include <VELTBase/VELTStringOutputStream.h>
#include <VELTBase/VELTTestEvent.h>
#include <VELTBase/VELTVerboseEvent.h>
#include <VELTBase/VELTWarning.h>
#include <VELTBase/VELTWarningEvent.h>
#include <gtest/gtest.h>

#include <VELC/VELCEventBus.h>

#include "events/VELTLogStream.h"
#include "io/file_test_support.h"
#include "support/captured_descriptor.h"
#include "support/scoped_current_dir.h"
#include "support/scoped_env.h"

#include <cctype>
#include <climits>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using velt_test::CapturedDescriptor;
using velt_test::ScopedCurrentDir;
using velt_test::ScopedEnv;
using velt_test::ScratchDir;

// A string stream that a logger may own, and what was written to it.
VELTStringOutputStream* NewStringStream() { return new VELTStringOutputStream; }

// The cast assumes the stream was made by NewStringStream; every stream passed here was.
std::string Written(VELTOutputStream* stream) {
  const char* bytes = static_cast<VELTStringOutputStream*>(stream)->contents();
  return bytes != nullptr ? std::string(bytes) : std::string();
}

std::string FileText(const std::string& path) {
  // The file is read in binary mode, so line endings are compared byte for byte.
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Comparing this count before and after Initialize or Finalize shows whether a logger registered
// on the bus or left it.
std::size_t ListenerCount() { return VELCEventBus::GetEventBus().GetListenerCount(); }

// Turns the warning of LogInitializerNotCalled off again when the test ends.
class InitMessageGuard {
public:
  // Only the pointer is kept and put back as it was, so the message text itself is never copied or
  // freed here.
  InitMessageGuard()
      : m_write(VELTLogger::_bWriteInitMessage), m_message(VELTLogger::_pInitMessage) {}
  ~InitMessageGuard() {
    VELTLogger::_bWriteInitMessage = m_write;
    VELTLogger::_pInitMessage = m_message;
  }
  InitMessageGuard(const InitMessageGuard&) = delete;
  InitMessageGuard& operator=(const InitMessageGuard&) = delete;

private:
  bool m_write;
  char* m_message;
};

// One event of each level, each built as the library's senders build it.
void SendOneOfEach() {
  // The numbers are the levels these senders give their events, and the threshold table below
  // depends on them; a fired warning carries 50, while a reported warning carries 70.
  VELTDebugEvent::Fire("debug");                        // 10
  VELTTestEvent::Fire("test");                          // 20
  VELTVerboseEvent::Fire("verbose");                    // 30
  VELTMessageEvent::Fire("message");                    // 50
  VELTWarningEvent::Fire("warning fired");              // 50
  VELTWarning::Printf("warning reported");              // 70
  VELTError::Printf("error");                           // 80
  VELTAssert::Printf("assert");                         // 90
}

// --- Thresholds -------------------------------------------------------------------------

TEST(LoggerLevel, WritesEveryEventAtOrAboveTheThreshold) {
  struct Case {
    VELTEventLevel threshold;
    const char* expected;
  };
  // Each threshold keeps the events at or above it. 11 drops only debug (10); 51 drops both events
  // at 50; 91 and 999 drop all; INT32_MIN keeps all.
  const Case cases[] = {
      {INT32_MIN,
       "debug\ntest\nverbose\nMessage : message\nWarning : warning fired\n"
       "Warning : warning reported\nError : error\nAssert : assert\n"},
      {10,
       "debug\ntest\nverbose\nMessage : message\nWarning : warning fired\n"
       "Warning : warning reported\nError : error\nAssert : assert\n"},
      {11,
       "test\nverbose\nMessage : message\nWarning : warning fired\n"
       "Warning : warning reported\nError : error\nAssert : assert\n"},
      {30,
       "verbose\nMessage : message\nWarning : warning fired\n"
       "Warning : warning reported\nError : error\nAssert : assert\n"},
      {50,
       "Message : message\nWarning : warning fired\n"
       "Warning : warning reported\nError : error\nAssert : assert\n"},
      {51, "Warning : warning reported\nError : error\nAssert : assert\n"},
      {70, "Warning : warning reported\nError : error\nAssert : assert\n"},
      {80, "Error : error\nAssert : assert\n"},
      {90, "Assert : assert\n"},
      {91, ""},
      {999, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.threshold);
    VELTLogger logger;
    // A new stream is given in each case and the logger keeps it; the logger is destroyed at the
    // end of the iteration, so only one logger is registered at a time.
    logger.Initialize(NewStringStream(), c.threshold);
    EXPECT_EQ(logger.GetLevelThreshold(), c.threshold);
    SendOneOfEach();
    EXPECT_EQ(Written(logger.GetOutputStream()), c.expected);
  }
}

TEST(LoggerLevel, MinusOneReadsVELTLogLevel) {
  struct Case {
    const char* variable;  // null: unset
    VELTEventLevel expected;
  };
  // Unset, empty and unknown values fall back to 50. Names match whatever their case, spaces
  // around a number are ignored, "OFF" gives 999, and a name carrying bytes outside ASCII matches
  // nothing.
  const Case cases[] = {
      {nullptr, 50},   {"", 50},          {"Warning", 70},      {"debug", 10},
      {" 80 ", 80},    {"OFF", 999},      {"no such level", 50}, {"W\xC3\xA4rning", 50},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable != nullptr ? c.variable : "(unset)");
    ScopedEnv env("VELTLogLevel", c.variable);
    VELTLogger logger;
    logger.Initialize(NewStringStream(), -1);
    EXPECT_EQ(logger.GetLevelThreshold(), c.expected);
  }
  // A level given explicitly ignores the variable.
  ScopedEnv env("VELTLogLevel", "Error");
  VELTLogger logger;
  // An explicit threshold of 30 wins over the "Error" in the variable.
  logger.Initialize(NewStringStream(), 30);
  EXPECT_EQ(logger.GetLevelThreshold(), 30);
}

TEST(LoggerLevel, VariableTextCarriesUnderscoresForCharactersOutsideAscii) {
  // The value ends in bytes outside ASCII. Only the first underscore and the byte classes are
  // checked, because the number of underscores that stand for those bytes is not pinned down here.
  ScopedEnv env("VELT_LOGGER_TEST_LEVEL", "Info\xC3\xA9\xE2\x82\xAC");
  std::string text;
  ASSERT_TRUE(velt::events::ReadLevelVariable("VELT_LOGGER_TEST_LEVEL", text));
  ASSERT_GE(text.size(), 6u);
  EXPECT_EQ(text.substr(0, 5), "Info_");
  for (char c : text) {
    EXPECT_TRUE(c == '_' || std::isalpha(static_cast<unsigned char>(c))) << "byte " << static_cast<int>(c);
  }
  ScopedEnv unset("VELT_LOGGER_TEST_LEVEL", nullptr);
  // An unset variable makes the reader return false.
  EXPECT_FALSE(velt::events::ReadLevelVariable("VELT_LOGGER_TEST_LEVEL", text));
}

TEST(LoggerLevel, SendersSeeTheThresholdOnlyWhileRegistered) {
  const std::size_t before = ListenerCount();
  VELTLogger logger;
  // A logger that is not registered reports INT32_MAX as its threshold, so it accepts nothing.
  EXPECT_EQ(logger.GetLevelThreshold(), INT32_MAX);
  logger.Initialize(NewStringStream(), 70);
  EXPECT_EQ(ListenerCount(), before + 1);
  // The delivery check is made only when no other listener exists, since another listener with a
  // lower threshold would make level 50 deliverable.
  if (before == 0) {
    // Only this logger listens: a reporter below its threshold has nobody to format for.
    EXPECT_FALSE(VELCEventBus::GetEventBus().MayDeliver(50));
    EXPECT_TRUE(VELCEventBus::GetEventBus().MayDeliver(70));
  }
  logger.Finalize();
  EXPECT_EQ(logger.GetLevelThreshold(), INT32_MAX);
  EXPECT_EQ(ListenerCount(), before);
}

// --- Initialisation and finalisation ------------------------------------------------------

TEST(LoggerInitialize, RefusedStreamStaysTheCallers) {
  const std::size_t before = ListenerCount();
  VELTLogger logger;
  // A null stream is refused: nothing is stored and the logger does not register.
  logger.Initialize(static_cast<VELTOutputStream*>(nullptr), 50);
  EXPECT_EQ(logger.GetOutputStream(), nullptr);
  EXPECT_EQ(ListenerCount(), before);

  VELTOutputStream* first = NewStringStream();
  logger.Initialize(first, 50);
  std::unique_ptr<VELTStringOutputStream> second(NewStringStream());
  // While the logger holds its first stream, a second Initialize is refused; neither the stream
  // nor the threshold of 10 is taken.
  logger.Initialize(second.get(), 10);
  EXPECT_EQ(logger.GetOutputStream(), first);
  EXPECT_EQ(logger.GetLevelThreshold(), 50);
  EXPECT_EQ(ListenerCount(), before + 1);

  VELTInfo::Printf("to the first stream");
  EXPECT_EQ(Written(first), "Message : to the first stream\n");
  // The refused stream is untouched and still usable; unique_ptr deletes it.
  EXPECT_EQ(Written(second.get()), "");
  second->write("mine", 4);
  EXPECT_EQ(Written(second.get()), "mine");
}

TEST(LoggerInitialize, StreamsMadeFromAFileOrPathAreNotLeakedWhenRefused) {
  ScratchDir dir;
  const std::string firstPath = dir.native("first.log");
  const std::string secondPath = dir.native("second.log");
  VELTLogger logger;
  logger.Initialize(VELTFilePath(firstPath.c_str()), 50);
  ASSERT_NE(logger.GetOutputStream(), nullptr);
  // A second path: refused before anything is made, so the file is not even created.
  logger.Initialize(VELTFilePath(secondPath.c_str()), 50);
  EXPECT_FALSE(std::filesystem::exists(secondPath));
  // A second FILE*: refused; the caller's file stays open and usable.
  std::FILE* other = std::tmpfile();
  ASSERT_NE(other, nullptr);
  // The refused FILE* is not closed: the write and the close below both succeed.
  logger.Initialize(other, 50);
  EXPECT_GE(std::fputs("still open", other), 0);
  EXPECT_EQ(std::fclose(other), 0);

  VELTInfo::Printf("kept");
  logger.Finalize();
  // The message was still in the logger's buffer; Finalize wrote it to the first file.
  EXPECT_EQ(FileText(firstPath), "Message : kept\n");
}

TEST(LoggerInitialize, StreamRefusedByADerivedLoggerIsDeleted) {
  // A logger whose stream form refuses everything: the stream that the path and FILE*
  // forms made has no owner and must be deleted by them (the leak checker watches).
  class RefusingLogger : public VELTLogger {
  public:
    using VELTLogger::Initialize;
    // This override never stores the stream, so every call through the path or FILE* forms ends
    // with a stream that no logger holds.
    void Initialize(VELTOutputStream*, VELTEventLevel) override { ++calls; }
    int calls = 0;
  };
  ScratchDir dir;
  RefusingLogger logger;
  logger.Initialize(VELTFilePath(dir.native("refused.log").c_str()), 50);
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  logger.Initialize(file, 50);
  // Each of the two forms passed its stream on once, and the logger still holds none.
  EXPECT_EQ(logger.calls, 2);
  EXPECT_EQ(logger.GetOutputStream(), nullptr);
  EXPECT_EQ(std::fclose(file), 0);
}

TEST(LoggerInitialize, PathThatCannotBeOpenedLeavesTheLoggerUnregistered) {
  ScratchDir dir;
  const std::size_t before = ListenerCount();
  // An empty path, a path in a directory that does not exist, and a directory itself all fail to
  // open.
  const std::string paths[] = {"", dir.native("missing-dir/x.log"), dir.native()};
  for (const std::string& path : paths) {
    SCOPED_TRACE(path);
    VELTLogger logger;
    // Opening fails without an exception; the logger keeps the unregistered threshold INT32_MAX
    // and stays off the bus.
    EXPECT_NO_THROW(logger.Initialize(VELTFilePath(path.c_str()), 50));
    EXPECT_EQ(logger.GetOutputStream(), nullptr);
    EXPECT_EQ(logger.GetLevelThreshold(), INT32_MAX);
    EXPECT_EQ(ListenerCount(), before);
  }
}

TEST(LoggerInitialize, FileLogWritesMessagesInBlocksAndWarningsAtOnce) {
  // Messages gather in the logger's block; a warning takes them out with it, in order,
  // and finalising writes the rest.
  ScratchDir dir;
  const std::string path = dir.native("running.log");
  VELTLogger logger;
  logger.Initialize(VELTFilePath(path.c_str()), 50);
  std::string expected;
  for (int i = 1; i <= 3; ++i) {
    VELTInfo::Printf("entity %d of %d", i, 3);
    expected += "Message : entity " + std::to_string(i) + " of 3\n";
  }
  // The three messages at level 50 are still gathered in the buffer, so the file is still empty.
  EXPECT_EQ(FileText(path), "");
  // The warning at level 70 is written at once, and the gathered messages before it, in order.
  VELTWarning::Printf("odd entity %d", 2);
  expected += "Warning : odd entity 2\n";
  EXPECT_EQ(FileText(path), expected);
  // Level 30 lies below the threshold of 50, so this event is never written.
  VELTVerboseEvent::Fire("below the threshold");
  VELTInfo::Printf("last");
  expected += "Message : last\n";
  logger.GetOutputStream()->flush();  // a flush asked by the caller writes at once
  EXPECT_EQ(FileText(path), expected);
  VELTInfo::Printf("after");
  logger.Finalize();
  EXPECT_EQ(FileText(path), expected + "Message : after\n");
}

TEST(LoggerInitialize, FinalizeThenInitializeAgain) {
  const std::size_t before = ListenerCount();
  VELTLogger logger;
  logger.Initialize(NewStringStream(), 50);
  VELTInfo::Printf("one");
  EXPECT_EQ(Written(logger.GetOutputStream()), "Message : one\n");

  logger.Finalize();
  EXPECT_EQ(logger.GetOutputStream(), nullptr);
  EXPECT_EQ(ListenerCount(), before);
  // Finalize deleted the stream and took the logger off the bus, so this error is not delivered to
  // it.
  VELTError::Printf("nobody listens");  // must not reach the deleted stream

  logger.Initialize(NewStringStream(), 80);
  EXPECT_EQ(ListenerCount(), before + 1);
  // The new threshold of 80 drops the message at 50.
  VELTInfo::Printf("dropped");
  VELTError::Printf("two");
  EXPECT_EQ(Written(logger.GetOutputStream()), "Error : two\n");
}

TEST(LoggerInitialize, WarningOfMissingInitialisationStartsEveryLaterLog) {
  InitMessageGuard guard;
  struct Case {
    bool kernel;
    std::string begins;
    std::string ends;
  };
  // For the kernel flag only the start and the end of the long warning are compared, and two
  // system names inside it are checked below.
  const Case cases[] = {
      {false,
       "Warning : VELISystem::Initialize() was not called before the VELIDocument was "
       "constructed.  Please use either the VELISystemInitGuard, or matching calls to "
       "VELISystem::Initialize() and VELISystem::Shutdown().\n",
       ""},
      {true,
       "Warning : DRV was not initialized before VELIDocument was constructed.  Please use "
       "matching calls to ",
       "  Each System class has a corresponding guard class that guarantees matching "
       "Initialize()/Shutdown() calls.\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kernel);
    // The flag stays set, so every logger initialised after this call starts its log with the
    // warning.
    VELTLogger::LogInitializerNotCalled(c.kernel);
    VELTLogger first;
    first.Initialize(NewStringStream(), 50);
    VELTLogger second;
    second.Initialize(NewStringStream(), 50);
    VELTInfo::Printf("after");
    const std::string log = Written(second.GetOutputStream());
    ASSERT_EQ(log.compare(0, c.begins.size(), c.begins), 0) << log;
    // The warning is the first line; it ends at the first newline.
    const std::string warning = log.substr(0, log.find('\n') + 1);
    EXPECT_EQ(warning.substr(warning.size() - c.ends.size()), c.ends);
    EXPECT_EQ(log.substr(warning.size()), "Message : after\n");
    if (c.kernel) {
      EXPECT_NE(warning.find("VELTDrvNevoSystem::Initialize()"), std::string::npos);
      EXPECT_NE(warning.find("VELTDrvZorSystem::Shutdown()"), std::string::npos);
    }
    // The first logger got its own warning and then the second one's.
    EXPECT_EQ(Written(first.GetOutputStream()), warning + warning + "Message : after\n");
  }
}

// --- Console ------------------------------------------------------------------------------

// Standard output and standard error captured together.
struct CapturedConsole {
  // Descriptors 1 and 2 are captured apart, so the split between them can be checked.
  CapturedDescriptor out{1};
  CapturedDescriptor err{2};
};

TEST(ConsoleLogger, SplitsBetweenStandardOutputAndStandardError) {
  // The variable is unset so the argument of 10 decides the threshold.
  ScopedEnv env("VELTConsoleTracesLevel", nullptr);
  CapturedConsole console;
  ASSERT_TRUE(console.out.Active() && console.err.Active());
  {
    // The scope ends the logger before the captured text is read.
    VELTConsoleLogger logger;
    logger.Initialize(10);
    SendOneOfEach();
  }
  // Of these events, those at 50 and below go to standard output, and those from 70 up go to
  // standard error.
  EXPECT_EQ(console.out.Text(),
            "debug\ntest\nverbose\nMessage : message\nWarning : warning fired\n");
  EXPECT_EQ(console.err.Text(), "Warning : warning reported\nError : error\nAssert : assert\n");
}

TEST(ConsoleLogger, ThresholdFromVariableOrArgument) {
  struct Case {
    const char* variable;  // VELTConsoleTracesLevel; null: unset
    VELTEventLevel argument;
    VELTEventLevel threshold;
    const char* out;
    const char* err;
  };
  // A set variable overrides the argument. An unknown or empty value gives 999 and silences the
  // console, while the same values in VELTLogLevel fall back to 50.
  const Case cases[] = {
      {nullptr, -1, 50, "Message : message\nWarning : warning fired\n",
       "Warning : warning reported\nError : error\nAssert : assert\n"},
      {nullptr, 80, 80, "", "Error : error\nAssert : assert\n"},
      {"Error", 10, 80, "", "Error : error\nAssert : assert\n"},  // the variable wins
      {"verbose", -1, 30, "verbose\nMessage : message\nWarning : warning fired\n",
       "Warning : warning reported\nError : error\nAssert : assert\n"},
      {"no such level", 10, 999, "", ""},  // unknown: silent
      {"", 10, 999, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.variable != nullptr ? c.variable : "(unset)");
    ScopedEnv env("VELTConsoleTracesLevel", c.variable);
    CapturedConsole console;
    {
      VELTConsoleLogger logger;
      logger.Initialize(c.argument);
      EXPECT_EQ(logger.GetLevelThreshold(), c.threshold);
      SendOneOfEach();
    }
    EXPECT_EQ(console.out.Text(), c.out);
    EXPECT_EQ(console.err.Text(), c.err);
  }
}

TEST(ConsoleLogger, SetUpRegistersTheProcessConsoleOnce) {
  // Takes the process-wide console off the bus again when the test ends.
  struct ConsoleGuard {
    // The guard finalizes the console even when an assertion above it fails, so no later test
    // finds it still on the bus.
    ~ConsoleGuard() { VELTConsoleLogger::_console.Finalize(); }
  } guard;
  ScopedEnv env("VELTConsoleTracesLevel", nullptr);
  CapturedConsole console;
  const std::size_t before = ListenerCount();
  VELTConsoleLogger::SetUp(70);
  // The console is already registered, so the threshold stays at 70.
  VELTConsoleLogger::SetUp(10);  // no effect
  EXPECT_EQ(ListenerCount(), before + 1);
  EXPECT_EQ(VELTConsoleLogger::_console.GetLevelThreshold(), 70);
  // The message at 50 lies below 70 and is dropped; the warning at 70 goes to standard error.
  VELTInfo::Printf("dropped");
  VELTWarning::Printf("kept");

  // Finalize takes the console streams too, so it can be set up again.
  VELTConsoleLogger::_console.Finalize();
  EXPECT_EQ(ListenerCount(), before);
  EXPECT_EQ(VELTConsoleLogger::_console.GetLevelThreshold(), INT32_MAX);
  // After Finalize the console is off the bus, so this warning appears nowhere.
  VELTWarning::Printf("nobody listens");
  // SetUp registers the console again, now at 50, so the message goes to standard output.
  VELTConsoleLogger::SetUp(50);
  VELTInfo::Printf("again");
  EXPECT_EQ(console.out.Text(), "Message : again\n");
  EXPECT_EQ(console.err.Text(), "Warning : kept\n");
}

// --- Log file wrapper ---------------------------------------------------------------------

TEST(LogFileWrapper, NeverClosesTheCallersFile) {
  std::FILE* file = std::tmpfile();
  ASSERT_NE(file, nullptr);
  {
    // A wrapper around the caller's file is marked external and logs at the default threshold of
    // 50.
    VELTLogFileWrapper wrapper(file);
    EXPECT_EQ(wrapper.GetFile(), file);
    EXPECT_TRUE(wrapper.IsExternal());
    EXPECT_EQ(wrapper.GetLogger().GetLevelThreshold(), 50);
    VELTInfo::Printf("logged");
  }
  // The file is still open after the wrapper is gone, and the logged line lies before this one.
  ASSERT_GE(std::fputs("written after\n", file), 0);
  ASSERT_EQ(std::fflush(file), 0);
  std::rewind(file);
  char line[64];
  std::string text;
  while (std::fgets(line, sizeof line, file) != nullptr) text += line;
  EXPECT_EQ(text, "Message : logged\nwritten after\n");
  EXPECT_EQ(std::fclose(file), 0);
}

TEST(LogFileWrapper, CreatesTheNamedLogInTheCurrentDirectory) {
  struct Case {
    bool reading;
    const char* name;
  };
  // The constructor flag chooses the name of the log file, one for reading and one for writing.
  const Case cases[] = {{true, "dravlin_read.log"}, {false, "dravlin_write.log"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ScratchDir dir;
    // The wrapper creates its log relative to the current directory, which is the scratch
    // directory for this case.
    ScopedCurrentDir cwd(dir.root());
    // The old content is gone from the text checked below, so the wrapper starts the file afresh.
    dir.file(c.name, "left from an earlier run\n");
    {
      VELTLogFileWrapper wrapper(c.reading);
      ASSERT_NE(wrapper.GetFile(), nullptr);
      EXPECT_FALSE(wrapper.IsExternal());
      VELTWarning::Printf("in the %s", c.reading ? "reader" : "writer");
      // The warning is already in the file while the wrapper is still alive.
      EXPECT_EQ(FileText(dir.native(c.name)),
                std::string("Warning : in the ") + (c.reading ? "reader\n" : "writer\n"));
    }
    // Once the wrapper is gone its logger no longer listens, and the file stays as it was.
    VELTWarning::Printf("after the wrapper");
    EXPECT_EQ(FileText(dir.native(c.name)),
              std::string("Warning : in the ") + (c.reading ? "reader\n" : "writer\n"));
  }
}

TEST(LogFileWrapper, PathFormFollowsVELTLogLevel) {
  ScratchDir dir;
  const std::size_t before = ListenerCount();
  {
    ScopedEnv env("VELTLogLevel", "Error");
    // The path form takes its threshold from VELTLogLevel, here "Error", which gives 80.
    VELTLogFileWrapper wrapper(VELTFilePath(dir.native("named.log").c_str()));
    EXPECT_EQ(wrapper.GetLogger().GetLevelThreshold(), 80);
    VELTWarning::Printf("below");
    VELTError::Printf("above");
  }
  EXPECT_EQ(FileText(dir.native("named.log")), "Error : above\n");
  // An empty path and a path in a missing directory give no file, and no logger registers.
  for (const std::string& path : {std::string(), dir.native("missing-dir/named.log")}) {
    VELTLogFileWrapper wrapper{VELTFilePath(path.c_str())};
    EXPECT_EQ(wrapper.GetFile(), nullptr);
    EXPECT_EQ(ListenerCount(), before);
  }
  // A null FILE* also gives no file and no registration.
  VELTLogFileWrapper none(static_cast<std::FILE*>(nullptr));
  EXPECT_EQ(none.GetFile(), nullptr);
  EXPECT_EQ(ListenerCount(), before);
}

}  // namespace
