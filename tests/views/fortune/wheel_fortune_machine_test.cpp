// The wheel screen on the real managers: the labels, a spin's lock, turn,
// prize and payment, the countdown and the badge, and the taps it refuses.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "core/lock_manager.h"
#include "core/save_manager.h"
#include "economy/economy_manager.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "views/fortune/icon_daily_bonus.h"
#include "fortune/wheel_fortune_look.h"
#include "views/fortune/wheel_fortune_machine.h"
#include "fortune/wheel_fortune_manager.h"
#include "fortune/wheel_fortune_save_data.h"
#include "scene/fortune_screen.h"
#include "support/view_rig.h"
#include "time/configs.h"

namespace Tavrix::WheelFortune {
namespace {

float Normalised(float degrees) {
  float r = std::fmod(degrees, 360.0f);
  return r < 0 ? r + 360.0f : r;
}

TEST(WheelFortuneMachineMaths, SpinDeltaTurnsAtLeastTwiceClockwiseOntoTheTarget) {
  struct Case {
    float current, target, delta;
  };
  const Case cases[] = {
      {300, 90, -1650},  // past the target: one more turn
      {0, 90, -990},     //
      {90, 90, -1080},   // on the target: whole turns only
      {765, 45, -1080},  // an unbounded rotation is taken modulo 360
      {-30, 0, -1770},   // -30 is 330
  };
  for (const Case& c : cases) {
    const float delta = WheelFortuneMachine::SpinDelta(c.current, c.target);
    EXPECT_FLOAT_EQ(delta, c.delta) << c.current << " -> " << c.target;
    EXPECT_LE(delta, -720.0f);
    EXPECT_NEAR(Normalised(c.current + delta), c.target, 1e-3) << c.current << " -> " << c.target;
  }
}

TEST(WheelFortuneMachineMaths, CountdownShowsWholeHoursMinutesAndSeconds) {
  Tavrix::Texts texts;
  test_support::LoadShippedTexts(texts);
  auto shown = [&](float seconds) { return texts.Text(WheelFortuneMachine::FormatCountdown(seconds)); };
  EXPECT_EQ(shown(14399.4f), "Free spin in 03:59:59");
  EXPECT_EQ(shown(3661), "Free spin in 01:01:01");
  EXPECT_EQ(shown(0.9f), "Free spin in 00:00:00");
  EXPECT_EQ(shown(360000), "Free spin in 100:00:00");
  EXPECT_EQ(shown(-5), "Free spin in 00:00:00");
}

class WheelScreenTest : public ::testing::Test {
 protected:
  WheelScreenTest() {
    screen.SetStretch();
    machine = &Scene::BuildFortuneScreen(screen);
    badgeNode = &Scene::BuildDailyBonusBadge(screen.AddChild("to_wheel")).GetNode();
    rig.StartAfterTutorial();
    rig.Frames(1);
  }

  LockManager& Locks() { return rig.Resolve<LockManager>(); }
  int Coins() { return rig.Resolve<EconomyManager>().SoftMoney(); }
  engine::Node* Part(const char* path) { return screen.Find(std::string("fortune_content/") + path); }
  std::string Text(const char* path) { return Part(path)->GetComponent<engine::TextLabel>()->Text(); }
  bool Shown(const char* path) { return Part(path)->ActiveSelf(); }
  void TapSpin() { machine->StartButton->Click(); }

