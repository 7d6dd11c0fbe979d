/*
 * Tests a logger that pairs start and end task events into timed runs and prints a summary table
 * of elapsed, kernel, user and processor seconds with a call count per task. Tests hand stamped
 * events straight to `HandleEvent`, then capture what `Finalize` prints and parse the table rows
 * back into numbers. A scripted monitor supplies exact kernel and user times. Guards save and
 * restore the logger's statics, the task-timing switch, the process-wide `_timer` and the plug-in
 * search path, because these outlive any single test. The last group checks the processor clock
 * value that the burn helper relies on.
 */
#include <VELTBase/Gk_CPUTime.h>
#include <VELTBase/VELTBasePerformanceMonitor.h>
#include <VELTBase/VELTEndTaskEvent.h>
#include <VELTBase/VELTInfo.h>
#include <VELTBase/VELTLibrary.h>
#include <VELTBase/VELTLibraryManager.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTString.h>
#include <VELTBase/VELTTimingLogger.h>
#include <gtest/gtest.h>

#include <VELC/VELCEventBus.h>
#include <VELC/VELCStartTaskEvent.h>

#include "support/event_capture.h"
#include "support/scoped_env.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <map>
#include <optional>
#include <ctime>
#include <string>
#include <utility>
#include <vector>

namespace {

using velt_test::EventCapture;
using velt_test::ScopedEnv;

// Banner lines of the printed sections, compared character for character; the timing start and
// memory banners appear only when a monitor is set.
const char kTimingEnd[] = "================= End Timing Performance Summary =================";
const char kTimingStart[] = "================ Start Timing Performance Summary ================";
const char kMemoryStart[] = "================ Start Memory Performance Summary ================";
const char kMemoryEnd[] = "================= End Memory Performance Summary =================";
const char kTaskInfoStart[] = "================ Start Task Performance Info ================";
const char kTaskInfoEnd[] = "================= End Task Performance Info =================";
// Column header printed before the table rows; the tests with no rows expect only `kTimingEnd`,
// without this header.
const std::vector<std::string> kHeader = {
    "                # task = elapsed(s), kernel(s), user(s), cpu=kernel+user(s), #calls ",
    "                #        elapsed= wall clock time",
    "                #        kernel = system calls time",
    "                #        user   = user code time",
    "                #        cpu    = actual cpu time"};

// `text` right-aligned in 50 columns, as the logger prints names.
std::string Right50(const std::string& text) {
  // Longer names are returned unchanged, so for "Read File" (9 chars) 41 spaces come first and " =
  // " starts at column 50.
  return text.size() >= 50 ? text : std::string(50 - text.size(), ' ') + text;
}

// The texts of the captured events of one level, without prefix and line end.
std::vector<std::string> Texts(const EventCapture& capture, VELTEventLevel level) {
  std::vector<std::string> texts;
  for (const velt_test::CapturedEvent& event : capture.events) {
    if (event.level != level) continue;
    std::string text = event.description;
    // `rfind(prefix, 0) == 0` is a starts-with test; at most one of the two prefixes can match,
    // and only at the front.
    for (const char* prefix : {"Message : ", "Warning : "}) {
      if (text.rfind(prefix, 0) == 0) text.erase(0, std::string(prefix).size());
    }
    // Only one trailing newline is dropped, so the results can be compared with the expected
    // strings exactly.
    if (!text.empty() && text.back() == '\n') text.pop_back();
    texts.push_back(text);
  }
  return texts;
}
std::vector<std::string> Messages(const EventCapture& capture) { return Texts(capture, VELTEventLevelInfo); }
std::vector<std::string> Warnings(const EventCapture& capture) { return Texts(capture, VELTEventLevelWarning); }

// One row of the summary table.
struct Row {
  double elapsed = 0, kernel = 0, user = 0, cpu = 0;
  int count = 0;
};

// The rows of the summary table in `lines`, by task name; a line that looks like a row
// but does not read as one fails the test.
std::map<std::string, Row> SummaryRows(const std::vector<std::string>& lines) {
  std::map<std::string, Row> rows;
  for (const std::string& line : lines) {
    const std::size_t eq = line.find(" = ");
    // Only lines ending in 'x' (the "#calls" column such as "1x") count as rows; banners, header
    // lines and detailed lines are skipped.
    if (eq == std::string::npos || line.size() < 2 || line.back() != 'x') continue;
    Row row;
    char end = 0;
    // The literal 'x' in the format must match, and `%c` then finds the end of the string, so a
    // proper row reads exactly 5 fields; text after the 'x' would make it 6.
    const int read = std::sscanf(line.c_str() + eq + 3, "%lf %lf %lf %lf %dx%c", &row.elapsed, &row.kernel,
                                 &row.user, &row.cpu, &row.count, &end);
    EXPECT_EQ(read, 5) << line;
    // An offset of exactly 50 proves the right alignment, because `Right50` pads names to 50
    // columns before " = ".
    EXPECT_EQ(eq, 50u) << "names are right-aligned in 50 columns: " << line;
    // The name runs from its first non-space character up to " = ", so the alignment padding is
    // dropped and inner spaces such as in "Read File" are kept.
    const std::string name = line.substr(line.find_first_not_of(' '), eq - line.find_first_not_of(' '));
    // A second row with the same name means the logger did not merge runs of one task, so it fails
    // instead of overwriting the first.
    EXPECT_EQ(rows.count(name), 0u) << "one row per task: " << name;
    rows[name] = row;
  }
  return rows;
}

// A start or end task event with the stamps a bus would have put on it.
struct Step {
  // True delivers a start event, false an end event.
  bool start;
  // May be null, to test tasks without an identifier.
  const char* identifier;
  // Whole-second stamp, set with `SetTime`.
  int64_t seconds;
  // Millisecond clock stamp, set with `SetClock`; the elapsed-time cases show which of the two
  // stamps the logger uses.
  long clockMs;
};

// Bypasses the bus and calls `HandleEvent` directly, so the stamps are exactly those in `step` and
// the logger need not be registered.
void Deliver(VELTTimingLogger& logger, const Step& step) {
  int64_t seconds = step.seconds;
  long clockMs = step.clockMs;
  if (step.start) {
    VELCStartTaskEvent event("start", step.identifier, VELTEventLevelInfo);
    event.SetTime(seconds);
    event.SetClock(clockMs);
    logger.HandleEvent(event);
  } else {
    // The end event is built with a success result and its last argument true; only the identifier
    // and stamps vary between steps.
    VELTEndTaskEvent event(VELTResult::Success, "end", step.identifier, VELTEventLevelInfo, true);
    event.SetTime(seconds);
    event.SetClock(clockMs);
    logger.HandleEvent(event);
  }
}

void Deliver(VELTTimingLogger& logger, const std::vector<Step>& steps) {
  for (const Step& step : steps) Deliver(logger, step);
}

// Keeps the processor busy until the processor clock has moved on by `ms` milliseconds
// (at most some ten thousand rounds). The processor time spent, in seconds.
double BurnProcessorTime(long ms) {
  // `now()` samples the processor clock; `after` starts equal to `before`, so a loop that never
  // runs returns 0.
  Gk_CPUTime before;
  before.now();
  Gk_CPUTime after = before;
  // `volatile` keeps the square-root work from being optimised away, so the loop really uses
  // processor time.
  volatile double sink = 0;
  // Cap of 10000 rounds of 100000 square roots each, so a clock that never advances cannot hang
  // the test.
  for (int round = 0; round < 10000 && after.milliseconds() - before.milliseconds() < ms; ++round) {
    for (int i = 0; i < 100000; ++i) sink = sink + std::sqrt(static_cast<double>(i));
    after.now();
  }
  // The difference of the two samples, converted to seconds; for example 20 ms becomes 0.02.
  after -= before;
  return after.seconds();
}

// The statics of the timing logger and the task-timing switch, put back at the end.
class TimingStateGuard {
public:
  // Captures the values in force when the guard is built; in the fixture this happens before
  // `SetUp` overwrites them.
  TimingStateGuard()
      : m_monitor(VELTTimingLogger::_pMonitor),
        m_detailed(VELTTimingLogger::_detailedTaskInfo),
        m_switch(VELTEndTaskEvent::IsTaskTimingEnabled()) {}
  // Writing back all three values keeps a test that sets the monitor, detailed flag or switch from
  // leaking into the next one.
  ~TimingStateGuard() {
    VELTTimingLogger::_pMonitor = m_monitor;
    VELTTimingLogger::_detailedTaskInfo = m_detailed;
    VELTEndTaskEvent::SetTaskTimingEnabled(m_switch);
  }
  TimingStateGuard(const TimingStateGuard&) = delete;
  TimingStateGuard& operator=(const TimingStateGuard&) = delete;

private:
  VELTBasePerformanceMonitor* m_monitor;
  bool m_detailed;
  bool m_switch;
};

// A monitor that answers the process-time queries from a script: each query takes the
// next answer (no value: the query fails); an exhausted script fails.
class ScriptedMonitor : public VELTBasePerformanceMonitor {
public:
  // Each answer is consumed by one `QueryProcessTimes` call in call order, for example start of
  // run, end of run, then summary.
  explicit ScriptedMonitor(std::deque<std::optional<std::pair<double, double>>> answers)
      : m_answers(std::move(answers)) {}
  VELTResult PrintStatistics() override {
    VELTInfo::Printf("scripted statistics");
    return VELTResult::Success;
  }
  VELTResult QueryProcessTimes(double& kernel, double& user) override {
    // An exhausted script fails instead of repeating, so a test catches any extra query as zero
    // processor columns.
    if (m_answers.empty()) return VELTResult::Failure;
    const std::optional<std::pair<double, double>> answer = m_answers.front();
    m_answers.pop_front();
    // A scripted `nullopt` fails the query and leaves `kernel` and `user` untouched.
    if (!answer) return VELTResult::Failure;
    kernel = answer->first;
    user = answer->second;
    return VELTResult::Success;
  }

private:
  std::deque<std::optional<std::pair<double, double>>> m_answers;
};

class TimingLoggerTest : public ::testing::Test {
protected:
  void SetUp() override {
    // Starts every test with no monitor and no detailed lines, so processor columns read 0 unless
    // a test sets a monitor.
    VELTTimingLogger::_pMonitor = nullptr;
    VELTTimingLogger::_detailedTaskInfo = false;
  }
  // Registers the logger, delivers the steps and returns what the summary printed.
  std::vector<std::string> RunAndSummarise(const std::vector<Step>& steps) {
    logger.Initialize();
    Deliver(logger, steps);
    // Built after the steps are delivered, so only what `Finalize` prints is captured.
    EventCapture capture;
    logger.Finalize();
    return Messages(capture);
  }

