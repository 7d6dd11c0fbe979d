// A small translator-shaped program: it runs a few conversion steps, shares a model
// object between them through handles, folds their results and reports through the
// process event bus to a console listener.

#include <VELTBase/VELTBase.h>

#include <VELC/VELCEventBus.h>
#include <VELC/VELCEventListener.h>
#include <VELC/VELCStartTaskEvent.h>

#include <cstdio>

namespace {

// Prints every event at or above its threshold: errors to standard error, the rest to
// standard output.
class ConsoleListener : public VELCEventListener {
public:
  explicit ConsoleListener(VELTEventLevel threshold) : m_threshold(threshold) {}

  void HandleEvent(VELCEvent& event) override {
    if (event.GetLevel() < m_threshold) return;
    FILE* out = event.GetLevel() >= VELTEventLevelWarning ? stderr : stdout;
    if (auto* error = dynamic_cast<VELTErrorEvent*>(&event)) {
      std::fprintf(out, "Error : %s\n", error->GetText() ? error->GetText() : "");
    } else if (auto* task = dynamic_cast<VELCTaskEvent*>(&event)) {
      char* id = nullptr;
      (void)task->GetTaskIdentifier(id);
      long clockMs = 0;
      event.GetClock(clockMs);
      std::fprintf(out, "%s task \"%s\" at %ld ms\n",
                   task->GetKind() == VELCTaskEvent::Start ? "Start of" : "End of",
                   id ? id : "", clockMs);
    } else {
      std::fprintf(out, "%s\n", event.GetEventName() ? event.GetEventName() : "(event)");
    }
  }

private:
  VELTEventLevel m_threshold;
};

// The model shared by the steps of the conversion.
class Model : public VELTObject {
public:
  Model() : VELTObject("Model") {}
  int entities = 0;
};
using ModelHandle = VELTTypedHandle<Model>;

VELTResult ReadEntities(ModelHandle model) {
  model->entities = 42;
  return VELTResult::Success;
}

VELTResult CheckGeometry(ModelHandle model) {
  return model->entities > 0 ? VELTResult(VELTResult::Success)
                             : VELTResult(VELTResult::NoTranslatableGeometry);
}

VELTResult WriteOptionalSection(ModelHandle) {
  // This step is not available in the sample; the conversion carries on without it.
  return VELTResult::NotImplemented;
}

}  // namespace

int main() {
  ConsoleListener console(VELTEventLevelInfo);
  VELCEventBus::GetEventBus().AddListener(&console);

  VELCStartTaskEvent start("VELCConversionTaskEvent", "Conversion", VELTEventLevelInfo);
  VELCEventBus::Fire(start);

  ModelHandle model(new Model);
  VELTResult result = VELTResult::Success;
  result &= ReadEntities(model);
  result &= CheckGeometry(model);

  VELTResult optional = WriteOptionalSection(model);
  VELTResult section = VELTResult::Success;
  section &= optional;  // "Method is not implemented" gives way to what follows
  section &= VELTResult::Success;
  result &= section;

  std::printf("Model \"%s\" with %d entities, %u handle(s)\n", model->GetTypeName(),
              model->entities, model->GetReferenceCount());

  // A raised exception is published as an error event before it leaves.
  try {
    Gk_ErrMgr::raise(Gk_Exception("CANNOT_OPEN_FILE"));
  } catch (const Gk_Exception& e) {
    VELTResult alternative = VELTResult::Failure;
    alternative |= result;  // an alternative that worked makes up for the failure
    std::printf("Caught %s; with the alternative the result is \"%s\"\n", e.token(),
                alternative.GetMessage());
  }

  VELCTaskEvent end("VELCConversionTaskEvent", "Conversion", VELTEventLevelInfo);
  VELCEventBus::Fire(end);

  std::printf("Conversion result: %s (exit status %d)\n", result.GetMessage(),
              result.GetReturnCode());
  VELCEventBus::GetEventBus().RemoveListener(&console);
  return result.GetReturnCode();
}
