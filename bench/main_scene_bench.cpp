// The game's full main scene (every view package's content over the real
// managers and settings) at 540 x 960 and 1080 x 1920: one frame's update
// and layout, and its software drawing on the slot screen and on the
// village, each command drawn as it comes (Direct) and as the game draws
// a frame (Listed: recorded, what opaque commands cover left out, the clear
// too when the window is covered, opaque pictures copied unblended); and
// the first frame's rasterising as a window does it (the pictures in sight
// made at once, the screens beside it left to the background).
//   build/bench/bench/main_scene_bench --benchmark_filter=Draw
//   build/bench/bench/main_scene_bench --benchmark_filter=FirstFrame

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <map>
#include <memory>

#include "ad/ads_settings.h"
#include "app/asset_locator.h"
#include "core/container.h"
#include "core/event_manager.h"
#include "core/injectable.h"
#include "root/game_root.h"
#include "root/game_settings_installer.h"
#include "engine/anim/tween_runner.h"
#include "engine/data/state_dump.h"
#include "engine/net/http_client.h"
#include "engine/platform/sdl_renderer.h"
#include "engine/platform/url_opener.h"
#include "engine/scene/scene.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/scene_drawer.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/clock.h"
#include "events/screen_events.h"
#include "kit/picture_manifest.h"
#include "scene/main_scene.h"
#include "support/game_rig.h"
#include "time/configs.h"

namespace {

// Assembles the game once, headless and with silent audio, and shares that single instance between
// both benchmarks. Each run first switches to the screen given by its argument, then times either
// Update or Draw alone. Because the instance is shared, whatever one run leaves behind is the
// starting state of the next.
constexpr double kFrame = 1.0 / 60.0;

struct MainScene {
  test_support::GameRig rig;
  // These two refer into `rig`, which must therefore be declared before them.
  engine::FrameTime& time = rig.time;
  engine::Scheduler& scheduler = rig.scheduler;
  std::unique_ptr<engine::SdlRenderer> renderer;
  std::unique_ptr<engine::Scene> scene;
  engine::SceneDrawer drawer;

  explicit MainScene(int width) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    const auto assets = app::FindAssetsDirectory(std::nullopt);
    if (!assets) std::abort();
    options.headless = true;
    options.width = width;
    options.height = width * 16 / 9;
    options.assets_dir = *assets;
    std::string error;
    renderer = engine::SdlRenderer::Open(options, error);
    if (!renderer) std::abort();
    rig.adsSettings.Wrapper = std::string(Tavrix::Ad::AdsSettings::WRAPPER_FAKE);
    // A player past the first-run tutorial, who gave consent.
    rig.store.SetString("SaveDatas", R"({"SaveDatas": {"TutorSaveData": "{\"Tutors\": [\"FirstTutor\"]}"}})");
    rig.store.SetInt("PrivacyAccepted", 1);
    scene = std::make_unique<engine::Scene>(time, scheduler);
    scene->SetMeasureTarget(renderer.get());
    rig.services.scene = scene.get();
    rig.InstallRoot(Tavrix::GameSettingsInstaller::LoadFile(*assets / "settings.json"));
    auto& container = rig.Container();
    scene->SetInjector(Tavrix::MakeInjector<engine::Component>(container));
    scene->GetCanvas().SetWindowSize(renderer->PixelSize());
    Tavrix::Scene::BuildMainScene(*scene);
    rig.root->Initialize();
    for (int i = 0; i < 120; ++i) {
      Update();
      Draw();
    }
  }
  ~MainScene() {
    scene.reset();
    engine::TweenRunner::Main().KillAll();
    scheduler.StopAll();
    rig.root.reset();
    renderer.reset();
  }
  void Update() {
    time.BeginFrame(kFrame);
    rig.SceneFrame(*scene);
    scene->EndFrame();
  }
  engine::RendererOptions options;
  void Draw() {
    renderer->Clear({20, 12, 36, 255});
    drawer.Draw(*scene, *renderer);
    renderer->Present();
  }
  void DrawListed() {
    if (!list) list = std::make_unique<engine::DrawList>(*renderer);
    list->Reset();
    drawer.Draw(*scene, *list);
    list->HideCovered();
    if (list->CoversTarget())
      renderer->DropClips();
    else
      renderer->Clear({20, 12, 36, 255});
    list->Replay(*renderer);
    renderer->Present();
  }
  std::unique_ptr<engine::DrawList> list;
  void Show(Tavrix::UI::ScrollAreaScreen screen) {
    rig.Container().Resolve<Tavrix::EventManager>().Send(Tavrix::Events::ChangeScreenEvent{screen});
    for (int i = 0; i < 60; ++i) Update();
  }
};

