/*
 * Google Test cases for event levels, the copying and cloning of events, task and conversion-stage
 * events, and VELCEventBus delivery. Bus tests build a TestBus, which registers itself as the
 * process bus while it lives, so the static Fire and GetEventBus reach it and the built-in bus
 * returns once it is destroyed. Recorder listeners write "tag:name" entries to a shared log and
 * may run an action mid-delivery, which the tests use to add, remove or send during a call. The
 * threaded cases run their bodies inside WithinTime.
 */
#include <VELC/VELCConversionStageEvent.h>
#include <VELC/VELCEvent.h>
#include <VELC/VELCEventBus.h>
#include <VELC/VELCEventListener.h>
#include <VELC/VELCStartTaskEvent.h>
#include <VELC/VELCTaskEvent.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <future>
#include <mutex>
#include <thread>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "support/within_time.h"

namespace {

// A listener that records event names and runs an optional action on each event.
class Recorder : public VELCEventListener {
public:
  explicit Recorder(std::string tag, std::vector<std::string>* log = nullptr)
      : m_tag(std::move(tag)), m_log(log) {}
  // The entry is logged and counted before the action runs, so an action that removes this
  // listener still leaves its own call recorded.
  void HandleEvent(VELCEvent& event) override {
    if (m_log) m_log->push_back(m_tag + ":" + (event.GetEventName() ? event.GetEventName() : ""));
    ++count;
    if (action) action(event);
  }
  int count = 0;
  std::function<void(VELCEvent&)> action;

private:
  std::string m_tag;
  // Not owned; when null, calls are only counted.
  std::vector<std::string>* m_log;
};

// A bus of its own for each test, registered as the process bus while it lives.
class TestBus : public VELCEventBus {
public:
  TestBus() { RegisterEventBus(this); }
  // Registering null on destruction lets GetEventBus fall back to the built-in bus, as
  // FallsBackToTheBuiltInBus checks.
  ~TestBus() override { RegisterEventBus(nullptr); }
  using VELCEventBus::DeliverToListeners;
};

TEST(VELCEventTest, GetLevelReadsNamesAndNumbers) {
  const struct {
    const char* name;
    VELTEventLevel expected;
  } table[] = {
      {"Debug", 10},   {"TEST", 20},     {"verbose", 30}, {"Info", 50},     {"WaRnInG", 70},
      {"error", 80},   {"Assert", 90},   {"off", 999},    {" Error ", 80},  {"42", 42},
      {"-1", -1},      {"+70", 70},      {"", 7},         {"   ", 7},       {"Errors", 7},
      {"12abc", 7},    {"99999999999", 7}, {"-", 7},      {nullptr, 7},
  };
  // Names match without regard to case or surrounding spaces, and numbers with an optional sign
  // are read as levels. Anything else, such as "Errors", "12abc", "-", an overlong number or null,
  // gives the default 7.
  for (const auto& row : table) {
    EXPECT_EQ(VELCEvent::GetLevel(row.name, 7), row.expected) << (row.name ? row.name : "(null)");
  }
}

TEST(VELCEventTest, CopiesCloneAndStamps) {
  VELCEvent event("Named", VELTEventLevelWarning);
  EXPECT_FALSE(event.IsTimed());
  long clockMs = 1234;
  int64_t seconds = 1700000000;
  // Both setters return 0 on success; the clone must carry the stamped clock and time.
  EXPECT_EQ(event.SetClock(clockMs), 0u);
  EXPECT_EQ(event.SetTime(seconds), 0u);
  std::unique_ptr<VELCEvent> clone(event.Clone());
  EXPECT_STREQ(clone->GetEventName(), "Named");
  // The clone holds its own copy of the name, not the same pointer.
  EXPECT_NE(clone->GetEventName(), event.GetEventName());
  EXPECT_EQ(clone->GetLevel(), VELTEventLevelWarning);
  long c = 0;
  int64_t t = 0;
  clone->GetClock(c);
  clone->GetTime(t);
  EXPECT_EQ(c, 1234);
  EXPECT_EQ(t, 1700000000);
  event.SetEventName(nullptr);
  EXPECT_EQ(event.GetEventName(), nullptr);

  long long wide = 1800000000LL;  // either 64-bit spelling is accepted
  EXPECT_EQ(event.SetTime(wide), 0u);
  long long back = 0;
  event.GetTime(back);
  EXPECT_EQ(back, 1800000000LL);
}

TEST(VELCTaskEventTest, IdentifierKindAndClone) {
  VELCStartTaskEvent start("StartEvent", "Read File", VELTEventLevelInfo);
  VELCTaskEvent end("EndEvent", "Read File", VELTEventLevelInfo);
  // Start task events are timed while plain events are not, which decides whether the bus stamps
  // them.
  EXPECT_TRUE(start.IsTimed());
  EXPECT_EQ(start.GetKind(), VELCTaskEvent::Start);
  EXPECT_EQ(end.GetKind(), VELCTaskEvent::End);
  char* a = nullptr;
  char* b = nullptr;
  EXPECT_EQ(start.GetTaskIdentifier(a), 0u);
  EXPECT_EQ(end.GetTaskIdentifier(b), 0u);
  EXPECT_STREQ(a, "Read File");
  // Both kinds report the task name given to their constructor as the identifier.
  EXPECT_STREQ(a, b);

  std::unique_ptr<VELCEvent> clone(start.Clone());
  // The clone keeps its dynamic type, so the start kind survives cloning.
  auto* task = dynamic_cast<VELCTaskEvent*>(clone.get());
  ASSERT_NE(task, nullptr);
  EXPECT_EQ(task->GetKind(), VELCTaskEvent::Start);
  char* id = nullptr;
  task->GetTaskIdentifier(id);
  EXPECT_STREQ(id, "Read File");
}

TEST(VELCTaskEventTest, SetIdentifierIsSharedByStartAndEnd) {
  struct Renamed : VELCStartTaskEvent {
    Renamed() : VELCStartTaskEvent("Start Source", "Start Source", VELTEventLevelInfo) {
      // Called from a subclass constructor, it replaces the identifier, while GetTaskName still
      // gives the constructor's name.
      SetTaskIdentifier("Source Document Preprocessing");
    }
  } start;
  char* id = nullptr;
  start.GetTaskIdentifier(id);
  EXPECT_STREQ(id, "Source Document Preprocessing");
  EXPECT_STREQ(start.GetTaskName(), "Start Source");
}

TEST(VELCConversionStageEventTest, CarriesItsValues) {
  char text[] = "Tessellation";
  VELCConversionStageEvent stage(text, 3, 0.5, true);
  text[0] = 'X';  // the event keeps its own copy
  VELCConversionStageEvent copy(stage);
  EXPECT_STREQ(copy.GetStageText(), "Tessellation");
  EXPECT_EQ(copy.GetStage(), 3);
  EXPECT_DOUBLE_EQ(copy.GetProgress(), 0.5);
  EXPECT_TRUE(copy.IsStageEnd());
  // Stage events default to the Info level.
  EXPECT_EQ(copy.GetLevel(), VELTEventLevelInfo);
  EXPECT_STREQ(VELCConversionStageEvent("Meshing", 4, 1.0, false).GetStageText(), "Meshing");
}

TEST(VELCEventBusTest, DeliversInOrderAndStampsTimedEvents) {
  TestBus bus;
  std::vector<std::string> log;
  Recorder first("1", &log), second("2", &log);
  bus.AddListener(&first);
  bus.AddListener(&second);
  bus.AddListener(&first);  // not added twice
  EXPECT_EQ(bus.GetListenerCount(), 2u);

  VELCStartTaskEvent task("Task", "Task", VELTEventLevelInfo);
  // Fire reaches the bus registered by TestBus, and listeners are called in the order they were
  // added.
  VELCEventBus::Fire(task);
  EXPECT_EQ(log, (std::vector<std::string>{"1:Task", "2:Task"}));
  int64_t seconds = 0;
  task.GetTime(seconds);
  // A timed event is stamped with the current time in seconds when it is sent.
  EXPECT_GT(seconds, 1600000000);

  VELCEvent plain("Plain", VELTEventLevelInfo);
  VELCEventBus::GetEventBus().Send(plain);
  int64_t plainSeconds = -1;
  plain.GetTime(plainSeconds);
  EXPECT_EQ(plainSeconds, 0);  // untimed events are not stamped
  EXPECT_EQ(&VELCEventBus::GetEventBus(), &bus);
}

TEST(VELCEventBusTest, ListenersMayRemoveThemselvesAndOthersDuringDelivery) {
  TestBus bus;
  std::vector<std::string> log;
  Recorder a("a", &log), b("b", &log), c("c", &log), late("late", &log);
  // a removes itself during its own call; b removes c before c's turn and adds late. So e1 reaches
  // only a and b, late first hears e2, and two listeners remain.
  a.action = [&](VELCEvent&) { bus.RemoveListener(&a); };
  b.action = [&](VELCEvent&) {
    bus.RemoveListener(&c);
    bus.AddListener(&late);
  };
  bus.AddListener(&a);
  bus.AddListener(&b);
  bus.AddListener(&c);

  VELCEvent e1("e1", VELTEventLevelInfo);
  bus.Send(e1);
  EXPECT_EQ(log, (std::vector<std::string>{"a:e1", "b:e1"}));
  EXPECT_EQ(bus.GetListenerCount(), 2u);

  log.clear();
  b.action = nullptr;
  VELCEvent e2("e2", VELTEventLevelInfo);
  bus.Send(e2);
  EXPECT_EQ(log, (std::vector<std::string>{"b:e2", "late:e2"}));
}

TEST(VELCEventBusTest, NestedSendsAndRemovalOfUnknownListeners) {
  TestBus bus;
  std::vector<std::string> log;
  Recorder outer("outer", &log), inner("inner", &log);
  outer.action = [&](VELCEvent& e) {
    if (std::strcmp(e.GetEventName(), "first") == 0) {
      VELCEvent nested("nested", VELTEventLevelInfo);
      // The nested send is delivered to both listeners on this thread, inside outer's call, before
      // it returns; inner is then removed before its turn for first, so it never sees that event.
      bus.Send(nested);
      bus.RemoveListener(&inner);
    }
  };
  bus.AddListener(&outer);
  bus.AddListener(&inner);
  // Removing null or a listener that was never added changes nothing.
  bus.RemoveListener(nullptr);
  Recorder stranger("x");
  bus.RemoveListener(&stranger);

  VELCEvent first("first", VELTEventLevelInfo);
  bus.Send(first);
  EXPECT_EQ(log, (std::vector<std::string>{"outer:first", "outer:nested", "inner:nested"}));
}

TEST(VELCEventBusTest, FallsBackToTheBuiltInBus) {
  VELCEventBus* builtIn = nullptr;
  {
    TestBus bus;
    EXPECT_EQ(&VELCEventBus::GetEventBus(), &bus);
  }
  // With the TestBus gone, GetEventBus gives the built-in bus, which Fire then reaches.
  builtIn = &VELCEventBus::GetEventBus();
  Recorder r("r");
  builtIn->AddListener(&r);
  VELCEvent e("e", VELTEventLevelDebug);
  VELCEventBus::Fire(e);
  // Removed before r goes out of scope, because the built-in bus outlives this test.
  builtIn->RemoveListener(&r);
  EXPECT_EQ(r.count, 1);
}

using velt_test::WithinTime;

// A listener that waits for another thread which itself sends an event (a logger handing
// work to a pool thread): the other thread's send must not wait for the delivery in
// progress; its event follows the one in hand.
TEST(VELCEventBusTest, ListenerMayWaitForAThreadThatSends) {
  TestBus bus;
  WithinTime([&bus] {
    std::vector<std::string> log;
    Recorder waiting("w", &log);
    waiting.action = [](VELCEvent& e) {
      if (std::strcmp(e.GetEventName(), "outer") != 0) return;
      std::thread sender([] {
        VELCEvent fromOther("fromOther", VELTEventLevelInfo);
        VELCEventBus::Fire(fromOther);
      });
      // This join would never end if the other thread's Fire waited for the delivery in progress.
      sender.join();
    };
    bus.AddListener(&waiting);
    VELCEvent outer("outer", VELTEventLevelInfo);
    bus.Send(outer);
    // The log is checked right after Send returns, so the other thread's event was delivered
    // before bus.Send(outer) finished.
    EXPECT_EQ(log, (std::vector<std::string>{"w:outer", "w:fromOther"}));
    bus.RemoveListener(&waiting);
  });
}

// Many threads sending at once: every listener gets every event, one at a time, and all
// listeners see the same order.
TEST(VELCEventBusTest, ConcurrentSendsReachEveryListenerOneAtATime) {
  TestBus bus;
  WithinTime([&bus] {
    std::vector<std::string> first, second;
    Recorder a("", &first), b("", &second);
    std::atomic<int> inside{0};
    std::atomic<bool> overlapped{false};
    a.action = [&](VELCEvent&) {
      // A second call entering while one is in progress finds inside above 0 and marks an overlap;
      // yield widens the window.
      if (inside.fetch_add(1) != 0) overlapped = true;
      std::this_thread::yield();
      inside.fetch_sub(1);
    };
    bus.AddListener(&a);
    bus.AddListener(&b);
    constexpr int kThreads = 4, kEvents = 500;
    std::vector<std::thread> senders;
    for (int t = 0; t < kThreads; ++t) {
      senders.emplace_back([t] {
        for (int i = 0; i < kEvents; ++i) {
          const std::string name = std::to_string(t) + "." + std::to_string(i);
          VELCEvent event(name.c_str(), VELTEventLevelInfo);
          VELCEventBus::Fire(event);
        }
      });
    }
    for (std::thread& sender : senders) sender.join();
    // A send handed over to another thread is delivered by it before its Send returns.
    EXPECT_EQ(first.size(), static_cast<std::size_t>(kThreads * kEvents));
    // Equal logs mean both listeners saw the events in the same order.
    EXPECT_EQ(first, second);
    EXPECT_FALSE(overlapped);
    // Each thread's events arrive in the order it sent them.
    std::vector<int> next(kThreads, 0);
    for (const std::string& entry : first) {
      const std::size_t dot = entry.find('.');
      // Entries look like ":t.i" because the tag is empty, so the thread number starts after the
      // colon.
      const int t = std::stoi(entry.substr(1, dot - 1));
      EXPECT_EQ(std::stoi(entry.substr(dot + 1)), next[static_cast<std::size_t>(t)]++);
    }
    bus.RemoveListener(&a);
    bus.RemoveListener(&b);
  });
}

// RemoveListener from another thread returns only once the listener's call is over, so
// the listener may be destroyed right after it.
TEST(VELCEventBusTest, RemovalFromAnotherThreadWaitsForTheCallInProgress) {
  TestBus bus;
  WithinTime([&bus] {
    std::promise<void> entered;
    std::atomic<bool> finished{false};
    auto listener = std::make_unique<Recorder>("slow");
    // The listener signals that its call has begun, then sleeps 100 ms before marking itself
    // finished.
    listener->action = [&](VELCEvent&) {
      entered.set_value();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      finished = true;
    };
    bus.AddListener(listener.get());
    std::thread sender([] {
      VELCEvent event("e", VELTEventLevelInfo);
      VELCEventBus::Fire(event);
    });
    entered.get_future().wait();
    // Runs while the sender thread is inside the listener; finished being true afterwards shows
    // that the removal waited for that call.
    bus.RemoveListener(listener.get());
    EXPECT_TRUE(finished);
    listener.reset();
    sender.join();
  });
}

}  // namespace
