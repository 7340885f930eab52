/*
 * Builds an ad manager inside the test process and records what comes out of it as plain text, so
 * a test can compare analytics reports and bus messages as strings. The constructor fills the
 * store, brings up the save store and the wallet, joins the log to the bus and injects the
 * manager; Start then initializes it and Frames moves virtual time on. Whatever must be in force
 * at initialization, such as the tutorial flag or the configured cooldown, is set between
 * construction and Start. The bus log reads the shared energy counter, which shows whether an
 * event came before or after the payment.
 */
#pragma once
// The ad manager with real collaborators (event bus, save store over an
// in-memory key-value store, wallet, trusted clock not yet valid, analytics
// wrapper over a recording SDK) and the desktop ad SDK with a headless
// presenter, driven by frames of virtual time (0.1 s each).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ad/ad_config.h"
#include "ad/ad_manager.h"
#include "ad/ads_settings.h"
#include "ad/energy_receiver.h"
#include "ad/headless_ad_presenter.h"
#include "ad/tutorial_state.h"
#include "analytics/analytics_wrapper.h"
#include "analytics/i_analytics_sdk.h"
#include "core/event_manager.h"
#include "root/game_save_records.h"
#include "core/save_manager.h"
#include "economy/economy_manager.h"
#include "economy/economy_save_data.h"
#include "engine/base/log.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "events/ad_events.h"
#include "support/counting_store.h"
#include "time/configs.h"
#include "time/time_manager.h"
#include "wrapper_rig.h"

namespace ad_test {

using Tavrix::Ad::AdManager;

using test_support::CountingStore;

struct Energy final : Tavrix::Ad::IEnergyReceiver {
  // Adds up rather than keeping the last amount, so a reward of 5 paid twice shows as 10.
  void AddEnergy(int count) override { energy += count; }
  int energy = 0;
};

struct Tutorial final : Tavrix::Ad::ITutorialState {
  bool IsActive() const override { return active; }
  // May be flipped in the middle of a run; the manager's readiness is expected to follow without a
  // new Initialize.
  bool active = false;
};

// Every analytics event as "name value value ...", and the flush requests.
struct RecordingAnalytics final : Tavrix::Analytics::IAnalyticsSdk {
  // Joins the values in the order the parameters iterate and leaves the keys out, which gives
  // lines such as "video_ads_started Rewarded SpinReward start false".
  void ReportEvent(std::string_view name, const Tavrix::Analytics::AnalyticsParameters& parameters) override {
    std::string text(name);
    for (const auto& [key, value] : parameters) {
      text += ' ';
      std::visit(
          [&](const auto& v) {
            // The exact type is tested because std::to_string also takes a bool and would give "1"
            // for true. Types other than bool and int reach the last branch, so they must be
            // appendable to a string.
            if constexpr (std::is_same_v<std::decay_t<decltype(v)>, bool>) {
              text += v ? "true" : "false";
            } else if constexpr (std::is_same_v<std::decay_t<decltype(v)>, int>) {
              text += std::to_string(v);
            } else {
              text += v;
            }
          },
          value);
    }
    events.push_back(text);
  }
  void SendEventsBuffer() override { ++flushes; }