  TimingStateGuard state;  // declared first: restores after the logger is gone
  VELTTimingLogger logger;
};

// --- Pairing and elapsed times ---

struct ElapsedCase {
  const char* label;
  std::vector<Step> steps;
  std::map<std::string, std::pair<double, int>> expected;  // name -> elapsed, count
};

TEST_F(TimingLoggerTest, PairsStartsAndEndsAndAddsUpElapsedTimes) {
  // Each case lists steps as {start?, name, seconds, clockMs} and the expected (elapsed, count)
  // per task; expected elapsed follows from the stamps, for example 1 s + 2 s for the two "Read
  // File" runs.
  const std::vector<ElapsedCase> cases = {
      {"two runs add up",
       {{true, "Read File", 100, 1000}, {false, "Read File", 101, 2000}, {true, "Read File", 200, 5000},
        {false, "Read File", 202, 7000}},
       {{"Read File", {3.0, 2}}}},
      {"Translation and Conversion keep their last run",
       {{true, "Translation", 0, 0},
        {false, "Translation", 1, 1500},
        {true, "Translation", 10, 10000},
        {false, "Translation", 12, 12500},
        {true, "Conversion", 20, 20000},
        {false, "Conversion", 21, 21000},
        {true, "Conversion", 30, 30000},
        {false, "Conversion", 34, 34000}},
       {{"Translation", {2.5, 1}}, {"Conversion", {4.0, 1}}}},
      {"over ten minutes by the seconds stamps",
       {{true, "Long", 1000, 0}, {false, "Long", 1700, 5}},
       {{"Long", {700.0, 1}}}},
      {"short tasks by the clock stamps",
       {{true, "Short", 10, 1000}, {false, "Short", 11, 1250}},
       {{"Short", {0.25, 1}}}},
      {"exactly ten minutes still by the clock",
       {{true, "Edge", 0, 0}, {false, "Edge", 600, 599500}},
       {{"Edge", {599.5, 1}}}},
      {"nested tasks both recorded",
       {{true, "Outer", 0, 0}, {true, "Inner", 0, 100}, {false, "Inner", 0, 400}, {false, "Outer", 1, 1000}},
       {{"Outer", {1.0, 1}}, {"Inner", {0.3, 1}}}},
      {"the innermost of two open runs of one task ends first",
       {{true, "Same", 0, 0}, {true, "Same", 1, 1000}, {false, "Same", 1, 1500}, {false, "Same", 4, 4000}},
       {{"Same", {4.5, 2}}}},
      {"start A, start B, end A: B discarded, A recorded once",
       {{true, "A", 0, 0}, {true, "B", 0, 100}, {false, "A", 2, 2000}, {false, "B", 3, 3000}},
       {{"A", {2.0, 1}}}},
      {"an end without start leaves the open tasks alone",
       {{true, "A", 0, 0}, {true, "B", 0, 500}, {false, "X", 1, 1000}, {false, "B", 1, 1500}, {false, "A", 2, 2000}},
       {{"A", {2.0, 1}}, {"B", {1.0, 1}}}},
      {"repairs and tasks without identifier are not timed",
       {{true, "Repair", 0, 0}, {false, "Repair", 1, 1000}, {true, nullptr, 0, 0}, {false, nullptr, 1, 1000}},
       {}},
  };
  // A fresh logger per case, since a logger keeps its records across `Finalize` and earlier cases
  // would add rows.
  for (const ElapsedCase& c : cases) {
    SCOPED_TRACE(c.label);
    VELTTimingLogger local;
    local.Initialize();
    Deliver(local, c.steps);
    EventCapture capture;
    local.Finalize();
    const std::vector<std::string> lines = Messages(capture);
    const std::map<std::string, Row> rows = SummaryRows(lines);
    // An equal row count also proves that untimed, discarded or unmatched tasks add no row.
    ASSERT_EQ(rows.size(), c.expected.size());
    for (const auto& [name, expected] : c.expected) {
      ASSERT_EQ(rows.count(name), 1u) << name;
      const Row& row = rows.at(name);
      EXPECT_NEAR(row.elapsed, expected.first, 1e-9) << name;
      EXPECT_EQ(row.count, expected.second) << name;
      // No monitor is set in this fixture, so all processor columns must be exactly zero.
      EXPECT_EQ(row.kernel, 0.0);
      EXPECT_EQ(row.user, 0.0);
      EXPECT_EQ(row.cpu, 0.0);
    }
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), kTimingEnd);
  }
}

