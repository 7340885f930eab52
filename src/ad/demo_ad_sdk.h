#pragma once
// The desktop stand-in for the ad-mediation SDK. It initialises after a
// short delay, reports the consent-dialog state of its settings, loads each
// ad kind in its configured time, can fail loads or displays on demand, and
// shows ads through a presenter. Every notification comes from a routine on
// a later frame, as a real SDK's would. Timings are real time (unscaled),
// so a paused game still loads its ads.

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "ad/ad_presenter.h"
#include "ad/ad_sdk.h"
#include "ad/demo_ad_sdk_settings.h"
#include "engine/time/routine.h"

namespace Tavrix::Ad::Wrapper {

class DemoAdSdk final : public AdSdk {
 public:
  // Error codes of the notifications.
  static constexpr int ERROR_NO_FILL = 204;
  static constexpr int ERROR_NOT_INITIALIZED = -5001;
  static constexpr int ERROR_AD_NOT_READY = -24;
  static constexpr int ERROR_DISPLAY_FAILED = -4205;

  // The scheduler and the presenter outlive the SDK.
  DemoAdSdk(engine::Scheduler& scheduler, IAdPresenter& presenter, DemoAdSdkSettings settings);
  ~DemoAdSdk() override;
  DemoAdSdk(const DemoAdSdk&) = delete;
  DemoAdSdk& operator=(const DemoAdSdk&) = delete;

  void SetInitializedHandler(std::function<void(const SdkConfiguration&)> handler) override;
  void SetSdkKey(const std::string& sdkKey) override { _sdkKey = sdkKey; }
  void InitializeSdk() override;
  bool IsInitialized() const override { return _initialized; }

  bool HasUserConsent() const override { return _hasUserConsent; }
  void SetHasUserConsent(bool consent) override { _hasUserConsent = consent; }

  void SetInterstitialHandlers(InterstitialHandlers handlers) override { _interstitialHandlers = std::move(handlers); }
  void LoadInterstitial(const std::string& adUnitId) override;
  bool IsInterstitialReady(const std::string& adUnitId) const override;
  void ShowInterstitial(const std::string& adUnitId, const std::string& placement) override;

  void SetRewardedHandlers(RewardedHandlers handlers) override { _rewardedHandlers = std::move(handlers); }
  void LoadRewardedAd(const std::string& adUnitId) override;
  bool IsRewardedAdReady(const std::string& adUnitId) const override;
  void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) override;

  // The consent-dialog state of the settings ("unknown" for a text it does
  // not know, logged once at start-up).
  ConsentDialogState ReportedConsentState() const { return _consentState; }
  // Loads asked of each kind so far (first loads and retries).
  int InterstitialLoads() const { return _interstitial.loads; }
  int RewardedLoads() const { return _rewarded.loads; }
  bool IsShowing() const { return _showing; }

  nlohmann::ordered_json DumpState() const;

 private:
  // One ad unit's state.
  struct Unit {
    explicit Unit(AdKind k) : kind(k) {}
    AdKind kind;
    std::string unitId;
    bool loading = false;
    bool loaded = false;
    int loads = 0;
    int displays = 0;
    engine::RoutineHandle loadRoutine;
  };

  static engine::Routine Initialise(DemoAdSdk* self, double seconds);
  static engine::Routine Load(DemoAdSdk* self, Unit* unit, double seconds);
  static engine::Routine AfterFrame(std::function<void()> action);

  void StartLoad(Unit& unit, const std::string& adUnitId, double seconds);
  void Show(Unit& unit, const std::string& adUnitId, const std::string& placement, double seconds, int displayFailures);
  void Closed(AdKind kind, const AdPresentationResult& result);
  // Whether the `count`-th try (1-based) fails under `failures`.
  static bool Fails(int failures, int count) { return failures < 0 || count <= failures; }

  IAdPresenter& _presenter;
  DemoAdSdkSettings _settings;
  ConsentDialogState _consentState = ConsentDialogState::Unknown;
  std::string _sdkKey;
  std::function<void(const SdkConfiguration&)> _initializedHandler;
  InterstitialHandlers _interstitialHandlers;
  RewardedHandlers _rewardedHandlers;
  bool _initializing = false;
  bool _initialized = false;
  bool _hasUserConsent = false;
  bool _showing = false;
  Unit _interstitial{AdKind::Interstitial};
  Unit _rewarded{AdKind::Rewarded};
  // Presenter callbacks check it, so an ad closing after the SDK has gone
  // does nothing.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
  // Declared last: stops every routine before the state they use goes.
  engine::RoutineOwner _routines;
};

}  // namespace Tavrix::Ad::Wrapper
