/*
 * Connects the social SDK to the game's clock. Inject must come before OnInject, which either
 * activates at once or waits for the SDK's completion callback, and only that second path also
 * logs the activation event.
 */
#include "analytics/social_sdk_wrapper.h"

#include "analytics/i_social_sdk.h"
#include "core/container.h"
#include "engine/base/log.h"
#include "engine/time/frame_time.h"

namespace Tavrix::Analytics {

void SocialSdkWrapper::Inject(Container& container) { Inject(container.Resolve<ISocialSdk>(), container.Time()); }

void SocialSdkWrapper::Inject(ISocialSdk& sdk, engine::FrameTime& time) {
  _sdk = &sdk;
  _time = &time;
}

void SocialSdkWrapper::OnInject() {
  if (_sdk == nullptr) return;
  if (_sdk->IsInitialized()) {
    _sdk->ActivateApp();
    return;
  }
  // Both callbacks capture this, so the wrapper must stay alive while the SDK can call them.
  _sdk->Init([this] { InitCallback(); }, [this](bool shown) { OnHideUnity(shown); });
}

void SocialSdkWrapper::InitCallback() {
  if (!_sdk->IsInitialized()) {
    engine::log::Error("Failed to Initialize the Social SDK");
    return;
  }
  _sdk->ActivateApp();
  _sdk->LogAppEvent(ISocialSdk::EVENT_APP_ACTIVATED, std::nullopt,
                    {{ISocialSdk::PARAM_CONTENT_ID, "initialized"},
                     {ISocialSdk::PARAM_DESCRIPTION, "initialized app!"},
                     {ISocialSdk::PARAM_SUCCESS, "1"}});
}

// Showing the game sets the scale to exactly 1, whatever it was before hiding.
void SocialSdkWrapper::OnHideUnity(bool isGameShown) { _time->SetTimeScale(isGameShown ? 1.0 : 0.0); }

}  // namespace Tavrix::Analytics
