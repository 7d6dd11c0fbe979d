// Uses the installed headers and libraries the way a translator would.
#include <VELTBase/VELTBase.h>

#include <VELC/VELCEventBus.h>

#include <cstdio>
#include <cstring>

int main() {
  // The kernel, the string class (ICU) and the event library are all reached at run time.
  VELTNevoKernel::StartMainThread();
  const bool kernelReady = VELTNevoKernel::IsReadyForUse();
  VELTString text("caf\xc3\xa9");
  const bool textOk = text.length() == 4;

  VELTResult result = VELTResult::Success;
  result &= VELTResult(VELTResult::InvalidArgument);

  VELTTypedHandle<VELTObject> object(new VELTObject("Consumer"));
  const bool kindOk = object->IsKindOf("Consumer");

  // Options, values and the stream formatter.
  VELTOption tolerance(VELTOptionName(VELTString("Tolerance")), 0.5, false);
  double value = 0.0;
  const bool optionOk = tolerance.GetValue(value).IsSuccess() && value == 0.5;
  VELTStringOutputStream out;
  {
    VELTStreamFormatter f(&out);
    f << "tolerance=" << value << f.newline;
  }
  const char* printed = out.contents();
  const bool printOk = printed != nullptr && std::strcmp(printed, "tolerance=0.5\n") == 0;

  VELTErrorEvent event("install check");
  VELCEventBus::Fire(event);

  VELTNevoKernel::StopMainThread();
  const bool ok = result == VELTResult::InvalidArgument && kindOk && kernelReady && textOk && optionOk && printOk;
  std::printf("%s %s\n", result.GetMessage(), VELTResult::GetOKKOString(ok));
  return ok ? 0 : 1;
}
