/*
 * Stores each thread's index thread-locally; each thread reads and sets only its own value.
 */
#include "runtime/VELTThreadIndex.h"

namespace velt {
namespace runtime {

namespace {
thread_local int t_threadIndex = 0;
}  // namespace

int CurrentThreadIndex() { return t_threadIndex; }

void SetCurrentThreadIndex(int index) { t_threadIndex = index; }

}  // namespace runtime
}  // namespace velt
