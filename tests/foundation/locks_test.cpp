// The mutex, the readers-writers lock and the semaphore beneath it, on several threads.
// Every wait is bounded: a lock that never opens fails the run instead of hanging it.

#include <VELTBase/VELTMutex.h>
#include <VELTBase/VELTReadersWritersLock.h>

#include "foundation/VELTSemaphore.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// Long enough for any scheduler; only reached when a lock is broken.
constexpr auto kMaxWait = 20s;
// How long a thread that should stay blocked is watched.
constexpr auto kBlockedFor = 50ms;

std::future<void> StartThread(std::function<void()> work) { return std::async(std::launch::async, std::move(work)); }

// Waits for `task`; a task that does not finish means a thread is stuck in a lock, which
// cannot be undone, so the run ends here.
void Finish(std::future<void>& task) {
  if (task.wait_for(kMaxWait) != std::future_status::ready) {
    std::fprintf(stderr, "a thread is still blocked in a lock after %lld s\n",
                 static_cast<long long>(std::chrono::duration_cast<std::chrono::seconds>(kMaxWait).count()));
    std::abort();
  }
  task.get();
}

bool StillBlocked(std::future<void>& task) { return task.wait_for(kBlockedFor) == std::future_status::timeout; }

TEST(VELTMutexTest, ExcludesAcrossThreads) {
  VELTMutex mutex;
  long counter = 0;  // guarded by `mutex` only
  std::vector<std::future<void>> tasks;
  for (int t = 0; t < 4; ++t) {
    tasks.push_back(StartThread([&] {
      for (int i = 0; i < 10000; ++i) {
        VELTMutex::LockGuard_t guard(mutex);
        ++counter;
      }
    }));
  }
  for (std::future<void>& task : tasks) Finish(task);
  EXPECT_EQ(counter, 40000);
}

TEST(VELTMutexTest, HolderBlocksOthersAndMayReacquire) {
  VELTMutex mutex;
  mutex.Acquire();
  mutex.Acquire();  // the same thread takes it again
  std::atomic<bool> entered{false};
  std::future<void> other = StartThread([&] {
    VELTMutex::LockGuard_t guard(mutex);
    entered = true;
  });
  EXPECT_TRUE(StillBlocked(other));
  mutex.Release();
  EXPECT_TRUE(StillBlocked(other)) << "one acquire is still held";
  EXPECT_FALSE(entered);
  mutex.Release();
  Finish(other);
  EXPECT_TRUE(entered);
}

TEST(VELTSemaphoreTest, CountsUpToItsMaximumAndAnyThreadReleases) {
  VELTSemaphore semaphore(1, 1);
  EXPECT_FALSE(semaphore.Release()) << "already at its maximum";
  EXPECT_TRUE(semaphore.TryAcquire());
  EXPECT_FALSE(semaphore.TryAcquire());
  std::future<void> waiter = StartThread([&] { semaphore.Acquire(); });
  EXPECT_TRUE(StillBlocked(waiter));
  std::future<void> releaser = StartThread([&] { EXPECT_TRUE(semaphore.Release()); });
  Finish(releaser);
  Finish(waiter);
  EXPECT_FALSE(semaphore.TryAcquire());
}

TEST(VELTReadersWritersLockTest, ReadersShareAndAWaitingWriterEntersAfterTheLast) {
  VELTReadersWritersLock lock;
  lock.AcquireReadLock();
  // A second reader gets in on another thread while the first is inside.
  std::future<void> secondReader = StartThread([&] { lock.AcquireReadLock(); });
  Finish(secondReader);

  std::atomic<bool> writing{false};
  std::future<void> writer = StartThread([&] {
    VELTReadersWritersLock::WriterGuard_t guard(lock);
    writing = true;
  });
  EXPECT_TRUE(StillBlocked(writer));
  lock.ReleaseReadLock();
  EXPECT_TRUE(StillBlocked(writer)) << "one reader is still inside";
  lock.ReleaseReadLock();
  Finish(writer);
  EXPECT_TRUE(writing);
}

TEST(VELTReadersWritersLockTest, WriterMakesReadersAndWritersWait) {
  VELTReadersWritersLock lock;
  lock.AcquireWriteLock();
  std::future<void> reader = StartThread([&] { VELTReadersWritersLock::ReaderGuard_t guard(lock); });
  std::future<void> writer = StartThread([&] { VELTReadersWritersLock::WriterGuard_t guard(lock); });
  EXPECT_TRUE(StillBlocked(reader));
  EXPECT_TRUE(StillBlocked(writer));
  lock.ReleaseWriteLock();
  Finish(reader);
  Finish(writer);
}

TEST(VELTReadersWritersLockTest, LocksReleasedOnAnotherThreadLetWaitersIn) {
  VELTReadersWritersLock lock;
  // A read lock taken here and released elsewhere.
  lock.AcquireReadLock();
  std::future<void> writer = StartThread([&] { lock.AcquireWriteLock(); });
  EXPECT_TRUE(StillBlocked(writer));
  std::future<void> releaser = StartThread([&] { lock.ReleaseReadLock(); });
  Finish(releaser);
  Finish(writer);

  // The write lock, taken by that writer's thread, is released here.
  std::future<void> reader = StartThread([&] { VELTReadersWritersLock::ReaderGuard_t guard(lock); });
  EXPECT_TRUE(StillBlocked(reader));
  lock.ReleaseWriteLock();
  Finish(reader);
}

TEST(VELTReadersWritersLockTest, UnmatchedReadReleaseDoesNotOpenTheLock) {
  VELTReadersWritersLock lock;
  lock.ReleaseReadLock();  // no reader inside: nothing happens
  lock.AcquireWriteLock();
  std::future<void> reader = StartThread([&] { VELTReadersWritersLock::ReaderGuard_t guard(lock); });
  EXPECT_TRUE(StillBlocked(reader)) << "the writer still excludes readers";
  lock.ReleaseWriteLock();
  Finish(reader);
}

TEST(VELTReadersWritersLockTest, ManyReadersAndWritersNeverOverlapAWriter) {
  VELTReadersWritersLock lock;
  std::atomic<int> readersInside{0};
  std::atomic<int> writersInside{0};
  std::atomic<int> maxReadersTogether{0};
  std::atomic<bool> overlap{false};
  long a = 0;  // written by writers only, always equal to b outside a write
  long b = 0;
  std::vector<std::future<void>> tasks;
  for (int t = 0; t < 3; ++t) {
    tasks.push_back(StartThread([&] {
      for (int i = 0; i < 2000; ++i) {
        VELTReadersWritersLock::ReaderGuard_t guard(lock);
        const int together = ++readersInside;
        int seen = maxReadersTogether.load();
        while (together > seen && !maxReadersTogether.compare_exchange_weak(seen, together)) {
        }
        if (writersInside.load() != 0 || a != b) overlap = true;
        --readersInside;
      }
    }));
  }
  for (int t = 0; t < 2; ++t) {
    tasks.push_back(StartThread([&] {
      for (int i = 0; i < 1000; ++i) {
        VELTReadersWritersLock::WriterGuard_t guard(lock);
        if (++writersInside != 1 || readersInside.load() != 0) overlap = true;
        ++a;
        ++b;
        --writersInside;
      }
    }));
  }
  for (std::future<void>& task : tasks) Finish(task);
  EXPECT_FALSE(overlap);
  EXPECT_EQ(a, 2000);
  EXPECT_EQ(b, 2000);
  EXPECT_GE(maxReadersTogether.load(), 1);
}

}  // namespace