// Without a monitor the summary is only the header, one row per task and the end banner; the row
// is 0.25 s from the clock stamps 0 and 250 ms.
TEST_F(TimingLoggerTest, PrintsTheSummaryTableWithFixedLayout) {
  const std::vector<std::string> lines =
      RunAndSummarise({{true, "Read File", 0, 0}, {false, "Read File", 0, 250}});
  std::vector<std::string> expected = kHeader;
  // Each number is printed with four decimals in a right-aligned field, and the count ends in "x".
  expected.push_back(Right50("Read File") + " =     0.2500     0.0000     0.0000     0.0000        1x");
  expected.push_back(kTimingEnd);
  EXPECT_EQ(lines, expected);
}

// Two ends for X, one for Y and A's second end give three warnings, not four: X is reported once.
TEST_F(TimingLoggerTest, EndsWithoutStartAreIgnoredAndReportedOncePerTask) {
  logger.Initialize();
  EventCapture capture;
  Deliver(logger, {{true, "A", 0, 0}, {false, "X", 0, 10}, {false, "X", 0, 20}, {false, "Y", 0, 30},
                   {false, "A", 1, 1000}, {false, "A", 2, 2000}});
  const std::vector<std::string> warnings = Warnings(capture);
  // Warnings arrive in delivery order and each quotes the task name.
  ASSERT_EQ(warnings.size(), 3u);
  EXPECT_NE(warnings[0].find("\"X\""), std::string::npos) << warnings[0];
  EXPECT_NE(warnings[1].find("\"Y\""), std::string::npos) << warnings[1];
  EXPECT_NE(warnings[2].find("\"A\""), std::string::npos) << warnings[2];  // its second end
  // Clears the warnings so that only the summary is parsed; A keeps its one run of 1 s.
  capture.events.clear();
  logger.Finalize();
  const std::map<std::string, Row> rows = SummaryRows(Messages(capture));
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows.at("A").count, 1);
  EXPECT_NEAR(rows.at("A").elapsed, 1.0, 1e-9);
}

