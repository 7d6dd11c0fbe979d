// Event dispatch: sending one event through the process bus to a few listeners, beside
// a plain loop over std::function callbacks doing the same work.

#include <VELTBase/VELTErrorEvent.h>

#include <VELC/VELCEventBus.h>
#include <VELC/VELCEventListener.h>

#include <benchmark/benchmark.h>

#include <functional>
#include <vector>

namespace {

class CountingListener : public VELCEventListener {
public:
  void HandleEvent(VELCEvent& event) override { m_sum += event.GetLevel(); }
  long m_sum = 0;
};

void BM_VeltBusFire(benchmark::State& state) {
  const int listenerCount = static_cast<int>(state.range(0));
  std::vector<CountingListener> listeners(listenerCount);
  for (auto& l : listeners) VELCEventBus::GetEventBus().AddListener(&l);
  VELCEvent event("BenchEvent", VELTEventLevelInfo);
  for (auto _ : state) {
    VELCEventBus::Fire(event);
  }
  for (auto& l : listeners) {
    benchmark::DoNotOptimize(l.m_sum);
    VELCEventBus::GetEventBus().RemoveListener(&l);
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VeltBusFire)->Arg(1)->Arg(4);

void BM_StdFunctionLoop(benchmark::State& state) {
  const int listenerCount = static_cast<int>(state.range(0));
  std::vector<long> sums(listenerCount, 0);
  std::vector<std::function<void(VELCEvent&)>> callbacks;
  for (int i = 0; i < listenerCount; ++i) {
    callbacks.emplace_back([&sums, i](VELCEvent& e) { sums[i] += e.GetLevel(); });
  }
  VELCEvent event("BenchEvent", VELTEventLevelInfo);
  for (auto _ : state) {
    for (auto& cb : callbacks) cb(event);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(sums.data());
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StdFunctionLoop)->Arg(1)->Arg(4);

// Building an error event with its text on the stack and sending it: the cost of one
// reported message.
void BM_VeltErrorEventFire(benchmark::State& state) {
  CountingListener listener;
  VELCEventBus::GetEventBus().AddListener(&listener);
  for (auto _ : state) {
    VELTErrorEvent event("Face 12 has no loops");
    VELCEventBus::Fire(event);
  }
  VELCEventBus::GetEventBus().RemoveListener(&listener);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_VeltErrorEventFire);

}  // namespace
