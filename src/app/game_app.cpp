/*
 * Runs the whole game: brings it up in a fixed order, advances it frame by frame and takes it down
 * again. Start loads the script, locks the data directory, opens the platform and builds the game;
 * the first step that fails decides the exit code. Run then repeats Step until ShouldStop holds,
 * though a browser loop can call Step itself. Step advances _time, then Frame carries it through
 * input, script, managers, scene and tweens to drawing. Window events and script commands end in
 * the same scene input. _drawing and _shown swap after each drawing, so Draw can tell what
 * changed.
 */
#include "app/game_app.h"
#include "engine/platform/sdl_audio_device.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <string_view>
#include <tuple>
#include <utility>

#include "core/container.h"
#include "core/injectable.h"
#include "root/game_settings_installer.h"
#include "root/settings_content_check.h"
#include "core/save_manager.h"
#include "engine/anim/tween_runner.h"
#include "engine/base/log.h"
#include "engine/base/parallel.h"
#include "engine/platform/web/browser_page.h"
#include "engine/scene/input_dispatcher.h"
#include "engine/scene/scene_dump.h"
#include "engine/scene/tap_aim.h"
#include "engine/store/data_directory.h"
#include "config/config_loader.h"
#include "engine/platform/open_key_value_store.h"
#include "scene/main_scene.h"
#include "scene/view_wiring_check.h"
#include "kit/picture_manifest.h"
#include "time/configs.h"