// Neither event yields a row, so the summary is only the end banner.
TEST_F(TimingLoggerTest, IgnoresEventsThatAreNotTimedTaskEvents) {
  logger.Initialize();
  // A plain event is not timed; a timed event that is no task event carries no task.
  class TimedNonTask : public VELCEvent {
  public:
    TimedNonTask() : VELCEvent("timed", VELTEventLevelInfo) {}
    // Claims to be timed although the event is not a task event; the logger must still skip it.
    bool IsTimed() const override { return true; }
  };
  VELCEvent plain("plain", VELTEventLevelInfo);
  TimedNonTask timed;
  logger.HandleEvent(plain);
  logger.HandleEvent(timed);
  EventCapture capture;
  logger.Finalize();
  EXPECT_EQ(Messages(capture), std::vector<std::string>{kTimingEnd});
}

// --- Registration and the summary's frame ---

TEST_F(TimingLoggerTest, InitializeRegistersOnceAndFinalizeLeavesTheBus) {
  VELCEventBus& bus = VELCEventBus::GetEventBus();
  // Baseline taken before the capture below adds its own listener.
  const std::size_t before = bus.GetListenerCount();
  {
    EventCapture capture;
    logger.Initialize();
    // The second `Initialize` must neither add a listener nor print "Task Timing On" again.
    logger.Initialize();
    EXPECT_TRUE(logger.IsRegistered());
    EXPECT_EQ(Messages(capture), std::vector<std::string>{"Task Timing On"});
  }
  // Checked after the capture's scope has ended, so the single extra listener is the logger.
  EXPECT_EQ(bus.GetListenerCount(), before + 1);

  // Events sent on the bus reach it, stamped by the bus.
  VELCStartTaskEvent start("start", "Bus Task", VELTEventLevelInfo);
  // Sent through the bus, so the bus sets the stamps; only elapsed >= 0 can be checked.
  VELCEventBus::Fire(start);
  VELTEndTaskEvent end(VELTResult::Success, "end", "Bus Task", VELTEventLevelInfo, true);
  VELCEventBus::Fire(end);

  EventCapture capture;
  logger.Finalize();
  EXPECT_FALSE(logger.IsRegistered());
  // The logger left the bus and the capture made in this scope joined it, so the count is
  // unchanged.
  EXPECT_EQ(bus.GetListenerCount(), before + 1);  // the capture's own registration
  const std::map<std::string, Row> rows = SummaryRows(Messages(capture));
  ASSERT_EQ(rows.count("Bus Task"), 1u);
  EXPECT_EQ(rows.at("Bus Task").count, 1);
  EXPECT_GE(rows.at("Bus Task").elapsed, 0.0);
}

