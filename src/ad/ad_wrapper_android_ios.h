#pragma once
// The SDK-backed ad wrapper: the one place that talks to the ad-mediation
// SDK. It initialises the SDK, resolves the player's consent (the stored
// "PrivacyAccepted" or the privacy window), keeps one interstitial and one
// rewarded video loaded (a failed load is retried 3 seconds later, without
// limit) and turns the SDK's notifications into the wrapper's.

#include <string>
#include <string_view>

#include "ad/ad_sdk.h"
#include "ad/ad_wrapper_config.h"
#include "ad/i_ad_wrapper.h"
#include "engine/time/routine.h"

namespace engine {
class IKeyValueStore;
}  // namespace engine

namespace Tavrix::Ad::Wrapper {

class AdWrapperAndroidIOS final : public IAdWrapper {
 public:
  static constexpr std::string_view PRIVACY_ACCEPTED_KEY = "PrivacyAccepted";
  static constexpr double RELOAD_DELAY_SECONDS = 3;

  // `sdk` and `scheduler` outlive the wrapper; `store` (the player's
  // key-value store) may be null, when "PrivacyAccepted" reads as 0.
  AdWrapperAndroidIOS(AdSdk& sdk, AdConfig config, engine::IKeyValueStore* store, engine::Scheduler& scheduler);
  AdWrapperAndroidIOS(const AdWrapperAndroidIOS&) = delete;
  AdWrapperAndroidIOS& operator=(const AdWrapperAndroidIOS&) = delete;

  // Start-up, before the first frame: registers for the SDK's initialised
  // notification, sets the SDK key and initialises the SDK.
  void Start();

  bool IsReadyInterstitial() const override;
  bool IsRewardedAdReady() const override;
  void TryShowInterstitial(const std::string& placement) override;
  void TryShowRewardedAd(const std::string& placement, PlacementCallback callbackSuccess = {},
                         PlacementCallback callbackFailure = {}) override;
  void ShowGDPR(bool success = true) override;

  nlohmann::ordered_json DumpState() const override;

  // True once OnOpenGDPR was raised and until consent was handed over.
  bool IsWaitingForConsent() const { return _waitingForConsent; }
  // Settled when the SDK has started and nothing is waiting for consent.
  bool IsConsentSettled() const override { return _sdkInitialized && !_waitingForConsent; }
  bool AreAdsInitialized() const { return _adsInitialized; }

 private:
  void OnSdkInitialized(const SdkConfiguration& configuration);
  void InitializeAds();
  void InitializeInterstitialAds();
  void InitializeRewardedAds();
  void LoadInterstitial();
  void LoadRewardedAd();
  static engine::Routine LoadLater(AdWrapperAndroidIOS* self, bool interstitial, double seconds);
  // The rewarded video being shown has ended: raise OnShowRewardedAd, call
  // the matching callback and forget both.
  void FinishRewarded(bool watched);

  // Interstitial notifications.
  void OnInterstitialLoadFailed(int errorCode);
  void OnInterstitialDisplayFailed(int errorCode);
  void OnInterstitialHidden();
  // Rewarded notifications.
  void OnRewardedLoaded();
  void OnRewardedLoadFailed(int errorCode);
  void OnRewardedDisplayFailed(int errorCode);
  void OnRewardedHidden();

  AdSdk& _sdk;
  AdConfig _config;
  engine::IKeyValueStore* _store;

  PlacementCallback _callbackSuccess;
  PlacementCallback _callbackFailure;
  std::string _curPlacement;
  bool _started = false;
  bool _waitingForConsent = false;
  bool _sdkInitialized = false;
  bool _adsInitialized = false;

  engine::RoutineHandle _interstitialRetry;
  engine::RoutineHandle _rewardedRetry;
  // Declared last: stops the retries before anything they use goes.
  engine::RoutineOwner _routines;
};

}  // namespace Tavrix::Ad::Wrapper
