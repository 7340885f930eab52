/*
 * Drives the ad SDK through start-up, consent, loading and showing, and turns its notices into the
 * wrapper's own notifications. Start leads to OnSdkInitialized, which either loads ads at once or
 * asks for consent and waits for ShowGDPR. From then on each unit keeps itself supplied: a closed
 * or undisplayable ad requests the next one, and a failed load is retried after a delay. The click
 * and reward flags describe the latest show request and are cleared by the next.
 */
#include "ad/ad_wrapper_android_ios.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/store/key_value_store.h"

namespace Tavrix::Ad::Wrapper {

AdWrapperAndroidIOS::AdWrapperAndroidIOS(AdSdk& sdk, AdConfig config, engine::IKeyValueStore* store,
                                         engine::Scheduler& scheduler)
    : _sdk(sdk), _config(std::move(config)), _store(store), _routines(scheduler) {}

void AdWrapperAndroidIOS::Start() {
  if (_started) return;
  _started = true;
  // Set before InitializeSdk, so the notice that start-up is complete finds its handler.
  _sdk.SetInitializedHandler([this](const SdkConfiguration& configuration) { OnSdkInitialized(configuration); });
  _sdk.SetSdkKey(_config.SdkKey);
  _sdk.InitializeSdk();
}

// Before InitializeAds nothing has been requested, so the SDK is not even asked.
bool AdWrapperAndroidIOS::IsReadyInterstitial() const {
  return _adsInitialized && _sdk.IsInterstitialReady(_config.InterstitialAdUnitId);
}

bool AdWrapperAndroidIOS::IsRewardedAdReady() const {
  return _adsInitialized && _sdk.IsRewardedAdReady(_config.RewardedAdUnitId);
}

// A stored acceptance of 1 outranks the SDK's dialog state. Without it, Applies waits for the
// player, while DoesNotApply and Unknown load at once. A null store counts as not accepted.
void AdWrapperAndroidIOS::OnSdkInitialized(const SdkConfiguration& configuration) {
  _sdkInitialized = true;
  const int64_t accepted = _store != nullptr ? _store->GetInt(PRIVACY_ACCEPTED_KEY).value_or(0) : 0;
  if (accepted == 1) {
    if (!_sdk.HasUserConsent()) _sdk.SetHasUserConsent(true);
    InitializeAds();
    return;
  }
  if (configuration.ConsentDialogState == ConsentDialogState::Applies) {
    // Nothing loads until the player answers (ShowGDPR).
    _waitingForConsent = true;
    // Invoked after the flag is set, so a handler that answers at once through ShowGDPR leaves the
    // flag cleared.
    _onOpenGDPR.Invoke();
    return;
  }
  InitializeAds();
}

// Either answer starts the ads; a refusal is only passed to the SDK. Consent is set first so that
// the first load request is made under it.
void AdWrapperAndroidIOS::ShowGDPR(bool success) {
  _waitingForConsent = false;
  _sdk.SetHasUserConsent(success);
  InitializeAds();
}

void AdWrapperAndroidIOS::InitializeAds() {
  // Once: a second consent answer only updates the consent.
  if (_adsInitialized) return;
  _adsInitialized = true;
  InitializeInterstitialAds();
  InitializeRewardedAds();
}

void AdWrapperAndroidIOS::InitializeInterstitialAds() {
  InterstitialHandlers handlers;
  // An empty lambda rather than an unset handler, since calling an empty std::function throws.
  handlers.OnLoaded = [] {};
  handlers.OnLoadFailed = [this](int code) { OnInterstitialLoadFailed(code); };
  handlers.OnDisplayFailed = [this](int code) { OnInterstitialDisplayFailed(code); };
  handlers.OnHidden = [this] { OnInterstitialHidden(); };
  handlers.OnDisplayed = [] {};
  handlers.OnClicked = [this] { _isCleckLastAd = true; };
  // Registered before the first load, so its result has somewhere to go.
  _sdk.SetInterstitialHandlers(std::move(handlers));
  LoadInterstitial();
}

void AdWrapperAndroidIOS::InitializeRewardedAds() {
  RewardedHandlers handlers;
  handlers.OnLoaded = [this] { OnRewardedLoaded(); };
  handlers.OnLoadFailed = [this](int code) { OnRewardedLoadFailed(code); };
  handlers.OnDisplayFailed = [this](int code) { OnRewardedDisplayFailed(code); };
  handlers.OnDisplayed = [] {};
  handlers.OnClicked = [this] { _isCleckLastAd = true; };
  handlers.OnHidden = [this] { OnRewardedHidden(); };
  // Only noted here; whether the video pays is decided when it closes, in OnRewardedHidden.
  handlers.OnRewardReceived = [this] { _isWatchReward = true; };
  _sdk.SetRewardedHandlers(std::move(handlers));
  LoadRewardedAd();
}

void AdWrapperAndroidIOS::LoadInterstitial() { _sdk.LoadInterstitial(_config.InterstitialAdUnitId); }

void AdWrapperAndroidIOS::LoadRewardedAd() { _sdk.LoadRewardedAd(_config.RewardedAdUnitId); }

// Waits in unscaled time, so slowing or pausing game time does not hold up the retry.
engine::Routine AdWrapperAndroidIOS::LoadLater(AdWrapperAndroidIOS* self, bool interstitial, double seconds) {
  co_await engine::Wait::SecondsUnscaled(seconds);
  if (interstitial) {
    self->LoadInterstitial();
  } else {
    self->LoadRewardedAd();
  }
}

void AdWrapperAndroidIOS::TryShowInterstitial(const std::string& placement) {
  // Cleared even if no ad can be shown, so an old click is not counted for this request.
  _isCleckLastAd = false;
  if (!IsReadyInterstitial()) return;
  // Listeners hear of the ad before the SDK is asked to show it.
  _onStartShowInterstitial.Invoke();
  _curPlacement = placement;
  _sdk.ShowInterstitial(_config.InterstitialAdUnitId, placement);
}

void AdWrapperAndroidIOS::TryShowRewardedAd(const std::string& placement, PlacementCallback callbackSuccess,
                                            PlacementCallback callbackFailure) {
  _isCleckLastAd = false;
  _isWatchReward = false;
  if (!IsRewardedAdReady()) return;
  // Remembered before the show request, so that an SDK answering at once
  // still finds the callbacks and the placement of this video.
  _callbackSuccess = std::move(callbackSuccess);
  _callbackFailure = std::move(callbackFailure);
  _curPlacement = placement;
  _sdk.ShowRewardedAd(_config.RewardedAdUnitId, placement);
}

void AdWrapperAndroidIOS::OnInterstitialLoadFailed(int /*errorCode*/) {
  // Keeps at most one retry pending for this unit. If the retried load fails too, this handler
  // runs again, so attempts go on until one succeeds.
  _interstitialRetry.Stop();
  _interstitialRetry = _routines.Start(LoadLater(this, true, RELOAD_DELAY_SECONDS));
}

void AdWrapperAndroidIOS::OnInterstitialDisplayFailed(int errorCode) {
  // The replacement is requested before listeners are told that this ad is over.
  LoadInterstitial();
  _onShowInterstitial.Invoke(false);
  engine::log::Error("AdWrapperAndroidIOS: interstitial failed to display, error code {0}", errorCode);
}

void AdWrapperAndroidIOS::OnInterstitialHidden() {
  LoadInterstitial();
  _onShowInterstitial.Invoke(true);
}

void AdWrapperAndroidIOS::OnRewardedLoaded() { _onRewardLoaded.Invoke(); }

void AdWrapperAndroidIOS::OnRewardedLoadFailed(int errorCode) {
  _rewardedRetry.Stop();
  _rewardedRetry = _routines.Start(LoadLater(this, false, RELOAD_DELAY_SECONDS));
  engine::log::Error("AdWrapperAndroidIOS: rewarded video failed to load, error code {0}", errorCode);
}

void AdWrapperAndroidIOS::OnRewardedDisplayFailed(int errorCode) {
  // A video that could not be displayed ends as unwatched, so the failure callback runs.
  FinishRewarded(false);
  LoadRewardedAd();
  engine::log::Error("AdWrapperAndroidIOS: rewarded video failed to display, error code {0}", errorCode);
}

void AdWrapperAndroidIOS::OnRewardedHidden() {
  // The reward notice has to come before this one to count. A video closed early leaves the flag
  // false and ends in the failure callback.
  FinishRewarded(_isWatchReward);
  LoadRewardedAd();
}

void AdWrapperAndroidIOS::FinishRewarded(bool watched) {
  // Taken out first: a callback may start the next video.
  const std::string placement = std::exchange(_curPlacement, std::string());
  PlacementCallback success = std::exchange(_callbackSuccess, PlacementCallback());
  PlacementCallback failure = std::exchange(_callbackFailure, PlacementCallback());
  // Listeners come before the callback: the ad manager restarts its cooldown and sends its event
  // first, and only then is the reward paid.
  _onShowRewardedAd.Invoke(watched, placement);
  const PlacementCallback& callback = watched ? success : failure;
  // Either callback may be empty; the manager's spin and coin flows, for instance, give none for
  // failure.
  if (callback) callback(placement);
}

nlohmann::ordered_json AdWrapperAndroidIOS::DumpState() const {
  return nlohmann::ordered_json{
      {"Wrapper", "AdWrapperAndroidIOS"},         {"SdkInitialized", _sdk.IsInitialized()},
      {"WaitingForConsent", _waitingForConsent},  {"HasUserConsent", _sdk.HasUserConsent()},
      {"AdsInitialized", _adsInitialized},        {"IsReadyInterstitial", IsReadyInterstitial()},
      {"IsRewardedAdReady", IsRewardedAdReady()}, {"IsCleckLastAd", _isCleckLastAd},
      {"IsWatchReward", _isWatchReward}};
}

}  // namespace Tavrix::Ad::Wrapper
