// Cost of one frame's scene work for a UI-sized tree: component updates,
// drawing through a null target, and hit testing.

#include <benchmark/benchmark.h>

#include "engine/scene/input_dispatcher.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_drawer.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/text_label.h"

namespace {

// Stands in for a renderer by counting calls and drawing nothing, so the draw benchmark measures
// the walk over the tree and not any pixels. BigScene builds the tree and runs one frame on it;
// the benchmarks then repeat a single step each: updating, drawing or hit testing. Running every
// step at 10 and at 100 panels shows how its cost grows with the number of nodes.
struct NullTarget : engine::IDrawTarget {
  size_t calls = 0;
  engine::SizeF PixelSize() const override { return {1080, 1920}; }
  void DrawRect(const engine::DrawQuad&) override { ++calls; }
  void DrawPicture(std::string_view, const engine::DrawQuad&, const engine::Fill&) override { ++calls; }
  void DrawText(std::string_view, const engine::TextStyle&, const engine::DrawQuad&) override { ++calls; }
  void PushClip(const engine::RectF&) override { ++calls; }
  void PopClip() override { ++calls; }
};

// Changes its row's rotation on every update, so each frame leaves new transforms behind for the
// row and its children.
class Spinner : public engine::Component {
 protected:
  void Update() override { GetNode().SetLocalRotation(GetNode().LocalRotation() + 1); }
};

// `panels` panels of 10 rows, each row an image, a text and a spinner: about
// 31 nodes per panel.
struct BigScene {
  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  engine::Scene scene{time, scheduler};
  // A panel is 1 + 10 * 3 = 31 nodes: itself, and a row, label and icon ten times. So 10 panels
  // make 310 nodes and 100 make 3,100.
  explicit BigScene(int panels) {
    for (int p = 0; p < panels; ++p) {
      engine::Node& panel = scene.CreateNode("panel");
      panel.SetStretch();
      panel.SetClipChildren(true);
      for (int r = 0; r < 10; ++r) {
        engine::Node& row = panel.AddChild("row");
        // Rows step down by 160 for a height of 150, leaving a gap of 10; the offsets run from
        // -100 to -1540.
        row.SetFixed({0.5f, 1}, {1000, 150}, {0, -100.f - 160.f * static_cast<float>(r)});
        row.AddComponent<engine::Image>("row");
        row.AddComponent<Spinner>();
        engine::Node& label = row.AddChild("label");
        label.SetStretch();
        label.AddComponent<engine::TextLabel>("Level 12");
        row.AddChild("icon").AddComponent<engine::Image>("coin");
      }
    }
    // One frame runs before any timing, which keeps first-update work out of the loops. It is also
    // the only update the drawing and hit-test benchmarks get.
    time.BeginFrame(1.0 / 60);
    scene.Update();
  }
};

void BM_SceneUpdate(benchmark::State& state) {
  BigScene big(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    big.time.BeginFrame(1.0 / 60);
    big.scene.Update();
  }
  // The 31 is the node count per panel and must follow any change to BigScene.
  state.SetItemsProcessed(state.iterations() * state.range(0) * 31);
}
BENCHMARK(BM_SceneUpdate)->Arg(10)->Arg(100);

void BM_SceneDraw(benchmark::State& state) {
  BigScene big(static_cast<int>(state.range(0)));
  NullTarget target;
  engine::SceneDrawer drawer;
  for (auto _ : state) {
    drawer.Draw(big.scene, target);
    // Makes the counter's value observable, so the counting calls cannot be optimised away.
    benchmark::DoNotOptimize(target.calls);
  }
  // Uses the count from the last draw for all iterations, which holds because the scene does not
  // change between them.
  state.SetItemsProcessed(state.iterations() * static_cast<int64_t>(drawer.NodesDrawn()));
}
BENCHMARK(BM_SceneDraw)->Arg(10)->Arg(100);

void BM_HitTest(benchmark::State& state) {
  BigScene big(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    // Tests the same point each time. All panels stretch over the same area, so a higher panel
    // count stacks more nodes on top of each other.
    benchmark::DoNotOptimize(big.scene.Input().HitTest({540, 500}));
  }
}
BENCHMARK(BM_HitTest)->Arg(10)->Arg(100);

}  // namespace

BENCHMARK_MAIN();
