// One frame of a screen-sized scene: 500 nodes (images, texts, two clipped
// scroll lists) with 20 running tweens. Measures update + layout, software
// drawing at 540 x 960, and beside them the floor: an empty frame (clear and
// present only) of the same renderer.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/anim/node_tweens.h"
#include "engine/anim/sequence.h"
#include "engine/anim/tween_runner.h"
#include "engine/platform/sdl_renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_drawer.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "engine/ui/image.h"
#include "engine/ui/scroll_view.h"
#include "engine/ui/text_label.h"

namespace {

// Builds a fixed 500-node scene and steps it through frames of exactly 1/60 s, so no result
// depends on real time. One benchmark times the step alone, without a renderer. The drawing
// benchmark runs the same step and then clears, draws and presents, so its time includes update
// and layout as well. The floor benchmark keeps only the clear and present, which is the part of
// the drawing time that no scene change can reduce.
constexpr double kFrame = 1.0 / 60.0;

// Field order matters: the scheduler is constructed from the clock, and the scene from both, so
// they must be declared in this order.
struct ScreenScene {
  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  engine::Scene scene{time, scheduler};
  engine::TweenRunner tweens;
  // Holds the badge animations; its size also tells the constructor when 20 have been made.
  std::vector<std::shared_ptr<engine::Sequence>> sequences;
  size_t nodes = 0;

  // Creates a root node when `parent` is null, otherwise a child. Nodes must be made through here,
  // because the constructor's fill loop stops on this count.
  engine::Node& Add(const char* name, engine::Node* parent) {
    ++nodes;
    return parent ? parent->AddChild(name) : scene.CreateNode(name);
  }

  // A clipped vertical list of `rows` rows (image + text each).
  void AddList(float x, int rows) {
    // Each list adds 2 + 3 * rows nodes: the viewport, the content, and a row, icon and label per
    // row. With 40 rows that is 122.
    engine::Node& viewport = Add("list", nullptr);
    viewport.SetFixed({0, 0}, {500, 900}, {x, 200});
    viewport.SetClipChildren(true);
    viewport.AddComponent<engine::Image>().SetColor({30, 30, 60, 255});
    engine::Node& content = Add("content", &viewport);
    content.SetAnchors({0, 1}, {1, 1});
    content.SetPivot({0.5f, 1});
    // A row takes 120 units, 110 of height and a gap of 10, so 40 rows make content 4800 high
    // inside a viewport of 900. Most rows therefore lie outside the clip.
    content.SetSizeDelta({0, rows * 120.0f});
    for (int r = 0; r < rows; ++r) {
      engine::Node& row = Add("row", &content);
      row.SetAnchors({0, 1}, {1, 1});
      row.SetPivot({0.5f, 1});
      row.SetSizeDelta({0, 110});
      row.SetAnchoredPosition({0, -120.0f * r});
      row.AddComponent<engine::Image>().SetColor({90, 60, 160, 255});
      engine::Node& icon = Add("icon", &row);
      icon.SetFixed({0, 0.5f}, {90, 90}, {60, 0});
      icon.AddComponent<engine::Image>().SetColor({255, 200, 60, 255});
      engine::Node& label = Add("label", &row);
      label.SetFixed({0.5f, 0.5f}, {300, 80}, {40, 0});
      label.AddComponent<engine::TextLabel>("Row " + std::to_string(r));
    }
    auto& scroll = viewport.AddComponent<engine::ScrollView>();
    scroll.SetViewport(&viewport);
    scroll.SetContent(&content);
  }

  ScreenScene() {
    scene.Build([&] {
      engine::Node& background = Add("background", nullptr);
      background.SetStretch();
      background.AddComponent<engine::Image>().SetColor({60, 150, 250, 255});
      AddList(20, 40);
      AddList(560, 40);
      // Free-standing badges, 20 of them animated.
      while (nodes < 500) {
        // The background and both lists come to 1 + 2 * 122 = 245 nodes, which leaves 255 badges.
        // Add has already counted this badge, so the first one sees nodes = 246, giving i = 6 and
        // the position (190, 1660).
        engine::Node& badge = Add("badge", nullptr);
        const float i = static_cast<float>(nodes % 40);
        badge.SetFixed({0, 0}, {60, 60}, {40 + 25 * i, 1200 + 10 * static_cast<float>(nodes % 50)});
        badge.AddComponent<engine::Image>().SetColor({250, 120, 80, 255});
        if (sequences.size() < 20) {
          auto sequence = engine::Sequence::Create(tweens);
          // Looping without end keeps the tween running however many iterations the benchmark
          // chooses.
          sequence->Append(engine::tween::LocalRotateBy(badge, 360, 1.5)).SetLoops(-1);
          sequence->Play();
          sequences.push_back(sequence);
        }
      }
    });
    scene.GetCanvas().SetWindowSize({540, 960});
  }

  void UpdateAndLayout() {
    // The clock must advance first, since the tweens read its delta below. Layout comes after the
    // tweens so that it sees the rotations of this same frame.
    time.BeginFrame(kFrame);
    scene.Update();
    scheduler.Update();
    tweens.Update(time.DeltaTime());
    scene.Layout();
    scene.EndFrame();
  }
};

std::unique_ptr<engine::SdlRenderer> OpenHeadless(benchmark::State& state) {
  // Must be set before the renderer opens, because SDL reads the variable when it starts video.
  // The dummy driver needs no display.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::RendererOptions options;
  options.headless = true;
  options.assets_dir = REELHAVEN_SOURCE_DIR "/assets";
  std::string error;
  auto renderer = engine::SdlRenderer::Open(options, error);
  // Marks the run as failed and still returns null, so callers must check the result before
  // entering their timing loop.
  if (!renderer) state.SkipWithError(error.c_str());
  return renderer;
}

void BM_UpdateAndLayout(benchmark::State& state) {
  ScreenScene s;
  for (auto _ : state) s.UpdateAndLayout();
  state.counters["nodes"] = static_cast<double>(s.nodes);
}
BENCHMARK(BM_UpdateAndLayout)->Unit(benchmark::kMicrosecond);

void BM_SoftwareDraw540x960(benchmark::State& state) {
  auto renderer = OpenHeadless(state);
  if (!renderer) return;
  ScreenScene s;
  engine::SceneDrawer drawer;
  for (auto _ : state) {
    s.UpdateAndLayout();
    renderer->Clear({0, 0, 0, 255});
    drawer.Draw(s.scene, *renderer);
    renderer->Present();
  }
}
BENCHMARK(BM_SoftwareDraw540x960)->Unit(benchmark::kMicrosecond);

void BM_EmptyFrameFloor(benchmark::State& state) {
  auto renderer = OpenHeadless(state);
  if (!renderer) return;
  for (auto _ : state) {
    renderer->Clear({0, 0, 0, 255});
    renderer->Present();
  }
}
BENCHMARK(BM_EmptyFrameFloor)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
