#pragma once
// The running game: engine services, the frame loop, and the window or the
// headless surface.

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>

#include "app/options.h"
#include "core/game_root.h"
#include "engine/clock.h"
#include "engine/frame_time.h"
#include "engine/http_client.h"
#include "engine/key_value_store.h"
#include "engine/routine.h"
#include "engine/url_opener.h"
#include "rating/store_page_config.h"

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
  engine::SdlUrlOpener _urlOpener;
  // The store page the accepted rate-us prompt opens, from the configuration.
  Tavrix::RateUs::StorePageConfig _storePage;
  std::unique_ptr<engine::IKeyValueStore> _store;
  std::unique_ptr<Tavrix::GameRoot> _root;

  bool _sdl_started = false;
  bool _quit_requested = false;
  uint64_t _last_counter = 0;
};

}  // namespace app
