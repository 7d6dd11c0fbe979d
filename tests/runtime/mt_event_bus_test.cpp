// The multi-threaded event bus: direct delivery in single-threaded mode; in parallel mode
// copies queued per thread and replayed in sending order on the thread that returns to
// single-threaded mode; listener changes refused while parallel; events of threads the
// pool did not start, of listeners during the replay and of a second switch to parallel
// mode all kept.

#include <VELTBase/VELTConversionStageEvent.h>
#include <VELTBase/VELTMTEventBus.h>
#include <VELTBase/VELTSingletonThreadPool.h>

#include <VELC/VELCEvent.h>
#include <VELC/VELCEventListener.h>
#include <VELC/VELCStartTaskEvent.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "support/event_capture.h"
#include "support/scoped_env.h"
#include "support/within_time.h"

namespace {

using velt_test::ScopedEnv;

// Records the names of the events it gets (and the thread they came on).
class Recorder : public VELCEventListener {
public:
  Recorder() { VELCEventBus::GetEventBus().AddListener(this); }
  ~Recorder() override { VELCEventBus::GetEventBus().RemoveListener(this); }
  void HandleEvent(VELCEvent& event) override {
    names.push_back(event.GetEventName() != nullptr ? event.GetEventName() : "");
    threads.push_back(std::this_thread::get_id());
    if (action) action(event);
  }
  std::vector<std::string> names;
  std::vector<std::thread::id> threads;
  std::function<void(VELCEvent&)> action;
};

void Send(const std::string& name) {
  VELCEvent event(name.c_str(), VELTEventLevelInfo);
  VELCEventBus::Fire(event);
}

class FunctionJob : public VELTThreadJob {
public:
  explicit FunctionJob(std::function<void()> run) : m_run(std::move(run)) {}
  void Run(void*) override { m_run(); }

private:
  std::function<void()> m_run;
};

// The pool with `threads` workers for one test; single-threaded mode again at the end.
class PoolScope {
public:
  explicit PoolScope(int threads) : m_count("DRV_NUM_THREADS", std::to_string(threads).c_str()) {
    VELTSingletonThreadPool::Initialize(true);
  }
  ~PoolScope() {
    VELTSingletonThreadPool::WaitForAllCurrentJobs();
    VELTMTEventBus::SetSingleThreadedMode();
    VELTSingletonThreadPool::Shutdown();
  }

private:
  ScopedEnv m_count;
};

TEST(MTEventBus, IsTheProcessBusAndDeliversDirectlyWhenSingleThreaded) {
  VELCEventBus& bus = VELCEventBus::GetEventBus();
  EXPECT_EQ(&bus, &VELTMTEventBus::GetEventBus());
  EXPECT_NE(dynamic_cast<VELTMTEventBus*>(&bus), nullptr);
  Recorder recorder;
  Send("now");
  EXPECT_EQ(recorder.names, (std::vector<std::string>{"now"}));
  EXPECT_FALSE(VELTMTEventBus::IsParallelMode());
}

// E1 (worker 1), E2 (worker 2), E3 (worker 1), sent in that order, arrive in that order,
// on the thread that returns to single-threaded mode.
TEST(MTEventBus, ReplaysInSendingOrderAcrossThreads) {
  Recorder recorder;
  PoolScope pool(2);
  VELTMTEventBus::SetParallelMode();
  std::mutex mutex;
  std::condition_variable changed;
  int turn = 0;
  auto waitFor = [&](int wanted) {
    std::unique_lock<std::mutex> lock(mutex);
    changed.wait_for(lock, std::chrono::seconds(5), [&] { return turn == wanted; });
  };
  auto pass = [&] {
    std::lock_guard<std::mutex> lock(mutex);
    ++turn;
    changed.notify_all();
  };
  FunctionJob job([&] {
    if (VELTSingletonThreadPool::GetCurrentThreadID() == 1) {
      Send("E1");
      pass();
      waitFor(2);
      Send("E3");
    } else {
      waitFor(1);
      Send("E2");
      pass();
    }
  });
  VELTSingletonThreadPool::Enqueue(&job, nullptr);
  VELTSingletonThreadPool::Enqueue(&job, nullptr);
  VELTSingletonThreadPool::WaitForAllCurrentJobs();
  EXPECT_TRUE(recorder.names.empty());  // nothing is delivered while parallel
  EXPECT_EQ(VELTMTEventBus::GetQueuedEventCount(), 3u);
  VELTMTEventBus::SetSingleThreadedMode();
  EXPECT_EQ(recorder.names, (std::vector<std::string>{"E1", "E2", "E3"}));
  for (const std::thread::id& id : recorder.threads) EXPECT_EQ(id, std::this_thread::get_id());
  EXPECT_EQ(VELTMTEventBus::GetQueuedEventCount(), 0u);
}

// Conversion stage events carry the index of the worker that sent them, through the queue.
TEST(MTEventBus, StageEventsCarryTheSendersThreadIndex) {
  Recorder recorder;
  std::set<int> indices;
  recorder.action = [&](VELCEvent& event) {
    if (auto* stage = dynamic_cast<VELTConversionStageEvent*>(&event)) indices.insert(stage->GetThreadID());
  };
  PoolScope pool(2);
  VELTMTEventBus::SetParallelMode();
  std::mutex mutex;
  std::condition_variable changed;
  int arrived = 0;
  FunctionJob job([&] {
    VELTConversionStageEvent stage("stage", 1, 0.5, false);
    VELCEventBus::Fire(stage);
    std::unique_lock<std::mutex> lock(mutex);  // both workers take one job each
    ++arrived;
    changed.notify_all();
    changed.wait_for(lock, std::chrono::seconds(5), [&] { return arrived == 2; });
  });
  VELTSingletonThreadPool::Enqueue(&job, nullptr);
  VELTSingletonThreadPool::Enqueue(&job, nullptr);
  VELTSingletonThreadPool::WaitForAllCurrentJobs();
  VELTConversionStageEvent mainStage("stage", 1, 0.5, false);
  VELCEventBus::Fire(mainStage);
  VELTMTEventBus::SetSingleThreadedMode();
  EXPECT_EQ(indices, (std::set<int>{0, 1, 2}));
}

TEST(MTEventBus, ListenerChangesWhileParallelAreRefusedWithAnError) {
  velt_test::EventCapture capture;
  Recorder late;
  VELCEventBus& bus = VELCEventBus::GetEventBus();
  bus.RemoveListener(&late);
  VELTMTEventBus::SetParallelMode();
  bus.AddListener(&late);
  bus.RemoveListener(&capture);
  VELTMTEventBus::SetSingleThreadedMode();
  Send("after");
  EXPECT_TRUE(late.names.empty());  // never added
  std::vector<std::string> texts;
  for (const auto& event : capture.events) texts.push_back(event.description);
  ASSERT_EQ(texts.size(), 3u);  // still registered: it got both errors and the event
  EXPECT_NE(texts[0].find("LOGIC ERROR: AddListener called during multi-threaded processing. All listener "
                          "registration should occur during single-threaded execution."),
            std::string::npos);
  EXPECT_NE(texts[1].find("LOGIC ERROR: RemoveListener called during multi-threaded processing."), std::string::npos);
}

// A second switch to parallel mode keeps what is queued; events of threads the pool did not
// start are queued too (in the shared queue), each thread's in its order.
TEST(MTEventBus, NothingQueuedIsLost) {
  Recorder recorder;
  VELTMTEventBus::SetParallelMode();
  Send("first");
  VELTMTEventBus::SetParallelMode();
  Send("second");
  constexpr int kThreads = 3, kEvents = 200;
  std::vector<std::thread> others;
  for (int t = 0; t < kThreads; ++t) {
    others.emplace_back([t] {
      for (int i = 0; i < kEvents; ++i) Send("t" + std::to_string(t) + "." + std::to_string(i));
    });
  }
  for (std::thread& thread : others) thread.join();
  VELTMTEventBus::SetSingleThreadedMode();
  ASSERT_EQ(recorder.names.size(), static_cast<std::size_t>(2 + kThreads * kEvents));
  EXPECT_EQ(recorder.names[0], "first");
  EXPECT_EQ(recorder.names[1], "second");
  std::vector<int> next(kThreads, 0);
  for (std::size_t k = 2; k < recorder.names.size(); ++k) {
    const std::string& name = recorder.names[k];
    const std::size_t dot = name.find('.');
    const int t = std::stoi(name.substr(1, dot - 1));
    EXPECT_EQ(std::stoi(name.substr(dot + 1)), next[static_cast<std::size_t>(t)]++);
  }
}

// During the replay a listener's own events follow the queued ones, in order, and it may
// change listeners without deadlock or error.
TEST(MTEventBus, ListenersMaySendAndChangeListenersDuringTheReplay) {
  velt_test::EventCapture capture;
  Recorder recorder, added;
  VELCEventBus& bus = VELCEventBus::GetEventBus();
  bus.RemoveListener(&added);
  recorder.action = [&](VELCEvent& event) {
    const std::string name = event.GetEventName();
    if (name == "a") {
      Send("from listener 1");
      Send("from listener 2");
      bus.AddListener(&added);
    }
  };
  VELTMTEventBus::SetParallelMode();
  Send("a");
  Send("b");
  VELTMTEventBus::SetSingleThreadedMode();
  EXPECT_EQ(recorder.names, (std::vector<std::string>{"a", "b", "from listener 1", "from listener 2"}));
  EXPECT_EQ(added.names, (std::vector<std::string>{"b", "from listener 1", "from listener 2"}));
  for (const auto& event : capture.events) EXPECT_EQ(event.description.find("LOGIC ERROR"), std::string::npos);
}

// Timed events carry the moment they were sent, not the moment of the replay.
TEST(MTEventBus, TimedEventsAreStampedWhenSent) {
  Recorder recorder;
  long delivered = -1;
  recorder.action = [&](VELCEvent& event) { event.GetClock(delivered); };
  VELTMTEventBus::SetParallelMode();
  const long before = VELCEvent::CurrentClock();
  VELCStartTaskEvent start("Task", "Task", VELTEventLevelInfo);
  VELCEventBus::Fire(start);
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  VELTMTEventBus::SetSingleThreadedMode();
  EXPECT_GE(delivered, before);
  EXPECT_LT(delivered, before + 250);
}

// Many jobs on all workers sending in parallel mode: every event arrives once, each job's
// in its order, all on the replaying thread.
TEST(MTEventBus, StressEventsFromAllWorkers) {
  Recorder recorder;
  PoolScope pool(4);
  VELTMTEventBus::SetParallelMode();
  constexpr int kJobs = 40, kEvents = 250;
  std::vector<int> ids(kJobs);
  class SendingJob : public VELTThreadJob {
  public:
    void Run(void* data) override {
      const int id = *static_cast<int*>(data);
      for (int i = 0; i < kEvents; ++i) Send(std::to_string(id) + "." + std::to_string(i));
    }
  } job;
  for (int j = 0; j < kJobs; ++j) {
    ids[static_cast<std::size_t>(j)] = j;
    VELTSingletonThreadPool::Enqueue(&job, &ids[static_cast<std::size_t>(j)]);
  }
  VELTSingletonThreadPool::WaitForAllCurrentJobs();
  VELTMTEventBus::SetSingleThreadedMode();
  ASSERT_EQ(recorder.names.size(), static_cast<std::size_t>(kJobs * kEvents));
  std::vector<int> next(kJobs, 0);
  for (const std::string& name : recorder.names) {
    const std::size_t dot = name.find('.');
    const int id = std::stoi(name.substr(0, dot));
    ASSERT_EQ(std::stoi(name.substr(dot + 1)), next[static_cast<std::size_t>(id)]++) << name;
  }
  for (const std::thread::id& id : recorder.threads) ASSERT_EQ(id, std::this_thread::get_id());
}

// A removal from another thread waits for the listener's call in progress; that call may
// still add a listener (before, the waiting removal held the bus's lock, which the
// addition needed: a deadlock).
TEST(MTEventBus, RemovalWaitingForACallLetsThatCallChangeListeners) {
  velt_test::WithinTime([] {
    Recorder other;
    VELCEventBus::GetEventBus().RemoveListener(&other);
    std::promise<void> entered;
    std::atomic<bool> finished{false};
    auto slow = std::make_unique<Recorder>();
    slow->action = [&](VELCEvent&) {
      entered.set_value();
      std::this_thread::sleep_for(std::chrono::milliseconds(100));  // the removal waits now
      VELCEventBus::GetEventBus().AddListener(&other);
      finished = true;
    };
    std::thread sender([] { Send("slow"); });
    entered.get_future().wait();
    VELCEventBus::GetEventBus().RemoveListener(slow.get());
    EXPECT_TRUE(finished);
    sender.join();
    slow.reset();
    other.names.clear();
    Send("after");
    EXPECT_EQ(other.names, (std::vector<std::string>{"after"}));  // the addition took
  });
}

}  // namespace