namespace app {
namespace {

// Frame length when nothing else says: headless runs advance by this much
// virtual time per frame, and the window uses it for the first frame.
constexpr double kDefaultFrameSeconds = 1.0 / 60.0;
// A window frame never counts more than this, so a stall (a debugger, the
// window being dragged) does not jump the game forward.
constexpr double kMaxFrameSeconds = 0.25;

// Clear colour for a frame whose draw list leaves part of the target uncovered; a list that covers
// it all is drawn without clearing.
constexpr engine::Color kLetterbox{20, 12, 36, 255};

}  // namespace

GameApp::GameApp(Options options, std::filesystem::path assets_dir, nlohmann::ordered_json config)
    : _options(std::move(options)), _assets_dir(std::move(assets_dir)), _config(std::move(config)) {}

// Also runs after a start that failed part way: resetting an empty pointer does nothing, and
// StopGame tests _adPresenter before using it.
GameApp::~GameApp() { StopGame(); }

// Keeps two running games off the same store, so it must come before StartGame opens that store.
// Only the outcome HeldElsewhere stops the start; any other goes on with whatever lock the attempt
// returned, held in _dataLock.
bool GameApp::LockDataDirectory() {
  // Without a data directory the store lives in memory: nothing to share.
  const auto dir = engine::ResolveDataDirectory(_options.data_dir);
  if (!dir) return true;
  auto attempt = engine::DataDirectoryLock::TryAcquire(*dir);
  if (attempt.outcome == engine::DataDirectoryLock::Outcome::HeldElsewhere) {
    engine::log::Error("Reelhaven is already running with the data directory {}", dir->string());
    return false;
  }
  _dataLock = std::move(attempt.lock);
  return true;
}

// Opens the renderer first, since the draw lists are built on it and StartGame needs it for
// measuring text and preloading pictures. Returns false only when the renderer cannot be opened.
bool GameApp::StartPlatform() {
  // SDL chooses its drivers when its subsystems start, so these variables must be set before the
  // renderer and the audio device are opened. The last argument, 1, replaces a value already in
  // the environment.
  if (_options.headless) {
    // Headless runs never touch a display or a sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  engine::RendererOptions renderer_options;
  renderer_options.headless = _options.headless;
  renderer_options.assets_dir = _assets_dir;
  if (_options.window_size) std::tie(renderer_options.width, renderer_options.height) = *_options.window_size;
  std::string error;
  _renderer = engine::SdlRenderer::Open(renderer_options, error);
  if (!_renderer) {
    engine::log::Error("Cannot start: {}", error);
    return false;
  }
  _renderer->SetWindowIcon(_assets_dir / "pictures" / "coin.svg");
  _audio = std::make_unique<engine::AudioSystem>(engine::OpenSdlAudioDevice(engine::AudioOptions{_options.headless}));
  // Two lists of the same kind: one is filled for the coming frame while the other keeps what was
  // last drawn, for comparison.
  _drawing = std::make_unique<engine::DrawList>(*_renderer);
  _shown = std::make_unique<engine::DrawList>(*_renderer);
  if (SDL_Window* window = _renderer->Window()) {
    // Headless runs rasterise in the frame, so their pictures never depend
    // on a thread's timing.
    _renderer->Pictures().SetBackgroundRasterising(true);
    SDL_DisplayMode mode{};
    // SDL reports a refresh rate of 0 when it does not know it; the period then keeps its earlier
    // value. A 144 Hz display gives 1/144, about 0.0069 seconds.
    if (SDL_GetWindowDisplayMode(window, &mode) == 0 && mode.refresh_rate > 0) _frame_period = 1.0 / mode.refresh_rate;
  }
  // Starting point for NextFrameDuration, which measures each window frame from the previous
  // reading of this counter.
  _last_counter = SDL_GetPerformanceCounter();
  return true;
}

// No script is a success. A file that does not parse fails here and leaves _script_error empty, so
// its exit code comes from Start. The runner calls back into this object as its host, which is why
// StopGame drops it first.
bool GameApp::LoadScript() {
  if (!_options.script) return true;
  auto parsed = engine::LoadScriptFile(*_options.script);
  if (!parsed.Ok()) {
    engine::log::Error("Script stopped: {}", parsed.error);
    return false;
  }
  _script_name = _options.script->string();
  engine::IScriptHost& host = *this;
  _script = std::make_unique<engine::ScriptRunner>(std::move(parsed.commands), _script_name, host, _dump);
  return true;
}

// Builds the game from the configuration outwards: settings and texts, the store and SDKs, the
// root with its services, then the scene. The order carries the wiring, as each later part takes
// pointers or references to earlier ones. Settings and container exceptions from any step become a
// logged failure here, while LoadTexts and PreloadPictures log their own.
bool GameApp::StartGame() {
  try {
    Tavrix::Configs::Load(_config);
    _sheets = Tavrix::Config::SheetsConfig::FromAppConfig(_config);
    _privacy = Tavrix::Sound::PrivacyConfig::FromAppConfig(_config);
    _storePage = Tavrix::RateUs::StorePageConfig::FromAppConfig(_config);
    auto settings = Tavrix::GameSettingsInstaller::LoadFile(_assets_dir / "settings.json");
    if (!LoadTexts()) return false;
    _store = engine::OpenKeyValueStore(_options.data_dir);
    _adsSettings = Tavrix::Ad::AdsSettings::FromAppConfig(_config);
    // Analytics lines go beside the store; without a data directory they are
    // dropped (logged once).
    const auto data_dir = engine::ResolveDataDirectory(_options.data_dir);
    // The privacy notice names where the player's files are.
    _privacy.DataDirectory = data_dir ? data_dir->string() : std::string();
    _analyticsSdk = std::make_unique<Tavrix::Analytics::DesktopAnalyticsSdk>(
        data_dir ? *data_dir / Tavrix::Analytics::DesktopAnalyticsSdk::FILE_NAME : std::filesystem::path(), _clock);
    _analytics = std::make_unique<Tavrix::Analytics::AnalyticsWrapper>(*_analyticsSdk);
    _socialSdk = std::make_unique<Tavrix::Analytics::DesktopSocialSdk>(_scheduler);
    _root = std::make_unique<Tavrix::GameRoot>(_time, _scheduler, std::move(settings));
    _scene = std::make_unique<engine::Scene>(_time, _scheduler);
    _scene->SetMeasureTarget(_renderer.get());
    // The on-screen presenter of the demo ads (an optional plug-in).
    Tavrix::Container& container = _root->GetContainer();
    _adPresenter = std::make_unique<Tavrix::UI::ScreenAdPresenter>(_scheduler, _options.headless);
    _adPresenter->Attach(_scene.get());
    container.Bind<Tavrix::Ad::Wrapper::IAdPresenter>(*_adPresenter);
    // The services the managers resolve in their wiring, all bound first.
    Tavrix::GameServices services;
    services.store = _store.get();
    services.clock = &_clock;
    services.http = &_http;
    services.dump = &_dump;
    services.urlOpener = &_urlOpener;
    services.audio = _audio.get();
    services.scene = _scene.get();
    services.analytics = _analytics.get();
    services.socialSdk = _socialSdk.get();
    services.sheets = &_sheets;
    services.privacy = &_privacy;
    services.storePage = &_storePage;
    services.adsSettings = &_adsSettings;
    services.texts = &_texts;
    _soundFiles = Tavrix::Sound::SoundFiles(_assets_dir / "sounds");
    services.soundFiles = &_soundFiles;
    _root->Install(services);
    // Tells the check whether a picture exists: the name coin is found as pictures/coin.svg or
    // pictures/coin.png. With the error_code argument, a path that cannot be examined counts as
    // absent instead of throwing.
    Tavrix::CheckSettingsContent(container, [pictures = _assets_dir / "pictures"](const std::string& name) {
      std::error_code error;
      return std::filesystem::is_regular_file(pictures / (name + ".svg"), error) ||
             std::filesystem::is_regular_file(pictures / (name + ".png"), error);
    });

    // Components are injected before their creation hooks; their first
    // frame comes after every manager has started.
    _dump.Register("Scene", [this] { return engine::DumpScene(*_scene); });
    _dump.Register("Frames", [this] { return _frameStats.Take(); });
    _dump.Register("Pictures", [this] { return DumpPictures(); });
    _scene->SetInjector(Tavrix::MakeInjector<engine::Component>(container));
    // Possible only now, since UpdateCanvasSize returns early until both the scene and the
    // renderer exist. The views are then built on a canvas that already has its real size.
    UpdateCanvasSize();
    Tavrix::Scene::BuildMainScene(*_scene);
    Tavrix::Scene::CheckViewWiring(*_scene);
    // Asked before Initialize, so that nothing the managers store while starting can make a first
    // run look like a later one.
    const bool first_run = !_store->HasKey("SaveDatas");
    _root->Initialize();
    // A first start writes the fresh progress at once, so the store holds a
    // complete save from the first run on, not only after the first change.
    if (first_run) container.Resolve<Tavrix::SaveManager>().ForceSave();
    // The social SDK starts once and reports the activation.
    _social = std::make_unique<Tavrix::Analytics::SocialSdkWrapper>();
    Tavrix::InjectComponent(container, *_social);
  } catch (const Tavrix::SettingsException& e) {
    engine::log::Error("Cannot start: {}", e.what());
    return false;
  } catch (const Tavrix::ContainerException& e) {
    engine::log::Error("Cannot start, the game is wired wrongly: {}", e.what());
    return false;
  }

  // Comes after the scene is built and the managers have started, because the list of names is
  // worked out with the game's container.
  return PreloadPictures();
}

// Loads the language tables and then settles two separate choices: the system's language from the
// environment and, if given, the one from the command line. A command-line language without a
// table stops the start instead of falling back silently.
bool GameApp::LoadTexts() {
  try {
    _texts.LoadDirectory(_assets_dir / "texts");
  } catch (const Tavrix::TextsException& e) {
    engine::log::Error("Cannot start: {}", e.what());
    return false;
  }
  // The system's language: the first of the locale variables that is set.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // A variable that is set but empty counts as unset: with LC_ALL empty and LANG=de_DE.UTF-8,
    // the value of LANG is used.
    if (value == nullptr || *value == '\0') continue;
    _texts.systemLanguage = Tavrix::LanguageOfLocale(value);
    break;
  }
  if (_options.language) {
    if (!_texts.HasLanguage(*_options.language)) {
      std::string known;
      // The separator goes before every code but the first, giving for example: en, de, fr.
      for (const auto& language : _texts.Languages()) known += (known.empty() ? "" : ", ") + language.code;
      engine::log::Error("Cannot start: --language {}: there is no table for it (the game has {})", *_options.language,
                         known);
      return false;
    }
    _texts.runLanguage = _options.language;
  }
  return true;
}

// One missing or broken picture is enough to stop the start, so the fault shows at once and not
// when a screen first needs it. The log gives the number of errors but only the first in full.
bool GameApp::PreloadPictures() {
  const auto names = Tavrix::Scene::PictureManifest::Global().Names(_root->GetContainer());
  const auto errors = _renderer->Pictures().Preload(names);
  if (!errors.empty()) {
    engine::log::Error("Cannot start: {} of {} pictures are missing or broken (first: {})", errors.size(), names.size(),
                       errors.front());
    return false;
  }
  engine::log::Info("Preloaded {} pictures", names.size());
  return true;
}

void GameApp::StopGame() {
  // Views go before the managers they hold, managers before the services.
  _script.reset();
  // The presenter holds a plain pointer to the scene, so it must let go before the scene is
  // destroyed.
  if (_adPresenter) _adPresenter->Attach(nullptr);
  _scene.reset();
  _social.reset();
  // Tweens and routines are stopped while the managers still exist, so none of them can run
  // against a manager that is gone.
  engine::TweenRunner::Main().KillAll();
  _scheduler.StopAll();
  _root.reset();
  _audio.reset();
  _renderer.reset();
}

// Called once during the start and again on each size change. The window size is set only when it
// differs, while the safe top is written every time.
void GameApp::UpdateCanvasSize() {
  if (!_scene || !_renderer) return;
  engine::Canvas& canvas = _scene->GetCanvas();
  const engine::SizeF size = _renderer->PixelSize();
  if (size != canvas.WindowSize()) canvas.SetWindowSize(size);
  canvas.SetSafeTop(static_cast<float>(_options.safe_top));
}

double GameApp::NextFrameDuration() {
  if (_options.fixed_dt) return *_options.fixed_dt;
  if (_options.headless) return kDefaultFrameSeconds;
  const uint64_t now = SDL_GetPerformanceCounter();
  double seconds = static_cast<double>(now - _last_counter) / static_cast<double>(SDL_GetPerformanceFrequency());
  _last_counter = now;
  if (seconds <= 0) seconds = kDefaultFrameSeconds;
  return seconds > kMaxFrameSeconds ? kMaxFrameSeconds : seconds;
}

// Checked by Step before a new frame begins, so a limit of 3 lets frames 1 to 3 run in full and
// stops before the fourth. A quit or a script error likewise takes effect only after the current
// frame has finished.
bool GameApp::ShouldStop() const {
  if (_quit_requested || !_script_error.empty()) return true;
  if (_script && _script->Finished()) return true;
  return _options.frames && static_cast<int64_t>(_time.FrameCount()) >= *_options.frames;
}

// Empties SDL's queue at the start of a frame and turns each event into scene input, a key change
// or a redraw request.
void GameApp::PollPlatformEvents() {
  // Mouse coordinates are in window points; the renderer may have more
  // pixels (high-density displays).
  float scale_x = 1, scale_y = 1;
  if (SDL_Window* window = _renderer->Window()) {
    int w = 0, h = 0;
    SDL_GetWindowSize(window, &w, &h);
    const engine::SizeF pixels = _renderer->PixelSize();
    // A window reporting no size keeps the scale at 1, which avoids a division by zero. A window
    // 800 points wide with 1600 pixels gives a scale of 2, so a click at x = 100 lands on pixel
    // 200.
    if (w > 0 && h > 0) {
      scale_x = pixels.w / static_cast<float>(w);
      scale_y = pixels.h / static_cast<float>(h);
    }
  }
  auto at = [&](int x, int y) {
    return engine::PointF{static_cast<float>(x) * scale_x, static_cast<float>(y) * scale_y};
  };

  SDL_Event event;
  while (SDL_PollEvent(&event) != 0) {
    switch (event.type) {
      case SDL_QUIT:
        _quit_requested = true;
        break;
      case SDL_RENDER_TARGETS_RESET:
      case SDL_RENDER_DEVICE_RESET:
        // The kept canvas no longer holds valid pixels after a reset, so a partial redraw over it
        // would show garbage; the next frame is drawn whole.
        _renderer->DropCanvas();
        _redraw = true;
        break;
      case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
          UpdateCanvasSize();
          _renderer->KeepRasters(engine::SdlRenderer::DEFAULT_KEPT_WINDOW_AREAS);
          _redraw = true;
        } else if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SHOWN ||
                   event.window.event == SDL_WINDOWEVENT_RESTORED || event.window.event == SDL_WINDOWEVENT_MAXIMIZED) {
          _redraw = true;
        } else if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST)
          OnFocus(false);
        else if (event.window.event == SDL_WINDOWEVENT_FOCUS_GAINED)
          OnFocus(true);
        break;
      case SDL_KEYDOWN:
      case SDL_KEYUP: {
        // SDL repeats the press while a key is held; only the first one counts.
        if (event.key.repeat != 0) break;
        std::string name = SDL_GetKeyName(event.key.keysym.sym);
        // Key names are compared in lower case, as in the test for f5, and both Enter keys are
        // given the one name return.
        for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (name == "keypad enter") name = "return";
        HandleKey(name, event.type == SDL_KEYDOWN);
        break;
      }
      case SDL_MOUSEBUTTONDOWN:
        if (event.button.button == SDL_BUTTON_LEFT) {
          _scene->Input().Dispatch({engine::PointerKind::Down, at(event.button.x, event.button.y), {}});
        }
        break;
      case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) {
          _scene->Input().Dispatch({engine::PointerKind::Up, at(event.button.x, event.button.y), {}});
        }
        break;
      case SDL_MOUSEMOTION:
        _scene->Input().Dispatch({engine::PointerKind::Move, at(event.motion.x, event.motion.y), {}});
        break;
      case SDL_MOUSEWHEEL: {
        // The pointer position is asked for separately, because the wheel's x and y are scroll
        // amounts, not a place.
        int x = 0, y = 0;
        SDL_GetMouseState(&x, &y);
        _scene->Input().Dispatch({engine::PointerKind::Wheel,
                                  at(x, y),
                                  {static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)}});
        break;
      }
      default:
        break;
    }
  }
}

