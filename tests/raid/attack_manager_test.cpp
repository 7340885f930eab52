// Attack taps: rewards by the player's map (the last entry past the end),
// blocked attacks on shielded rivals, and the order of sounds and events.

#include <gtest/gtest.h>

#include "map/map_rig.h"

namespace map_test {
namespace {

// A rival with (or without) a shield.
int32_t Rival(Game& game, bool shielded) {
  for (;;) {
    const int32_t id = game.map.AddRandomPlayer();
    if ((game.map.GetCountShields(id) != 0) == shielded) return id;
  }
}

TEST(AttackTaps, ASuccessfulAttackBreaksTheBuildingAndPaysByThePlayersMap) {
  struct Case {
    int32_t playerMap;
    int32_t reward;
  };
  // RewardSoft = {300, 400}: map 2 lies past the end and pays the last entry.
  for (const Case c : {Case{0, 300}, Case{1, 400}, Case{2, 400}}) {
    World world;
    Game game(world);
    game.Start([&](MapSaveData& player) { player.CurrentMap = c.playerMap; });
    const int32_t rival = Rival(game, false);
    const int32_t level = game.map.GetBuildingLevel(3, rival);
    game.attack.InitAttack();
    const auto reward = game.attack.ApplyAttackReward(rival, 3);
    EXPECT_EQ(reward.RewardSoft, c.reward);
    EXPECT_FALSE(reward.Blocked);
    EXPECT_EQ(game.map.GetBuildingLevel(3, rival), level - 1);
    EXPECT_TRUE(game.map.IsBuildingNumBroken(3, rival));
    ASSERT_EQ(game.journal.entries.size(), 5u);
    EXPECT_EQ(game.journal.entries[0], "StartAttack");
    EXPECT_EQ(game.journal.entries[1].rfind("BuildAattacked " + std::to_string(rival) + " 3 ", 0), 0u);
    EXPECT_EQ(std::vector<std::string>(game.journal.entries.begin() + 2, game.journal.entries.end()),
              (std::vector<std::string>{"Sound Rage3", "AttackReward " + std::to_string(c.reward), "EndAttack"}));
  }
}

TEST(AttackTaps, AShieldBlocksTheAttackAndStays) {
  World world;
  Game game(world);
  game.Start([](MapSaveData& player) { player.CurrentMap = 2; });
  const int32_t rival = Rival(game, true);
  const int32_t level = game.map.GetBuildingLevel(0, rival);
  const bool broken = game.map.IsBuildingNumBroken(0, rival);
  const auto reward = game.attack.ApplyAttackReward(rival, 0);
  EXPECT_EQ(reward.RewardSoft, 40);
  EXPECT_TRUE(reward.Blocked);
  EXPECT_EQ(game.map.GetBuildingLevel(0, rival), level);
  EXPECT_EQ(game.map.IsBuildingNumBroken(0, rival), broken);
  EXPECT_EQ(game.map.GetCountShields(rival), 1);
  EXPECT_EQ(game.journal.entries, (std::vector<std::string>{"Sound Rage1", "AttackReward 40 blocked", "EndAttack"}));
  EXPECT_EQ(game.economy.SoftMoney(), 70000) << "coins are paid by the result popup, not here";
}

}  // namespace
}  // namespace map_test
