// The performance monitor's base class and the loading of the plug-in that makes the
// real one.

#include <VELTBase/VELTBasePerformanceMonitor.h>
#include <VELTBase/VELTDravlinLibrary.h>
#include <VELTBase/VELTString.h>

namespace {

// The plug-in library while it is held, and the monitor it made. Plain pointers: they
// need no destruction of their own and stay valid for later static destructors.
VELTDravlinLibrary* g_library = nullptr;
VELTBasePerformanceMonitor* g_instance = nullptr;

}  // namespace

VELTBasePerformanceMonitor::~VELTBasePerformanceMonitor() = default;

VELTResult VELTBasePerformanceMonitor::PrintStatistics() { return VELTResult::Failure; }

VELTResult VELTBasePerformanceMonitor::QueryProcessTimes(double&, double&) {
  return VELTResult::Failure;
}

VELTBasePerformanceMonitor* VELTBasePerformanceMonitor::Instance() {
  if (g_instance != nullptr) return g_instance;
  if (g_library == nullptr) {
    g_library = new VELTDravlinLibrary(VELTString("VELTPerf"), VELTString(""), VELTString(""), true);
    g_library->SetUnloadable(true);
  }
  if (g_library->Load().IsFailure()) {
    // Not there: forget the attempt, the next call tries again.
    delete g_library;
    g_library = nullptr;
    return nullptr;
  }
  // Kept when loaded, even without a monitor, so that Clear unloads it.
  void* function = nullptr;
  if (g_library->GetFunction(VELTString("InitializePerformanceMonitor"), function).IsSuccess() &&
      function != nullptr) {
    g_instance = reinterpret_cast<VELTInitializePerformanceMonitorFunction>(function)();
  }
  return g_instance;
}

void VELTBasePerformanceMonitor::Clear() {
  if (g_library == nullptr) return;
  void* function = nullptr;
  if (g_library->GetFunction(VELTString("TerminatePerformanceMonitor"), function).IsSuccess() &&
      function != nullptr) {
    reinterpret_cast<VELTTerminatePerformanceMonitorFunction>(function)(&g_instance);
  }
  // A plug-in without a terminator cannot give its monitor back; it goes with the
  // library either way.
  g_instance = nullptr;
  delete g_library;
  g_library = nullptr;
}
