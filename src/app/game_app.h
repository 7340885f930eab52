#pragma once
// The running game: engine services, the frame loop, and the window or the
// headless surface.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>

#include "ad/ads_settings.h"
#include "analytics/analytics_wrapper.h"
#include "analytics/desktop_analytics_sdk.h"
#include "analytics/desktop_social_sdk.h"
#include "analytics/social_sdk_wrapper.h"
#include "app/options.h"
#include "core/game_root.h"
#include "engine/clock.h"
#include "engine/frame_time.h"
#include "engine/http_client.h"
#include "engine/key_value_store.h"
#include "engine/routine.h"

namespace app {

class GameApp {
 public:
  GameApp(Options options, std::filesystem::path assets_dir, nlohmann::ordered_json config);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Starts the game and runs frames until the player quits, the frame limit
  // is reached or a script ends. Returns the process exit code.
  int Run();

 private:
  bool StartPlatform();
  // Builds the composition root and starts the managers; false (logged) when
  // the settings asset or the wiring is broken.
  bool StartGame();
  void StopPlatform();
  // One frame: input, managers, components, routines, tweens, layout, draw.
  void Frame();
  bool ShouldStop() const;
  double NextFrameDuration();

  Options _options;
  std::filesystem::path _assets_dir;
  nlohmann::ordered_json _config;

  engine::FrameTime _time;
  engine::Scheduler _scheduler{_time};

  engine::SystemClock _clock;
  engine::HttpClient _http;
  std::unique_ptr<engine::IKeyValueStore> _store;
  // Services the managers take from the container: the ad settings of the
  // app configuration, analytics into analytics.jsonl in the data
  // directory, and the social SDK with its wrapper.
  Tavrix::Ad::AdsSettings _adsSettings;
  std::unique_ptr<Tavrix::Analytics::DesktopAnalyticsSdk> _analyticsSdk;
  std::unique_ptr<Tavrix::Analytics::AnalyticsWrapper> _analytics;
  std::unique_ptr<Tavrix::Analytics::DesktopSocialSdk> _socialSdk;
  std::unique_ptr<Tavrix::Analytics::SocialSdkWrapper> _social;
  std::unique_ptr<Tavrix::GameRoot> _root;

  bool _sdl_started = false;
  bool _quit_requested = false;
  uint64_t _last_counter = 0;
};

}  // namespace app