// `Finalize` prints nothing while unregistered, and records survive it, so a later registration
// reports them as well.
TEST_F(TimingLoggerTest, FinalizePrintsOnlyWhenRegisteredAndKeepsTheRecords) {
  {
    EventCapture capture;
    logger.Finalize();  // never registered: silent
    EXPECT_TRUE(Messages(capture).empty());
  }
  // Registered with no events, the summary is only the end banner.
  EXPECT_EQ(RunAndSummarise({}), std::vector<std::string>{kTimingEnd});
  // "Keep" has one 0.5 s run; after this call the logger is unregistered again.
  EXPECT_EQ(SummaryRows(RunAndSummarise({{true, "Keep", 0, 0}, {false, "Keep", 0, 500}})).size(), 1u);
  {
    EventCapture capture;
    logger.Finalize();  // already off
    EXPECT_TRUE(Messages(capture).empty());
  }
  // Registered again, it prints everything collected since construction.
  const std::map<std::string, Row> rows =
      SummaryRows(RunAndSummarise({{true, "More", 0, 0}, {false, "More", 0, 100}}));
  // "Keep" from the earlier round and "More" from this one, printed together.
  EXPECT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows.count("Keep"), 1u);
}

// --- Detailed task lines and the performance monitor ---

TEST_F(TimingLoggerTest, DetailedLinesWithoutMonitor) {
  // No `Initialize`: these lines come from `HandleEvent` itself while it handles the events.
  VELTTimingLogger::_detailedTaskInfo = true;
  EventCapture capture;
  // The started, ending and elapsed lines are printed as the events arrive, so the capture is made
  // before delivery.
  Deliver(logger, {{true, "Read File", 0, 0}, {false, "Read File", 0, 1250}});
  const std::vector<std::string> expected = {
      "***************************Read File Started***************************",
      "***************************Read File Ending***************************",
      Right50("Read File Elapsed Time") + " =     1.2500 seconds. ",
  };
  EXPECT_EQ(Messages(capture), expected);
}

TEST_F(TimingLoggerTest, DetailedLinesWithMonitor) {
  // Start answer (1, 2) and end answer (1.5, 2.25) give kernel 0.5, user 0.25 and processor 0.75
  // s; the 2 s elapsed comes from the clock stamps 0 and 2000 ms.
  ScriptedMonitor monitor({std::make_pair(1.0, 2.0), std::make_pair(1.5, 2.25)});
  VELTTimingLogger::_pMonitor = &monitor;
  VELTTimingLogger::_detailedTaskInfo = true;
  EventCapture capture;
  Deliver(logger, {{true, "Read File", 0, 0}, {false, "Read File", 0, 2000}});
  const std::vector<std::string> expected = {
      "***************************Read File Started***************************",
      "***************************Read File Ending***************************",
      Right50("Read File Elapsed Time") + " =     2.0000 seconds. ",
      Right50("Read File Kernel Time") + " =     0.5000 seconds",
      Right50("Read File User Time") + " =     0.2500 seconds",
      Right50("Read File CPU Time") + " =     0.7500 seconds",
      kTaskInfoStart,
      "scripted statistics",
      kTaskInfoEnd,
  };
  EXPECT_EQ(Messages(capture), expected);
}

TEST_F(TimingLoggerTest, SummaryWithMonitor) {
  // Two runs of 0.5 s + 0.25 s kernel and 0.25 s + 0.5 s user; the process has 10 + 20 s.
  ScriptedMonitor monitor({std::make_pair(1.0, 1.0), std::make_pair(1.5, 1.25), std::make_pair(2.0, 2.0),
                           std::make_pair(2.25, 2.5), std::make_pair(10.0, 20.0)});
  // The answers are consumed as start1, end1, start2, end2, then the summary query for the process
  // total.
  VELTTimingLogger::_pMonitor = &monitor;
  const std::vector<std::string> lines = RunAndSummarise(
      {{true, "Task", 0, 0}, {false, "Task", 0, 1000}, {true, "Task", 5, 5000}, {false, "Task", 5, 5500}});
  std::vector<std::string> expected = {kMemoryStart, "scripted statistics", kMemoryEnd, kTimingStart,
                                       Right50("Process total CPU Time") + " =    30.0000 seconds"};
  expected.insert(expected.end(), kHeader.begin(), kHeader.end());
  // Kernel 0.5 + 0.25 = 0.75, user 0.25 + 0.5 = 0.75, processor 1.5; elapsed 1.0 + 0.5 = 1.5 from
  // the clock stamps.
  expected.push_back(Right50("Task") + " =     1.5000     0.7500     0.7500     1.5000        2x");
  expected.push_back(kTimingEnd);
  EXPECT_EQ(lines, expected);
}