  std::vector<std::string> events;
  int flushes = 0;
};

// The ad records sent on the bus, with the energy at the moment each came.
struct BusLog {
  // The handlers are bound to this object's address, so the log must stay in place for as long as
  // the bus can deliver to it.
  void Join(Tavrix::EventManager& bus) {
    bus.Subscribe<Tavrix::Events::StartShowInterstitialAdEvent>(this, &BusLog::OnStart);
    bus.Subscribe<Tavrix::Events::ShowInterstitialAdEvent>(this, &BusLog::OnShown);
    bus.Subscribe<Tavrix::Events::InterstitialAdFailedEvent>(this, &BusLog::OnFailed);
    bus.Subscribe<Tavrix::Events::ShowRewardedAdEvent>(this, &BusLog::OnRewarded);
    bus.Subscribe<Tavrix::Events::RewardLoadedEvent>(this, &BusLog::OnRewardLoaded);
    bus.Subscribe<Tavrix::Events::OpenPrivacyAcceptEvent>(this, &BusLog::OnOpenPrivacy);
  }
  void OnStart() { items.push_back("StartShowInterstitialAdEvent"); }
  void OnShown() { items.push_back("ShowInterstitialAdEvent"); }
  void OnFailed() { items.push_back("InterstitialAdFailedEvent"); }
  // `energy` must be set before the first rewarded event. It is read during delivery, so "true
  // energy 0" means the reward had not been paid yet.
  void OnRewarded(const Tavrix::Events::ShowRewardedAdEvent& e) {
    items.push_back(std::string("ShowRewardedAdEvent ") + (e.Success ? "true" : "false") + " energy " +
                    std::to_string(energy->energy));
  }
  void OnRewardLoaded() { items.push_back("RewardLoadedEvent"); }
  void OnOpenPrivacy() { items.push_back("OpenPrivacyAcceptEvent"); }
  // Compares the whole text, so a rewarded event is counted only together with its outcome and
  // energy.
  size_t Count(const std::string& item) const {
    return static_cast<size_t>(std::count(items.begin(), items.end(), item));
  }

  const Energy* energy = nullptr;
  std::vector<std::string> items;
};

inline Tavrix::Ad::AdsSettings DemoAds(DemoAdSdkSettings demo = FastDemo()) {
  Tavrix::Ad::AdsSettings settings;
  settings.Demo = std::move(demo);
  return settings;
}

class AdManagerRig {
 public:
  // `privacyAccepted`: the stored answer of an earlier run, if any.
  explicit AdManagerRig(Tavrix::Ad::AdsSettings settings = DemoAds(), std::optional<int> privacyAccepted = 1,
                        bool withEnergy = true) {
    // Written before anything is initialized, as if left by an earlier run; nullopt leaves the key
    // absent, which is the first-run case.
    if (privacyAccepted) store.SetInt("PrivacyAccepted", *privacyAccepted);
    save.Inject(store);
    save.Initialize();
    economy.Inject(events, save, scheduler);
    economy.Initialize();
    bus.energy = &energy;
    bus.Join(events);
    manager.Inject(AdManager::Services{events, save, economy, clock, config, scheduler, withEnergy ? &energy : nullptr,
                                       &tutorial, &analytics, &store, std::move(settings), nullptr, &presenter});
  }
  // Tests change the static Configs, for example AdFeature or the time server list; the reset
  // keeps such a change from reaching the next test.
  ~AdManagerRig() { Tavrix::Configs::ResetToDefaults(); }

  static Tavrix::Ad::AdsSettings Demo(DemoAdSdkSettings demo = FastDemo()) { return DemoAds(std::move(demo)); }

  void Start() { manager.Initialize(); }
  void Frames(int frames) { driver.RunFrames(frames); }

  // The declaration order matters, since members are built from the top down and destroyed from
  // the bottom up. The capture comes first to be there for what the later ones log, and the
  // manager comes last so that it goes while the objects it points to still exist.
  engine::log::Capture capture;
  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  // One scheduler update per frame, ten frames to a virtual second. The lambda holds `this`, so a
  // rig has to stay where it was built.
  engine::FixedStepDriver driver{time, 0.1, [this] { scheduler.Update(); }};
  Tavrix::EventManager events;
  CountingStore store;
  Tavrix::SaveManager save{Tavrix::GameSaveRecords()};
  Tavrix::EconomyManager economy;
  Tavrix::TimeUtils::TimeManager clock;
  Tavrix::Ad::AdConfig config;
  Energy energy;
  Tutorial tutorial;
  RecordingAnalytics analyticsSdk;
  Tavrix::Analytics::AnalyticsWrapper analytics{analyticsSdk};
  HeadlessAdPresenter presenter{scheduler};
  BusLog bus;
  AdManager manager;
};

}  // namespace ad_test
