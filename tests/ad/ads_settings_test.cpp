// The ad settings of the app configuration and of the settings asset, and
// the desktop SDK's answers to calls made out of turn.

#include "ad/ads_settings.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "ad/ad_config.h"
#include "root/game_settings_installer.h"
#include "wrapper_rig.h"

namespace ad_test {
namespace {

using Tavrix::Ad::AdsSettings;

// Reads the file from the source tree, not a copy. If it cannot be opened, the parser throws on
// the empty input and the test fails there.
nlohmann::ordered_json ShippedConfig() {
  std::ifstream in(std::string(REELHAVEN_SOURCE_DIR) + "/assets/config.json");
  return nlohmann::ordered_json::parse(in);
}

// Ties the shipped file to its expected values, so an edit to these members must be made here too.
// The empty log shows that the file was accepted without complaint.
TEST(AdsSettings, TheShippedConfigurationRunsTheDemoSdkAndAsksForConsent) {
  engine::log::Capture capture;
  const AdsSettings settings = AdsSettings::FromAppConfig(ShippedConfig());
  EXPECT_EQ(settings.Wrapper, "demo");
  EXPECT_EQ(settings.Demo.ConsentDialogState, "applies");
  EXPECT_EQ(settings.Demo.InitializeSeconds, 1.5);
  EXPECT_EQ(settings.Demo.RewardedSeconds, 15);
  EXPECT_EQ(settings.Demo.RewardedLoadFailures, 0);
  EXPECT_TRUE(capture.Entries().empty());
}

TEST(AdsSettings, ReadsTheMembersGivenAndKeepsTheRest) {
  const auto config = nlohmann::ordered_json::parse(
      R"({"Ads": {"Wrapper": "fake", "FakeShowsAds": false, "SdkKey": "abc", "RewardedUnitId": "0123456789abcdef",
                  "Demo": {"RewardedLoadFailures": -1}}})");
  const AdsSettings settings = AdsSettings::FromAppConfig(config);
  EXPECT_EQ(settings.Wrapper, "fake");
  EXPECT_FALSE(settings.FakeShowsAds);
  EXPECT_EQ(settings.Keys().SdkKey, "abc");
  EXPECT_EQ(settings.Keys().RewardedAdUnitId, "0123456789abcdef");
  EXPECT_EQ(settings.Keys().InterstitialAdUnitId, "");
  EXPECT_EQ(settings.Demo.RewardedLoadFailures, -1);
  // Only one member of "Demo" was given, so the nested object is merged member by member and does
  // not replace the built-in one as a whole.
  EXPECT_EQ(settings.Demo.InterstitialLoadSeconds, 2);
}

// Covers a member of the wrong type, an "Ads" that is not an object, and a wrapper name that is
// not known. Each must leave one error that says what is wrong without repeating the configured
// value of a key.
TEST(AdsSettings, BadMembersFallBackToTheBuiltInSettingsWithoutShowingValues) {
  struct Case {
    const char* json;
    const char* logged;
  };
  for (const Case& c :
       {Case{R"({"Ads": {"SdkKey": 12345678, "Wrapper": "fake"}})", "SdkKey: expected a string"},
        Case{R"({"Ads": "secret"})", "Ads configuration:"},
        Case{R"({"Ads": {"Wrapper": "admob", "SdkKey": "very-secret"}})", "unknown wrapper \"admob\""}}) {
    engine::log::Capture capture;
    const AdsSettings settings = AdsSettings::FromAppConfig(nlohmann::ordered_json::parse(c.json));
    // The fallback is all or nothing: the first case names the valid wrapper "fake", yet the bad
    // SdkKey beside it brings back "demo".
    EXPECT_EQ(settings.Wrapper, "demo") << c.json;
    EXPECT_EQ(capture.Count(engine::log::Level::Error, c.logged), 1u) << c.json;
    for (const auto& entry : capture.Entries()) {
      EXPECT_EQ(entry.text.find("secret"), std::string::npos) << entry.text;
      EXPECT_EQ(entry.text.find("12345678"), std::string::npos) << entry.text;
    }
  }
  // A configuration with no "Ads" at all is not an error: the defaults apply and nothing is
  // logged.
  engine::log::Capture capture;
  EXPECT_EQ(AdsSettings::FromAppConfig(nlohmann::ordered_json::parse("{}")).Wrapper, "demo");
  EXPECT_TRUE(capture.Entries().empty());
}

TEST(AdConfig, TheSettingsAssetGivesTheDesignersValues) {
  const auto installer =
      Tavrix::GameSettingsInstaller::LoadFile(std::string(REELHAVEN_SOURCE_DIR) + "/assets/settings.json");
  EXPECT_EQ(installer.AdConfig.CountSpinRewardAd, 5);
  EXPECT_EQ(installer.AdConfig.CountCoinRewardAd, 10000);
  // Exact comparison is sound here, since 45 has an exact float representation.
  EXPECT_EQ(installer.AdConfig.Cooldown, 45.0f);
}

// The SDK is never initialised here, yet a load and a show are requested. Both must end in their
// failure handlers, so that a caller waiting for an answer gets one.
TEST(DemoAdSdk, CallsOutOfTurnAreAnsweredOnALaterFrameWithAnErrorCode) {
  engine::log::Capture capture;
  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  engine::FixedStepDriver driver{time, 0.1, [&] { scheduler.Update(); }};
  HeadlessAdPresenter presenter{scheduler};
  DemoAdSdkSettings settings = FastDemo();
  // Not one of the accepted words, so the state becomes Unknown with a single warning and
  // construction carries on.
  settings.ConsentDialogState = "maybe";
  DemoAdSdk sdk(scheduler, presenter, settings);
  EXPECT_EQ(sdk.ReportedConsentState(), ConsentDialogState::Unknown);
  EXPECT_EQ(capture.Count(engine::log::Level::Warning, "unknown consent dialog state"), 1u);

  std::vector<std::string> heard;
  InterstitialHandlers handlers;
  // Only the two failure handlers are filled in, as no other outcome is expected from these calls.
  handlers.OnLoadFailed = [&](int code) { heard.push_back("load failed " + std::to_string(code)); };
  handlers.OnDisplayFailed = [&](int code) { heard.push_back("display failed " + std::to_string(code)); };
  sdk.SetInterstitialHandlers(handlers);
  sdk.LoadInterstitial("unit");
  sdk.ShowInterstitial("unit", "OpenBuilding");
  // Nothing is heard inside the calls themselves, so a caller is not re-entered while it is still
  // making its request.
  EXPECT_TRUE(heard.empty());
  // One frame delivers both answers, in the order in which the calls were made.
  driver.RunFrames(1);
  EXPECT_EQ(heard, (std::vector<std::string>{"load failed -5001", "display failed -24"}));
  EXPECT_EQ(presenter.Presented(), 0);
}

}  // namespace
}  // namespace ad_test
