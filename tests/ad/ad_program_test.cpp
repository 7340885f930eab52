// The game program with its real wiring: the ad settings of the app
// configuration reach the desktop ad SDK, and the ad manager's state shows
// in a scripted run's state dump.

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>

#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace ad_test {
namespace {

// Runs the game headless for 3 s of virtual time without time services,
// with `ads` merged over the configuration's "Ads", and returns the dumped
// state of the ad manager.
nlohmann::json AdStateAfterThreeSeconds(const test_support::TempDir& dir, const std::string& ads) {
  const auto dump = dir.Path() / "state.json";
  std::ofstream(dir.Path() / "script.txt") << "wait 3\ndump " << dump.string() << "\nquit\n";
  std::ofstream(dir.Path() / "override.json") << R"({"UrlTimeServer": [], "SheetsServiceBase": "", "Ads": )" << ads << "}";
  const auto result = test_support::RunGame(
      {"--headless", "--fixed-dt", "0.05", "--data-dir", (dir.Path() / "data").string(), "--config",
       (dir.Path() / "override.json").string(), "--script", (dir.Path() / "script.txt").string()});
  EXPECT_EQ(result.exit_code, 0) << result.output;
  EXPECT_EQ(result.output.find("0123456789abcdef"), std::string::npos) << result.output;
  std::ifstream in(dump);
  if (!in) return nullptr;
  return nlohmann::json::parse(in)["AdManager"];
}

TEST(AdProgram, WhereConsentDoesNotApplyAdsLoadAtStartUp) {
  test_support::TempDir dir;
  const auto state = AdStateAfterThreeSeconds(
      dir, R"({"RewardedUnitId": "0123456789abcdef", "Demo": {"InitializeSeconds": 0.5, "RewardedLoadSeconds": 1,
               "InterstitialLoadSeconds": 1, "ConsentDialogState": "does_not_apply"}})");
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["Wrapper"], "demo");
  EXPECT_EQ(state["AdWrapper"]["IsRewardedAdReady"], true);
  // A first run starts the tutorial, which keeps rewarded ads off.
  EXPECT_EQ(state["IsRewardReady"], false);
  // Loaded, but the first cooldown is still running.
  EXPECT_EQ(state["AdWrapper"]["IsReadyInterstitial"], true);
  EXPECT_EQ(state["IsInterstitialReady"], false);
  EXPECT_EQ(state["InterstitialCooldown"]["Running"], true);
  EXPECT_EQ(state["Consent"]["Requested"], false);
}

TEST(AdProgram, WhereConsentAppliesTheFirstRunAsksAndLoadsNothing) {
  test_support::TempDir dir;
  const auto state = AdStateAfterThreeSeconds(dir, R"({"Demo": {"InitializeSeconds": 0.5}})");
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["Consent"], nlohmann::json::parse(R"({"PrivacyAccepted": 0, "Requested": true, "Settled": false})"));
  EXPECT_EQ(state["IsRewardReady"], false);
  EXPECT_EQ(state["AdWrapper"]["DemoAdSdk"]["Rewarded"]["Loads"], 0);
}

TEST(AdProgram, TheFakeWrapperCanBeChosen) {
  test_support::TempDir dir;
  const auto state = AdStateAfterThreeSeconds(dir, R"({"Wrapper": "fake"})");
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["AdWrapper"]["Wrapper"], "AdWrapperFake");
  EXPECT_EQ(state["IsRewardReady"], true);
}

}  // namespace
}  // namespace ad_test