// Script positions are in reference coordinates and are converted to screen ones here. The event
// goes straight to the scene without passing through SDL, so it works the same without a window.
void GameApp::OnPointer(engine::ScriptPointer kind, engine::PointF reference_point) {
  engine::PointerEvent event;
  event.position = engine::ScriptToScreen(*_scene, reference_point);
  switch (kind) {
    case engine::ScriptPointer::Down:
      event.kind = engine::PointerKind::Down;
      break;
    case engine::ScriptPointer::Move:
      event.kind = engine::PointerKind::Move;
      break;
    case engine::ScriptPointer::Up:
      event.kind = engine::PointerKind::Up;
      break;
  }
  _scene->Input().Dispatch(event);
}

engine::ScriptTapAim GameApp::AimNode(const std::string& path) {
  // The layout of this frame so far, as the hit test of a real tap sees it.
  _scene->Layout();
  const engine::TapAim aim = engine::AimTap(*_scene, path);
  // When no node can be aimed at, the first value is false and the refusal carries the reason back
  // to the script.
  return {aim.node != nullptr, aim.point, aim.refusal};
}

void GameApp::OnScroll(engine::PointF reference_point, float notches) {
  _scene->Input().Dispatch({engine::PointerKind::Wheel, engine::ScriptToScreen(*_scene, reference_point), {0, notches}});
}

