// Uses the installed headers and libraries the way a translator would.
#include <VELTBase/VELTBase.h>

#include <VELC/VELCEventBus.h>

#include <cstdio>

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

  VELTErrorEvent event("install check");
  VELCEventBus::Fire(event);

  VELTNevoKernel::StopMainThread();
  const bool ok = result == VELTResult::InvalidArgument && kindOk && kernelReady && textOk;
  std::printf("%s %s\n", result.GetMessage(), VELTResult::GetOKKOString(ok));
  return ok ? 0 : 1;
}
