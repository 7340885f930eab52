// Sends of one record to three subscribed handlers: the bus's per-send cost
// (lookup, snapshot, phase walk, three calls).

#include <benchmark/benchmark.h>

#include "core/event_manager.h"

namespace {

struct CoinsChanged {
  int Coins = 0;
};

struct Counter {
  long long total = 0;
  void OnCoins(const CoinsChanged& e) { total += e.Coins; }
  void OnAny() { ++total; }
  bool Check(const CoinsChanged& e) { return e.Coins >= 0; }
};

void BM_SendToThreeHandlers(benchmark::State& state) {
  Tavrix::EventManager bus;
  Counter a, b, c;
  bus.Subscribe<CoinsChanged>(&a, &Counter::OnCoins);
  bus.Subscribe<CoinsChanged>(&b, &Counter::OnAny);
  bus.Subscribe<CoinsChanged>(&c, &Counter::OnCoins);
  CoinsChanged record{1};
  for (auto _ : state) {
    bus.Send(record);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(a.total + b.total + c.total);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendToThreeHandlers);

// The same three handlers spread over the three phases, one a predicate.
void BM_SendThroughThreePhases(benchmark::State& state) {
  Tavrix::EventManager bus;
  Counter a, b, c;
  bus.Subscribe<CoinsChanged>(&a, &Counter::Check, Tavrix::SubscribeTypeEnum::Pre);
  bus.Subscribe<CoinsChanged>(&b, &Counter::OnCoins);
  bus.Subscribe<CoinsChanged>(&c, &Counter::OnAny, Tavrix::SubscribeTypeEnum::Post);
  CoinsChanged record{1};
  for (auto _ : state) {
    bus.Send(record);
    benchmark::ClobberMemory();
  }
  benchmark::DoNotOptimize(b.total + c.total);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SendThroughThreePhases);

}  // namespace

BENCHMARK_MAIN();
