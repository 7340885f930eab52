#pragma once
// The shared test rig for anything that runs managers: a fake clock, an
// in-memory store, a fixed-step frame loop and every platform service the
// composition root binds, with recording stand-ins where a test wants to see
// what the game asked of the device. The static configuration is reset when
// the rig goes (and the time servers are cleared when it comes, so nothing
// reaches the network, unless the rig is made with `keepTimeServers`). The
// audio system opens no device unless the rig is made with `sound`: the
// sounds manager then runs silent and renders nothing.
//
//   GameRig rig;                        // services with stand-ins
//   rig.services.urlOpener = &mine;     // optional: a test's own stand-in
//   GameRoot& root = rig.StartRoot();   // the real root, shipped settings
//   rig.Run(60.0);                      // a minute of frames

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "ad/ads_settings.h"
#include "analytics/analytics_wrapper.h"
#include "analytics/desktop_social_sdk.h"
#include "analytics/i_analytics_sdk.h"
#include "config/sheets_config.h"
#include "root/game_root.h"
#include "root/game_save_records.h"
#include "root/game_services.h"
#include "root/game_settings_installer.h"
#include "core/save_manager.h"
#include "core/texts.h"
#include "engine/audio/audio_system.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/net/http_client.h"
#include "engine/platform/url_opener.h"
#include "engine/scene/scene.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/clock.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "rating/store_page_config.h"
#include "sound/privacy_config.h"
#include "sound/sound_files.h"

namespace test_support {

// Remembers the addresses the game asked the device to open.
class RecordingUrlOpener final : public engine::IUrlOpener {
 public:
  std::string Open(const std::string& url) override {
    opened.push_back(url);
    return "";
  }
  std::vector<std::string> opened;
};

// Remembers the analytics events by name.
class RecordingAnalyticsSdk final : public Tavrix::Analytics::IAnalyticsSdk {
 public:
  void ReportEvent(std::string_view name, const Tavrix::Analytics::AnalyticsParameters&) override {
    reported.emplace_back(name);
  }
  void SendEventsBuffer() override {}
  std::vector<std::string> reported;
};

// The shipped settings asset.
Tavrix::GameSettingsInstaller ShippedSettings();
// Reads the shipped text tables (assets/texts/) into `texts`; English shows.
void LoadShippedTexts(Tavrix::Texts& texts);

// A save manager over `store` with the game's records, loaded: what a fresh
// start would read.
std::unique_ptr<Tavrix::SaveManager> LoadSaves(engine::IKeyValueStore& store, const engine::IClock* clock = nullptr);

class GameRig {
 public:
  struct Options {
    bool keepTimeServers = false;
    bool sound = false;
  };
  GameRig() : GameRig(Options{}) {}
  explicit GameRig(Options options);
  ~GameRig();
  GameRig(const GameRig&) = delete;
  GameRig& operator=(const GameRig&) = delete;

  // Builds the real composition root over `services` and installs it; the
  // managers are wired but not started (call root->Initialize(), or Start).
  Tavrix::GameRoot& InstallRoot(Tavrix::GameSettingsInstaller settings = ShippedSettings());
  // InstallRoot, then start-up.
  Tavrix::GameRoot& StartRoot(Tavrix::GameSettingsInstaller settings = ShippedSettings());
  Tavrix::Container& Container() { return root->GetContainer(); }

  // One frame as the game runs it: network, routines, manager ticks.
  void Frame();
  // Frames of `dt` seconds until `seconds` of game time have passed.
  void Run(double seconds, double dt = 1.0);
  void Frames(int n, double dt = 1.0 / 60.0);
  // One frame of the game with `frameScene` up to its layout, in the program's
  // order: manager ticks, components, routines, tweens, layout. The caller
  // draws, if it does, and then ends the frame (frameScene.EndFrame()).
  void SceneFrame(engine::Scene& frameScene);

  // Opens the SQLite store file `path`, as the game keeps it on the device,
  // and points services.store at it (kept until the rig goes); false when it
  // does not open.
  bool UseStoreFile(const std::filesystem::path& path);

 private:
  std::optional<engine::log::Capture> _ownLog;
  std::unique_ptr<engine::IKeyValueStore> _storeFile;

 public:
  // The test's own capture when one is alive as the rig is made, else the
  // rig's.
  engine::log::Capture& log;
  engine::FakeClock clock;
  engine::MemoryKeyValueStore store;
  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  engine::HttpClient http;
  engine::StateDump dump;
  // The shipped text tables, English shown: tests read a text by its key
  // (texts.Get("slot.spin")) or compare with the English text.
  Tavrix::Texts texts;
  engine::AudioSystem audio;
  engine::Scene scene{time, scheduler};
  RecordingUrlOpener opener;
  RecordingAnalyticsSdk analyticsSdk;
  Tavrix::Analytics::AnalyticsWrapper analytics{analyticsSdk};
  Tavrix::Analytics::DesktopSocialSdk socialSdk{scheduler};
  Tavrix::Config::SheetsConfig sheets;  // no online sheets
  Tavrix::Sound::PrivacyConfig privacy;
  Tavrix::RateUs::StorePageConfig storePage;
  Tavrix::Ad::AdsSettings adsSettings;
  Tavrix::Sound::SoundFiles soundFiles;  // none: every sound from its recipe
  // What InstallRoot binds; a test may point a member at its own stand-in.
  Tavrix::GameServices services;
  std::unique_ptr<Tavrix::GameRoot> root;
};

}  // namespace test_support
