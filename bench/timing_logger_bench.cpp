// Task timing: one start and one end task event sent through the process bus with the
// timing logger registered, beside the same pair sent with no listener (the cost of the
// events and the bus alone) and the pair handed to the logger directly.

#include <VELTBase/VELTEndTaskEvent.h>
#include <VELTBase/VELTMTEventBus.h>
#include <VELTBase/VELTResult.h>
#include <VELTBase/VELTTimingLogger.h>

#include <VELC/VELCEventBus.h>
#include <VELC/VELCStartTaskEvent.h>

#include <benchmark/benchmark.h>

#include <cstdint>

namespace {

// Builds the pair on the stack and sends it, as a translator does around each task.
void FirePair() {
  VELCStartTaskEvent start("VELTStartReadFileTaskEvent", "Read File", VELTEventLevelInfo);
  VELCEventBus::Fire(start);
  VELTEndTaskEvent end(VELTResult::Success, "File Reading", "Read File", VELTEventLevelInfo, true);
  VELCEventBus::Fire(end);
}

void BM_VeltTimingPairRegistered(benchmark::State& state) {
  VELTMTEventBus::GetEventBus();  // the process bus of a real run
  VELTTimingLogger logger;
  logger.Initialize();
  for (auto _ : state) FirePair();
  // The summary is not what is measured; leave the bus quietly.
  VELCEventBus::GetEventBus().RemoveListener(&logger);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VeltTimingPairRegistered);

void BM_VeltTaskPairNoListener(benchmark::State& state) {
  VELTMTEventBus::GetEventBus();
  for (auto _ : state) FirePair();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VeltTaskPairNoListener);

// The logger's own work: the pair with fixed stamps handed straight to HandleEvent.
void BM_VeltTimingPairDirect(benchmark::State& state) {
  VELTTimingLogger logger;
  int64_t seconds = 1000;
  long clockMs = 0;
  for (auto _ : state) {
    VELCStartTaskEvent start("VELTStartReadFileTaskEvent", "Read File", VELTEventLevelInfo);
    start.SetTime(seconds);
    start.SetClock(clockMs);
    logger.HandleEvent(start);
    clockMs += 5;
    VELTEndTaskEvent end(VELTResult::Success, "File Reading", "Read File", VELTEventLevelInfo, true);
    end.SetTime(seconds);
    end.SetClock(clockMs);
    logger.HandleEvent(end);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VeltTimingPairDirect);

}  // namespace
