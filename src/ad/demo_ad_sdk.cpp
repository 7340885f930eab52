/*
 * Simulates an ad SDK with timed routines: a load fills a unit, a show empties it and hands the ad
 * to the presenter, and the presenter's callback ends in Closed. Both ad kinds run through the
 * same load and show code, and the unit's kind picks which handlers hear the outcome. Load and
 * show calls return at once with no result, so handlers must be set beforehand to learn it. The
 * _showing flag spans both units, which keeps it to one ad at a time.
 */
#include "ad/demo_ad_sdk.h"

#include <utility>

#include "engine/base/log.h"

namespace Tavrix::Ad::Wrapper {
namespace {

ConsentDialogState ParseConsentState(const std::string& text) {
  if (text == "applies") return ConsentDialogState::Applies;
  if (text == "does_not_apply") return ConsentDialogState::DoesNotApply;
  if (text != "unknown") {
    engine::log::Warning(
        "DemoAdSdk: unknown consent dialog state \"{0}\" (applies, does_not_apply or unknown); "
        "reporting unknown",
        text);
  }
  return ConsentDialogState::Unknown;
}

// Invoking an empty std::function throws, so a handler that was not set is skipped here.
void Call(const std::function<void()>& handler) {
  if (handler) handler();
}
void Call(const std::function<void(int)>& handler, int code) {
  if (handler) handler(code);
}

}  // namespace

std::string_view ConsentDialogStateName(ConsentDialogState state) {
  switch (state) {
    case ConsentDialogState::Applies:
      return "applies";
    case ConsentDialogState::DoesNotApply:
      return "does_not_apply";
    case ConsentDialogState::Unknown:
      break;
  }
  return "unknown";
}

// The consent text is read from the _settings member because the parameter has been moved from by
// then; this relies on _settings being declared before _consentState.
DemoAdSdk::DemoAdSdk(engine::Scheduler& scheduler, IAdPresenter& presenter, DemoAdSdkSettings settings)
    : _presenter(presenter),
      _settings(std::move(settings)),
      _consentState(ParseConsentState(_settings.ConsentDialogState)),
      _routines(scheduler) {}

DemoAdSdk::~DemoAdSdk() = default;

void DemoAdSdk::SetInitializedHandler(std::function<void(const SdkConfiguration&)> handler) {
  _initializedHandler = std::move(handler);
}

void DemoAdSdk::InitializeSdk() {
  // A repeated call does nothing, both during the start-up delay and after it, so the initialized
  // handler runs once.
  if (_initializing || _initialized) return;
  _initializing = true;
  _routines.Start(Initialise(this, _settings.InitializeSeconds));
}

engine::Routine DemoAdSdk::Initialise(DemoAdSdk* self, double seconds) {
  co_await engine::Wait::SecondsUnscaled(seconds);
  // Both flags change before the handler runs, so a handler that loads ads straight away is not
  // refused as uninitialised.
  self->_initializing = false;
  self->_initialized = true;
  engine::log::Info("DemoAdSdk: initialised, consent dialog {0}", ConsentDialogStateName(self->_consentState));
  if (self->_initializedHandler) self->_initializedHandler(SdkConfiguration{self->_consentState});
}

// Takes the action by value so that it lives in the coroutine until the next frame; a reference to
// the caller's temporary would dangle by then.
engine::Routine DemoAdSdk::AfterFrame(std::function<void()> action) {
  co_await engine::Wait::NextFrame();
  action();
}

void DemoAdSdk::LoadInterstitial(const std::string& adUnitId) {
  StartLoad(_interstitial, adUnitId, _settings.InterstitialLoadSeconds);
}

void DemoAdSdk::LoadRewardedAd(const std::string& adUnitId) {
  StartLoad(_rewarded, adUnitId, _settings.RewardedLoadSeconds);
}

bool DemoAdSdk::IsInterstitialReady(const std::string& adUnitId) const {
  return _interstitial.loaded && adUnitId == _interstitial.unitId;
}

bool DemoAdSdk::IsRewardedAdReady(const std::string& adUnitId) const {
  return _rewarded.loaded && adUnitId == _rewarded.unitId;
}

void DemoAdSdk::StartLoad(Unit& unit, const std::string& adUnitId, double seconds) {
  // One ad per unit: a unit that holds or is fetching one ignores the call.
  if (unit.loading || (unit.loaded && unit.unitId == adUnitId)) return;
  unit.unitId = adUnitId;
  unit.loaded = false;
  // Counts loads refused before initialisation too. With a failure count of 2, one early load
  // leaves only one more load to fail.
  ++unit.loads;
  if (!_initialized) {
    const bool interstitial = unit.kind == AdKind::Interstitial;
    _routines.Start(AfterFrame([this, interstitial] {
      Call(interstitial ? _interstitialHandlers.OnLoadFailed : _rewardedHandlers.OnLoadFailed, ERROR_NOT_INITIALIZED);
    }));
    return;
  }
  unit.loading = true;
  unit.loadRoutine = _routines.Start(Load(this, &unit, seconds));
}

engine::Routine DemoAdSdk::Load(DemoAdSdk* self, Unit* unit, double seconds) {
  co_await engine::Wait::SecondsUnscaled(seconds);
  // Cleared before any handler runs, so a failure handler can ask for a new load at once instead
  // of being ignored as still loading.
  unit->loading = false;
  const bool interstitial = unit->kind == AdKind::Interstitial;
  const int failures = interstitial ? self->_settings.InterstitialLoadFailures : self->_settings.RewardedLoadFailures;
  // With failures at 2, loads 1 and 2 fail and load 3 succeeds; with -1 each load fails.
  if (Fails(failures, unit->loads)) {
    Call(interstitial ? self->_interstitialHandlers.OnLoadFailed : self->_rewardedHandlers.OnLoadFailed, ERROR_NO_FILL);
    co_return;
  }
  unit->loaded = true;
  Call(interstitial ? self->_interstitialHandlers.OnLoaded : self->_rewardedHandlers.OnLoaded);
}

void DemoAdSdk::ShowInterstitial(const std::string& adUnitId, const std::string& placement) {
  Show(_interstitial, adUnitId, placement, _settings.InterstitialSeconds, _settings.InterstitialDisplayFailures);
}

void DemoAdSdk::ShowRewardedAd(const std::string& adUnitId, const std::string& placement) {
  Show(_rewarded, adUnitId, placement, _settings.RewardedSeconds, _settings.RewardedDisplayFailures);
}

void DemoAdSdk::Show(Unit& unit, const std::string& adUnitId, const std::string& placement, double seconds,
                     int displayFailures) {
  const bool interstitial = unit.kind == AdKind::Interstitial;
  const auto fail = [this, interstitial](int code) {
    _routines.Start(AfterFrame([this, interstitial, code] {
      Call(interstitial ? _interstitialHandlers.OnDisplayFailed : _rewardedHandlers.OnDisplayFailed, code);
    }));
  };
  // Refused while an ad of either kind is up, or when this unit holds no ad for the requested id.
  // A refusal leaves a loaded ad in place for a later try.
  if (_showing || !unit.loaded || unit.unitId != adUnitId) {
    fail(ERROR_AD_NOT_READY);
    return;
  }
  // The ad is used up whether it displays or not.
  unit.loaded = false;
  ++unit.displays;
  if (Fails(displayFailures, unit.displays)) {
    fail(ERROR_DISPLAY_FAILED);
    return;
  }
  // Set now rather than when the ad appears a frame later, so a second show call in the same frame
  // is refused.
  _showing = true;
  const AdKind kind = unit.kind;
  AdPresentation presentation{kind, placement, seconds};
  _routines.Start(AfterFrame([this, interstitial, kind, presentation] {
    Call(interstitial ? _interstitialHandlers.OnDisplayed : _rewardedHandlers.OnDisplayed);
    std::weak_ptr<int> alive = _alive;
    _presenter.Present(presentation, [this, alive, kind](const AdPresentationResult& result) {
      if (alive.expired()) return;
      Closed(kind, result);
    });
  }));
}

void DemoAdSdk::Closed(AdKind kind, const AdPresentationResult& result) {
  // Cleared before the handlers run, so one of them may show the next loaded ad. Click and reward
  // are reported ahead of OnHidden, which lets a listener settle the outcome once the ad is
  // hidden.
  _showing = false;
  if (kind == AdKind::Interstitial) {
    if (result.Clicked) Call(_interstitialHandlers.OnClicked);
    Call(_interstitialHandlers.OnHidden);
    return;
  }
  if (result.Clicked) Call(_rewardedHandlers.OnClicked);
  if (result.Completed) Call(_rewardedHandlers.OnRewardReceived);
  Call(_rewardedHandlers.OnHidden);
}

// Leaves out the SDK key and the unit ids.
nlohmann::ordered_json DemoAdSdk::DumpState() const {
  const auto unit = [](const Unit& u) {
    return nlohmann::ordered_json{
        {"Loading", u.loading}, {"Loaded", u.loaded}, {"Loads", u.loads}, {"Displays", u.displays}};
  };
  return nlohmann::ordered_json{
      {"Initialized", _initialized},         {"ConsentDialogState", ConsentDialogStateName(_consentState)},
      {"HasUserConsent", _hasUserConsent},   {"Showing", _showing},
      {"Interstitial", unit(_interstitial)}, {"Rewarded", unit(_rewarded)}};
}

}  // namespace Tavrix::Ad::Wrapper
