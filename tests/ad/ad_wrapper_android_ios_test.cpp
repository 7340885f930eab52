// The SDK-backed wrapper: consent hand-over, one ad of each kind kept
// loaded, load retries, the rewarded callbacks and display failures.

#include "ad/ad_wrapper_android_ios.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "wrapper_rig.h"

namespace ad_test {
namespace {

// One row of the consent table. An empty `privacyAccepted` means the key is never written to the
// store, which is a different case from a stored 0, and `name` becomes the test's name suffix.
struct ConsentCase {
  const char* name;
  std::optional<int> privacyAccepted;
  const char* dialogState;
  bool asked;       // OnOpenGDPR is raised
  bool sdkConsent;  // the SDK's user consent once initialised
};

// Test names show the case, not its raw bytes (which hold addresses).
void PrintTo(const ConsentCase& c, std::ostream* os) { *os << c.name; }

class ConsentTest : public ::testing::TestWithParam<ConsentCase> {};

// Plays one row through start-up and, where the question is raised, on through the player's
// answer. The rows that are not asked end at the early return, because they have already loaded
// their ads by then.
TEST_P(ConsentTest, ConsentDecidesWhetherAdsLoadAtStartUp) {
  const ConsentCase& c = GetParam();
  DemoAdSdkSettings settings = FastDemo();
  settings.ConsentDialogState = c.dialogState;
  WrapperRig rig(settings);
  // The stored answer has to be in place before Start, so that it is there whenever the wrapper
  // looks it up.
  if (c.privacyAccepted) rig.store.SetInt("PrivacyAccepted", *c.privacyAccepted);
  rig.Start();

  // Nine frames of 0.1 s stop just short of the 1 s that FastDemo gives the initialisation.
  rig.Seconds(0.9);
  EXPECT_FALSE(rig.sdk.IsInitialized());
  // Ten more seconds are ample for the rest of the initialisation plus a 2 s load, so an ad that
  // is still not ready here is being held back by the consent question and not by timing.
  rig.Seconds(10);
  EXPECT_TRUE(rig.sdk.IsInitialized());
  EXPECT_EQ(rig.log.Count("open gdpr"), c.asked ? 1u : 0u);
  // Where consent does not apply and nothing is stored, the SDK's consent stays false and the ads
  // load all the same.
  EXPECT_EQ(rig.sdk.HasUserConsent(), c.sdkConsent);
  EXPECT_EQ(rig.wrapper.IsWaitingForConsent(), c.asked);
  // Asked and not answered: nothing is loaded, however long the player waits.
  EXPECT_EQ(rig.sdk.InterstitialLoads(), c.asked ? 0 : 1);
  EXPECT_EQ(rig.sdk.RewardedLoads(), c.asked ? 0 : 1);
  EXPECT_EQ(rig.wrapper.IsReadyInterstitial(), !c.asked);
  EXPECT_EQ(rig.wrapper.IsRewardedAdReady(), !c.asked);
  EXPECT_EQ(rig.log.Count("reward loaded"), c.asked ? 0u : 1u);
  if (!c.asked) return;

  // The answer works inside the call: the consent and the waiting flag are checked before another
  // frame runs. Only the loads it starts need time, 2 s each, hence the 2.1 s below.
  rig.wrapper.ShowGDPR(true);
  EXPECT_TRUE(rig.sdk.HasUserConsent());
  EXPECT_FALSE(rig.wrapper.IsWaitingForConsent());
  rig.Seconds(2.1);
  EXPECT_TRUE(rig.wrapper.IsReadyInterstitial());
  EXPECT_TRUE(rig.wrapper.IsRewardedAdReady());
  EXPECT_EQ(rig.log.Count("reward loaded"), 1u);
}

// A stored 1 skips the question and hands consent over even where consent does not apply. A stored
// 0 is treated like no answer, so the player is asked again. An unknown state behaves like one
// where consent does not apply.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConsentTest,
    ::testing::Values(ConsentCase{"AcceptedBeforeSkipsTheQuestion", 1, "applies", false, true},
                      ConsentCase{"NeverAskedAndConsentApplies", std::nullopt, "applies", true, false},
                      ConsentCase{"DeclinedValueAndConsentApplies", 0, "applies", true, false},
                      ConsentCase{"ConsentDoesNotApply", std::nullopt, "does_not_apply", false, false},
                      ConsentCase{"ConsentStateUnknown", std::nullopt, "unknown", false, false},
                      ConsentCase{"AcceptedWhereConsentDoesNotApply", 1, "does_not_apply", false, true}),
    [](const auto& param_info) { return std::string(param_info.param.name); });

// An SDK that records the calls made to it and answers at once when told to.
class RecordingAdSdk final : public AdSdk {
 public:
  // Keeps the handler instead of calling it, so that a test decides when initialisation finishes
  // by calling `initialized` itself.
  void SetInitializedHandler(std::function<void(const SdkConfiguration&)> handler) override {
    calls.push_back("set initialized handler");
    initialized = std::move(handler);
  }
  void SetSdkKey(const std::string& key) override { calls.push_back("set key " + key); }
  void InitializeSdk() override { calls.push_back("initialize"); }
  bool IsInitialized() const override { return true; }
  bool HasUserConsent() const override { return consent; }
  // Every call is recorded, even one that changes nothing. A test that wants consent already in
  // place sets the field directly and leaves `calls` untouched.
  void SetHasUserConsent(bool value) override {
    calls.push_back(std::string("set consent ") + (value ? "true" : "false"));
    consent = value;
  }
  void SetInterstitialHandlers(InterstitialHandlers h) override {
    calls.push_back("interstitial handlers");
    interstitial = std::move(h);
  }
  void LoadInterstitial(const std::string& unit) override { calls.push_back("load interstitial " + unit); }
  // Readiness ignores the unit and starts out true, so a show request gets through without a load
  // ever completing.
  bool IsInterstitialReady(const std::string&) const override { return ready; }
  void ShowInterstitial(const std::string& unit, const std::string& placement) override {
    calls.push_back("show interstitial " + unit + " " + placement);
  }
  void SetRewardedHandlers(RewardedHandlers h) override {
    calls.push_back("rewarded handlers");
    rewarded = std::move(h);
  }
  void LoadRewardedAd(const std::string& unit) override { calls.push_back("load rewarded " + unit); }
  bool IsRewardedAdReady(const std::string&) const override { return ready; }
  // With `failShowAtOnce` set, the failure handler runs before this call returns, while the
  // wrapper is still inside its own show method.
  void ShowRewardedAd(const std::string& unit, const std::string& placement) override {
    calls.push_back("show rewarded " + unit + " " + placement);
    if (failShowAtOnce) rewarded.OnDisplayFailed(-1);
  }

