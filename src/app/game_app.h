#pragma once
// The running game: engine services, the composition root, the scene, the
// frame loop, and the window or the headless surface.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ad/ads_settings.h"
#include "sound/sound_files.h"
#include "analytics/analytics_wrapper.h"
#include "analytics/desktop_analytics_sdk.h"
#include "analytics/desktop_social_sdk.h"
#include "analytics/social_sdk_wrapper.h"
#include "app/options.h"
#include "config/sheets_config.h"
#include "core/texts.h"
#include "root/game_root.h"
#include "engine/audio/audio_system.h"
#include "engine/data/state_dump.h"
#include "engine/net/http_client.h"
#include "engine/platform/sdl_renderer.h"
#include "engine/platform/url_opener.h"
#include "engine/scene/pointer_event.h"
#include "engine/scene/scene.h"
#include "engine/scene/draw_list.h"
#include "engine/scene/scene_drawer.h"
#include "engine/script/script_runner.h"
#include "engine/store/data_directory_lock.h"
#include "engine/store/key_value_store.h"
#include "engine/time/clock.h"
#include "engine/time/frame_stats.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "rating/store_page_config.h"
#include "sound/privacy_config.h"
#include "views/ui/screen_ad_presenter.h"

namespace app {

class GameApp final : private engine::IScriptHost {
 public:
  GameApp(Options options, std::filesystem::path assets_dir, nlohmann::ordered_json config);
  ~GameApp() override;
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Starts the game and runs frames until the player quits, the frame limit
  // is reached or a script ends. Returns the process exit code: 0, 1 when
  // start-up fails, 2 when the script is malformed or one of its commands
  // fails.
  int Run();

  // Run() in three steps, for a host that owns the frame loop (the
  // browser's frame callback): Start() (false when start-up fails), Step()
  // for one frame (false, running none, once the game should stop), then
  // ExitCode().
  bool Start();
  bool Step();
  int ExitCode() const;

 private:
  // Takes the data directory's lock; false (said in one line) when another
  // game holds it.
  bool LockDataDirectory();
  bool StartPlatform();
  bool LoadScript();
  // Builds the composition root, the scene, and starts the managers; false
  // (logged) when the settings asset or the wiring is broken.
  bool StartGame();
  void StopGame();
  // One frame: input, script, managers, components, routines, tweens,
  // layout, drawing, deferred destruction.
  void Frame();
  void PollPlatformEvents();
  // Draws the scene into a list and, when it differs from the frame shown
  // (or the window needs a redraw), onto the window; false when skipped.
  bool Draw();
  // In a window, after a frame that was not drawn: waits for an event or
  // until the next frame is due (a drawn frame waited for the display).
  void WaitForNextFrame(uint64_t frame_start);
  // Rasterises the pictures the first frame shows on the start-up threads;
  // those of the screens beside the window follow in the background (in
  // a window; headless runs make them now as well).
  void WarmPictures();
  // Dump entry "Pictures": {"Rasters", "RasterKB" (kept), "Made" (rasters
  // made so far), "MadeInFrame" (of those, made while a frame waited),
  // "Pending" (asked of the background)}.
  nlohmann::ordered_json DumpPictures() const;
  void UpdateCanvasSize();
  bool ShouldStop() const;
  double NextFrameDuration();

  // Script host: pointer events in reference units (top-left origin), and
  // screenshots drawn when their command runs.
  void OnPointer(engine::ScriptPointer kind, engine::PointF reference_point) override;
  std::string OnScreenshot(const std::string& path) override;
  engine::ScriptTapAim AimNode(const std::string& path) override;
  void OnScroll(engine::PointF reference_point, float notches) override;
  // In a window a script's key goes through the window's event queue, as a
  // key on the keyboard does; headless (or a name SDL does not know) it is
  // handed to the scene at once.
  void OnKey(const std::string& name, bool down) override;
  void HandleKey(const std::string& name, bool down);
  // Focus lost: every held press and key is let go (no automatic spins from
  // a release that never comes) and the sound is muted until it returns.
  void OnFocus(bool gained) override;
  // Reads assets/texts/ and the run's language choices (system locale, --language).
  bool LoadTexts();
  void OnScriptFile(const std::string& path, bool screenshot) override;
  // F5 and `reload-sheets`: the balance sheets fetched and applied again.
  void OnReloadSheets() override;
  bool PreloadPictures();

  Options _options;
  std::filesystem::path _assets_dir;
  nlohmann::ordered_json _config;

  engine::FrameTime _time;
  engine::Scheduler _scheduler{_time};
  engine::SystemClock _clock;
  engine::HttpClient _http;
  engine::DeviceUrlOpener _urlOpener;
  // The store page the accepted rate-us prompt opens, from the configuration.
  Tavrix::RateUs::StorePageConfig _storePage;
  engine::StateDump _dump;
  Tavrix::Config::SheetsConfig _sheets;   // where the online balance sheets live
  Tavrix::Sound::PrivacyConfig _privacy;  // the privacy-policy page
  Tavrix::Texts _texts;                   // assets/texts/, every language
  // Held while the game runs; released after the store has closed.
  std::unique_ptr<engine::DataDirectoryLock> _dataLock;
  std::unique_ptr<engine::IKeyValueStore> _store;
  // Services the managers take from the container: the ad settings of the
  // app configuration, analytics into analytics.jsonl in the data
  // directory, and the social SDK with its wrapper.
  Tavrix::Ad::AdsSettings _adsSettings;
  Tavrix::Sound::SoundFiles _soundFiles;  // assets/sounds/
  std::unique_ptr<Tavrix::Analytics::DesktopAnalyticsSdk> _analyticsSdk;
  std::unique_ptr<Tavrix::Analytics::AnalyticsWrapper> _analytics;
  std::unique_ptr<Tavrix::Analytics::DesktopSocialSdk> _socialSdk;
  std::unique_ptr<Tavrix::Analytics::SocialSdkWrapper> _social;
  std::unique_ptr<engine::SdlRenderer> _renderer;
  std::unique_ptr<engine::AudioSystem> _audio;
  // Ads on screen (closing on their own at the end in headless runs).
  std::unique_ptr<Tavrix::UI::ScreenAdPresenter> _adPresenter;
  std::unique_ptr<engine::Scene> _scene;
  std::unique_ptr<Tavrix::GameRoot> _root;
  engine::SceneDrawer _drawer;
  // This frame's drawing and the one on the window.
  std::unique_ptr<engine::DrawList> _drawing, _shown;
  // Draw the next frame whatever its list: the window was exposed or
  // resized, or pictures arrived that stood in by other sizes.
  bool _redraw = true;
  double _last_drawn_at = 0;  // unscaled game time of the last drawn frame
  double _frame_period = 1.0 / 60.0;  // the display's
  engine::FrameStats _frameStats;

  std::unique_ptr<engine::ScriptRunner> _script;
  std::string _script_name;
  std::string _script_error;

  int _start_exit_code = 0;  // set when Start() fails
  bool _quit_requested = false;
  std::vector<std::string> _held_keys;
  uint64_t _last_counter = 0;
};

}  // namespace app