MainScene& Game(int width) {
  static std::map<int, std::unique_ptr<MainScene>> games;
  auto& game = games[width];
  if (!game) game = std::make_unique<MainScene>(width);
  return *game;
}

void BM_MainSceneUpdateAndLayout(benchmark::State& state) {
  MainScene& game = Game(540);
  game.Show(static_cast<Tavrix::UI::ScrollAreaScreen>(state.range(0)));
  for (auto _ : state) game.Update();
  state.counters["nodes_drawn"] = static_cast<double>(game.drawer.NodesDrawn());
}
BENCHMARK(BM_MainSceneUpdateAndLayout)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

// Arguments: the screen (1 slot, 0 village) and the window's width.
void BM_MainSceneSoftwareDraw(benchmark::State& state) {
  MainScene& game = Game(static_cast<int>(state.range(1)));
  game.Show(static_cast<Tavrix::UI::ScrollAreaScreen>(state.range(0)));
  for (auto _ : state) game.Draw();
  state.counters["nodes_drawn"] = static_cast<double>(game.drawer.NodesDrawn());
}
BENCHMARK(BM_MainSceneSoftwareDraw)->ArgsProduct({{1, 0}, {540, 1080}})->Unit(benchmark::kMicrosecond);

void BM_MainSceneSoftwareDrawListed(benchmark::State& state) {
  MainScene& game = Game(static_cast<int>(state.range(1)));
  game.Show(static_cast<Tavrix::UI::ScrollAreaScreen>(state.range(0)));
  for (auto _ : state) game.DrawListed();
  state.counters["commands"] = static_cast<double>(game.list->Size());
  state.counters["hidden"] = static_cast<double>(game.list->HiddenCount());
}
BENCHMARK(BM_MainSceneSoftwareDrawListed)->ArgsProduct({{1, 0}, {540, 1080}})->Unit(benchmark::kMicrosecond);

// Argument: the window's width. Each run starts with no rasters: a new
// renderer with every picture loaded (not timed), then the rasterising of
// the first frame of the slot screen.
void BM_FirstFrameRasterising(benchmark::State& state) {
  MainScene& game = Game(static_cast<int>(state.range(0)));
  game.Show(Tavrix::UI::ScrollAreaScreen::Slot);
  engine::DrawList list(*game.renderer);
  game.drawer.Draw(*game.scene, list);
  const auto names = Tavrix::Scene::PictureManifest::Global().Names(game.rig.Container());
  engine::SdlRenderer::Warmed warmed;
  for (auto _ : state) {
    state.PauseTiming();
    std::string error;
    auto renderer = engine::SdlRenderer::Open(game.options, error);
    if (!renderer || !renderer->Pictures().Preload(names).empty()) std::abort();
    renderer->Pictures().SetBackgroundRasterising(true);
    state.ResumeTiming();
    warmed = renderer->WarmPictures(list);
    state.PauseTiming();
    renderer->Pictures().FinishBackground();
    renderer.reset();
    state.ResumeTiming();
  }
  state.counters["made_now"] = static_cast<double>(warmed.now);
  state.counters["in_background"] = static_cast<double>(warmed.ahead);
}
BENCHMARK(BM_FirstFrameRasterising)->Arg(540)->Arg(1080)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
