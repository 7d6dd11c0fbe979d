// A performance-monitor plug-in for the tests: the library "VELTPerf" that the timing
// logger loads by name. It measures the processor times of the process with getrusage
// and reports the peak resident set size as its statistics.

#include <VELTBase/VELTBasePerformanceMonitor.h>
#include <VELTBase/VELTInfo.h>

#include <sys/resource.h>
#include <sys/time.h>

#define VELTPERF_EXPORT extern "C" __attribute__((visibility("default")))

namespace {

double Seconds(const timeval& t) {
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_usec) / 1e6;
}

class ProcessMonitor : public VELTBasePerformanceMonitor {
public:
  VELTResult PrintStatistics() override {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return VELTResult::Failure;
    VELTInfo::Printf("VELTPerf: peak resident set size %ld KiB", static_cast<long>(usage.ru_maxrss));
    return VELTResult::Success;
  }

  VELTResult QueryProcessTimes(double& kernel, double& user) override {
    rusage usage{};
    if (getrusage(RUSAGE_SELF, &usage) != 0) return VELTResult::Failure;
    kernel = Seconds(usage.ru_stime);
    user = Seconds(usage.ru_utime);
    return VELTResult::Success;
  }
};

}  // namespace

VELTPERF_EXPORT VELTBasePerformanceMonitor* InitializePerformanceMonitor() { return new ProcessMonitor; }

VELTPERF_EXPORT void TerminatePerformanceMonitor(VELTBasePerformanceMonitor** monitor) {
  if (monitor == nullptr) return;
  delete *monitor;
  *monitor = nullptr;
}
