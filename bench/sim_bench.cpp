// Speed of the balance simulator: one seeded player through 60 days of four
// sessions a day on the shipped settings (the target is 20 such
// players in under 10 s on one core). Reports spins per second of wall time.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "sim/sim_balance.h"
#include "sim/sim_run.h"

namespace {

void BM_SimulatedPlayer60Days(benchmark::State& state) {
  sim::SimOptions options;
  options.days = 60;
  options.sessionsPerDay = 4;
  std::string error;
  const auto balance = sim::LoadBalance(options, error);
  if (!balance) {
    state.SkipWithError(error.c_str());
    return;
  }
  int64_t spins = 0;
  uint64_t seed = 1;
  for (auto _ : state) {
    const auto record = sim::PlayPlayer(options, *balance, sim::Policy::Greedy, 1, seed++);
    spins += record.spins;
    benchmark::DoNotOptimize(record.spins);
  }
  state.counters["spins/s"] = benchmark::Counter(static_cast<double>(spins), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SimulatedPlayer60Days)->Unit(benchmark::kMillisecond)->MinTime(3.0);

}  // namespace

BENCHMARK_MAIN();