// With a window, the key is queued as a real SDL event and takes the same path as a player's. As
// the script runs after the queue is read, it is handled at the start of the next frame. Headless
// runs, and names SDL does not know, go straight to HandleKey in the current frame.
void GameApp::OnKey(const std::string& name, bool down) {
  SDL_Window* window = _renderer->Window();
  const SDL_Keycode code = SDL_GetKeyFromName(name.c_str());
  if (_options.headless || window == nullptr || code == SDLK_UNKNOWN) {
    HandleKey(name, down);
    return;
  }
  // Clearing the event also leaves repeat at 0; any other value would make PollPlatformEvents
  // ignore the key.
  SDL_Event event{};
  event.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  event.key.windowID = SDL_GetWindowID(window);
  event.key.state = down ? SDL_PRESSED : SDL_RELEASED;
  event.key.keysym.sym = code;
  event.key.keysym.scancode = SDL_GetScancodeFromKey(code);
  if (SDL_PushEvent(&event) < 0) {
    engine::log::Warning("Key {} not queued ({}); handled at once", name, SDL_GetError());
    HandleKey(name, down);
  }
}

void GameApp::OnReloadSheets() {
  if (_root != nullptr) _root->GetContainer().Resolve<Tavrix::Config::ConfigLoader>().Reload();
}

