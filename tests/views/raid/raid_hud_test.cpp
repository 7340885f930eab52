// The raid's pieces on screen over the real raid rules: the stolen-coins
// counter, the dig marks and the target plate.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/event_manager.h"
#include "engine/base/random.h"
#include "engine/scene/node.h"
#include "engine/ui/text_label.h"
#include "events/raid_events.h"
#include "raid/raid_manager.h"
#include "scene/raid_minigame.h"
#include "support/view_rig.h"

namespace Tavrix::Raid {
namespace {

constexpr uint64_t REPLACEMENT_SEED = 1;

class RaidHudTest : public ::testing::Test {
 protected:
  RaidHudTest() {
    screen.SetStretch();
    pieces = Scene::BuildMinigamePieces(screen);
    // The scene flow shows the raid's pieces while a raid is open.
    pieces.raidHud->SetActive(true);
    rig.StartAfterTutorial();
  }

  template <typename Record>
  void Send(const Record& record) {
    rig.Resolve<EventManager>().Send(record);
  }
  void Dig(std::optional<int32_t> coins) {
    Events::RaidRewardAppliedEvent applied;
    if (coins) applied.Reward = RaidReward{*coins};
    Send(applied);
  }
  engine::Node& Find(const std::string& path) { return *pieces.raidHud->Find(path); }
  std::string Text(const std::string& path) { return Find(path).GetComponent<engine::TextLabel>()->Text(); }
  std::string Marks() {
    std::string shown;
    for (int i = 0; i < 3; ++i) shown += Find("raid_tries/raid_try_" + std::to_string(i)).ActiveSelf() ? 'x' : '.';
    return shown;
  }

  engine::MemoryKeyValueStore store;
  test_support::ViewGame rig{store};
  engine::Node& screen = rig.scene->CreateNode("screen");
  Scene::MinigamePieces pieces;
};

TEST_F(RaidHudTest, TheCounterCountsEachCoinDigInASecondAndShowsOnlyInRaids) {
  EXPECT_FALSE(Find("raid_stole").ActiveSelf());
  Send(Events::StartRaidEvent{});
  EXPECT_TRUE(Find("raid_stole").ActiveSelf());
  EXPECT_EQ(Text("raid_stole/raid_stole_text"), "0");

  Dig(1000);
  rig.Seconds(0.5);
  const int halfway = std::stoi(Text("raid_stole/raid_stole_text"));
  EXPECT_GT(halfway, 0);
  EXPECT_LT(halfway, 1000);
  rig.Seconds(0.55);
  EXPECT_EQ(Text("raid_stole/raid_stole_text"), "1000");

  Dig(std::nullopt);
  rig.Seconds(1.1);
  EXPECT_EQ(Text("raid_stole/raid_stole_text"), "1000");
  Dig(500);
  Dig(250);  // a dig during a count: the count jumps to its end and goes on
  rig.Seconds(1.05);
  EXPECT_EQ(Text("raid_stole/raid_stole_text"), "1750");

  // The haul stays on screen with the result; the next raid starts from 0.
  Send(Events::EndRaidEvent{});
  EXPECT_EQ(Text("raid_stole/raid_stole_text"), "1750");
  Send(Events::StartRaidEvent{});
  EXPECT_EQ(Text("raid_stole/raid_stole_text"), "0");
  Send(Events::StartAttackEvent{});
  EXPECT_FALSE(Find("raid_stole").ActiveSelf());
}

TEST_F(RaidHudTest, MarksShowTheDigsUsedAndTheTargetPlateTheRaidedRivalUntilTheNextRaid) {
  auto& raid = rig.Resolve<RaidManager>();
  const RaidTarget first = raid.GetCurrentTarget();
  EXPECT_EQ(Text("raid_target/raid_target_name"), first.Name);
  EXPECT_EQ(Text("raid_target/raid_target_reward"), std::to_string(first.MaxReward));

  raid.InitRaid();
  EXPECT_EQ(Marks(), "...");
  raid.ApplyRaidReward();
  EXPECT_EQ(Marks(), "x..");
  raid.ApplyRaidReward();
  EXPECT_EQ(Marks(), "xx.");
  // The next target's name is drawn at random and may repeat the raided
  // one; a fixed draw makes it another, so the plate's check below can fail.
  engine::Random::Seed(REPLACEMENT_SEED);
  raid.ApplyRaidReward();
  EXPECT_EQ(Marks(), "xxx");
  // The last dig replaced the target; the plate keeps the raided rival for
  // the result, and shows the new one when the next raid starts.
  EXPECT_NE(raid.GetCurrentTarget().Name, first.Name);
  EXPECT_EQ(Text("raid_target/raid_target_name"), first.Name);
  EXPECT_EQ(Text("raid_target/raid_target_reward"), std::to_string(first.MaxReward));

  raid.InitRaid();
  EXPECT_EQ(Marks(), "...");
  EXPECT_EQ(Text("raid_target/raid_target_name"), raid.GetCurrentTarget().Name);
  EXPECT_EQ(Text("raid_target/raid_target_reward"), std::to_string(raid.GetCurrentTarget().MaxReward));
  raid.ApplyRaidReward();
  Send(Events::StartAttackEvent{});
  EXPECT_EQ(Marks(), "...");
}

}  // namespace
}  // namespace Tavrix::Raid
