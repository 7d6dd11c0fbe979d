// A module for the library-loading tests. Its initialiser and finaliser append to the
// environment variable "VELT_TEST_MODULE_LOG", which outlives the module when it is
// unloaded; the tests read it to see what ran and how often.

#include <cstdlib>
#include <string>

#if defined(_WIN32)
#define VELT_TEST_MODULE_EXPORT extern "C" __declspec(dllexport)
#else
#define VELT_TEST_MODULE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

namespace {

void Log(const char* what) {
  const char* before = std::getenv("VELT_TEST_MODULE_LOG");
  std::string text = before != nullptr ? before : "";
  text += what;
#if defined(_WIN32)
  _putenv_s("VELT_TEST_MODULE_LOG", text.c_str());
#else
  setenv("VELT_TEST_MODULE_LOG", text.c_str(), 1);
#endif
}

}  // namespace

VELT_TEST_MODULE_EXPORT void VELTTestModuleInitialize() { Log("init;"); }
VELT_TEST_MODULE_EXPORT void VELTTestModuleFinalize() { Log("fini;"); }
VELT_TEST_MODULE_EXPORT int VELTTestModuleAnswer() { return 42; }