TEST_F(TimingLoggerTest, FailedProcessTimeQueries) {
  struct Case {
    const char* label;
    std::deque<std::optional<std::pair<double, double>>> answers;  // start, end, summary
    Row expected;
    bool processLine;
  };
  // Builds one successful answer of kernel `k` and user `u`.
  const auto at = [](double k, double u) { return std::optional<std::pair<double, double>>({k, u}); };
  // With all three answered, (1, 1) to (2, 3) gives kernel 1, user 2 and processor 3 over a 1 s
  // run.
  const std::vector<Case> cases = {
      {"all answered", {at(1, 1), at(2, 3), at(5, 5)}, {1.0, 1.0, 2.0, 3.0, 1}, true},
      // The run's processor times need both ends: from a failed start they would be the
      // whole process's.
      {"start failed", {std::nullopt, at(2, 3), at(5, 5)}, {1.0, 0, 0, 0, 1}, true},
      {"end failed", {at(1, 1), std::nullopt, at(5, 5)}, {1.0, 0, 0, 0, 1}, true},
      // Without process times at the summary the processor columns show 0.
      {"summary failed", {at(1, 1), at(2, 3), std::nullopt}, {1.0, 0, 0, 0, 1}, false},
  };
  // A fresh monitor and logger per case, so each case's script is consumed from the start.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    ScriptedMonitor monitor(c.answers);
    VELTTimingLogger::_pMonitor = &monitor;
    VELTTimingLogger local;
    local.Initialize();
    Deliver(local, {{true, "T", 0, 0}, {false, "T", 0, 1000}});
    EventCapture capture;
    local.Finalize();
    const std::vector<std::string> lines = Messages(capture);
    const std::map<std::string, Row> rows = SummaryRows(lines);
    ASSERT_EQ(rows.count("T"), 1u);
    const Row& row = rows.at("T");
    // Exact comparisons: 1000 ms gives exactly 1.0, and failed queries must give exactly zero.
    EXPECT_EQ(row.elapsed, c.expected.elapsed);
    EXPECT_EQ(row.kernel, c.expected.kernel);
    EXPECT_EQ(row.user, c.expected.user);
    EXPECT_EQ(row.cpu, c.expected.cpu);
    bool processLine = false;
    // The process-total line appears only when the summary's own query succeeded.
    for (const std::string& line : lines) processLine |= line.find("Process total CPU Time") != std::string::npos;
    EXPECT_EQ(processLine, c.processLine);
  }
}

TEST_F(TimingLoggerTest, DestructorFinalizesAndForgetsTheMonitor) {
  // An empty script makes every query fail; the test only checks that the pointer is dropped and
  // that the summary is still printed.
  ScriptedMonitor monitor({});
  VELTTimingLogger::_pMonitor = &monitor;
  EventCapture capture;
  {
    VELTTimingLogger local;
    local.Initialize();
  }
  // The destructor resets the static `_pMonitor`, so no later logger uses this stack monitor after
  // it is gone.
  EXPECT_EQ(VELTTimingLogger::_pMonitor, nullptr);
  const std::vector<std::string> lines = Messages(capture);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), kTimingEnd);
}

// --- The process-wide timer and the plug-in ---

// Makes the directory of the test plug-in the extra library directory for the guard's
// life; at the end releases the monitor and unloads the plug-in again.
class PluginDirectoryGuard {
public:
  // `VELT_TEST_PERF_PLUGIN_DIR` comes from the build; results of the library calls are ignored.
  PluginDirectoryGuard() {
    VELTString directory(VELT_TEST_PERF_PLUGIN_DIR);
    (void)VELTLibrary::AddDirectoryToPath(directory);
  }
  ~PluginDirectoryGuard() {
    // The monitor is cleared before the libraries are freed.
    VELTBasePerformanceMonitor::Clear();
    VELTString none("");
    (void)VELTLibrary::AddDirectoryToPath(none);
    (void)VELTLibraryManager::FreeLibraries();
  }
  PluginDirectoryGuard(const PluginDirectoryGuard&) = delete;
  PluginDirectoryGuard& operator=(const PluginDirectoryGuard&) = delete;
};

// A task name not used before in this process: _timer keeps its records for good.
std::string FreshTaskName(const char* prefix) {
  // Grows with each call and is never reset, so each call returns a new name.
  static int counter = 0;
  return std::string(prefix) + " " + std::to_string(++counter);
}

// Leaves _timer off and the plug-in released, whatever the test did.
class TimerGuard {
public:
  // Runs even when an assertion ends the test early, so `_timer` never stays registered for later
  // tests.
  ~TimerGuard() {
    VELTTimingLogger::_timer.Finalize();
    VELTBasePerformanceMonitor::Clear();
  }
};