  engine::MemoryKeyValueStore store;
  test_support::ViewGame rig{store};
  engine::Node& screen = rig.scene->CreateNode("screen");
  WheelFortuneMachine* machine = nullptr;
  engine::Node* badgeNode = nullptr;
};

TEST_F(WheelScreenTest, AtRestShowsShortPrizeLabelsTheButtonAndTheBadge) {
  std::vector<std::string> labels;
  for (auto* label : machine->WheelTexts) labels.push_back(label->Text());
  EXPECT_EQ(labels, (std::vector<std::string>{"5K", "20K", "7.5K", "50K", "10K", "30K", "15K", "100K"}));
  EXPECT_TRUE(Shown("wheel_start_button"));
  EXPECT_FALSE(Shown("wheel_timer"));
  EXPECT_FALSE(Shown("wheel_prize"));
  EXPECT_TRUE(badgeNode->ActiveSelf());
  EXPECT_FALSE(machine->IsSpinning());
}

TEST_F(WheelScreenTest, SpinHoldsTheLookTurnsOntoThePrizeThenPaysOnce) {
  const int before = Coins();
  TapSpin();
  const std::string prize = machine->PrizeText->Text();
  ASSERT_FALSE(prize.empty());
  int index = -1;
  const auto& coins = rig.Resolve<WheelFortuneManager>().GetFortunePrizeCoins();
  for (size_t i = 0; i < coins.size(); ++i)
    if (std::to_string(coins[i]) == prize) index = static_cast<int>(i);
  ASSERT_GE(index, 0);
  // The button goes at once; the countdown waits for the prize.
  EXPECT_FALSE(Shown("wheel_start_button"));
  EXPECT_FALSE(Shown("wheel_timer"));

  rig.Frames(3);
  EXPECT_TRUE(Locks().IsLocked<WheelFortuneLook>());
  EXPECT_TRUE(machine->IsSpinning());
  // A second tap (through the hidden button or otherwise) changes nothing.
  TapSpin();
  EXPECT_EQ(machine->PrizeText->Text(), prize);

  // The wheel turns like a wheel: never faster than a third of a 45-degree
  // segment a frame at 60 frames a second, slowing down to its stop over
  // the whole spin.
  float last = machine->WheelObject->LocalRotation(), fastest = 0, lateFastest = 0;
  double elapsed = 0;
  while (elapsed < WheelFortuneMachine::SPIN_SECONDS - 3 * test_support::ViewGame::DT) {
    rig.Frames(1);
    elapsed += test_support::ViewGame::DT;
    const float now = machine->WheelObject->LocalRotation();
    // The turn since the last frame, the short way round.
    const float turn = std::fabs(std::remainder(now - last, 360.0f));
    const float speed = turn / static_cast<float>(test_support::ViewGame::DT);
    fastest = std::max(fastest, speed);
    if (elapsed > WheelFortuneMachine::SPIN_SECONDS - 1) lateFastest = std::max(lateFastest, speed);
    last = now;
    EXPECT_FALSE(Shown("wheel_timer")) << "at " << elapsed << " s";
  }
  EXPECT_LE(fastest / 60, 15.0f) << "degrees a frame at its fastest";
  EXPECT_GE(fastest / 60, 5.0f) << "a real spin";
  EXPECT_LT(lateFastest, fastest / 4) << "a clear slow-down in the last second";
  EXPECT_GE(WheelFortuneMachine::SPIN_SECONDS, 4.0);
  EXPECT_LE(WheelFortuneMachine::SPIN_SECONDS, 6.0);

  rig.Seconds(4 * test_support::ViewGame::DT);
  EXPECT_NEAR(Normalised(machine->WheelObject->LocalRotation()), machine->PosAngles[static_cast<size_t>(index)], 1e-3);
  EXPECT_TRUE(Shown("wheel_prize"));
  // Paid with the spin, so that a game stopped mid-turn keeps the prize.
  EXPECT_EQ(Coins(), before + coins[static_cast<size_t>(index)]);
  EXPECT_TRUE(Locks().IsLocked<WheelFortuneLook>());

  rig.Seconds(1.0);
  EXPECT_FALSE(Locks().IsLocked<WheelFortuneLook>());
  EXPECT_FALSE(machine->IsSpinning());
  EXPECT_FALSE(Shown("wheel_prize"));
  EXPECT_EQ(Coins(), before + coins[static_cast<size_t>(index)]);
  EXPECT_EQ(Text("wheel_timer/wheel_timer_text").rfind("Free spin in 03:59:5", 0), 0u)
      << Text("wheel_timer/wheel_timer_text");
  EXPECT_TRUE(Shown("wheel_timer"));
  EXPECT_FALSE(Shown("wheel_start_button"));
  EXPECT_FALSE(badgeNode->ActiveSelf());

  // In cooldown a tap is refused by the manager: nothing turns, nothing pays.
  TapSpin();
  rig.Seconds(6.5);
  EXPECT_EQ(Coins(), before + coins[static_cast<size_t>(index)]);
  EXPECT_FALSE(Locks().IsLocked<WheelFortuneLook>());
}

TEST_F(WheelScreenTest, CooldownEndBringsTheButtonAndTheBadgeBack) {
  TapSpin();
  rig.Seconds(6.5);
  ASSERT_TRUE(Shown("wheel_timer"));
  // The trusted clock runs on frame time: move the last spin back instead.
  auto& record = *rig.Resolve<SaveManager>().GetSaveData<WheelFortuneSaveData>();
  record.DayLastSpin = record.DayLastSpin.AddSeconds(-4 * 3600);
  rig.Frames(2);
  EXPECT_TRUE(Shown("wheel_start_button"));
  EXPECT_FALSE(Shown("wheel_timer"));
  EXPECT_TRUE(badgeNode->ActiveSelf());
}

TEST_F(WheelScreenTest, DestroyedMidSpinReleasesTheLook) {
  TapSpin();
  rig.Frames(5);
  ASSERT_TRUE(Locks().IsLocked<WheelFortuneLook>());
  screen.Destroy();
  rig.Frames(1);
  EXPECT_FALSE(Locks().IsLocked<WheelFortuneLook>());
  rig.Seconds(3.5);
  EXPECT_FALSE(Locks().IsLocked<WheelFortuneLook>());
}

TEST(WheelScreenClock, UntilTheClockIsValidTheWheelWaitsAndRefusesSpins) {
  engine::MemoryKeyValueStore store;
  test_support::ViewGame rig{store};
  // A time service that is never polled keeps the trusted clock invalid.
  Configs::UrlTimeServer = {"http://127.0.0.1:9/time"};
  engine::Node& screen = rig.scene->CreateNode("screen");
  auto& machine = Scene::BuildFortuneScreen(screen);
  engine::Node& badge = Scene::BuildDailyBonusBadge(screen.AddChild("to_wheel")).GetNode();
  rig.StartAfterTutorial();
  rig.Frames(1);
  const int before = rig.Resolve<EconomyManager>().SoftMoney();
  EXPECT_FALSE(machine.StartButton->GetNode().ActiveSelf());
  EXPECT_TRUE(machine.TimerObject->ActiveSelf());
  EXPECT_EQ(machine.TimerSpinText->Text(), "Free spin soon");
  EXPECT_FALSE(badge.ActiveSelf());
  machine.TrySpin();
  EXPECT_FALSE(machine.IsSpinning());
  rig.Seconds(3.5);
  EXPECT_EQ(rig.Resolve<EconomyManager>().SoftMoney(), before);
  EXPECT_EQ(rig.Resolve<SaveManager>().GetSaveData<WheelFortuneSaveData>()->DayLastSpin, engine::DateTime::MinValue());
}

}  // namespace
}  // namespace Tavrix::WheelFortune
