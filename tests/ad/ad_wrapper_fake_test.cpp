// AdWrapperFake: every ad at once (or none), the consent question one frame
// after construction, flags never set.

#include "ad/ad_wrapper_fake.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "wrapper_rig.h"

namespace ad_test {
namespace {

// Drives AdWrapperFake frame by frame and compares the notifications and log lines it produces.
// The log joins in the constructor, before any frame has run, so the consent question that the
// wrapper leaves to the scheduler is heard. Ad requests need no frame: their results are in the
// log when the call returns. The flag given to the rig decides whether ads are offered, but has no
// effect on the consent question.
struct FakeRig {
  explicit FakeRig(bool isAdShow) : wrapper(isAdShow, scheduler) { log.Join(wrapper); }
  engine::log::Capture capture;
  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  engine::FixedStepDriver driver{time, 0.1, [this] { scheduler.Update(); }};
  AdWrapperFake wrapper;
  NotificationLog log;
};

// The delay gives listeners a chance to subscribe after construction. The question comes once, not
// once per frame, and answering it raises no further notification.
TEST(AdWrapperFake, AsksForConsentOneFrameAfterConstructionWhateverItOffers) {
  for (const bool isAdShow : {true, false}) {
    FakeRig rig(isAdShow);
    EXPECT_TRUE(rig.log.items.empty());
    rig.driver.RunFrames(1);
    EXPECT_EQ(rig.log.items, (std::vector<std::string>{"open gdpr"}));
    rig.driver.RunFrames(5);
    EXPECT_EQ(rig.log.Count("open gdpr"), 1u);
    rig.wrapper.ShowGDPR(true);
    EXPECT_EQ(rig.log.items.size(), 1u);
  }
}

// No frame runs between the requests and the check, so the listed order is the call order. Here
// the success callback comes before the notification, the reverse of AdWrapperAndroidIOS, so
// callers must not rely on either order.
TEST(AdWrapperFake, ShowsEveryAdAtOnce) {
  FakeRig rig(true);
  rig.driver.RunFrames(1);
  // Drops the consent question raised in the first frame, leaving just the items caused by the
  // requests.
  rig.log.items.clear();
  EXPECT_TRUE(rig.wrapper.IsReadyInterstitial());
  EXPECT_TRUE(rig.wrapper.IsRewardedAdReady());

  rig.wrapper.TryShowInterstitial("OpenBuilding");
  rig.wrapper.TryShowRewardedAd("SpinReward", rig.log.Success(), rig.log.Failure());
  rig.wrapper.TryShowRewardedAd("CoinReward");
  EXPECT_EQ(rig.log.items, (std::vector<std::string>{"start interstitial", "interstitial shown", "success SpinReward",
                                                     "rewarded shown SpinReward", "rewarded shown CoinReward"}));
  ASSERT_EQ(rig.capture.Entries().size(), 3u);
  EXPECT_EQ(rig.capture.Entries()[0].text, "AdWrapperFake: Interstitial Ad Show. Placement: OpenBuilding");
  EXPECT_EQ(rig.capture.Entries()[1].text, "AdWrapperFake: Rewarded Ad Show. Placement: SpinReward");
  EXPECT_EQ(rig.capture.Entries()[2].text, "AdWrapperFake: Rewarded Ad Show. Placement: CoinReward");
  EXPECT_FALSE(rig.wrapper.IsCleckLastAd());
  EXPECT_FALSE(rig.wrapper.IsWatchReward());
  // Still ready: it never runs out.
  EXPECT_TRUE(rig.wrapper.IsRewardedAdReady());
}

// A request without ads is dropped silently: neither callback is called, nothing is announced and
// nothing is logged. A caller waiting for a callback has to check readiness first.
TEST(AdWrapperFake, WithoutAdsShowsNothing) {
  FakeRig rig(false);
  rig.driver.RunFrames(1);
  rig.log.items.clear();
  EXPECT_FALSE(rig.wrapper.IsReadyInterstitial());
  EXPECT_FALSE(rig.wrapper.IsRewardedAdReady());
  rig.wrapper.TryShowInterstitial("OpenBuilding");
  rig.wrapper.TryShowRewardedAd("SpinReward", rig.log.Success(), rig.log.Failure());
  EXPECT_TRUE(rig.log.items.empty());
  EXPECT_TRUE(rig.capture.Entries().empty());
}

}  // namespace
}  // namespace ad_test
