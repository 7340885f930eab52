// A frame of the slot screen while its reels turn: the managers' tick, the
// components' update, routines and tweens, layout, and the software draw at
// the headless window size (540 x 960), with the game's own pictures.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "core/container.h"
#include "core/injectable.h"
#include "root/game_root.h"
#include "root/game_settings_installer.h"
#include "engine/anim/tween_runner.h"
#include "engine/data/state_dump.h"
#include "engine/net/http_client.h"
#include "engine/platform/sdl_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/scene_drawer.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/clock.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "scene/slot_screen.h"
#include "views/slot/slot_machine.h"
#include "views/slot/slot_machine_visual.h"
#include "views/slot/slots_drum.h"
#include "support/game_rig.h"
#include "time/configs.h"

namespace {

// Fixed step, so game time does not follow the measured time: 60 iterations advance the game by
// one second, however long they take.
constexpr double kFrame = 1.0 / 60;

// Builds the screen and sets its reels turning before a benchmark's timed loop starts, so set-up
// stays out of the result.
struct SlotScreen {
  SlotScreen() {
    Tavrix::Configs::AdFeature = false;
    rig.clock.SetSecondsSinceBoot(-1);
    rig.StartRoot();
    Tavrix::Container& c = rig.Container();
    scene = std::make_unique<engine::Scene>(time, scheduler);
    // The injector and the window size are set before Build, so both are in place when the
    // components are created.
    scene->SetInjector(Tavrix::MakeInjector<engine::Component>(c));
    scene->GetCanvas().SetWindowSize({540, 960});
    scene->Build([&] { Tavrix::Scene::BuildSlotScreen(scene->CreateNode("slot")); });
    Frame();
    // One spin whose reels never reach their plan.
    auto& machine = *scene->FindComponent<Tavrix::Slot::SlotMachine>();
    machine.OnPointerDown();
    machine.OnPointerUp();
    int index = 0;
    // The second argument is the drum's position modulo 16: the first three drums get 0, 1 and 2,
    // and a 17th would get 0 again.
    for (auto* drum : machine.Body()->SlotsDrums) drum->StartAnim(1e9f, index++ % 16, true);
  }
  ~SlotScreen() {
    // The scene goes first, then the tweens left in the shared runner, so none carry over into the
    // next run's screen.
    scene.reset();
    engine::TweenRunner::Main().KillAll();
  }
  // Leaves EndFrame to the caller, so that a draw can come between the update and the end of the
  // frame.
  void Frame() {
    time.BeginFrame(kFrame);
    rig.SceneFrame(*scene);
  }

  // Declared first because the two references below bind to its members, and so destroyed after
  // the scene.
  test_support::GameRig rig;
  engine::FrameTime& time = rig.time;
  engine::Scheduler& scheduler = rig.scheduler;
  std::unique_ptr<engine::Scene> scene;
};

void BM_SlotSpinUpdateAndLayout(benchmark::State& state) {
  SlotScreen s;
  for (auto _ : state) {
    s.Frame();
    s.scene->EndFrame();
  }
}
BENCHMARK(BM_SlotSpinUpdateAndLayout)->Unit(benchmark::kMicrosecond);

void BM_SlotSpinFrame540x960(benchmark::State& state) {
  // Set before Open, since SDL reads the variable when its video starts.
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  engine::RendererOptions options;
  options.headless = true;
  options.assets_dir = REELHAVEN_SOURCE_DIR "/assets";
  std::string error;
  auto renderer = engine::SdlRenderer::Open(options, error);
  if (!renderer) {
    state.SkipWithError(error.c_str());
    return;
  }
  SlotScreen s;
  engine::SceneDrawer drawer;
  for (auto _ : state) {
    s.Frame();
    renderer->Clear({20, 12, 36, 255});
    drawer.Draw(*s.scene, *renderer);
    renderer->Present();
    s.scene->EndFrame();
  }
  state.counters["nodes"] = static_cast<double>(drawer.NodesDrawn());
}
BENCHMARK(BM_SlotSpinFrame540x960)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
