// A new player's first start in the real program: the ad service's privacy
// question is settled before the tutorial starts, so the consent window never
// opens over the tutorial's first step.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>

#include "support/scripted_rig.h"

namespace tutor_test {
namespace {

using nlohmann::json;

bool TutorialActive(const json& dump) { return dump["TutorManager"]["IsActive"].get<bool>(); }

TEST(ConsentBeforeTutorialRun, TheTutorialStartsOnceThePlayerHasAnswered) {
  test_support::ScriptedGame game;
  // The demo ad service starts 1.5 s after the game and asks for consent.
  const auto result = game.Run("wait 1\ndump " + game.At("early.json") + "\nwait 1.5\ndump " + game.At("asked.json") +
                               "\ntap-node privacy/window/panel/accept\nframes 5\ndump " + game.At("started.json") +
                               "\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_FALSE(TutorialActive(game.Dump("early"))) << "the question is not settled yet";
  const json asked = game.Dump("asked");
  EXPECT_EQ(asked["PrivacyWindow"]["Shown"], true);
  EXPECT_FALSE(TutorialActive(asked)) << "no tutorial under the consent window";
  EXPECT_EQ(asked["ScrollArea"]["Screen"], "Slot");
  const json started = game.Dump("started");
  EXPECT_EQ(started["PrivacyWindow"]["Shown"], false);
  EXPECT_TRUE(TutorialActive(started));
  EXPECT_EQ(started["TutorManager"]["IndexStep"], 0);
  EXPECT_EQ(started["ScrollArea"]["Screen"], "Game");
}

TEST(ConsentBeforeTutorialRun, AnAnsweredQuestionOrASilentAdServiceDoesNotHoldTheTutorialBack) {
  test_support::ScriptedGame answered;
  ASSERT_TRUE(answered.AnswerPrivacy());
  auto result = answered.Run("wait 2\ndump " + answered.At("started.json") + "\n");
  ASSERT_EQ(result.exit_code, 0) << result.output;
  const json started = answered.Dump("started");
  EXPECT_TRUE(TutorialActive(started)) << "the service found consent given and asked nothing";
  EXPECT_EQ(started["PrivacyWindow"]["Shown"], false);

  // An ad service that never starts: the tutorial waits ten seconds, then
  // goes ahead with a warning.
  test_support::ScriptedGame silent;
  const std::string slow = silent.At("slow.json");
  std::ofstream(slow) << R"({"UrlTimeServer": [], "SheetsServiceBase": "", "Ads": {"Demo": {"InitializeSeconds": 1000}}})";
  result = silent.Run("wait 9\ndump " + silent.At("waiting.json") + "\nwait 1.5\ndump " + silent.At("late.json") + "\n",
                      {"--config", slow});
  ASSERT_EQ(result.exit_code, 0) << result.output;
  EXPECT_FALSE(TutorialActive(silent.Dump("waiting")));
  EXPECT_TRUE(TutorialActive(silent.Dump("late")));
  EXPECT_NE(result.output.find("has not settled the privacy question"), std::string::npos) << result.output;
}

}  // namespace
}  // namespace tutor_test
