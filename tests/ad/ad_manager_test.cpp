// The ad manager: interstitial pacing, the rewarded flows and their payment,
// the wrapper's notifications on the bus, consent relay, online amounts and
// the analytics reports, over the desktop ad SDK in virtual time.

#include "ad/ad_manager.h"
#include "root/game_save_records.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "ad/demo_ad_sdk.h"
#include "ad_manager_rig.h"
#include "config/sheet_readers.h"
#include "root/game_root.h"
#include "engine/data/state_dump.h"
#include "engine/net/http_client.h"
#include "engine/time/clock.h"
#include "events/config_events.h"
#include "slot/slot_manager.h"
#include "sound/sounds_manager.h"
#include "support/game_rig.h"
#include "support/loopback_http_server.h"

namespace ad_test {
namespace {

using Strings = std::vector<std::string>;

// Loaded at 3 s, first cooldown over at 45 s: frame 451 is the first with
// an interstitial allowed.
constexpr int kAfterFirstCooldown = 451;

// Frame counts sit on both sides of each deadline instead of exactly on it: 449 frames are 44.9 s
// and two more make 45.1 s, around the 45 s cooldown.
TEST(AdManager, NoInterstitialDuringTheFirstCooldownThenTheWholeFlowIsReported) {
  AdManagerRig rig;
  rig.Start();
  rig.Frames(449);
  // The video itself is loaded by now, so the refusals below can only come from the cooldown.
  ASSERT_TRUE(rig.manager.AdWrapper()->IsReadyInterstitial());
  EXPECT_FALSE(rig.manager.IsShowInterstitial());
  EXPECT_FALSE(rig.manager.IsInterstitialReady());
  rig.manager.TryShowInterstitial();
  // Not even the chance is reported while cooling down.
  EXPECT_TRUE(rig.analyticsSdk.events.empty());
  EXPECT_EQ(rig.bus.Count("StartShowInterstitialAdEvent"), 0u);

  rig.Frames(2);
  ASSERT_TRUE(rig.manager.IsInterstitialReady());
  rig.manager.TryShowInterstitial();
  EXPECT_EQ(rig.analyticsSdk.events, (Strings{"video_ads_available Interstitial OpenBuildings success false",
                                              "video_ads_started Interstitial OpenBuildings start false"}));
  EXPECT_EQ(rig.bus.items.back(), "StartShowInterstitialAdEvent");
  EXPECT_FALSE(rig.manager.IsInterstitialReady());

  // The interstitial stays up for about 5 s: its closing event is still absent after 49 frames and
  // present after 51.
  rig.Frames(49);
  EXPECT_EQ(rig.bus.Count("ShowInterstitialAdEvent"), 0u);
  rig.Frames(2);
  EXPECT_EQ(rig.bus.items.back(), "ShowInterstitialAdEvent");
  EXPECT_FALSE(rig.manager.IsShowInterstitial());  // a new cooldown
  // The outcome report trails the closing event: nothing new for 4 more frames, then the "watch"
  // line on the fifth, about half a second after the close.
  rig.Frames(4);
  EXPECT_EQ(rig.analyticsSdk.events.size(), 2u);
  rig.Frames(1);
  EXPECT_EQ(rig.analyticsSdk.events.back(), "video_ads_watch Interstitial OpenBuildings watched false");
  // Ad events never ask the SDK to send at once.
  EXPECT_EQ(rig.analyticsSdk.flushes, 0);

  // The new cooldown counts from the close, not from the start of the show. Here 5 + 440 frames,
  // about 44.5 s, have passed since the close was seen; the next 10 frames carry it past 45 s.
  rig.Frames(440);
  EXPECT_FALSE(rig.manager.IsInterstitialReady());
  rig.Frames(10);
  EXPECT_TRUE(rig.manager.IsInterstitialReady());
}

// Only the outcome word differs from an ordinary view. The 60 frames cover the 5 s show and the
// delayed report, which together need 56.
TEST(AdManager, AClickedInterstitialIsReportedAsClicked) {
  AdManagerRig rig;
  rig.presenter.Click = true;
  rig.Start();
  rig.Frames(kAfterFirstCooldown);
  rig.manager.TryShowInterstitial();
  rig.Frames(60);
  EXPECT_EQ(rig.analyticsSdk.events.back(), "video_ads_watch Interstitial OpenBuildings clicked false");
}

// The rewarded video runs for about 10 s, so nothing may be paid after 100 frames and everything
// must be settled after 102.
TEST(AdManager, WatchedSpinAdClosesThePopupsThenPaysExactlyOnceAndSaves) {
  AdManagerRig rig;
  rig.Start();
  rig.Frames(kAfterFirstCooldown);
  // Asserted up front so that the refusal after the ad is known to come from the restarted
  // cooldown and not from the first one.
  ASSERT_TRUE(rig.manager.IsShowInterstitial());
  ASSERT_TRUE(rig.manager.IsRewardReady());
  // Taken just before the show, because writes made during start-up also count; the payment may
  // add exactly one.
  const int saves = rig.store.saves;

  rig.manager.ShowRewardSpin();
  EXPECT_EQ(rig.analyticsSdk.events, (Strings{"video_ads_available Rewarded SpinReward success false",
                                              "video_ads_started Rewarded SpinReward start false"}));
  rig.Frames(100);
  EXPECT_EQ(rig.energy.energy, 0);
  rig.Frames(2);
  // The popups hear of the end before the reward is paid.
  EXPECT_EQ(rig.bus.items.back(), "ShowRewardedAdEvent true energy 0");
  EXPECT_EQ(rig.energy.energy, 5);
  EXPECT_EQ(rig.store.saves, saves + 1);
  // Watching a rewarded ad restarts the interstitial cooldown.
  EXPECT_FALSE(rig.manager.IsShowInterstitial());
  rig.Frames(5);
  EXPECT_EQ(rig.analyticsSdk.events.back(), "video_ads_watch Rewarded SpinReward watched false");
  // Another 10 s shows that neither the late outcome report nor the passing time pays a second
  // time.
  rig.Frames(100);
  EXPECT_EQ(rig.energy.energy, 5);
}

TEST(AdManager, WatchedCoinAdPaysTheConfiguredCoinsAndSaves) {
  AdManagerRig rig;
  rig.Start();
  // 4 s is enough for the rewarded video, loaded at 3 s. The interstitial cooldown is still
  // running and does not hold rewarded ads back.
  rig.Frames(40);
  const int before = rig.economy.SoftMoney();
  rig.manager.ShowRewardCoin();
  rig.Frames(105);
  EXPECT_EQ(rig.economy.SoftMoney(), before + 10000);
  // A fresh start reads the paid balance.
  Tavrix::SaveManager reload{Tavrix::GameSaveRecords()};
  // A second save manager over the same store sees only what was really written, so a balance
  // changed in memory alone would fail here.
  reload.Inject(rig.store);
  reload.Initialize();
  EXPECT_EQ(reload.GetSaveData<Tavrix::EconomySaveData>()->SoftMoney(), before + 10000);
  // The energy stays at 0 because this reward goes to the wallet; the text still has to match in
  // full.
  EXPECT_EQ(rig.bus.Count("ShowRewardedAdEvent true energy 0"), 1u);
}

// An early close is settled within 3 frames, and its "canceled" report comes without the delay a
// watched ad has. The cooldown restarts all the same, although nothing was earned.
TEST(AdManager, RewardedAdClosedEarlyPaysNothingAndIsReportedCanceled) {
  AdManagerRig rig;
  rig.Start();
  rig.Frames(kAfterFirstCooldown);
  rig.presenter.WatchToEnd = false;
  const int saves = rig.store.saves;
  rig.manager.ShowRewardSpin();
  rig.Frames(3);
  EXPECT_EQ(rig.bus.items.back(), "ShowRewardedAdEvent false energy 0");
  EXPECT_EQ(rig.analyticsSdk.events.back(), "video_ads_watch Rewarded SpinReward canceled false");
  EXPECT_FALSE(rig.manager.IsShowInterstitial());
  // Waits well past the half second after which a watched ad is reported, so a second, delayed
  // outcome would show up in the event count.
  rig.Frames(20);
  EXPECT_EQ(rig.energy.energy, 0);
  EXPECT_EQ(rig.store.saves, saves);
  // The three are the available, started and watch lines.
  EXPECT_EQ(rig.analyticsSdk.events.size(), 3u);  // no second outcome report
}

TEST(AdManager, RewardedDisplayFailurePaysNothingAndRestartsTheCooldown) {
  DemoAdSdkSettings demo = FastDemo();
  // Only the first display fails, so the same rig can go on to show that the next video works.
  demo.RewardedDisplayFailures = 1;
  AdManagerRig rig(AdManagerRig::Demo(demo));
  rig.Start();
  rig.Frames(kAfterFirstCooldown);
  rig.manager.ShowRewardCoin();
  // Read before any frame has run; the failure arrives within the two frames that follow and must
  // leave this balance as it is.
  const int coins = rig.economy.SoftMoney();
  rig.Frames(2);
  EXPECT_EQ(rig.bus.items.back(), "ShowRewardedAdEvent false energy 0");
  EXPECT_EQ(rig.analyticsSdk.events.back(), "video_ads_watch Rewarded CoinReward canceled false");
  EXPECT_FALSE(rig.manager.IsShowInterstitial());
  EXPECT_EQ(rig.economy.SoftMoney(), coins);
  EXPECT_EQ(rig.capture.Count(engine::log::Level::Error, "rewarded video failed to display"), 1u);
  // A fresh video is loaded and the next one pays.
  rig.Frames(21);
  // The 21 frames before this call cover the load of about 2 s, and the 102 after it cover the 10
  // s video up to its payment.
  rig.manager.ShowRewardCoin();
  rig.Frames(102);
  EXPECT_EQ(rig.economy.SoftMoney(), coins + 10000);
}

// A failed interstitial differs from a failed rewarded ad in that it does not restart the
// cooldown. Whoever waits for the interstitial to end hears the failed event instead of the shown
// one.
TEST(AdManager, InterstitialDisplayFailureKeepsInterstitialsAllowedAndReleasesTheWaiter) {
  DemoAdSdkSettings demo = FastDemo();
  demo.InterstitialDisplayFailures = 1;
  AdManagerRig rig(AdManagerRig::Demo(demo));
  rig.Start();
  rig.Frames(kAfterFirstCooldown);
  rig.manager.TryShowInterstitial();
  rig.Frames(2);
  EXPECT_EQ(rig.bus.items.back(), "InterstitialAdFailedEvent");
  EXPECT_EQ(rig.bus.Count("ShowInterstitialAdEvent"), 0u);
  EXPECT_TRUE(rig.manager.IsShowInterstitial());
  rig.Frames(5);
  EXPECT_EQ(rig.analyticsSdk.events.back(), "video_ads_watch Interstitial OpenBuildings watched false");
  // The fresh interstitial may be shown at once.
  rig.Frames(20);
  EXPECT_TRUE(rig.manager.IsInterstitialReady());
}

TEST(AdManager, DuringTheTutorialNoAdIsReadyAndTheFlowsOfferNothing) {
  AdManagerRig rig;
  rig.tutorial.active = true;
  rig.Start();
  rig.Frames(kAfterFirstCooldown);
  // Both videos are loaded and the first cooldown is over, so the tutorial alone explains why the
  // manager reports nothing as ready.
  ASSERT_TRUE(rig.manager.AdWrapper()->IsRewardedAdReady());
  ASSERT_TRUE(rig.manager.AdWrapper()->IsReadyInterstitial());
  EXPECT_FALSE(rig.manager.IsRewardReady());
  EXPECT_FALSE(rig.manager.IsInterstitialReady());

  // These two stop before the first report, while TryShowReward below does report the missed
  // chance, as "not_available", and then calls its fall callback.
  rig.manager.ShowRewardSpin();
  rig.manager.ShowRewardCoin();
  EXPECT_TRUE(rig.analyticsSdk.events.empty());

  // Both callbacks write to one list, so the single entry also proves that the finish callback was
  // not called.
  std::vector<std::string> fell;
  rig.manager.TryShowReward(
      "SpinReward", [&](const std::string& p) { fell.push_back("finish " + p); },
      [&](const std::string& p) { fell.push_back("fall " + p); });
  rig.manager.TryShowInterstitial();
  EXPECT_EQ(fell, (Strings{"fall SpinReward"}));
  EXPECT_EQ(rig.analyticsSdk.events, (Strings{"video_ads_available Rewarded SpinReward not_available false",
                                              "video_ads_available Interstitial OpenBuildings not_available false"}));
  // 20 s is longer than either kind of ad lasts, so one started by mistake would have been
  // presented by now.
  rig.Frames(200);
  EXPECT_EQ(rig.presenter.Presented(), 0);

  // Readiness follows the flag at once, without another frame or a new load.
  rig.tutorial.active = false;
  EXPECT_TRUE(rig.manager.IsRewardReady());
  EXPECT_TRUE(rig.manager.IsInterstitialReady());
}

TEST(AdManager, WithAdsSwitchedOffThereIsNoWrapperAndNothingIsShown) {
  AdManagerRig rig;
  // Has to be set before Start, since Initialize is where the wrapper would be created. The rig's
  // destructor puts the switch back.
  Tavrix::Configs::AdFeature = false;
  rig.Start();
  rig.Frames(kAfterFirstCooldown);
  EXPECT_EQ(rig.manager.AdWrapper(), nullptr);
  EXPECT_FALSE(rig.manager.IsRewardReady());
  EXPECT_FALSE(rig.manager.IsInterstitialReady());
  // With no wrapper at all these calls must still return quietly, without reports or bus events.
  rig.manager.ShowRewardCoin();
  rig.manager.TryShowInterstitial();
  EXPECT_TRUE(rig.analyticsSdk.events.empty());
  bool fell = false;
  // The finish callback is left empty because it must not be reached; the fall callback runs
  // inside the call, before any frame.
  rig.manager.TryShowReward("CoinReward", {}, [&](const std::string&) { fell = true; });
  EXPECT_TRUE(fell);
  EXPECT_TRUE(rig.bus.items.empty());
}

// The last argument makes the rig pass a null energy receiver. That costs one warning at start-up
// and the spin offer.
TEST(AdManager, WithoutAnEnergyHolderTheSpinAdIsNotOffered) {
  AdManagerRig rig(AdManagerRig::Demo(), 1, false);
  rig.Start();
  EXPECT_EQ(rig.capture.Count(engine::log::Level::Warning, "no energy holder"), 1u);
  rig.Frames(40);
  // Rewarded ads as such stay ready, so it is the missing holder that stops ShowRewardSpin, before
  // any report is made.
  ASSERT_TRUE(rig.manager.IsRewardReady());
  rig.manager.ShowRewardSpin();
  rig.Frames(120);
  EXPECT_EQ(rig.presenter.Presented(), 0);
  EXPECT_TRUE(rig.analyticsSdk.events.empty());
}

TEST(AdManager, OnlineAdRowChangesLaterPaymentsAndTheNextCooldownOnly) {
  AdManagerRig rig;
  rig.Start();
  rig.Frames(50);
  // Success is left at its default here, and the values of an event without success must be
  // ignored.
  Tavrix::Events::AdConfigsLoadedEvent failed;
  failed.AdOnlineConfig.Cooldown = 1;
  failed.AdOnlineConfig.CountSpinRewardAd = 99;
  rig.events.Send(failed);
  EXPECT_EQ(rig.manager.CountSpinAdReward(), 5);

  Tavrix::Events::AdConfigsLoadedEvent loaded;
  loaded.Success = true;
  loaded.AdOnlineConfig.Cooldown = 10;
  loaded.AdOnlineConfig.CountSpinRewardAd = 7;
  loaded.AdOnlineConfig.CountCoinRewardAd = 500;
  rig.events.Send(loaded);
  EXPECT_EQ(rig.manager.CountSpinAdReward(), 7);
  EXPECT_EQ(rig.manager.CountCoinAdReward(), 500);
  // The manager writes the new length into the shared config object; the timer already running is
  // not touched.
  EXPECT_EQ(rig.config.Cooldown, 10.0f);

  // The running cooldown keeps its 45 s.
  rig.Frames(398);  // 44.8 s
  EXPECT_FALSE(rig.manager.IsShowInterstitial());
  // 50 + 398 + 3 frames make 45.1 s, just past the old length. Had the new 10 s applied to the
  // running timer, the check at 44.8 s would have failed.
  rig.Frames(3);
  EXPECT_TRUE(rig.manager.IsShowInterstitial());

  // Shown after the row arrived, so it pays the new 7 and not the 5 in force at start-up.
  rig.manager.ShowRewardSpin();
  rig.Frames(102);
  EXPECT_EQ(rig.energy.energy, 7);
  // The cooldown restarted by that ad lasts the new 10 s.
  rig.Frames(98);
  EXPECT_FALSE(rig.manager.IsShowInterstitial());
  // The ad ended no later than the 102nd frame, so 98 frames later the 10 s are not yet over, and
  // 3 more take it past them.
  rig.Frames(3);
  EXPECT_TRUE(rig.manager.IsShowInterstitial());
}

// A typo in the online sheet must not make watching an ad cost the player.
TEST(AdManager, OnlineRowWithANegativeRewardKeepsTheAmountInForce) {
  AdManagerRig rig;
  rig.Start();
  Tavrix::Events::AdConfigsLoadedEvent loaded;
  loaded.Success = true;
  loaded.AdOnlineConfig.Cooldown = 10;
  loaded.AdOnlineConfig.CountSpinRewardAd = -5;
  loaded.AdOnlineConfig.CountCoinRewardAd = -1;
  rig.events.Send(loaded);
  // Each amount is judged by itself: a negative one is logged once, with the value that stays in
  // force, and the other fields are still taken.
  EXPECT_EQ(rig.capture.Count(engine::log::Level::Error, "CountSpinRewardAd -5 is negative; keeping 5"), 1u);
  EXPECT_EQ(rig.capture.Count(engine::log::Level::Error, "CountCoinRewardAd -1 is negative; keeping 10000"), 1u);
  EXPECT_EQ(rig.manager.CountSpinAdReward(), 5);
  EXPECT_EQ(rig.manager.CountCoinAdReward(), 10000);
  // The rest of the row still applies.
  EXPECT_EQ(rig.config.Cooldown, 10.0f);

  rig.Frames(40);
  // Pays for real after the refused row, to show that the kept amount is also the one handed out.
  rig.manager.ShowRewardSpin();
  rig.Frames(105);
  EXPECT_EQ(rig.energy.energy, 5);
}

// A sheet without a column, or with an empty cell, keeps the value in force
// (the reader logs the missing column), rather than paying 0 or dropping the
// cooldown.
TEST(AdManager, AnOnlineValueTheSheetDoesNotGiveKeepsTheValueInForce) {
  struct Case {
    const char* sheet;
    // Expected number of "Cant find" log lines. The first sheet lacks the cooldown and coin
    // columns, which gives 2; the second has all three columns with two cells empty, which gives
    // 0.
    size_t missingColumnLines;
  };
  for (const Case& c :
       {Case{"id,Reward_Spin_Count\nAd,7\n", 2}, Case{"id,Cooldown,Reward_Spin_Count,Coin_Spin_Count\nAd,,7,\n", 0}}) {
    SCOPED_TRACE(c.sheet);
    // A new rig for each sheet starts with an empty log and the default amounts, so one case
    // cannot colour the next. It must exist before the sheet is read, because its capture collects
    // the reader's messages.
    AdManagerRig rig;
    rig.Start();
    const std::optional<Tavrix::Config::AdOnlineConfig> row = Tavrix::Config::ReadAdConfig(c.sheet);
    ASSERT_TRUE(row.has_value());
    EXPECT_EQ(rig.capture.Count(engine::log::Level::Error, "Cant find '"), c.missingColumnLines);
    Tavrix::Events::AdConfigsLoadedEvent loaded;
    loaded.Success = true;
    loaded.AdOnlineConfig = *row;
    // Taken before the event is sent, so that the comparison below is against the value in force
    // and not against the one just applied.
    const float cooldown = rig.config.Cooldown;
    rig.events.Send(loaded);
    EXPECT_EQ(rig.manager.CountSpinAdReward(), 7);
    EXPECT_EQ(rig.manager.CountCoinAdReward(), 10000) << "the coin reward in force";
    EXPECT_EQ(rig.config.Cooldown, cooldown) << "the cooldown in force";
    // Without this, a cooldown that was 0 both before and after would pass as unchanged.
    EXPECT_GT(rig.config.Cooldown, 0.0f);
  }
}

TEST(AdManager, ACooldownThatIsNotANumberFallsBackToTheBuiltInLength) {
  AdManagerRig rig;
  // Set before Start because the first cooldown begins there. Ordered comparisons with NaN are all
  // false, so a length like this cannot be left to the timer's own checks.
  rig.config.Cooldown = std::numeric_limits<float>::quiet_NaN();
  rig.Start();
  EXPECT_EQ(rig.capture.Count(engine::log::Level::Error, "is not a number of seconds; using 45"), 1u);
  // The same 449 and 451 frames as with the normal config show that the replacement length is
  // really used and not only logged.
  rig.Frames(449);
  EXPECT_FALSE(rig.manager.IsShowInterstitial());
  rig.Frames(2);
  EXPECT_TRUE(rig.manager.IsShowInterstitial());
}

TEST(AdManager, ConsentRequestGoesToThePrivacyWindowAndItsAnswerLoadsAds) {
  // nullopt leaves no stored answer, so the manager has to ask. The SDK takes about 1 s to
  // initialize, hence a request by frame 11.
  AdManagerRig rig(AdManagerRig::Demo(), std::nullopt);
  rig.Start();
  rig.Frames(11);
  EXPECT_EQ(rig.bus.items, (Strings{"OpenPrivacyAcceptEvent"}));
  EXPECT_EQ(rig.manager.DumpState()["Consent"].dump(), R"({"PrivacyAccepted":0,"Requested":true,"Settled":false})");
  // Loading takes about 2 s, so 10 s without a loaded video shows that loading waits for the
  // answer.
  rig.Frames(100);
  EXPECT_FALSE(rig.manager.AdWrapper()->IsRewardedAdReady());
  EXPECT_EQ(rig.bus.Count("RewardLoadedEvent"), 0u);

  // The privacy window stores the answer and announces it.
  rig.store.SetInt("PrivacyAccepted", 1);
  // The event carries no answer of its own, so the store has to be written first; the manager then
  // picks the value up from there, as the dump below shows.
  rig.events.Send(Tavrix::Events::PrivacyAcceptEvent{});
  rig.Frames(21);
  EXPECT_EQ(rig.bus.items, (Strings{"OpenPrivacyAcceptEvent", "RewardLoadedEvent"}));
  EXPECT_TRUE(rig.manager.IsRewardReady());
  EXPECT_EQ(rig.manager.DumpState()["Consent"].dump(), R"({"PrivacyAccepted":1,"Requested":false,"Settled":true})");
}

TEST(AdManager, EarlierConsentLoadsAdsWithoutAsking) {
  AdManagerRig rig(AdManagerRig::Demo(), 1);
  rig.Start();
  // 1 s of initialization and 2 s of loading end at frame 30, with one frame to spare. The exact
  // list also rules out a consent request.
  rig.Frames(31);
  EXPECT_EQ(rig.bus.items, (Strings{"RewardLoadedEvent"}));
  EXPECT_TRUE(rig.manager.IsRewardReady());
}

TEST(AdManager, TheFakeWrapperAsksForConsentAndPaysAtOnce) {
  Tavrix::Ad::AdsSettings settings;
  // The fake wrapper asks for consent although the rig stores an accepted answer by default, and
  // it does so on the first frame, not inside Start.
  settings.Wrapper = "fake";
  AdManagerRig rig(settings);
  rig.Start();
  EXPECT_TRUE(rig.bus.items.empty());
  rig.Frames(1);
  EXPECT_EQ(rig.bus.items, (Strings{"OpenPrivacyAcceptEvent"}));
  const int coins = rig.economy.SoftMoney();
  // No frame runs between this call and the checks, so the fake wrapper must pay and announce the
  // result before returning.
  rig.manager.ShowRewardCoin();
  EXPECT_EQ(rig.economy.SoftMoney(), coins + 10000);
  EXPECT_EQ(rig.bus.items.back(), "ShowRewardedAdEvent true energy 0");
  // The rewarded ad restarted the cooldown at frame 1, so a full 45.1 s is waited from there. The
  // start and end events of the interstitial then both come from the single call below.
  rig.Frames(kAfterFirstCooldown);
  rig.manager.TryShowInterstitial();
  EXPECT_EQ(rig.bus.items, (Strings{"OpenPrivacyAcceptEvent", "ShowRewardedAdEvent true energy 0",
                                    "StartShowInterstitialAdEvent", "ShowInterstitialAdEvent"}));
}

TEST(AdManager, AdEventsCarryWhetherTheClockGotItsTimeOnline) {
  test_support::LoopbackHttpServer service;
  service.Server().Get("/time", [](const httplib::Request&, httplib::Response& res) {
    res.set_content(R"({"utc_datetime":"2026-05-01T10:20:30Z"})", "application/json");
  });
  service.Start();
  Tavrix::Configs::UrlTimeServer = {service.Url("/time")};
  Tavrix::Configs::BuildDate = engine::DateTime::FromCivil(2026, 1, 1, 0, 0, 0, 0, engine::DateTimeKind::Utc);
  AdManagerRig rig;
  engine::FakeClock device;
  engine::HttpClient http;
  rig.clock.Inject(Tavrix::TimeUtils::TimeManager::Services{rig.events, rig.save, device, http, rig.scheduler});
  rig.clock.Initialize();
  rig.Start();
  // The request to the local server takes real time while the rig runs on virtual time, so the
  // limit is measured on the steady clock.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (!rig.clock.IsTimeOnline() && std::chrono::steady_clock::now() < deadline) {
    // Waits up to 10 ms only while a request is open, to keep the loop from spinning. Poll then
    // hands over the result, and the frame lets scheduled work continue.
    if (http.ActiveCount() > 0) http.WaitForActivity(std::chrono::milliseconds(10));
    http.Poll();
    rig.Frames(1);
  }
  ASSERT_TRUE(rig.clock.IsTimeOnline());
  // How many frames the loop ran is not fixed, so the loading time is waited out in full here.
  rig.Frames(40);
  rig.manager.ShowRewardCoin();
  // The last word of each line is the online flag; it is false in the other tests, where the clock
  // is never initialized.
  EXPECT_EQ(rig.analyticsSdk.events, (Strings{"video_ads_available Rewarded CoinReward success true",
                                              "video_ads_started Rewarded CoinReward start true"}));
}

TEST(AdManager, StateDumpShowsReadinessCooldownAndConsent) {
  AdManagerRig rig;
  rig.Start();
  rig.Frames(100);
  auto state = rig.manager.DumpState();
  // 100 frames use up 10 of the 45 s. The tolerance is there because 0.1 has no exact binary form
  // and the error adds up.
  EXPECT_NEAR(state["InterstitialCooldown"]["RemainingSeconds"].get<double>(), 35.0, 1e-6);
  // Taken out of this copy so that the inexact number does not disturb the text comparison. All
  // other fields must match exactly, so renaming, adding or reordering one in the dump means
  // changing the text below.
  state["InterstitialCooldown"].erase("RemainingSeconds");
  EXPECT_EQ(state.dump(),
            R"({"AdFeature":true,"Wrapper":"demo","IsInterstitialReady":false,"IsRewardReady":true,)"
            R"("InterstitialCooldown":{"Running":true,"Seconds":45.0},)"
            R"("Consent":{"PrivacyAccepted":1,"Requested":false,"Settled":true},"CountSpinRewardAd":5,"CountCoinRewardAd":10000,)"
            R"("AdWrapper":{"Wrapper":"AdWrapperAndroidIOS","SdkInitialized":true,"WaitingForConsent":false,)"
            R"("HasUserConsent":true,"AdsInitialized":true,"IsReadyInterstitial":true,"IsRewardedAdReady":true,)"
            R"("IsCleckLastAd":false,"IsWatchReward":false,"DemoAdSdk":{"Initialized":true,)"
            R"("ConsentDialogState":"applies","HasUserConsent":true,"Showing":false,)"
            R"("Interstitial":{"Loading":false,"Loaded":true,"Loads":1,"Displays":0},)"
            R"("Rewarded":{"Loading":false,"Loaded":true,"Loads":1,"Displays":0}}}})");
}

TEST(AdManager, TheCompositionRootBindsItInItsSlotWithTheBoundAdSettings) {
  test_support::GameRig rig;
  // Must be set before StartRoot, which hands the settings on to the manager. The fake wrapper
  // also lets the payment below happen without running frames.
  rig.adsSettings.Wrapper = "fake";
  Tavrix::GameRoot& root = rig.StartRoot(Tavrix::GameSettingsInstaller{});
  auto& c = root.GetContainer();
  engine::StateDump& dump = rig.dump;

  auto& manager = c.Resolve<AdManager>();
  const auto order = root.Managers().Order();
  // Slot 16: right before the sound manager, the last slot.
  ASSERT_GE(order.size(), 2u);
  // The position is counted from the end, so managers added earlier in the order do not break the
  // check.
  EXPECT_EQ(order[order.size() - 2], Tavrix::TypeKey::Of<AdManager>());
  EXPECT_EQ(order.back(), Tavrix::TypeKey::Of<Tavrix::Sound::SoundsManager>());
  // An assertion rather than an expectation, since the dump lines below rely on a wrapper being
  // there.
  ASSERT_NE(manager.AdWrapper(), nullptr);
  EXPECT_EQ(manager.DumpState()["AdWrapper"]["Wrapper"], "AdWrapperFake");
  EXPECT_TRUE(dump.Has("AdManager"));
  // The settings asset's record is the one the manager pays from.
  c.Resolve<Tavrix::Ad::AdConfig>().CountSpinRewardAd = 3;
  // The slot engine holds the energy in the composition root.
  auto& slot = c.Resolve<Tavrix::Slot::SlotManager>();
  // Both sides are compared as interface pointers, because a base class may lie at a different
  // address from the object that contains it.
  EXPECT_EQ(&c.Resolve<Tavrix::Ad::IEnergyReceiver>(), static_cast<Tavrix::Ad::IEnergyReceiver*>(&slot));
  const int before = slot.GetEnergy();
  manager.ShowRewardSpin();
  // The rise of 3 proves two bindings at once: the manager reads the very config object changed
  // above, and its energy receiver is the slot engine.
  EXPECT_EQ(slot.GetEnergy(), before + 3);
}

}  // namespace
}  // namespace ad_test
