// Uses the installed headers and libraries the way a translator would.
#include <VELTBase/VELTBase.h>

#include <VELC/VELCEventBus.h>

#include <cstdio>

int main() {
  VELTResult result = VELTResult::Success;
  result &= VELTResult(VELTResult::InvalidArgument);

  VELTTypedHandle<VELTObject> object(new VELTObject("Consumer"));
  const bool kindOk = object->IsKindOf("Consumer");

  VELTErrorEvent event("install check");
  VELCEventBus::Fire(event);

  std::printf("%s %s\n", result.GetMessage(), VELTResult::GetOKKOString(kindOk));
  return (result == VELTResult::InvalidArgument && kindOk) ? 0 : 1;
}