TEST(TimingLoggerSetUpTest, WithoutTheVariableSetUpAndStopDoNothing) {
  TimingStateGuard state;
  TimerGuard timer;
  // Unset, "False" and "no" must all count as off.
  for (const char* value : {static_cast<const char*>(nullptr), "False", "no"}) {
    SCOPED_TRACE(value != nullptr ? value : "unset");
    ScopedEnv timing("VELTTaskTiming", value);
    // Forces the switch off so that the following check shows `SetUp` did not turn it on.
    VELTEndTaskEvent::SetTaskTimingEnabled(false);
    EventCapture capture;
    VELTTimingLogger::SetUp();
    EXPECT_FALSE(VELTTimingLogger::_timer.IsRegistered());
    EXPECT_FALSE(VELTEndTaskEvent::IsTaskTimingEnabled());
    VELTTimingLogger::Stop();
    EXPECT_TRUE(capture.events.empty());
  }
  // Stop goes by the switch alone: with it off, even a registered timer stays on.
  VELTTimingLogger::_timer.Initialize();
  EventCapture capture;
  VELTTimingLogger::Stop();
  EXPECT_TRUE(VELTTimingLogger::_timer.IsRegistered());
  EXPECT_TRUE(capture.events.empty());
}

TEST(TimingLoggerSetUpTest, WithoutThePluginTimesElapsedOnly) {
  TimingStateGuard state;
  TimerGuard timer;
  ScopedEnv timing("VELTTaskTiming", "True");
  ScopedEnv detailed("VELTTaskInfoDetailed", nullptr);
  VELTTimingLogger::_detailedTaskInfo = true;  // kept while the variable is unset

  // Without the plug-in directory no monitor can be made.
  EXPECT_EQ(VELTBasePerformanceMonitor::Instance(), nullptr);
  VELTBasePerformanceMonitor base;
  double kernel = 7;
  double user = 8;
  // The base monitor fails both queries and leaves the outputs as they were (7 and 8).
  EXPECT_EQ(base.QueryProcessTimes(kernel, user), VELTResult::Failure);
  EXPECT_EQ(base.PrintStatistics(), VELTResult::Failure);
  EXPECT_EQ(kernel, 7);
  EXPECT_EQ(user, 8);

  EventCapture capture;
  VELTTimingLogger::SetUp();
  EXPECT_TRUE(VELTTimingLogger::_timer.IsRegistered());
  EXPECT_TRUE(VELTEndTaskEvent::IsTaskTimingEnabled());
  EXPECT_EQ(VELTTimingLogger::_pMonitor, nullptr);
  // Still true because `VELTTaskInfoDetailed` is unset, and `SetUp` leaves the flag alone then.
  EXPECT_TRUE(VELTTimingLogger::_detailedTaskInfo);
  std::vector<std::string> lines = Messages(capture);
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(lines[0], "Task Timing On");

  // Turned off so that `Stop` prints the summary without the detailed lines.
  VELTTimingLogger::_detailedTaskInfo = false;
  // `_timer` keeps its records for the process, so a fresh name keeps rows from other tests out of
  // this check.
  const std::string task = FreshTaskName("Fallback Task");
  Deliver(VELTTimingLogger::_timer, {{true, task.c_str(), 0, 0}, {false, task.c_str(), 0, 750}});
  // Drops the "Task Timing On" message, so only what `Stop` prints is parsed.
  capture.events.clear();
  VELTTimingLogger::Stop();
  EXPECT_FALSE(VELTTimingLogger::_timer.IsRegistered());
  lines = Messages(capture);
  for (const std::string& line : lines) {
    EXPECT_EQ(line.find("Memory Performance Summary"), std::string::npos) << line;
    EXPECT_EQ(line.find("Process total CPU Time"), std::string::npos) << line;
  }
  const std::map<std::string, Row> rows = SummaryRows(lines);
  ASSERT_EQ(rows.count(task), 1u);
  EXPECT_NEAR(rows.at(task).elapsed, 0.75, 1e-9);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines.back(), kTimingEnd);
}

TEST(TimingLoggerSetUpTest, DetailedVariableIsReadWhenSet) {
  TimingStateGuard state;
  TimerGuard timer;
  ScopedEnv timing("VELTTaskTiming", "Yes");
  // "On" must read as true and "False" as false.
  for (const auto& [value, expected] : {std::make_pair("On", true), std::make_pair("False", false)}) {
    SCOPED_TRACE(value);
    ScopedEnv detailed("VELTTaskInfoDetailed", value);
    // Preset to the opposite, so a pass proves that `SetUp` wrote the flag.
    VELTTimingLogger::_detailedTaskInfo = !expected;
    VELTTimingLogger::SetUp();
    EXPECT_EQ(VELTTimingLogger::_detailedTaskInfo, expected);
    VELTTimingLogger::Stop();
  }
}

