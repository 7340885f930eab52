// The social SDK wrapper: one initialisation, the activation report, a
// failed start logged once, and the pause while the SDK hides the game.

#include "analytics/social_sdk_wrapper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/desktop_social_sdk.h"
#include "core/container.h"
#include "core/injectable.h"
#include "engine/base/log.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"

namespace analytics_test {
namespace {

using engine::log::Level;
using Tavrix::Analytics::DesktopSocialSdk;
using Tavrix::Analytics::ISocialSdk;
using Tavrix::Analytics::SocialSdkWrapper;

// The wrapper is the last member and so is destroyed first, while the SDK, container and scheduler
// it works with still exist. The capture comes first, so it also records what the others log while
// they are being made.
struct SocialRig {
  // The SDK is bound here, before Create injects the wrapper from the container. The flag makes
  // the SDK's initialisation fail.
  explicit SocialRig(bool failInit = false) : sdk(scheduler, failInit) { container.Bind<ISocialSdk>(sdk); }
  void Create() { Tavrix::InjectComponent(container, wrapper); }

  engine::log::Capture capture;
  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  // Each frame advances time by 0.1 s and then updates the scheduler; without frames no routine
  // moves on.
  engine::FixedStepDriver driver{time, 0.1, [this] { scheduler.Update(); }};
  Tavrix::Container container{time, scheduler};
  DesktopSocialSdk sdk;
  SocialSdkWrapper wrapper;
};

TEST(SocialSdkWrapper, InitialisesOnceThenReportsTheActivation) {
  SocialRig rig;
  rig.Create();
  // Injection alone reports nothing; the activation comes with the frames that follow.
  EXPECT_EQ(rig.sdk.Activations(), 0);
  rig.driver.RunFrames(3);
  EXPECT_TRUE(rig.sdk.IsInitialized());
  EXPECT_EQ(rig.sdk.Activations(), 1);
  EXPECT_EQ(rig.sdk.Events(),
            (std::vector<std::string>{"app_activated content_id=initialized description=initialized app! success=1"}));
  EXPECT_EQ(rig.capture.Count(Level::Error), 0u);

  // A wrapper created later finds the SDK started and only reports activation.
  SocialSdkWrapper second;
  Tavrix::InjectComponent(rig.container, second);
  rig.driver.RunFrames(3);
  EXPECT_EQ(rig.sdk.Activations(), 2);
  // The event belongs to the initialisation, so it stays at one while the activations rise to two.
  EXPECT_EQ(rig.sdk.Events().size(), 1u);
}

TEST(SocialSdkWrapper, AFailedStartIsLoggedOnceAndNothingIsReported) {
  SocialRig rig(true);
  rig.Create();
  // More frames than the successful start is given, so a repeated attempt or a second log entry
  // would have time to show.
  rig.driver.RunFrames(5);
  EXPECT_EQ(rig.capture.Count(Level::Error), 1u);
  EXPECT_EQ(rig.capture.Count(Level::Error, "Failed to Initialize the Social SDK"), 1u);
  EXPECT_EQ(rig.sdk.Activations(), 0);
  EXPECT_TRUE(rig.sdk.Events().empty());
}

TEST(SocialSdkWrapper, TheGamePausesWhileTheSdkHidesIt) {
  SocialRig rig;
  rig.Create();
  rig.driver.RunFrames(1);
  rig.sdk.ShowOverlay(true);
  EXPECT_EQ(rig.time.TimeScale(), 0.0);
  rig.driver.RunFrames(10);
  // One frame before the overlay gave 0.1 s, and the ten frames at scale 0 add nothing. The exact
  // comparison holds because only one step was ever added; the later 0.2 is a sum and gets a
  // tolerance.
  EXPECT_EQ(rig.time.Time(), 0.1);  // game time stood still
  rig.sdk.ShowOverlay(false);
  EXPECT_EQ(rig.time.TimeScale(), 1.0);
  rig.driver.RunFrames(1);
  EXPECT_NEAR(rig.time.Time(), 0.2, 1e-9);
}

}  // namespace
}  // namespace analytics_test
