#ifndef VELTBASE_TESTS_SUPPORT_EVENT_CAPTURE_H
#define VELTBASE_TESTS_SUPPORT_EVENT_CAPTURE_H

// Listens on the process event bus for the guard's life and keeps what each event was:
// its name, level and formatted description.

#include <VELTBase/VELTStringOutputStream.h>

#include <VELC/VELCEvent.h>
#include <VELC/VELCEventBus.h>
#include <VELC/VELCEventListener.h>

#include <string>
#include <vector>

namespace velt_test {

struct CapturedEvent {
  std::string name;
  VELTEventLevel level;
  std::string description;
};

class EventCapture : public VELCEventListener {
public:
  EventCapture() { VELCEventBus::GetEventBus().AddListener(this); }
  ~EventCapture() override { VELCEventBus::GetEventBus().RemoveListener(this); }
  EventCapture(const EventCapture&) = delete;
  EventCapture& operator=(const EventCapture&) = delete;

  void HandleEvent(VELCEvent& event) override {
    VELTStringOutputStream out;
    event.GetFormattedDescription(&out);
    const Gk_String& text = out.contents();
    const char* bytes = text;
    events.push_back({event.GetEventName() != nullptr ? event.GetEventName() : "", event.GetLevel(),
                      bytes != nullptr ? std::string(bytes) : std::string()});
  }

  std::vector<CapturedEvent> events;
};

}  // namespace velt_test

#endif
