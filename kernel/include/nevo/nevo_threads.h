#ifndef NEVO_THREADS_H
#define NEVO_THREADS_H

// Threading support of the kernel: per-thread variables, the tolerance values, worker
// threads that process queued items, and a recursive mutex.

#include <nevo/nevo_export.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <type_traits>

// Untyped core of safe_base: a value of which every thread has its own copy.
// Copies are plain bytes, made from the initial value on a thread's first use and freed
// when that thread ends.
class NEVO_EXPORT safe_base_core {
 public:
  safe_base_core(const safe_base_core&) = delete;
  safe_base_core& operator=(const safe_base_core&) = delete;

 protected:
  // `initial` must stay valid for the object's life; `size` bytes are copied from it.
  safe_base_core(const void* initial, std::size_t size);
  ~safe_base_core();
  // The calling thread's copy. Once the thread's storage has been torn down (during the
  // thread's own exit) the initial value is given instead. Null only when memory runs out.
  void* thread_copy() const;

 private:
  std::uint64_t m_key;  // unique for the process life, never reused
  const void* m_initial;
  std::size_t m_size;
};

// Holds the initial value of a safe_base; a base class of its own so that the value
// exists before safe_base_core records where it is.
template <class T>
struct safe_base_initial {
  explicit safe_base_initial(const T& value) : m_initial_value(value) {}
  T m_initial_value;
};

// A variable of which every thread has its own copy, starting at the initial value.
// T must be trivially copyable. address() is safe on any thread; each copy belongs to its thread.
template <class T>
class safe_base : private safe_base_initial<T>, private safe_base_core {
  static_assert(std::is_trivially_copyable<T>::value, "safe_base holds plain values");
  static_assert(alignof(T) <= alignof(std::max_align_t), "safe_base supports fundamental alignment");

 public:
  explicit safe_base(const T& initial)
      : safe_base_initial<T>(initial), safe_base_core(&this->m_initial_value, sizeof(T)) {}

  // The calling thread's copy.
  T* address() const { return static_cast<T*>(thread_copy()); }
  T& operator*() const { return *address(); }
  // The value every new thread starts with.
  const T& initial_value() const { return this->m_initial_value; }
};

// Tolerances of the kernel, one copy per thread: absolute length (default 1e-6), normal
// angle (1e-10) and fitting (1e-3). Read and write through address().
NEVO_EXPORT extern safe_base<double> VELresabs;
NEVO_EXPORT extern safe_base<double> VELresnor;
NEVO_EXPORT extern safe_base<double> VELresfit;

// Refresh the spline layers after the calling thread's tolerances changed.
NEVO_EXPORT void bs2_curve_init();
NEVO_EXPORT void bs3_curve_init();
NEVO_EXPORT void bs3_surface_init();

// Worker threads that process queued items. A derived class gives process(); the kernel
// calls it in one worker for each item handed to run(). run() and sync() are safe from any
// thread except a worker's own sync(); initialize() and terminate() belong to one controlling thread.
class NEVO_EXPORT thread_work_base {
 public:
  using thread_fn = void (*)();

  thread_work_base();
  // Workers still running are stopped here: queued items are dropped, `term` still runs.
  // A derived class calls terminate() in its own destructor so that queued items are processed.
  virtual ~thread_work_base();
  thread_work_base(const thread_work_base&) = delete;
  thread_work_base& operator=(const thread_work_base&) = delete;

  // Starts `count` workers; each runs `init` (may be null) before any item, and initialize
  // returns once all of them have. Start and end functions run one worker at a time, so they
  // may touch unsynchronised state. False, and nothing started, when `count` < 1 or workers already run.
  bool initialize(int count, thread_fn init, thread_fn term);
  // Queues `item` for one worker; with no workers running, processes it on the calling thread.
  void run(void* item);
  // Returns when every item queued so far has been processed.
  void sync();
  // Processes what is still queued, runs `term` in each worker and joins them. Nothing when none run.
  void terminate();
  // Number of workers running (0 when none).
  int thread_count() const;

 protected:
  // Processes one item. An exception that escapes it is swallowed, so the worker goes on.
  virtual void process(void* item) = 0;

 private:
  struct workers;
  void stop(bool drain);
  void work(workers& pool);

  std::unique_ptr<workers> m_workers;
};

// A mutual-exclusion lock; the same thread may acquire it again (release once per acquire).
// The argument is kept for callers that pass a recursion flag: the lock is always recursive.
class NEVO_EXPORT mutex_resource {
 public:
  explicit mutex_resource(int recursive = 1);
  mutex_resource(const mutex_resource&) = delete;
  mutex_resource& operator=(const mutex_resource&) = delete;

  void acquire();
  // False when the lock is held by another thread.
  bool try_acquire();
  // Only the owning thread releases.
  void release();

 private:
  std::recursive_mutex m_mutex;
};

#endif  // NEVO_THREADS_H
