#ifndef VELTBASE_RUNTIME_VELTTHREADINDEX_H
#define VELTBASE_RUNTIME_VELTTHREADINDEX_H

// The small index of the calling thread: 0 for the main thread and for every thread the
// thread pool did not start, 1 and up for the pool's workers, which set their own index
// when they start. Events record it so that a reader of the log can tell which worker
// sent what, and the multi-threaded bus picks the sender's queue by it.
//
// Internal to the library. Each thread has its own value: no synchronisation needed.

namespace velt {
namespace runtime {

// The index of the calling thread (0 unless the thread set another).
int CurrentThreadIndex();
// Sets the calling thread's index; the thread pool calls it in each worker it starts.
void SetCurrentThreadIndex(int index);

}  // namespace runtime
}  // namespace velt

#endif
