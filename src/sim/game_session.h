#pragma once
// One start of the game for a simulated player: the composition root with
// the simulation's settings over the player's in-memory store, the device
// clock set to the session's start (the trusted clock takes it, as offline),
// frames of virtual time from the engine's fixed-step driver, and the player
// with the views' duties that touch the rules: the slot machine's spin and
// map-change reset, the rival village with its target and digs, the result
// popup that pays, the wheel, the rewarded ads, the privacy window and the
// tutorial's buttons. The session spins until energy runs out and then quits.

#include <cstdint>
#include <memory>
#include <optional>
#include <random>
#include <string>

#include "ad/ads_settings.h"
#include "analytics/analytics_wrapper.h"
#include "analytics/i_analytics_sdk.h"
#include "config/sheets_config.h"
#include "core/texts.h"
#include "root/game_services.h"
#include "engine/audio/audio_system.h"
#include "engine/net/http_client.h"
#include "engine/platform/url_opener.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/clock.h"
#include "engine/time/date_time.h"
#include "rating/store_page_config.h"
#include "sound/sound_files.h"
#include "sim/player_record.h"
#include "sim/sim_balance.h"
#include "sim/sim_options.h"
#include "sound/privacy_config.h"

namespace sim {

// Services every session shares; none of them reaches outside the process.
class SimServices {
 public:
  SimServices();
  engine::HttpClient& Http() { return _http; }  // bound, never asked: no time services, no sheet addresses
  Tavrix::Analytics::AnalyticsWrapper& Analytics() { return _analytics; }
  const Tavrix::Ad::AdsSettings& Ads() const { return _ads; }
  // The rest of what the composition root binds; the scene, the state dump
  // and the social SDK are the session's own.
  Tavrix::GameServices For(engine::IKeyValueStore& store, engine::IClock& clock, engine::Scene& scene,
                           engine::StateDump& dump, Tavrix::Analytics::ISocialSdk& social,
                           Tavrix::Ad::AdsSettings& ads);

 private:
  class NullUrlOpener final : public engine::IUrlOpener {
   public:
    std::string Open(const std::string&) override { return {}; }
  };
  class NullAnalyticsSdk final : public Tavrix::Analytics::IAnalyticsSdk {
   public:
    void ReportEvent(std::string_view, const Tavrix::Analytics::AnalyticsParameters&) override {}
    void SendEventsBuffer() override {}
  };
  engine::HttpClient _http;
  NullAnalyticsSdk _sdk;
  Tavrix::Analytics::AnalyticsWrapper _analytics{_sdk};
  Tavrix::Ad::AdsSettings _ads;
  NullUrlOpener _urls;
  Tavrix::Sound::SoundFiles _soundFiles;  // none: the simulator plays no sound
  engine::AudioSystem _audio{nullptr};   // no device: no sound
  Tavrix::Config::SheetsConfig _sheets;  // no sheet addresses
  Tavrix::Sound::PrivacyConfig _privacy;
  Tavrix::RateUs::StorePageConfig _storePage;
  Tavrix::Texts _texts;  // none: the simulator shows no text
};

// How a player plays.
struct PlayStyle {
  int bet = 1;
  Policy policy = Policy::Greedy;
  int adsPerDay = 0;
  AdReward adReward = AdReward::Spins;
};

// The player's village as a session leaves it, to see what rivals break
// before the next one.
struct VillageSnapshot {
  int map = 0;
  int levels[5] = {};
  bool broken[5] = {};
  int shields = 0;
};

// What lasts between a player's sessions: the store, the device clock, the
// player's own random choices and the record.
struct PlayerState {
  PlayerState(uint64_t seed, engine::DateTime origin);

  engine::MemoryKeyValueStore store;
  engine::FakeClock clock;
  engine::DateTime origin;
  std::mt19937_64 choices;
  PlayerRecord record;
  std::optional<VillageSnapshot> village;
  int64_t adsDay = -1;
  int adsToday = 0;

  double Day() const;
};

// Plays one session starting at the player's clock; returns when the
// player quits.
void PlaySession(const Balance& balance, SimServices& services, const PlayStyle& style, PlayerState& player);

}  // namespace sim
