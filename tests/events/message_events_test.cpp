/*
 * Checks the message events and the reporters that send them: each event's name, level and
 * formatted description, how static Fire lowers levels, where long text is cut, tab indentation,
 * matrix and point printing, trace categories read from the environment, and the rule that nothing
 * is sent unless some listener takes its level. Most tests first create an EventCapture, a
 * listener whose events vector holds the name, level and description of each event sent after it
 * was made. Describe turns any event into its description text, and ExpectEvent uses it to compare
 * an event with its clone.
 */
#include <VELTBase/Gk_ErrMgr.h>
#include <VELTBase/Gk_Exception.h>
#include <VELTBase/VELTAssert.h>
#include <VELTBase/VELTAssertEvent.h>
#include <VELTBase/VELTDebug.h>
#include <VELTBase/VELTDebugEvent.h>
#include <VELTBase/VELTError.h>
#include <VELTBase/VELTErrorEvent.h>
#include <VELTBase/VELTInfo.h>
#include <VELTBase/VELTMessageEvent.h>
#include <VELTBase/VELTStringOutputStream.h>
#include <VELTBase/VELTTest.h>
#include <VELTBase/VELTTestEvent.h>
#include <VELTBase/VELTTrace.h>
#include <VELTBase/VELTVerbose.h>
#include <VELTBase/VELTVerboseEvent.h>
#include <VELTBase/VELTWarning.h>
#include <VELTBase/VELTWarningEvent.h>
#include <gtest/gtest.h>

#include "support/event_capture.h"
#include "support/scoped_env.h"

#include <memory>
#include <string>

