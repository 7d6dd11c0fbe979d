#ifndef VELTBASE_SRC_VELTSEMAPHORE_H
#define VELTBASE_SRC_VELTSEMAPHORE_H

// A counting semaphore with a maximum count, owned by no thread: any thread may release
// what another acquired. Built on the standard mutex and condition variable.
// Thread safety: locks itself.

#include <condition_variable>
#include <mutex>

class VELTSemaphore {
public:
  VELTSemaphore(int initialCount, int maximumCount) : m_count(initialCount), m_maximum(maximumCount) {}
  VELTSemaphore(const VELTSemaphore&) = delete;
  VELTSemaphore& operator=(const VELTSemaphore&) = delete;

  // Waits without time limit until the count is above 0, then takes one.
  void Acquire() {
    std::unique_lock<std::mutex> lock(m_mutex);
    m_available.wait(lock, [this] { return m_count > 0; });
    --m_count;
  }

  // Takes one when the count is above 0, without waiting; false otherwise.
  bool TryAcquire() {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_count == 0) return false;
    --m_count;
    return true;
  }

  // Gives one back. False, and nothing changes, when the count is at its maximum already.
  bool Release() {
    {
      std::lock_guard<std::mutex> lock(m_mutex);
      if (m_count >= m_maximum) return false;
      ++m_count;
    }
    m_available.notify_one();
    return true;
  }

private:
  std::mutex m_mutex;
  std::condition_variable m_available;
  int m_count;
  const int m_maximum;
};

#endif
