#pragma once
// Starts the social SDK once and reports the app's activation to it. Its
// visibility callback pauses the game (time scale 0) while the SDK's own
// interface hides it, and resumes it (1) when the game shows again.
//
// Injected like a scene component: Inject takes the SDK (ISocialSdk) and the
// frame time from the container, OnInject does the start-up. It lives as
// long as the game.

#include "core/injectable.h"

namespace engine {
class FrameTime;
}  // namespace engine

namespace Tavrix::Analytics {

class ISocialSdk;

class SocialSdkWrapper : public IInjectable {
 public:
  void Inject(Container& container) override;
  void Inject(ISocialSdk& sdk, engine::FrameTime& time);
  void OnInject() override;

 private:
  void InitCallback();
  void OnHideUnity(bool isGameShown);

  ISocialSdk* _sdk = nullptr;
  engine::FrameTime* _time = nullptr;
};

}  // namespace Tavrix::Analytics
