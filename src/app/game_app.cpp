#include "app/game_app.h"

#include <SDL.h>

#include <cstdlib>
#include <string_view>
#include <utility>

#include "core/container.h"
#include "core/game_settings_installer.h"
#include "engine/log.h"
#include "engine/open_key_value_store.h"
#include "time/configs.h"

namespace app {
namespace {

// Frame length when nothing else says: headless runs advance by this much
// virtual time per frame, and the window uses it for the first frame.
constexpr double kDefaultFrameSeconds = 1.0 / 60.0;
// A window frame never counts more than this, so a stall (a debugger, the
// window being dragged) does not jump the game forward.
constexpr double kMaxFrameSeconds = 0.25;

}  // namespace

GameApp::GameApp(Options options, std::filesystem::path assets_dir, nlohmann::ordered_json config)
    : _options(std::move(options)), _assets_dir(std::move(assets_dir)), _config(std::move(config)) {}

GameApp::~GameApp() {
  _scheduler.StopAll();
  _root.reset();
  StopPlatform();
}

bool GameApp::StartPlatform() {
  if (_options.headless) {
    // Headless runs never touch a display or a sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) {
    if (_options.headless) {
      engine::log::Error("Cannot start SDL: {}", SDL_GetError());
    } else {
      engine::log::Error(
          "No display is available ({}). Run with --headless to play without a window.",
          SDL_GetError());
    }
    return false;
  }
  _sdl_started = true;
  if (!_options.headless) {
    // SDL falls back to its off-screen driver when there is no display.
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::string_view name = driver != nullptr ? driver : "";
    if (name == "offscreen" || name == "dummy" || name.empty()) {
      engine::log::Error(
          "No display is available. Run with --headless to play without a window.");
      return false;
    }
  }
  _last_counter = SDL_GetPerformanceCounter();
  return true;
}

void GameApp::StopPlatform() {
  if (_sdl_started) {
    SDL_Quit();
    _sdl_started = false;
  }
}

double GameApp::NextFrameDuration() {
  if (_options.fixed_dt) return *_options.fixed_dt;
  if (_options.headless) return kDefaultFrameSeconds;
  const uint64_t now = SDL_GetPerformanceCounter();
  double seconds = static_cast<double>(now - _last_counter) /
                   static_cast<double>(SDL_GetPerformanceFrequency());
  _last_counter = now;
  if (seconds <= 0) seconds = kDefaultFrameSeconds;
  return seconds > kMaxFrameSeconds ? kMaxFrameSeconds : seconds;
}

bool GameApp::StartGame() {
  try {
    auto settings = Tavrix::GameSettingsInstaller::LoadFile(_assets_dir / "settings.json");
    // Time-service addresses and the ad switch, before any manager starts.
    Tavrix::Configs::Load(_config);
    _storePage = Tavrix::RateUs::StorePageConfig::FromAppConfig(_config);
    _store = engine::OpenKeyValueStore(_options.data_dir);
    _root = std::make_unique<Tavrix::GameRoot>(_time, _scheduler, std::move(settings));
    // Engine services the managers resolve in their wiring.
    Tavrix::Container& container = _root->GetContainer();
    container.Bind<engine::IKeyValueStore>(*_store);
    container.Bind<engine::HttpClient>(_http);
    container.Bind<engine::IClock>(_clock);
    container.Bind<engine::IUrlOpener>(_urlOpener);
    container.Bind(_storePage);
    _root->Install();
    _root->Initialize();
  } catch (const Tavrix::SettingsException& e) {
    engine::log::Error("Cannot start: {}", e.what());
    return false;
  } catch (const Tavrix::ContainerException& e) {
    engine::log::Error("Cannot start, the game is wired wrongly: {}", e.what());
    return false;
  }
  return true;
}

bool GameApp::ShouldStop() const {
  if (_quit_requested) return true;
  return _options.frames && static_cast<int64_t>(_time.FrameCount()) >= *_options.frames;
}

void GameApp::Frame() {
  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    if (event.type == SDL_QUIT) _quit_requested = true;
  }
  _http.Poll();
  _root->Tick();
  _scheduler.Update();
}

int GameApp::Run() {
  if (!StartPlatform()) return 1;
  if (!StartGame()) return 1;
  engine::log::Info("Reelhaven {} started ({})", REELHAVEN_VERSION,
                    _options.headless ? "headless" : "window");
  while (!ShouldStop()) {
    _time.BeginFrame(NextFrameDuration());
    Frame();
  }
  engine::log::Info("Reelhaven stopped after {} frames", _time.FrameCount());
  return 0;
}

}  // namespace app
