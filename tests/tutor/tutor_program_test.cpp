// The game program with its real wiring on a first run: the tutorial starts
// by itself, unless the ad service asks for privacy consent first.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "support/program_runner.h"
#include "support/temp_dir.h"

namespace tutor_test {
namespace {

// Runs the game headless for 1 s of virtual time without time services, with
// `ads` as the configuration's "Ads", and returns the dumped state.
nlohmann::json StateAfterOneSecond(const test_support::TempDir& dir, const std::string& ads) {
  const auto dump = dir.Path() / "state.json";
  std::ofstream(dir.Path() / "script.txt") << "wait 1\ndump " << dump.string() << "\nquit\n";
  std::ofstream(dir.Path() / "override.json") << R"({"UrlTimeServer": [], "SheetsServiceBase": "", "Ads": )" << ads << "}";
  const auto result = test_support::RunGame(
      {"--headless", "--fixed-dt", "0.05", "--data-dir", (dir.Path() / "data").string(), "--config",
       (dir.Path() / "override.json").string(), "--script", (dir.Path() / "script.txt").string()});
  EXPECT_EQ(result.exit_code, 0) << result.output;
  std::ifstream in(dump);
  if (!in) return nullptr;
  return nlohmann::json::parse(in);
}

TEST(TutorProgram, AFirstRunWithoutAConsentRequestStartsTheTutorial) {
  test_support::TempDir dir;
  const auto state = StateAfterOneSecond(dir, R"({"Demo": {"InitializeSeconds": 0.1,
                                                  "ConsentDialogState": "does_not_apply"}})");
  ASSERT_TRUE(state.is_object());
  EXPECT_EQ(state["TutorManager"], nlohmann::json::parse(R"({"IsActive": true, "IndexStep": 0,
                                                             "IsFirstTutorFinish": true})"));
  EXPECT_EQ(state["EconomyManager"]["Coins"], 70000);
}

TEST(TutorProgram, AConsentRequestInTheFirstFramesMakesTheTutorialWait) {
  test_support::TempDir dir;
  // The fake wrapper asks for consent as soon as it is created.
  const auto state = StateAfterOneSecond(dir, R"({"Wrapper": "fake"})");
  ASSERT_TRUE(state.is_object());
  ASSERT_EQ(state["AdManager"]["Consent"]["Requested"], true);
  EXPECT_EQ(state["TutorManager"], nlohmann::json::parse(R"({"IsActive": false, "IndexStep": 0,
                                                             "IsFirstTutorFinish": false})"));
}

}  // namespace
}  // namespace tutor_test