// Keeps _held_keys in step with what the scene has been told, so presses and releases always reach
// it in pairs, whether they come from the keyboard, a script or a loss of focus.
void GameApp::HandleKey(const std::string& name, bool down) {
  const auto held = std::find(_held_keys.begin(), _held_keys.end(), name);
  if (down == (held != _held_keys.end())) return;  // a press of a held key, or a lone release
  // A designer's key: whatever is on screen, the sheets are fetched again.
  if (down && name == "f5") OnReloadSheets();
  if (down)
    _held_keys.push_back(name);
  else
    _held_keys.erase(held);
  _scene->Input().DispatchKey({name, down});
}

void GameApp::OnFocus(bool gained) {
  if (!gained) {
    _scene->Input().Cancel();
    // HandleKey removes each name from _held_keys, so the loop walks a copy; the copy also keeps
    // the name alive until it has been dispatched. The player's real release later finds the key
    // no longer held and is dropped.
    for (const std::string& name : std::vector<std::string>(_held_keys)) HandleKey(name, false);
  }
  _audio->SetMuted(!gained);
  engine::log::Info(gained ? "Focus regained" : "Focus lost: presses released, sound muted");
}

void GameApp::OnScriptFile(const std::string& path, bool screenshot) {
  engine::browser::ShowScriptFile(path, screenshot);
}

