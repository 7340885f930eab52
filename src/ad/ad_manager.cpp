/*
 * Decides when ads may run, pays for rewarded ones and passes ad news between the ad wrapper, the
 * event bus and analytics. Inject must come before Initialize, which builds the wrapper, joins its
 * notifications and starts the first cooldown. A show request passes a readiness check, is
 * reported and goes to the wrapper; the ending comes back through OnShowInterstitial or
 * OnShowRewardedAd, which send events, restart the cooldown and report the outcome. Rewards are
 * paid separately, by the callback handed over with the video. The cooldown flag holds back
 * interstitials only, while an active tutorial holds back both kinds.
 */
#include "ad/ad_manager.h"

#include <optional>

#include <cmath>
#include <utility>

#include "ad/ad_config.h"
#include "ad/ad_presenter.h"
#include "ad/ad_sdk.h"
#include "ad/energy_receiver.h"
#include "ad/tutorial_state.h"
#include "analytics/analytics_wrapper.h"
#include "core/container.h"
#include "core/event_manager.h"
#include "core/save_manager.h"
#include "economy/economy_manager.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/store/key_value_store.h"
#include "engine/time/frame_time.h"
#include "events/ad_events.h"
#include "events/economy_events.h"
#include "events/config_events.h"
#include "time/configs.h"
#include "time/time_manager.h"

