#ifndef VELTBASE_TESTS_SUPPORT_WITHIN_TIME_H
#define VELTBASE_TESTS_SUPPORT_WITHIN_TIME_H

// A deadlock watchdog for tests of locking code.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>

namespace velt_test {

// Runs `scenario` on a thread of its own and fails (ending the program, since a stuck
// thread cannot be joined) when it has not finished after 20 seconds: a deadlock.
inline void WithinTime(const std::function<void()>& scenario) {
  std::packaged_task<void()> task(scenario);
  std::future<void> done = task.get_future();
  std::thread runner(std::move(task));
  if (done.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
    ADD_FAILURE() << "deadlock: the scenario did not finish";
    std::_Exit(1);
  }
  runner.join();
  done.get();
}

}  // namespace velt_test

#endif
