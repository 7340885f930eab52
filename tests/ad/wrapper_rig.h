#pragma once
// The SDK-backed ad wrapper over the desktop SDK and a headless presenter,
// with the player's store in memory and frames of virtual time. Records
// every notification the wrapper raises, in order.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ad/ad_wrapper_android_ios.h"
#include "ad/demo_ad_sdk.h"
#include "ad/headless_ad_presenter.h"
#include "engine/base/log.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"

namespace ad_test {

using namespace Tavrix::Ad::Wrapper;
using engine::log::Level;

// Fast, distinct timings: initialised at 1 s, loads take 2 s, an
// interstitial plays 5 s and a rewarded video 10 s.
inline DemoAdSdkSettings FastDemo() {
  DemoAdSdkSettings settings;
  settings.InitializeSeconds = 1;
  settings.InterstitialLoadSeconds = 2;
  settings.RewardedLoadSeconds = 2;
  settings.InterstitialSeconds = 5;
  settings.RewardedSeconds = 10;
  return settings;
}

inline AdConfig SecretKeys() { return AdConfig{"k3y-Of-The-App_0123456789", "0a1b2c3d4e5f6071", "fedcba9876543210"}; }

// Everything raised by one wrapper, as short texts in order.
struct NotificationLog {
  void Join(IAdWrapper& wrapper) {
    wrapper.OnStartShowInterstitial() += [this] { items.push_back("start interstitial"); };
    wrapper.OnShowInterstitial() +=
        [this](bool shown) { items.push_back(std::string("interstitial ") + (shown ? "shown" : "not shown")); };
    wrapper.OnShowRewardedAd() += [this](bool shown, const std::string& placement) {
      items.push_back(std::string("rewarded ") + (shown ? "shown " : "not shown ") + placement);
    };
    wrapper.OnRewardLoaded() += [this] { items.push_back("reward loaded"); };
    wrapper.OnOpenGDPR() += [this] { items.push_back("open gdpr"); };
  }
  PlacementCallback Success() {
    return [this](const std::string& placement) { items.push_back("success " + placement); };
  }
  PlacementCallback Failure() {
    return [this](const std::string& placement) { items.push_back("failure " + placement); };
  }
  size_t Count(const std::string& item) const {
    return static_cast<size_t>(std::count(items.begin(), items.end(), item));
  }

  std::vector<std::string> items;
};

class WrapperRig {
 public:
  explicit WrapperRig(DemoAdSdkSettings settings = FastDemo())
      : sdk(scheduler, presenter, std::move(settings)), wrapper(sdk, SecretKeys(), &store, scheduler) {
    log.Join(wrapper);
  }

  void Start() { wrapper.Start(); }
  void Seconds(double seconds) { driver.RunSeconds(seconds); }
  void Frames(int frames) { driver.RunFrames(frames); }

  engine::log::Capture capture;
  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  engine::FixedStepDriver driver{time, 0.1, [this] { scheduler.Update(); }};
  engine::MemoryKeyValueStore store;
  HeadlessAdPresenter presenter{scheduler};
  DemoAdSdk sdk;
  AdWrapperAndroidIOS wrapper;
  NotificationLog log;
};

}  // namespace ad_test