TEST(TimingLoggerPluginTest, LoadsTheMonitorAndReleasesIt) {
  PluginDirectoryGuard plugin;
  // Available because the guard put the plug-in directory on the path.
  VELTBasePerformanceMonitor* monitor = VELTBasePerformanceMonitor::Instance();
  ASSERT_NE(monitor, nullptr);
  // A second request returns the same instance.
  EXPECT_EQ(VELTBasePerformanceMonitor::Instance(), monitor);
  // Some user time for certain: a test run as a process of its own may not have used a
  // whole clock tick yet.
  const std::clock_t begin = std::clock();
  // Volatile so the busy loop is not removed; it runs for at least CLOCKS_PER_SEC / 20 ticks, 50
  // ms of processor time.
  volatile double sink = 0;
  while (std::clock() - begin < CLOCKS_PER_SEC / 20) sink = sink + 1.0;
  double kernel = -1;
  double user = -1;
  ASSERT_EQ(monitor->QueryProcessTimes(kernel, user), VELTResult::Success);
  EXPECT_GE(kernel, 0.0);
  EXPECT_GT(user, 0.0);
  {
    EventCapture capture;
    EXPECT_EQ(monitor->PrintStatistics(), VELTResult::Success);
    const std::vector<std::string> lines = Messages(capture);
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("VELTPerf: ", 0), 0u) << lines[0];
  }
  // Releases the instance; the next request must create a new one.
  VELTBasePerformanceMonitor::Clear();
  // Made again on the next request.
  monitor = VELTBasePerformanceMonitor::Instance();
  ASSERT_NE(monitor, nullptr);
  EXPECT_EQ(monitor->QueryProcessTimes(kernel, user), VELTResult::Success);
}

TEST(TimingLoggerPluginTest, TimerReportsProcessorTimesAndMemory) {
  TimingStateGuard state;
  PluginDirectoryGuard plugin;
  TimerGuard timer;
  ScopedEnv timing("VELTTaskTiming", "True");
  ScopedEnv detailed("VELTTaskInfoDetailed", "False");
  VELTTimingLogger::SetUp();
  ASSERT_NE(VELTTimingLogger::_pMonitor, nullptr);
  // `SetUp` takes the monitor from `Instance()` when the plug-in is found.
  EXPECT_EQ(VELTTimingLogger::_pMonitor, VELTBasePerformanceMonitor::Instance());

  const std::string task = FreshTaskName("Plugin Task");
  Deliver(VELTTimingLogger::_timer, {{true, task.c_str(), 0, 0}});
  // Processor work between start and end, so the run's user time is above zero.
  BurnProcessorTime(20);  // some processor work between start and end
  Deliver(VELTTimingLogger::_timer, {{false, task.c_str(), 0, 500}});

  EventCapture capture;
  VELTTimingLogger::Stop();
  EXPECT_EQ(VELTTimingLogger::_pMonitor, nullptr);
  const std::vector<std::string> lines = Messages(capture);
  // Memory banner, plug-in line, memory end, timing start and process total come first, in that
  // order.
  ASSERT_GE(lines.size(), 5u);
  EXPECT_EQ(lines[0], kMemoryStart);
  EXPECT_EQ(lines[1].rfind("VELTPerf: ", 0), 0u) << lines[1];
  EXPECT_EQ(lines[2], kMemoryEnd);
  EXPECT_EQ(lines[3], kTimingStart);
  // Only the prefix is compared, since the process total varies from run to run.
  EXPECT_EQ(lines[4].rfind(Right50("Process total CPU Time") + " = ", 0), 0u) << lines[4];
  EXPECT_EQ(lines.back(), kTimingEnd);
  const std::map<std::string, Row> rows = SummaryRows(lines);
  ASSERT_EQ(rows.count(task), 1u);
  const Row& row = rows.at(task);
  EXPECT_NEAR(row.elapsed, 0.5, 1e-9);
  EXPECT_GE(row.kernel, 0.0);
  EXPECT_GT(row.user, 0.0);
  // Each printed column is rounded to four decimals, so kernel + user can differ from the printed
  // processor time by up to 1.5e-4; 2e-4 covers that.
  EXPECT_NEAR(row.cpu, row.kernel + row.user, 2e-4);  // each column is rounded to 1e-4
}

// --- Processor clock value ---

TEST(CPUTimeTest, ArithmeticAndSeconds) {
  Gk_CPUTime total;
  EXPECT_EQ(total.milliseconds(), 0);
  // Adds 1500 and 250 ms, giving 1750 ms, which `seconds()` reports as 1.75.
  total += Gk_CPUTime(1500);
  total += Gk_CPUTime(250);
  EXPECT_EQ(total.milliseconds(), 1750);
  EXPECT_DOUBLE_EQ(total.seconds(), 1.75);
  // 1750 - 2000 = -250 ms: differences are not clamped at zero, and `seconds()` keeps the sign
  // (-0.25).
  total -= Gk_CPUTime(2000);
  EXPECT_EQ(total.milliseconds(), -250);
  EXPECT_DOUBLE_EQ(total.seconds(), -0.25);
}

TEST(CPUTimeTest, NowMeasuresProcessorTime) {
  Gk_CPUTime now;
  now.now();
  // Processor time used by the process since it started, so never negative.
  EXPECT_GE(now.milliseconds(), 0);
  const double spent = BurnProcessorTime(20);
  // At least 0.02 s, because the burn loop stops only once 20 ms have passed on the clock, unless
  // its round cap is reached first.
  EXPECT_GE(spent, 0.02);
  EXPECT_LT(spent, 60.0);
}

}  // namespace
