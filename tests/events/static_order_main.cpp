// Reporting while the process shuts down. The console logger is set up in main; then
//  1. a static object of this program reports from its destructor, while the library
//     (and its console logger) is still there;
//  2. a handler registered before the library was even initialised runs after every
//     static destructor of the library, the console logger's included, and reports
//     again: the console logger must have left the bus, its freed streams must not be
//     touched, and setting it up again must not bring it back.
// Exit status 0 when all went well; the address sanitizer watches the memory.

#include <VELTBase/VELTConsoleLogger.h>
#include <VELTBase/VELTError.h>
#include <VELTBase/VELTErrorEvent.h>
#include <VELTBase/VELTInfo.h>
#include <VELTBase/VELTWarning.h>
#include <VELTBase/VELTWarningEvent.h>

#include <VELC/VELCEventBus.h>

#include <cstdio>
#include <cstdlib>

namespace {

void ReportAll(const char* when) {
  VELTInfo::Printf("info %s", when);
  VELTWarning::Printf("warning %s", when);
  VELTWarningEvent::Fire("fired warning %s", when);
  VELTErrorEvent error("error %s", when);
  VELCEventBus::Fire(error);
}

void ReportAfterUnload() {
  ReportAll("after the library's static objects are gone");
  VELTConsoleLogger::SetUp(10);
  const std::size_t listeners = VELCEventBus::GetEventBus().GetListenerCount();
  if (listeners != 0) {
    std::fprintf(stderr, "static order: %zu listener(s) still on the bus after unload\n", listeners);
    std::_Exit(1);
  }
  VELTError::Printf("nobody hears this");
  std::fputs("static order: reports after unload reached nobody\n", stdout);
}

#if defined(__ELF__)
}  // namespace
extern "C" int __cxa_atexit(void (*handler)(void*), void* argument, void* owner);
namespace {

void RunReportAfterUnload(void*) { ReportAfterUnload(); }

// Functions in this section run before any shared library is initialised, so the
// handler registered here runs after every static destructor registered later. It is
// registered for no particular module (atexit would tie it to this program, whose
// module clean-up runs it before the libraries are finalised).
void RegisterReportAfterUnload(int, char**, char**) {
  __cxa_atexit(RunReportAfterUnload, nullptr, nullptr);
}
__attribute__((section(".preinit_array"), used)) void (*g_registerLate)(int, char**, char**) =
    RegisterReportAfterUnload;
#endif

struct ReportsWhenDestroyed {
  ~ReportsWhenDestroyed() { ReportAll("from a static destructor"); }
} g_reporter;

}  // namespace

int main() {
  VELTConsoleLogger::SetUp(50);
  VELTInfo::Printf("main ends");
  return 0;
}