std::string GameApp::OnScreenshot(const std::string& path) {
  // The frame as it stands when the command runs, as a dump sees it: a tap
  // later in the same frame (one that starts a spin) is not in the picture.
  // Drawn whole the way frames are, so it has the pixels a window shows;
  // the canvas then holds this list.
  _scene->Layout();
  _drawing->Reset();
  _drawer.Draw(*_scene, *_drawing);
  _drawing->HideCovered();
  _renderer->DrawFrame(*_drawing, nullptr,
                       _drawing->CoversTarget() ? std::nullopt : std::optional<engine::Color>(kLetterbox));
  std::swap(_drawing, _shown);
  return _renderer->SaveScreenshot(path);
}

// Builds the frame's list and draws it only if something asks for it; returns whether it drew,
// which tells Frame whether to present. After a skipped frame _shown is unchanged, so the next
// comparison is still with what is on screen and no change gets lost.
bool GameApp::Draw() {
  _drawing->Reset();
  _drawer.Draw(*_scene, *_drawing);
  const engine::DrawList::Difference difference = _drawing->Compare(*_shown);
  const double now = _time.UnscaledTime();
  // A change of slow idle animations alone waits for their rate.
  const bool due = difference.full || (!difference.same && now - _last_drawn_at >= 1.0 / difference.idle_rate - 1e-9);
  if (!_redraw && !due) return false;
  // Only the pixels that changed are redrawn, unless something outside the
  // lists (a resize, an exposed window, a picture just rasterised) asks
  // for the whole frame.
  const std::optional<std::vector<engine::RectF>> parts = _redraw ? std::nullopt : _drawing->Damage(*_shown);
  _drawing->HideCovered();
  const std::optional<engine::Color> clear =
      _drawing->CoversTarget() ? std::nullopt : std::optional<engine::Color>(kLetterbox);
  // A null list of parts means the whole frame. The renderer reports whether it really drew only
  // parts, and that is what the statistics count.
  const bool partial = _renderer->DrawFrame(*_drawing, parts ? &*parts : nullptr, clear);
  _frameStats.CountPartial(partial);
  std::swap(_drawing, _shown);
  _redraw = false;
  _last_drawn_at = now;
  return true;
}

// Called only for frames that drew nothing, which would otherwise follow each other without a
// pause and keep a processor busy.
void GameApp::WaitForNextFrame(uint64_t frame_start) {
#if defined(__EMSCRIPTEN__)
  // The browser calls each frame itself; a wait would block its only thread.
  (void)frame_start;
#else
  if (_renderer->Window() == nullptr) return;
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frame_start) / frequency;
  // At 60 Hz the period is about 16.67 ms, so a frame that took 4 ms waits 12, the fraction being
  // cut off. A frame that overran gives zero or less and does not wait.
  const int wait_ms = static_cast<int>((_frame_period - spent) * 1000);
  // An event (input, expose, quit) ends the wait at once; it stays queued.
  if (wait_ms > 0) SDL_WaitEventTimeout(nullptr, wait_ms);
#endif
}