namespace Tavrix::Ad {

AdManager::AdManager() = default;

AdManager::~AdManager() {
  // The wrapper holds handlers into this manager: it goes first.
  _adWrapper = nullptr;
  // The borrowed _adWrapper pointer is cleared before its owner goes, and the routines follow last
  // because they hold a raw pointer to this manager and reach the wrapper through the holder.
  _wrapperHolder.reset();
  _routines.reset();
}

void AdManager::Inject(Container& container) {
  // Filled by position, so the order must match the members of Services. The references have to be
  // bound here at creation; the pointers start as null and are set below.
  Services services{container.Resolve<EventManager>(),
                    container.Resolve<SaveManager>(),
                    container.Resolve<EconomyManager>(),
                    container.Resolve<TimeUtils::TimeManager>(),
                    container.Resolve<AdConfig>(),
                    container.Scheduler(),
                    nullptr,
                    nullptr,
                    nullptr,
                    nullptr,
                    {},
                    nullptr,
                    nullptr};
  services.energy = &container.Resolve<IEnergyReceiver>();
  services.tutorial = &container.Resolve<ITutorialState>();
  services.analytics = &container.Resolve<Analytics::AnalyticsWrapper>();
  services.store = &container.Resolve<engine::IKeyValueStore>();
  services.settings = container.Resolve<AdsSettings>();
  // Optional plug-ins: a platform ad SDK (none on the desktop, where the demo
  // SDK runs) and an on-screen presenter for the demo's ads.
  services.platformSdk = container.TryResolve<Wrapper::AdSdk>();
  services.presenter = container.TryResolve<Wrapper::IAdPresenter>();
  Inject(services);
  RegisterStateDump(container.Resolve<engine::StateDump>());
}

void AdManager::Inject(const Services& services) {
  // Services has reference members and so cannot be assigned; emplace builds a new one in place,
  // also when Inject is called again.
  _services.emplace(services);
  _routines = std::make_unique<engine::RoutineOwner>(services.scheduler);
}

void AdManager::RegisterStateDump(engine::StateDump& dump) {
  dump.Register("AdManager", [this] { return DumpState(); });
}

// Throws std::logic_error without a prior Inject, and a second call does nothing. With the ad
// feature off it stops early: _adWrapper stays null, so nothing is ever ready, and online ad
// settings are not subscribed to.
void AdManager::Initialize() {
  if (!_services) throw std::logic_error("AdManager: Initialize called before Inject");
  if (_initialized) return;
  _initialized = true;
  if (!Configs::AdFeature) {
    engine::log::Info("AdManager: ads are switched off");
    return;
  }
  if (_services->energy == nullptr)
    engine::log::Warning("AdManager: no energy holder is bound; the spin reward ad is not offered");
  if (_services->analytics == nullptr)
    engine::log::Warning("AdManager: no analytics is bound; ad events are not reported");

  _wrapperHolder = std::make_unique<Wrapper::AdWrapper>(Wrapper::AdWrapper::Services{
      _services->scheduler, _services->store, _services->settings, _services->platformSdk, _services->presenter});
  // CreateWrapper also starts the wrapper. Handlers can still be joined afterwards with an
  // SDK-backed one, because the SDK never notifies from inside the call that caused it.
  _adWrapper = &_wrapperHolder->CreateWrapper();
  _adWrapper->OnShowInterstitial() += [this](bool shown) { OnShowInterstitial(shown); };
  _adWrapper->OnShowRewardedAd() +=
      [this](bool shown, const std::string& placement) { OnShowRewardedAd(shown, placement); };
  _adWrapper->OnOpenGDPR() += [this] { OnOpenGDPR(); };
  _adWrapper->OnRewardLoaded() += [this] { OnRewardLoaded(); };
  _adWrapper->OnStartShowInterstitial() += [this] { OnStartShowInterstitial(); };

  // Start-up counts like an ad just shown: the first interstitial has to wait out a full cooldown.
  TryBlockInterstitial();

  _services->eventManager.Subscribe<Events::AdConfigsLoadedEvent>(this, &AdManager::OnAdConfigsLoaded);
  _services->eventManager.Subscribe<Events::PrivacyAcceptEvent>(this, &AdManager::OnPrivacyAccept);
}

// Needs the cooldown to be over, a loaded ad and no active tutorial. Without a bound tutorial
// state the tutorial counts as inactive.
bool AdManager::IsInterstitialReady() const {
  return Configs::AdFeature && _isShowInterstitial && _adWrapper != nullptr && _adWrapper->IsReadyInterstitial() &&
         !(_services->tutorial != nullptr && _services->tutorial->IsActive());
}

// A missing wrapper counts as settled, so whoever waits for the consent question is not held up
// when ads are off.
bool AdManager::IsConsentSettled() const {
  return !Configs::AdFeature || _adWrapper == nullptr || _adWrapper->IsConsentSettled();
}

// Leaves out the cooldown flag on purpose: a video the player asks for may run while interstitials
// are still held back.
bool AdManager::IsRewardReady() const {
  return Configs::AdFeature && _adWrapper != nullptr && _adWrapper->IsRewardedAdReady() &&
         !(_services->tutorial != nullptr && _services->tutorial->IsActive());
}

// Reads the shared config on each call, so an online change shows at once; 0 before Inject.
int AdManager::CountSpinAdReward() const { return _services.has_value() ? _services->config.CountSpinRewardAd : 0; }

int AdManager::CountCoinAdReward() const { return _services.has_value() ? _services->config.CountCoinRewardAd : 0; }

// Connected here means that the time manager holds online time; no network check is made for it.
bool AdManager::IsConnected() const { return _services.has_value() && _services->timeManager.IsTimeOnline(); }

// Takes the analytics method as a member pointer, so that every kind of report shares one null
// check and the same connection flag.
void AdManager::Report(void (Analytics::AnalyticsWrapper::*report)(const std::string&, const std::string&,
                                                                   const std::string&, bool),
                       std::string_view adType, std::string_view placement, std::string_view result) {
  if (_services->analytics == nullptr) return;
  (_services->analytics->*report)(std::string(adType), std::string(placement), std::string(result), IsConnected());
}

// While the cooldown runs, a call reports nothing. Once it is over, each call reports
// availability: "not_available" if no ad is loaded or the tutorial is active, otherwise "success"
// followed by "start" and the show request.
void AdManager::TryShowInterstitial() {
  const bool ready = IsInterstitialReady();
  if (_isShowInterstitial) {
    Report(&Analytics::AnalyticsWrapper::VideoAdsAvailable, AD_TYPE_INTERSTITIAL, PLACEMENT_INTERSTITIAL_ANALYTICS,
           ready ? "success" : "not_available");
  }
  if (!ready) return;
  Report(&Analytics::AnalyticsWrapper::VideoAdsStarted, AD_TYPE_INTERSTITIAL, PLACEMENT_INTERSTITIAL_ANALYTICS,
         "start");
  // The wrapper gets a different placement string from the one in the reports above; the two
  // constants are not interchangeable.
  _adWrapper->TryShowInterstitial(std::string(PLACEMENT_INTERSTITIAL));
}

void AdManager::TryShowReward(const std::string& placement, Wrapper::PlacementCallback onFinish,
                              Wrapper::PlacementCallback onFall) {
  // Asked once, so that the availability report and the branch below cannot disagree.
  const bool ready = IsRewardReady();
  Report(&Analytics::AnalyticsWrapper::VideoAdsAvailable, AD_TYPE_REWARDED, placement,
         ready ? "success" : "not_available");
  if (ready) {
    Report(&Analytics::AnalyticsWrapper::VideoAdsStarted, AD_TYPE_REWARDED, placement, "start");
    _adWrapper->TryShowRewardedAd(placement, std::move(onFinish), std::move(onFall));
    return;
  }
  // Runs inside this call, before TryShowReward returns, whereas the callbacks given to the
  // wrapper run when the video ends.
  if (onFall) onFall(placement);
}

void AdManager::ShowRewardSpin() {
  // Checked before TryShowReward so that an unavailable ad leaves no report, and so that no video
  // is shown whose energy could not be paid out.
  if (!IsRewardReady() || _services->energy == nullptr) return;
  TryShowReward(std::string(PLACEMENT_SPIN_REWARD), [this](const std::string&) { PaySpins(); });
}

void AdManager::ShowRewardCoin() {
  if (!IsRewardReady()) return;
  TryShowReward(std::string(PLACEMENT_COIN_REWARD), [this](const std::string&) { PayCoins(); });
}

// Runs as the success callback of the spin video. The amount is read now, not when the video
// started, so online settings that arrive during the video already count.
void AdManager::PaySpins() {
  if (_services->energy == nullptr) return;
  _services->energy->AddEnergy(_services->config.CountSpinRewardAd);
  // Saved before the event goes out, so the reward is already stored when listeners react to it.
  _services->saveManager.ForceSave();
  _services->eventManager.Send(Events::RewardFlightEvent{TypePrize::Energy, _services->config.CountSpinRewardAd, {}});
}

void AdManager::PayCoins() {
  _services->economyManager.AddSoftMoney(_services->config.CountCoinRewardAd);
  _services->saveManager.ForceSave();
  _services->eventManager.Send(Events::RewardFlightEvent{TypePrize::Coin, _services->config.CountCoinRewardAd, {}});
}

void AdManager::TryBlockInterstitial() {
  // An earlier cooldown must not live on, or it would lift the block too soon. With 45 seconds and
  // a rewarded ad ending 30 seconds in, the old routine would allow interstitials after 15 more
  // seconds instead of 45.
  _cooldown.Stop();
  double seconds = _services->config.Cooldown;
  // Catches NaN, infinities and negatives, such as an online value of -5, and uses the built-in 45
  // instead. Zero passes as a valid length.
  if (!std::isfinite(seconds) || seconds < 0) {
    const double fallback = AdConfig{}.Cooldown;
    engine::log::Error("AdManager: the interstitial cooldown {0} is not a number of seconds; using {1}", seconds,
                       fallback);
    seconds = fallback;
  }
  // Kept only so that DumpState can show the time left; the routine below is what ends the
  // cooldown. Started at game time 100 with 45 seconds, this holds 145.
  _cooldownEndsAt = _services->scheduler.Time().Time() + seconds;
  _cooldown = _routines->Start(Cooldown(this, seconds));
}

engine::Routine AdManager::Cooldown(AdManager* self, double seconds) {
  self->_isShowInterstitial = false;
  co_await engine::Wait::Seconds(seconds);
  self->_isShowInterstitial = true;
}

// Reads the click flag some frames after the ad ended, so a click notice that arrives in between
// still counts.
engine::Routine AdManager::ReportInterstitialOutcome(AdManager* self) {
  for (int frame = 0; frame < OUTCOME_REPORT_FRAMES; ++frame) co_await engine::Wait::NextFrame();
  const Wrapper::IAdWrapper& wrapper = self->_wrapperHolder->Instanse();
  self->Report(&Analytics::AnalyticsWrapper::VideoAdsWatch, AD_TYPE_INTERSTITIAL, PLACEMENT_INTERSTITIAL_ANALYTICS,
               wrapper.IsCleckLastAd() ? "clicked" : "watched");
}

// The placement is taken by value because the routine outlives the notification, whose string is a
// local of the wrapper.
engine::Routine AdManager::ReportRewardedOutcome(AdManager* self, std::string placement) {
  for (int frame = 0; frame < OUTCOME_REPORT_FRAMES; ++frame) co_await engine::Wait::NextFrame();
  const Wrapper::IAdWrapper& wrapper = self->_wrapperHolder->Instanse();
  // A missing reward outranks a click: a video that was clicked but not watched to its reward is
  // "canceled".
  const char* result = !wrapper.IsWatchReward() ? "canceled" : wrapper.IsCleckLastAd() ? "clicked" : "watched";
  self->Report(&Analytics::AnalyticsWrapper::VideoAdsWatch, AD_TYPE_REWARDED, placement, result);
}

void AdManager::OnStartShowInterstitial() { _services->eventManager.Send(Events::StartShowInterstitialAdEvent{}); }

void AdManager::OnShowInterstitial(bool shown) {
  _routines->Start(ReportInterstitialOutcome(this));
  // A failed display leaves the cooldown alone, so another attempt is allowed as soon as an ad is
  // ready.
  if (!shown) {
    _services->eventManager.Send(Events::InterstitialAdFailedEvent{});
    return;
  }
  TryBlockInterstitial();
  _services->eventManager.Send(Events::ShowInterstitialAdEvent{});
}

// From AdWrapperAndroidIOS, `shown` says whether the reward was earned, so a video closed early
// arrives as false. The cooldown restarts either way.
void AdManager::OnShowRewardedAd(bool shown, const std::string& placement) {
  _services->eventManager.Send(Events::ShowRewardedAdEvent{shown});
  TryBlockInterstitial();
  if (shown) {
    _routines->Start(ReportRewardedOutcome(this, placement));
  } else {
    Report(&Analytics::AnalyticsWrapper::VideoAdsWatch, AD_TYPE_REWARDED, placement, "canceled");
  }
}

void AdManager::OnRewardLoaded() { _services->eventManager.Send(Events::RewardLoadedEvent{}); }

void AdManager::OnOpenGDPR() {
  _consentRequested = true;
  _services->eventManager.Send(Events::OpenPrivacyAcceptEvent{});
}

// The event itself stands for acceptance, so true is passed on; the wrapper then begins loading
// ads if it has not yet.
void AdManager::OnPrivacyAccept() {
  _consentRequested = false;
  if (_adWrapper != nullptr) _adWrapper->ShowGDPR(true);
}

void AdManager::OnAdConfigsLoaded(const Events::AdConfigsLoadedEvent& loaded) {
  // The cooldown is taken over unchecked because TryBlockInterstitial checks it at each start. A
  // running cooldown keeps its old length; the new one applies from the next start.
  if (!loaded.Success) return;
  // A value the sheet does not give keeps the one in force (the sheet's
  // reader has logged a missing column).
  if (loaded.AdOnlineConfig.Cooldown) _services->config.Cooldown = *loaded.AdOnlineConfig.Cooldown;
  // A negative amount would charge the player for watching; the amount in
  // force stays.
  const auto takeReward = [](const char* name, const std::optional<int32_t>& online, int32_t& current) {
    if (!online) return;
    // Zero is accepted and makes the ad pay nothing. With 5 in force, an online -3 is logged and 5
    // stays.
    if (*online < 0) {
      engine::log::Error("AdManager: the online {0} {1} is negative; keeping {2}", name, *online, current);
      return;
    }
    current = *online;
  };
  takeReward("CountSpinRewardAd", loaded.AdOnlineConfig.CountSpinRewardAd, _services->config.CountSpinRewardAd);
  takeReward("CountCoinRewardAd", loaded.AdOnlineConfig.CountCoinRewardAd, _services->config.CountCoinRewardAd);
}

nlohmann::ordered_json AdManager::DumpState() const {
  const bool cooling = _cooldown.IsRunning();
  // Clamped because the end time can pass before the routine has resumed: an end of 145 read at
  // 145.02 gives 0, not a negative rest.
  const double remaining =
      cooling && _services.has_value() ? std::max(0.0, _cooldownEndsAt - _services->scheduler.Time().Time()) : 0.0;
  const auto accepted = _services->store != nullptr ? _services->store->GetInt("PrivacyAccepted").value_or(0) : 0;
  return nlohmann::ordered_json{
      {"AdFeature", Configs::AdFeature},
      {"Wrapper",
       _adWrapper != nullptr ? nlohmann::ordered_json(_services->settings.Wrapper) : nlohmann::ordered_json()},
      {"IsInterstitialReady", IsInterstitialReady()},
      {"IsRewardReady", IsRewardReady()},
      {"InterstitialCooldown",
       {{"Running", cooling},
        {"RemainingSeconds", remaining},
        {"Seconds", _services.has_value() ? _services->config.Cooldown : 0}}},
      {"Consent", {{"PrivacyAccepted", accepted}, {"Requested", _consentRequested}, {"Settled", IsConsentSettled()}}},
      {"CountSpinRewardAd", CountSpinAdReward()},
      {"CountCoinRewardAd", CountCoinAdReward()},
      {"AdWrapper", _wrapperHolder != nullptr ? _wrapperHolder->DumpState() : nlohmann::ordered_json()}};
}

}  // namespace Tavrix::Ad