namespace {

using velt_test::CapturedEvent;
using velt_test::EventCapture;

// Describes the event into a string stream and copies the text out, so expected descriptions can
// be compared as plain strings.
std::string Describe(VELCEvent& event) {
  VELTStringOutputStream out;
  event.GetFormattedDescription(&out);
  // An event that writes nothing can leave the stream with no contents, and this returns an empty
  // string in that case.
  const char* text = out.contents();
  return text != nullptr ? text : "";
}

// Checks name, level and description, and that a clone describes itself the same way.
void ExpectEvent(VELCEvent& event, const char* name, VELTEventLevel level, const std::string& description) {
  EXPECT_STREQ(event.GetEventName(), name);
  EXPECT_EQ(event.GetLevel(), level) << name;
  EXPECT_EQ(Describe(event), description) << name;
  // The clone is owned here and freed at the end of the call, so each check leaves no event
  // behind.
  std::unique_ptr<VELCEvent> clone(event.Clone());
  EXPECT_EQ(Describe(*clone), description) << name << " (clone)";
}

// Levels seen here: assert 90, error 80, warning 70, message 50, verbose 30, test 20, debug 10.
// Verbose, debug and test descriptions carry no prefix.
TEST(VELTMessageEventsTest, NamesLevelsAndDescriptions) {
  VELTErrorEvent error("bad %s", "face");
  ExpectEvent(error, "VELTErrorEvent", 80, "Error : bad face\n");
  VELTWarningEvent warning("w%d", 1);
  ExpectEvent(warning, "VELTWarningEvent", 70, "Warning : w1\n");
  VELTMessageEvent message("m%d", 2);
  ExpectEvent(message, "VELTMessageEvent", 50, "Message : m2\n");
  // A false after the format turns the "Message : " prefix off, and the 3 is then formatted into
  // "m3".
  VELTMessageEvent plain("m%d", false, 3);
  ExpectEvent(plain, "VELTMessageEvent", 50, "m3\n");
  VELTMessageEvent twoInts("%d of %d", 4, 5);  // an int is not taken for the prefix switch
  ExpectEvent(twoInts, "VELTMessageEvent", 50, "Message : 4 of 5\n");
  // With the prefix on and a further false, the text is kept as it stands: "%s" is printed and not
  // expanded.
  VELTMessageEvent verbatim("100%s", true, false);
  ExpectEvent(verbatim, "VELTMessageEvent", 50, "Message : 100%s\n");
  VELTVerboseEvent verbose("v");
  ExpectEvent(verbose, "VELTVerboseEvent", 30, "v\n");
  VELTDebugEvent debug("d");
  ExpectEvent(debug, "VELTDebugEvent", 10, "d\n");
  VELTTestEvent test("t");
  ExpectEvent(test, "VELTTestEvent", 20, "t\n");
  VELTAssertEvent assertion("a");
  ExpectEvent(assertion, "VELTAssertEvent", 90, "Assert : a\n");
  // A text that formats to nothing is held as a null text, and the description is then only the
  // prefix and the newline.
  VELTWarningEvent empty("%s", "");
  EXPECT_EQ(empty.GetText(), nullptr);
  EXPECT_EQ(Describe(empty), "Warning : \n");
}

// Static Fire sends warnings at 50 and asserts at 30, below the levels their constructors give.
TEST(VELTMessageEventsTest, FireUsesTheLowerLevels) {
  EventCapture capture;
  VELTWarningEvent::Fire("w");
  VELTAssertEvent::Fire("a");
  VELTMessageEvent::Fire("m");
  VELTErrorEvent::Fire("e%d", 1);
  // A leading count of 4 keeps the first four characters of the formatted text, so "abcdefgh" is
  // sent as "abcd". A count of -1 sends nothing, which is why six calls give five events.
  VELTWarningEvent::Fire(4, "%s", "abcdefgh");
  VELTWarningEvent::Fire(-1, "%s", "nothing");
  ASSERT_EQ(capture.events.size(), 5u);
  const struct {
    const char* name;
    VELTEventLevel level;
    const char* description;
  } expected[] = {{"VELTWarningEvent", 50, "Warning : w\n"},
                  {"VELTAssertEvent", 30, "Assert : a\n"},
                  {"VELTMessageEvent", 50, "Message : m\n"},
                  {"VELTErrorEvent", 80, "Error : e1\n"},
                  {"VELTWarningEvent", 50, "Warning : abcd\n"}};
  for (std::size_t i = 0; i < capture.events.size(); ++i) {
    EXPECT_EQ(capture.events[i].name, expected[i].name) << i;
    EXPECT_EQ(capture.events[i].level, expected[i].level) << i;
    EXPECT_EQ(capture.events[i].description, expected[i].description) << i;
  }
}

TEST(VELTMessageEventsTest, ErrorEventsDescribeTheirRecord) {
  // The event keeps a pointer to this record, so the record must outlive the event.
  VELTError record(0x0100000B, VELTString("bad face"));
  VELTErrorEvent event(record);
  EXPECT_EQ(event.GetError(), &record);
  ExpectEvent(event, "VELTErrorEvent", 80, "Error Description : bad face\n");
  // A text event with an empty text falls back to the failure record.
  VELTErrorEvent blank("%s", "");
  EXPECT_EQ(Describe(blank), "Error 16777217\n");

  EventCapture capture;
  VELTError typed(0x0100000E);
  // Fire returns the record's code and writes the file and line into the record. The description
  // prints the code in decimal: 0x0100000E is 16777230.
  EXPECT_EQ(VELTErrorEvent::Fire(typed, "reader.cpp", 42), 0x0100000E);
  EXPECT_EQ(typed.GetSourceFile(), VELTString("reader.cpp"));
  EXPECT_EQ(typed.GetSourceLine(), 42);
  ASSERT_EQ(capture.events.size(), 1u);
  EXPECT_EQ(capture.events[0].description, "Error 16777230\n");
}

TEST(VELTMessageEventsTest, TextIsCutAt1023Characters) {
  const std::string longText(3000, 'y');
  // 3000 characters formatted through "%s" are kept as the first 1023.
  VELTVerboseEvent event("%s", longText.c_str());
  EXPECT_EQ(std::string(event.GetText()), std::string(1023, 'y'));
  EventCapture capture;
  VELTInfo::Printf("%s", longText.c_str());
  VELTInfo::Tab();
  // With one tab the indent takes three of the 1023 characters, so 1020 'y' remain after "Message
  // : " and three spaces.
  VELTInfo::Printf("%s", longText.c_str());
  VELTInfo::Untab();
  ASSERT_EQ(capture.events.size(), 2u);
  EXPECT_EQ(capture.events[0].description, "Message : " + std::string(1023, 'y') + "\n");
  EXPECT_EQ(capture.events[1].description, "Message :    " + std::string(1020, 'y') + "\n");
}

// Each tab adds three spaces after the prefix: two tabs put six spaces before "5". NoTabPrintf
// ignores the indent, PrintfAsItIs indents but adds no prefix, and PrintfRaw neither formats nor
// prefixes. VELTVerbose shares the message event at level 50, while VELTDebug::Printf sends
// nothing and VELTDebug::NoTabPrintf does.
TEST(VELTReportersTest, EachReporterSendsItsEvent) {
  EventCapture capture;
  VELTInfo::Tab();
  VELTInfo::Tab();
  VELTInfo::Printf("%d", 5);
  VELTInfo::NoTabPrintf("%d", 6);
  VELTInfo::PrintfAsItIs("as %s", "is");
  VELTInfo::Untab();
  VELTInfo::Untab();
  VELTInfo::Untab();  // never below 0
  VELTInfo::Printf("left");
  VELTInfo::PrintfRaw("100% raw %s");
  // Only the format is expanded: the "%s" inside the argument reaches the description as it is.
  VELTInfo::Printf("%s", "file%s.txt");  // a percent sign in an argument stays as it is
  VELTVerbose::Tab();
  VELTVerbose::Printf("verbose");
  VELTVerbose::Untab();
  VELTWarning::Printf("warn");
  VELTTest::Printf("test");
  VELTDebug::Printf("never");
  VELTDebug::NoTabPrintf("debug");
  VELTAssert::Printf("assert");
  VELTError::Printf("error");
  const struct {
    const char* name;
    VELTEventLevel level;
    const char* description;
  } expected[] = {
      {"VELTMessageEvent", 50, "Message :       5\n"},   {"VELTMessageEvent", 50, "Message : 6\n"},
      {"VELTMessageEvent", 50, "      as is\n"},         {"VELTMessageEvent", 50, "Message : left\n"},
      {"VELTMessageEvent", 50, "100% raw %s\n"},         {"VELTMessageEvent", 50, "Message : file%s.txt\n"},
      {"VELTMessageEvent", 50, "Message :    verbose\n"}, {"VELTWarningEvent", 70, "Warning : warn\n"},
      {"VELTTestEvent", 20, "test\n"},                   {"VELTDebugEvent", 10, "debug\n"},
      {"VELTAssertEvent", 90, "Assert : assert\n"},      {"VELTErrorEvent", 80, "Error : error\n"},
  };
  ASSERT_EQ(capture.events.size(), sizeof expected / sizeof expected[0]);
  for (std::size_t i = 0; i < capture.events.size(); ++i) {
    EXPECT_EQ(capture.events[i].name, expected[i].name) << i;
    EXPECT_EQ(capture.events[i].level, expected[i].level) << i;
    EXPECT_EQ(capture.events[i].description, expected[i].description) << i;
  }
}

// A 3x3 matrix gives three events and a 3x4 gives three, one per printed line; a 4x4 gives four
// and a point array one per point. Each description ends with a blank line, so twelve events come
// from the calls that print.
TEST(VELTReportersTest, MatrixAndPointPrinters) {
  EventCapture capture;
  float m3[9] = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  VELTInfo::Print3x3Matrix(m3);
  double m34[12] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
  VELTWarning::Print3x4Matrix(m34);
  float m4[16] = {0};
  m4[5] = -1.5f;
  VELTTest::Print4x4Matrix(m4);
  float points[6] = {1, 2, 3, 4.25f, 5, 6};
  VELTVerbose::PrintPointArray(points, 2);
  // A zero count, a null matrix and the debug reporter add no events.
  VELTVerbose::PrintPointArray(points, 0);
  VELTInfo::Print3x3Matrix(nullptr);
  VELTDebug::Print3x4Matrix(m34);
  ASSERT_EQ(capture.events.size(), 3u + 3u + 4u + 2u);
  // The first line printed holds elements 0, 3 and 6 of the array.
  EXPECT_EQ(capture.events[0].description, "Message : [1.000, 4.000, 7.000]\n\n");
  EXPECT_EQ(capture.events[3].description, "Warning : [1.000, 4.000, 7.000, 10.000]\n\n");
  // Element 5 of the 4x4 shows in the second line printed, index 7, with values padded to a width
  // of six.
  EXPECT_EQ(capture.events[7].description, "[ 0.000, -1.500,  0.000,  0.000]\n\n");
  EXPECT_EQ(capture.events[11].description, "Message : { 4.250,  5.000,  6.000}\n\n");
}

// A listener that takes warnings and above only.
class WarningsOnly : public VELCEventListener {
public:
  // The listener joins the bus on construction and leaves it on destruction, so its registration
  // lasts exactly as long as the object.
  WarningsOnly() { VELCEventBus::GetEventBus().AddListener(this); }
  ~WarningsOnly() override { VELCEventBus::GetEventBus().RemoveListener(this); }
  void HandleEvent(VELCEvent&) override { ++handled; }
  // Events below warning level are not meant for this listener.
  VELTEventLevel GetLevelThreshold() const override { return VELTEventLevelWarning; }
  int handled = 0;
};

TEST(VELTReportersTest, NothingIsSentThatNoListenerTakes) {
  WarningsOnly listener;
  // The MayDeliver checks below hold only when this listener is the only one on the bus.
  if (VELCEventBus::GetEventBus().GetListenerCount() != 1) GTEST_SKIP() << "other listeners are registered";
  EXPECT_FALSE(VELCEventBus::GetEventBus().MayDeliver(VELTEventLevelInfo));
  EXPECT_TRUE(VELCEventBus::GetEventBus().MayDeliver(VELTEventLevelWarning));
  // These info and test events fall below the only threshold, so they are not sent and handled
  // stays at 0.
  VELTInfo::Printf("%d of %d", 1, 2);
  VELTTest::Printf("t");
  EXPECT_EQ(listener.handled, 0);
  VELTWarning::Printf("w");
  VELTError::Printf("e");
  EXPECT_EQ(listener.handled, 2);
  {
    // Inside this scope a capture takes every level, so an info event is sent again. It leaves the
    // bus when the scope ends.
    EventCapture everything;  // a listener that takes all: info is sent again
    VELTInfo::Printf("i");
    EXPECT_EQ(everything.events.size(), 1u);
  }
}

TEST(VELTTraceTest, EnabledByCategoryInTheEnvironment) {
  // The environment variable lists the enabled categories separated by commas, and it is restored
  // when loggers goes out of scope.
  velt_test::ScopedEnv loggers("VELTLoggers", "Reader,Tess");
  VELTTrace reader("Reader");
  VELTTrace other("Writer");
  // A null category is never enabled.
  VELTTrace none(nullptr);
  EXPECT_TRUE(reader.IsEnabled());
  EXPECT_FALSE(other.IsEnabled());
  EXPECT_FALSE(none.IsEnabled());
  EventCapture capture;
  reader.Printf(VELTTraceDebug, "d%d", 1);
  reader.Printf(VELTTraceMessage, "m");
  reader.Printf(VELTTraceError, "e");
  // Only the debug, message and error trace levels send anything: level 4 and the disabled
  // "Writer" trace add no event.
  reader.Printf(static_cast<VELTTraceLevel>(4), "nothing");
  other.Printf(VELTTraceError, "nothing");
  ASSERT_EQ(capture.events.size(), 3u);
  // Debug traces carry no prefix, while message and error traces take "Message : " and "Error : ".
  EXPECT_EQ(capture.events[0].description, "d1\n");
  EXPECT_EQ(capture.events[1].description, "Message : m\n");
  EXPECT_EQ(capture.events[2].description, "Error : e\n");
}

TEST(VELTReportersTest, RaisePublishesTheTokenBeforeThrowing) {
  EventCapture capture;
  bool thrown = false;
  try {
    // The token is published as it stands: "%s%n" is not used as a format.
    Gk_ErrMgr::raise(Gk_Exception("CANNOT_OPEN_FILE %s%n"));
  } catch (const Gk_Exception& e) {
    thrown = true;
    // The event is already captured inside the handler, which shows that raise sent it before
    // throwing.
    ASSERT_EQ(capture.events.size(), 1u) << "published before the throw";
    EXPECT_STREQ(e.token(), "CANNOT_OPEN_FILE %s%n");
  }
  EXPECT_TRUE(thrown);
  EXPECT_EQ(capture.events[0].description, "Error : CANNOT_OPEN_FILE %s%n\n");
}

TEST(VELTReportersTest, DebugTimer) {
  void* timer = VELTDebug::StartTimer();
  ASSERT_NE(timer, nullptr);
  EXPECT_GE(VELTDebug::StopTimer(timer), 0.0f);
  // A null timer gives an elapsed time of 0.
  EXPECT_EQ(VELTDebug::StopTimer(nullptr), 0.0f);
}

}  // namespace
