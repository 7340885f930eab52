#pragma once
// The game-side owner of advertising: paces interstitials (a cooldown after
// start-up, after every interstitial and after every rewarded ad; never
// during the tutorial), runs the two rewarded flows (extra spins, coins) and
// pays their rewards, turns the wrapper's notifications into event records,
// relays the privacy-consent request and answer, and reports every chance
// to show an ad, every start and every outcome to analytics.
//
// Collaborators from the container: EventManager, SaveManager,
// EconomyManager, TimeUtils::TimeManager and AdConfig (required); the
// energy holder (IEnergyReceiver), the tutorial state (ITutorialState),
// Analytics::AnalyticsWrapper, engine::IKeyValueStore, AdsSettings,
// Wrapper::AdSdk, Wrapper::IAdPresenter and engine::StateDump when bound.
// Bound also as the tutorial's view of the consent question (IConsentState).

#include <nlohmann/json.hpp>

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "ad/ad_wrapper.h"
#include "ad/ads_settings.h"
#include "ad/i_ad_wrapper.h"
#include "engine/time/routine.h"
#include "tutor/consent_state.h"

namespace engine {
class IKeyValueStore;
class StateDump;
}  // namespace engine

namespace Tavrix {
class Container;
class EconomyManager;
class EventManager;
class SaveManager;
namespace Analytics {
class AnalyticsWrapper;
}
namespace Events {
struct AdConfigsLoadedEvent;
}
namespace TimeUtils {
class TimeManager;
}
}  // namespace Tavrix

namespace Tavrix::Ad {

struct AdConfig;
class IEnergyReceiver;
class ITutorialState;

class AdManager final : public Tutor::IConsentState {
 public:
  // Ad types and placements, as given to the wrapper and to analytics.
  static constexpr std::string_view AD_TYPE_INTERSTITIAL = "Interstitial";
  static constexpr std::string_view AD_TYPE_REWARDED = "Rewarded";
  static constexpr std::string_view PLACEMENT_INTERSTITIAL = "OpenBuilding";
  static constexpr std::string_view PLACEMENT_INTERSTITIAL_ANALYTICS = "OpenBuildings";
  static constexpr std::string_view PLACEMENT_SPIN_REWARD = "SpinReward";
  static constexpr std::string_view PLACEMENT_COIN_REWARD = "CoinReward";
  // Frames between an ad's end and the report of how it ended.
  static constexpr int OUTCOME_REPORT_FRAMES = 5;

  struct Services {
    EventManager& eventManager;
    SaveManager& saveManager;
    EconomyManager& economyManager;
    const TimeUtils::TimeManager& timeManager;
    AdConfig& config;
    engine::Scheduler& scheduler;
    IEnergyReceiver* energy = nullptr;
    const ITutorialState* tutorial = nullptr;
    Analytics::AnalyticsWrapper* analytics = nullptr;
    engine::IKeyValueStore* store = nullptr;
    AdsSettings settings;
    Wrapper::AdSdk* platformSdk = nullptr;
    Wrapper::IAdPresenter* presenter = nullptr;
  };

  AdManager();
  ~AdManager() override;
  AdManager(const AdManager&) = delete;
  AdManager& operator=(const AdManager&) = delete;

  void Inject(Container& container);
  void Inject(const Services& services);
  void RegisterStateDump(engine::StateDump& dump);

  // Start-up hook: creates the wrapper (unless Configs::AdFeature is off),
  // joins its notifications, starts the interstitial cooldown and subscribes
  // to the online ad row and the privacy answer.
  void Initialize();

  bool IsInterstitialReady() const;
  // Settled at once when ads are off; otherwise as the wrapper says.
  bool IsConsentSettled() const override;
  bool IsRewardReady() const;
  int CountSpinAdReward() const;
  int CountCoinAdReward() const;

  // Shows an interstitial if one may be shown now.
  void TryShowInterstitial();
  // The general rewarded flow: onFinish(placement) when the video was
  // watched to its reward, onFall(placement) otherwise (at once when none
  // can be shown).
  void TryShowReward(const std::string& placement, Wrapper::PlacementCallback onFinish,
                     Wrapper::PlacementCallback onFall = {});
  // The two flows offered to the player; nothing at all when no rewarded ad
  // is ready.
  void ShowRewardSpin();
  void ShowRewardCoin();

  // False from start-up until the first cooldown has run out, and during
  // every later cooldown.
  bool IsShowInterstitial() const { return _isShowInterstitial; }
  // The wrapper, null when ads are off or before Initialize.
  Wrapper::IAdWrapper* AdWrapper() const { return _adWrapper; }
  Wrapper::AdWrapper* WrapperHolder() const { return _wrapperHolder.get(); }

  // Readiness, the cooldown and the consent state, for state dumps.
  nlohmann::ordered_json DumpState() const;

 private:
  void TryBlockInterstitial();
  static engine::Routine Cooldown(AdManager* self, double seconds);
  static engine::Routine ReportInterstitialOutcome(AdManager* self);
  static engine::Routine ReportRewardedOutcome(AdManager* self, std::string placement);

  void PaySpins();
  void PayCoins();
  bool IsConnected() const;
  void Report(void (Analytics::AnalyticsWrapper::*report)(const std::string&, const std::string&, const std::string&,
                                                          bool),
              std::string_view adType, std::string_view placement, std::string_view result);

  // Wrapper notifications.
  void OnStartShowInterstitial();
  void OnShowInterstitial(bool shown);
  void OnShowRewardedAd(bool shown, const std::string& placement);
  void OnRewardLoaded();
  void OnOpenGDPR();
  // Bus events.
  void OnAdConfigsLoaded(const Events::AdConfigsLoadedEvent& loaded);
  void OnPrivacyAccept();

  // The collaborators; set by Inject.
  std::optional<Services> _services;

  bool _initialized = false;
  bool _isShowInterstitial = false;
  // Scaled game time at which the running cooldown ends.
  double _cooldownEndsAt = 0;
  engine::RoutineHandle _cooldown;
  // The privacy window was asked for and no answer has come yet.
  bool _consentRequested = false;

  std::unique_ptr<engine::RoutineOwner> _routines;
  // Declared after the routines: the wrapper (holding handlers into this
  // manager) goes first.
  std::unique_ptr<Wrapper::AdWrapper> _wrapperHolder;
  Wrapper::IAdWrapper* _adWrapper = nullptr;
};

}  // namespace Tavrix::Ad
