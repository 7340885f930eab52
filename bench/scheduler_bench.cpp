// Scheduler overhead per frame (one Update) with 10,000 live routines.
#include <benchmark/benchmark.h>

#include "engine/time/frame_time.h"
#include "engine/time/routine.h"

namespace {

constexpr int kRoutines = 10'000;
constexpr double kFrame = 1.0 / 60;

engine::Routine EveryFrame(int& counter) {
  for (;;) {
    co_await engine::Wait::NextFrame();
    ++counter;
  }
}

engine::Routine Sleeping(int& counter, double seconds) {
  for (;;) {
    co_await engine::Wait::Seconds(seconds);
    ++counter;
  }
}

engine::Routine Polling(const bool& flag, int& counter) {
  for (;;) {
    co_await engine::Wait::Until([&flag] { return flag; });
    ++counter;
  }
}

template <typename Make>
void RunFrames(benchmark::State& state, Make make) {
  engine::FrameTime time;
  engine::Scheduler scheduler(time);
  int counter = 0;
  for (int i = 0; i < kRoutines; ++i) scheduler.Start(make(i, counter));
  for (auto _ : state) {
    time.BeginFrame(kFrame);
    scheduler.Update();
  }
  benchmark::DoNotOptimize(counter);
  state.counters["routines"] = static_cast<double>(scheduler.LiveCount());
  state.counters["resumed/frame"] = static_cast<double>(counter) / static_cast<double>(state.iterations());
}

// Every routine resumes every frame.
void BM_NextFrameLoop(benchmark::State& state) {
  RunFrames(state, [](int, int& counter) { return EveryFrame(counter); });
}

// Every routine waits far longer than the run: Update only checks times.
void BM_SecondsIdle(benchmark::State& state) {
  RunFrames(state, [](int, int& counter) { return Sleeping(counter, 1e9); });
}

// Waits of 0.1 s to 1 s, spread out: a few hundred resume each frame.
void BM_SecondsCycling(benchmark::State& state) {
  RunFrames(state, [](int i, int& counter) { return Sleeping(counter, 0.1 + 0.9 * (i % 97) / 96.0); });
}

// Conditions checked every frame, never holding.
void BM_UntilPolling(benchmark::State& state) {
  static const bool never = false;
  RunFrames(state, [](int, int& counter) { return Polling(never, counter); });
}

BENCHMARK(BM_NextFrameLoop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SecondsIdle)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SecondsCycling)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_UntilPolling)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
