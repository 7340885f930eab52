// Cost of one frame of the tween runner with the game's typical load: twenty
// sequences (moves, rotations, punches, counters, callbacks, endless loops)
// playing at once. Also counts heap allocations per frame, which should be 0.

#include <benchmark/benchmark.h>

#include <atomic>
#include <cstdlib>
#include <new>
#include <vector>

#include "engine/anim/node_tweens.h"
#include "engine/anim/sequence.h"
#include "engine/anim/tween_runner.h"

namespace {
// Initialised at compile time, so allocations made by static constructors before main can already
// be counted.
std::atomic<long> g_allocations{0};
}  // namespace

// Replaces the global operator new for the whole program. The default array form calls it too, so
// containers and shared pointers are counted; direct malloc calls are not.
void* operator new(std::size_t size) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  // malloc(0) may return null, but operator new must return a usable pointer, so a request for 0
  // bytes asks for 1.
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
// The replaced operator new above takes its memory from malloc.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
#pragma GCC diagnostic pop

namespace {

// Has just the accessors that the tween helpers call, so the run measures the tweens and not a
// scene graph.
struct Node {
  engine::PointF LocalPosition() const { return position; }
  void SetLocalPosition(engine::PointF p) { position = p; }
  float LocalRotation() const { return rotation; }
  void SetLocalRotation(float r) { rotation = r; }
  engine::PointF LocalScale() const { return scale; }
  void SetLocalScale(engine::PointF s) { scale = s; }
  // Expires when the node is destroyed, which lets a holder find out that the node is gone.
  std::weak_ptr<const void> Lifetime() const { return alive; }

  engine::PointF position, scale{1, 1};
  float rotation = 0;
  std::shared_ptr<int> alive = std::make_shared<int>(0);
};

void BM_RunnerFrame_20Sequences(benchmark::State& state) {
  using namespace engine;
  TweenRunner runner;
  // Created at full size because the tweens are given references to the elements; growing the
  // vector later would move them.
  std::vector<Node> nodes(20);
  std::vector<SequencePtr> sequences;
  int shown = 0;
  for (size_t i = 0; i < nodes.size(); ++i) {
    Node& n = nodes[i];
    auto seq = Sequence::Create(runner);
    // The joined rotation runs beside the move, so one loop lasts 0.35 + 0.5 + 1.5 + 1 = 3.35 s,
    // or 201 frames at 60 per second.
    seq->AppendCallback([&shown] { ++shown; })
        .Append(tween::LocalMove(n, {100, 50}, 0.35).SetEase(Ease::OutQuart))
        .Join(tween::LocalRotate(n, -60, 0.1).SetEase(Ease::OutCubic))
        .Append(tween::PunchRotation(n, 30, 0.5))
        .Append(tween::ScaleTo(n, 1.1f, 1.5))
        .Append(tween::Counter(0, 1000, 1, [&shown](int v) { shown += v & 1; }))
        .SetLoops(-1);
    sequences.push_back(seq);
  }
  // A step of zero seconds lets first-update work happen before the allocation count is read, so
  // the figure covers steady playing only.
  runner.Update(0);
  long frames = 0;
  const long before = g_allocations.load();
  for (auto _ : state) {
    runner.Update(1.0 / 60);
    ++frames;
  }
  const long allocations = g_allocations.load() - before;
  benchmark::DoNotOptimize(shown);
  state.counters["allocs_per_frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_RunnerFrame_20Sequences);

}  // namespace

BENCHMARK_MAIN();