  std::vector<std::string> calls;
  // Empty until the wrapper's Start registers a handler; calling it earlier would throw
  // std::bad_function_call. The two handler sets below are filled later still, when the wrapper
  // reacts to the finished initialisation.
  std::function<void(const SdkConfiguration&)> initialized;
  InterstitialHandlers interstitial;
  RewardedHandlers rewarded;
  bool consent = false;
  bool ready = true;
  bool failShowAtOnce = false;
};

// The wrapper over the recording SDK, with no frame driver: the scheduler is never updated, so
// whatever these tests observe happened inside a direct call. The wrapper is declared after the
// SDK, store and scheduler because its initialiser uses them.
struct RecordingRig {
  explicit RecordingRig(std::optional<int> accepted) {
    if (accepted) store.SetInt("PrivacyAccepted", *accepted);
    log.Join(wrapper);
  }
  engine::log::Capture capture;
  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  engine::MemoryKeyValueStore store;
  RecordingAdSdk sdk;
  AdWrapperAndroidIOS wrapper{sdk, AdConfig{"KEY", "IUNIT", "RUNIT"}, &store, scheduler};
  NotificationLog log;
};

// Compares whole call lists, so a changed order fails as surely as a missing call. The handler
// must be registered before the SDK is initialised, and consent must be set before the first load
// request.
TEST(AdWrapperAndroidIOS, StartsTheSdkAndInitialisesTheInterstitialKindFirst) {
  RecordingRig rig(1);
  rig.wrapper.Start();
  EXPECT_EQ(rig.sdk.calls, (std::vector<std::string>{"set initialized handler", "set key KEY", "initialize"}));
  rig.sdk.calls.clear();
  rig.sdk.initialized(SdkConfiguration{ConsentDialogState::Applies});
  EXPECT_EQ(rig.sdk.calls,
            (std::vector<std::string>{"set consent true", "interstitial handlers", "load interstitial IUNIT",
                                      "rewarded handlers", "load rewarded RUNIT"}));
}

TEST(AdWrapperAndroidIOS, ConsentTheSdkAlreadyHoldsIsNotSetAgain) {
  RecordingRig rig(1);
  // Set on the field and not through SetHasUserConsent, which would itself put "set consent true"
  // in the list counted below.
  rig.sdk.consent = true;
  rig.wrapper.Start();
  rig.sdk.initialized(SdkConfiguration{ConsentDialogState::Applies});
  EXPECT_EQ(std::count(rig.sdk.calls.begin(), rig.sdk.calls.end(), "set consent true"), 0);
  EXPECT_EQ(rig.log.Count("open gdpr"), 0u);
}

// Declining holds nothing back: the handlers are set and both loads requested just as after
// acceptance, only with consent set to false first.
TEST(AdWrapperAndroidIOS, DeclinedConsentIsHandedOverAndAdsStillLoad) {
  RecordingRig rig(std::nullopt);
  rig.wrapper.Start();
  rig.sdk.initialized(SdkConfiguration{ConsentDialogState::Applies});
  EXPECT_EQ(rig.log.items, (std::vector<std::string>{"open gdpr"}));
  rig.sdk.calls.clear();
  rig.wrapper.ShowGDPR(false);
  EXPECT_EQ(rig.sdk.calls.front(), "set consent false");
  // The consent, two sets of handlers and two loads make five calls.
  EXPECT_EQ(rig.sdk.calls.size(), 5u);
}

// The display failure arrives while TryShowRewardedAd is still running. The wrapper must therefore
// hold the placement and callbacks before it calls the SDK, or the failure would be reported
// without them.
TEST(AdWrapperAndroidIOS, AnSdkFailingInsideTheShowCallStillReachesTheFailureCallback) {
  RecordingRig rig(1);
  rig.wrapper.Start();
  rig.sdk.initialized(SdkConfiguration{});
  rig.sdk.failShowAtOnce = true;
  rig.wrapper.TryShowRewardedAd("SpinReward", rig.log.Success(), rig.log.Failure());
  EXPECT_EQ(rig.log.items, (std::vector<std::string>{"rewarded not shown SpinReward", "failure SpinReward"}));
  // A later close of some other video finds no callbacks left.
  rig.sdk.rewarded.OnHidden();
  // The placement after "rewarded not shown " is empty, so the name was dropped along with the
  // callbacks. A callback still held would have added another item after this one.
  EXPECT_EQ(rig.log.items.back(), "rewarded not shown ");
}

// Both kinds fail their first two loads, and each has its own retry. The frame counts stop 0.1 s
// before and after the moments that matter, so a wait that is too short shows up as well as one
// that is too long.
TEST(AdWrapperAndroidIOS, FailedLoadsAreRetriedEveryThreeSeconds) {
  DemoAdSdkSettings settings = FastDemo();
  settings.InterstitialLoadFailures = 2;
  settings.RewardedLoadFailures = 2;
  WrapperRig rig(settings);
  rig.store.SetInt("PrivacyAccepted", 1);
  rig.Start();

  // Initialised at 1 s; loads fail at 3 s and 8 s, each retried 3 s later;
  // the third load succeeds at 13 s.
  rig.Frames(31);  // 3.1 s
  EXPECT_EQ(rig.sdk.InterstitialLoads(), 1);
  rig.Frames(28);  // 5.9 s
  EXPECT_EQ(rig.sdk.InterstitialLoads(), 1);
  rig.Frames(2);  // 6.1 s
  EXPECT_EQ(rig.sdk.InterstitialLoads(), 2);
  EXPECT_EQ(rig.sdk.RewardedLoads(), 2);
  // The third request went out at 11 s, 3 s after the failure at 8 s, so it is counted here
  // although its load is still running.
  rig.Frames(68);  // 12.9 s
  EXPECT_EQ(rig.sdk.InterstitialLoads(), 3);
  EXPECT_FALSE(rig.wrapper.IsReadyInterstitial());
  EXPECT_FALSE(rig.wrapper.IsRewardedAdReady());
  rig.Frames(2);  // 13.1 s
  EXPECT_TRUE(rig.wrapper.IsReadyInterstitial());
  EXPECT_TRUE(rig.wrapper.IsRewardedAdReady());
  // Failed loads raise no notification; only the third, successful one does.
  EXPECT_EQ(rig.log.Count("reward loaded"), 1u);

  // Rewarded load failures are logged with the error code; interstitial ones
  // are only retried.
  EXPECT_EQ(rig.capture.Count(Level::Error, "rewarded video failed to load, error code 204"), 2u);
  EXPECT_EQ(rig.capture.Count(Level::Error), 2u);
}

TEST(AdWrapperAndroidIOS, LoadsThatAlwaysFailAreRetriedWithoutLimit) {
  DemoAdSdkSettings settings = FastDemo();
  // A negative count makes every load fail, whereas 2 in the test above fails only the first two.
  settings.RewardedLoadFailures = -1;
  WrapperRig rig(settings);
  rig.store.SetInt("PrivacyAccepted", 1);
  rig.Start();
  // Loads start at 1 s, 6 s, 11 s and so on up to 501 s, which makes 101 by 501.5 s.
  rig.Seconds(1 + 100 * 5.0 + 0.5);
  // One load every 5 s (2 s of loading, 3 s of waiting), and never ready.
  EXPECT_EQ(rig.sdk.RewardedLoads(), 101);
  EXPECT_FALSE(rig.wrapper.IsRewardedAdReady());
  // The interstitial is untouched by the endless rewarded retries.
  EXPECT_TRUE(rig.wrapper.IsReadyInterstitial());
}

// Starts each test with both ads loaded and an empty log. Initialisation ends at 1 s and the loads
// at 3 s, so 3.5 s is enough; clearing the log drops the "reward loaded" raised on the way.
class ShownAdTest : public ::testing::Test {
 protected:
  explicit ShownAdTest(DemoAdSdkSettings settings = FastDemo()) : rig(settings) {
    rig.store.SetInt("PrivacyAccepted", 1);
    rig.Start();
    rig.Seconds(3.5);
    rig.log.items.clear();
  }
  WrapperRig rig;
};

TEST_F(ShownAdTest, WatchedRewardedVideoRaisesItsEndThenCallsSuccessAndLoadsTheNext) {
  ASSERT_TRUE(rig.wrapper.IsRewardedAdReady());
  rig.wrapper.TryShowRewardedAd("SpinReward", rig.log.Success(), rig.log.Failure());
  // The loaded video is used up as soon as it is shown, not when it closes.
  EXPECT_FALSE(rig.wrapper.IsRewardedAdReady());
  rig.Seconds(9.5);
  // At 9.5 s of a 10 s video nothing has been raised: unlike an interstitial, a rewarded video
  // does not announce its start.
  EXPECT_TRUE(rig.log.items.empty());
  rig.Seconds(1);
  // The notification comes before the callback. The next load has begun but needs 2 s, so no
  // "reward loaded" is in the list yet.
  EXPECT_EQ(rig.log.items, (std::vector<std::string>{"rewarded shown SpinReward", "success SpinReward"}));
  EXPECT_TRUE(rig.wrapper.IsWatchReward());
  EXPECT_FALSE(rig.wrapper.IsCleckLastAd());
  rig.Seconds(2.1);
  EXPECT_TRUE(rig.wrapper.IsRewardedAdReady());
  EXPECT_EQ(rig.log.Count("reward loaded"), 1u);
}

TEST_F(ShownAdTest, RewardedVideoClosedEarlyCallsOnlyTheFailureCallback) {
  // The presenter now closes the video early, so three frames are enough for the result instead of
  // the full 10 s.
  rig.presenter.WatchToEnd = false;
  rig.presenter.Click = true;
  rig.wrapper.TryShowRewardedAd("CoinReward", rig.log.Success(), rig.log.Failure());
  rig.Frames(3);
  EXPECT_EQ(rig.log.items, (std::vector<std::string>{"rewarded not shown CoinReward", "failure CoinReward"}));
  EXPECT_FALSE(rig.wrapper.IsWatchReward());
  EXPECT_TRUE(rig.wrapper.IsCleckLastAd());

  // Without callbacks, closing early only raises the notification.
  rig.Seconds(2.1);
  rig.log.items.clear();
  rig.wrapper.TryShowRewardedAd("CoinReward");
  rig.Frames(3);
  EXPECT_EQ(rig.log.items, (std::vector<std::string>{"rewarded not shown CoinReward"}));
}

// Both requests are made in the same frame, and the first uses up the only loaded video. Another
// is ready after about 12 s, well within the 20 s run, so the single presentation also shows that
// a refused request is not kept for later.
TEST_F(ShownAdTest, NoReadyVideoCallsNeitherCallback) {
  rig.wrapper.TryShowRewardedAd("SpinReward", rig.log.Success(), rig.log.Failure());
  rig.wrapper.TryShowRewardedAd("CoinReward", rig.log.Success(), rig.log.Failure());
  rig.Seconds(20);
  // Only the first was shown; the second found nothing ready.
  EXPECT_EQ(rig.log.Count("success SpinReward"), 1u);
  EXPECT_EQ(rig.log.Count("success CoinReward") + rig.log.Count("failure CoinReward"), 0u);
  EXPECT_EQ(rig.presenter.Presented(), 1);
}

TEST_F(ShownAdTest, InterstitialAnnouncesItselfAndReportsClicks) {
  rig.presenter.Click = true;
  rig.wrapper.TryShowInterstitial("OpenBuilding");
  // Raised inside the call, before any frame has run.
  EXPECT_EQ(rig.log.items, (std::vector<std::string>{"start interstitial"}));
  rig.Seconds(5.3);
  EXPECT_EQ(rig.log.items, (std::vector<std::string>{"start interstitial", "interstitial shown"}));
  EXPECT_TRUE(rig.wrapper.IsCleckLastAd());
  // The next show request clears the flag, even when nothing is ready.
  rig.wrapper.TryShowInterstitial("OpenBuilding");
  EXPECT_FALSE(rig.wrapper.IsCleckLastAd());
  // The replacement needs until about 7 s and this is 5.3 s, so the second request finds nothing
  // ready and is not announced.
  EXPECT_EQ(rig.log.Count("start interstitial"), 1u);
  rig.Seconds(2.1);
  EXPECT_TRUE(rig.wrapper.IsReadyInterstitial());
}

// The first display of each kind fails and later ones succeed. `Failing` is static because its
// result is passed to the base constructor, before this object exists.
class DisplayFailureTest : public ShownAdTest {
 protected:
  static DemoAdSdkSettings Failing() {
    DemoAdSdkSettings settings = FastDemo();
    settings.InterstitialDisplayFailures = 1;
    settings.RewardedDisplayFailures = 1;
    return settings;
  }
  DisplayFailureTest() : ShownAdTest(Failing()) {}
};

TEST_F(DisplayFailureTest, FailedDisplaysAreReportedNotShownAndAFreshAdIsLoaded) {
  rig.wrapper.TryShowInterstitial("OpenBuilding");
  rig.wrapper.TryShowRewardedAd("SpinReward", rig.log.Success(), rig.log.Failure());
  rig.Frames(2);
  // The interstitial is announced before its outcome is known, so a listener can hear a start that
  // is followed by "not shown".
  EXPECT_EQ(rig.log.items, (std::vector<std::string>{"start interstitial", "interstitial not shown",
                                                     "rewarded not shown SpinReward", "failure SpinReward"}));
  EXPECT_EQ(rig.capture.Count(Level::Error, "AdWrapperAndroidIOS: interstitial failed to display, error code -4205"),
            1u);
  EXPECT_EQ(rig.capture.Count(Level::Error, "AdWrapperAndroidIOS: rewarded video failed to display, error code -4205"),
            1u);
  EXPECT_EQ(rig.presenter.Presented(), 0);

  // The failed ad is replaced by a load of 2 s, and the replacement plays normally because the
  // single configured failure has been spent.
  rig.Seconds(2.1);
  ASSERT_TRUE(rig.wrapper.IsRewardedAdReady());
  rig.log.items.clear();
  rig.wrapper.TryShowRewardedAd("CoinReward", rig.log.Success(), rig.log.Failure());
  rig.Seconds(10.5);
  EXPECT_EQ(rig.log.items, (std::vector<std::string>{"rewarded shown CoinReward", "success CoinReward"}));
}

TEST_F(DisplayFailureTest, KeyAndUnitIdsNeverReachTheLog) {
  rig.wrapper.TryShowInterstitial("OpenBuilding");
  rig.wrapper.TryShowRewardedAd("SpinReward");
  // Long enough for the failed displays, the error lines they log and the reloads that follow.
  rig.Seconds(30);
  const AdConfig keys = SecretKeys();
  // The rig's capture exists before its wrapper and SDK are built, so the entries also cover their
  // construction and start-up.
  for (const auto& entry : rig.capture.Entries()) {
    EXPECT_EQ(entry.text.find(keys.SdkKey), std::string::npos) << entry.text;
    EXPECT_EQ(entry.text.find(keys.InterstitialAdUnitId), std::string::npos) << entry.text;
    EXPECT_EQ(entry.text.find(keys.RewardedAdUnitId), std::string::npos) << entry.text;
  }
  const std::string dump = rig.wrapper.DumpState().dump();
  EXPECT_EQ(dump.find(keys.SdkKey), std::string::npos);
  EXPECT_EQ(dump.find(keys.RewardedAdUnitId), std::string::npos);
}

}  // namespace
}  // namespace ad_test