// Rasterises the first frame's pictures together before Draw needs them. The list built here
// serves only to find them: it is not swapped into _shown, and Draw resets and fills it again.
void GameApp::WarmPictures() {
  _drawing->Reset();
  _drawer.Draw(*_scene, *_drawing);
  const uint64_t start = SDL_GetPerformanceCounter();
  const engine::SdlRenderer::Warmed warmed = _renderer->WarmPictures(*_drawing);
  const double ms =
      1000.0 * static_cast<double>(SDL_GetPerformanceCounter() - start) / static_cast<double>(SDL_GetPerformanceFrequency());
  engine::log::Info("Rasterised {} pictures of the first frame in {:.0f} ms on {} threads; {} more in the background",
                    warmed.now, ms, engine::WorkerCount(warmed.now), warmed.ahead);
}

nlohmann::ordered_json GameApp::DumpPictures() const {
  const engine::PictureLibrary& pictures = _renderer->Pictures();
  return {{"Rasters", pictures.RasterCount()},
          {"RasterKB", pictures.RasterBytes() / 1024},
          {"Made", pictures.RasterisationCount()},
          {"MadeInFrame", pictures.MadeInFrameCount()},
          {"Pending", pictures.PendingCount()}};
}

// One frame in a fixed order: input and script come first so that managers and scene answer them
// in the same frame, and layout comes last so that Draw sees final positions. The script and
// tweens take DeltaTime, while the audio takes the unscaled time.
void GameApp::Frame() {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const uint64_t start = SDL_GetPerformanceCounter();
  PollPlatformEvents();
  // A picture finished in the background changes no draw list, so Draw would not notice it without
  // this request.
  if (_renderer->Pictures().TakeFinished() > 0) _redraw = true;
  if (_script) {
    _script->Update(_time.DeltaTime());
    // Only the first error is kept and logged; it makes ShouldStop end the run before the next
    // frame.
    if (!_script->Error().empty() && _script_error.empty()) {
      _script_error = _script->Error();
      engine::log::Error("Script stopped: {}", _script_error);
    }
  }
  _http.Poll();
  _audio->Update(_time.UnscaledDeltaTime());
  _root->Tick();
  _scene->Update();
  _scheduler.Update();
  engine::TweenRunner::Main().Update(_time.DeltaTime());
  _scene->Layout();
  // The screens' content exists once their components have started.
  if (_time.FrameCount() == 1) WarmPictures();
  const uint64_t updated = SDL_GetPerformanceCounter();
  const bool drawn = Draw();
  const uint64_t drew = SDL_GetPerformanceCounter();
  if (drawn) _renderer->Present();
  const uint64_t presented = SDL_GetPerformanceCounter();
  _scene->EndFrame();
  _frameStats.Add(static_cast<double>(updated - start) / frequency, static_cast<double>(drew - updated) / frequency,
                  static_cast<double>(presented - drew) / frequency, drawn);
  if (!drawn) WaitForNextFrame(start);
}

// Each step runs only if the one before it succeeded. The script comes first, so a broken one is
// reported before any lock is taken or window opened. The code is 2 for a script that does not
// load and 1 for any other failure.
bool GameApp::Start() {
  _start_exit_code = !LoadScript() ? 2 : !LockDataDirectory() || !StartPlatform() || !StartGame() ? 1 : 0;
  if (_start_exit_code != 0) return false;
  engine::log::Info("Reelhaven {} started ({})", REELHAVEN_VERSION, _options.headless ? "headless" : "window");
  return true;
}

bool GameApp::Step() {
  if (ShouldStop()) return false;
  // The time moves on before anything in the frame runs, since every part of Frame reads its delta
  // or count from _time; the first frame therefore counts as 1.
  _time.BeginFrame(NextFrameDuration());
  Frame();
  if (_time.FrameCount() == 1) engine::browser::ReportFirstFrame();
  return true;
}

// A failed start takes precedence over a script error. A script that stopped gives its own code
// while the runner still holds the error, and otherwise 2; a run without errors gives 0.
int GameApp::ExitCode() const {
  if (_start_exit_code != 0) return _start_exit_code;
  if (_script_error.empty()) return 0;
  return _script && !_script->Error().empty() ? _script->ErrorExitCode() : 2;
}

int GameApp::Run() {
  if (!Start()) return ExitCode();
  while (Step()) {
  }
  engine::log::Info("Reelhaven stopped after {} frames", _time.FrameCount());
  return ExitCode();
}

}  // namespace app
