#pragma once
// The ad-mediation SDK as the game uses it, operations and notifications
// named by role. A platform build implements it over the vendor SDK; the
// desktop build over DemoAdSdk. Every notification arrives on the main
// thread, never from inside the call that caused it.

#include <functional>
#include <string>
#include <string_view>

namespace Tavrix::Ad::Wrapper {

// Whether the SDK's consent dialog applies to this player.
enum class ConsentDialogState {
  Unknown = 0,
  // The player must be asked before ads may load.
  Applies = 1,
  DoesNotApply = 2,
};

std::string_view ConsentDialogStateName(ConsentDialogState state);

// What the SDK reports once initialised; the game reads only this.
struct SdkConfiguration {
  Wrapper::ConsentDialogState ConsentDialogState = Wrapper::ConsentDialogState::Unknown;
};

// Notifications of the interstitial unit.
struct InterstitialHandlers {
  std::function<void()> OnLoaded;
  std::function<void(int errorCode)> OnLoadFailed;
  std::function<void(int errorCode)> OnDisplayFailed;
  std::function<void()> OnHidden;
  std::function<void()> OnDisplayed;
  std::function<void()> OnClicked;
};

// Notifications of the rewarded unit.
struct RewardedHandlers {
  std::function<void()> OnLoaded;
  std::function<void(int errorCode)> OnLoadFailed;
  std::function<void(int errorCode)> OnDisplayFailed;
  std::function<void()> OnDisplayed;
  std::function<void()> OnClicked;
  std::function<void()> OnHidden;
  std::function<void()> OnRewardReceived;
};

class AdSdk {
 public:
  virtual ~AdSdk() = default;

  // Start-up.
  virtual void SetInitializedHandler(std::function<void(const SdkConfiguration&)> handler) = 0;
  virtual void SetSdkKey(const std::string& sdkKey) = 0;
  virtual void InitializeSdk() = 0;
  virtual bool IsInitialized() const = 0;

  // Consent.
  virtual bool HasUserConsent() const = 0;
  virtual void SetHasUserConsent(bool consent) = 0;

  // Interstitial unit.
  virtual void SetInterstitialHandlers(InterstitialHandlers handlers) = 0;
  virtual void LoadInterstitial(const std::string& adUnitId) = 0;
  virtual bool IsInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void ShowInterstitial(const std::string& adUnitId, const std::string& placement) = 0;

  // Rewarded unit.
  virtual void SetRewardedHandlers(RewardedHandlers handlers) = 0;
  virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void ShowRewardedAd(const std::string& adUnitId, const std::string& placement) = 0;
};

}  // namespace Tavrix::Ad::Wrapper
