// Raid digs (shares of the target, the one empty dig, the bet multiplier),
// the target kept in the save and replaced at the end, and the order of the
// sounds and events.

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "root/game_settings_installer.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "map/map_rig.h"
#include "raid/raid_save_data.h"

namespace map_test {
namespace {

using Tavrix::Raid::RaidSaveData;
using Tavrix::Raid::RaidTarget;

// A dig's coins as text, "-" for the empty dig.
std::string Dig(Game& game) {
  const auto reward = game.raid.ApplyRaidReward();
  return reward ? std::to_string(reward->RewardSoft) : "-";
}

// Plays whole raids on a target worth `maxReward` at bet `multi`, each with
// a differently seeded generator; returns how often each sequence of digs came up.
std::map<std::vector<std::string>, int> PlayRaids(int32_t maxReward, int multi, int raids) {
  World world;
  Game game(world);
  game.Start();
  game.economy.SetMulti(multi);
  std::map<std::vector<std::string>, int> seen;
  for (int n = 0; n < raids; ++n) {
    engine::Random::Seed(static_cast<uint64_t>(n));
    game.save.GetSaveData<RaidSaveData>()->CurrentTarget = RaidTarget{"Granny Thistle", maxReward};
    game.raid.InitRaid();
    std::vector<std::string> digs;
    for (int d = 0; d < 3; ++d) digs.push_back(Dig(game));
    ++seen[digs];
  }
  return seen;
}

TEST(RaidDigs, SharesOfTheMaximumWithAtMostOneEmptyDig) {
  using Digs = std::vector<std::string>;
  struct Case {
    int multi;
    std::set<Digs> allowed;
  };
  const Case cases[] = {
      {1, {{"166", "166", "666"}, {"-", "166", "166"}, {"166", "-", "166"}, {"166", "166", "-"}}},
      {3, {{"498", "498", "1998"}, {"-", "498", "498"}, {"498", "-", "498"}, {"498", "498", "-"}}},
  };
  for (const Case& c : cases) {
    const auto seen = PlayRaids(1000, c.multi, 400);
    std::set<Digs> kinds;
    int full = 0;
    for (const auto& [digs, count] : seen) {
      EXPECT_TRUE(c.allowed.contains(digs)) << "multi " << c.multi << ": " << ::testing::PrintToString(digs);
      kinds.insert(digs);
      if (digs[0] != "-" && digs[1] != "-" && digs[2] != "-") full += count;
    }
    EXPECT_EQ(kinds, c.allowed) << "every pattern occurs";
    // A full raid has a chance of (3/4)^3, about 42 in 100.
    EXPECT_NEAR(full / 400.0, 27.0 / 64.0, 0.07);
  }
}

TEST(RaidDigs, AStoredTargetWorthTheIntLimitPaysAtMostTheLimit) {
  const std::string sixth = std::to_string(INT32_MAX / 6 * 3);
  const std::set<std::vector<std::string>> allowed = {
      {sixth, sixth, std::to_string(INT32_MAX)}, {"-", sixth, sixth}, {sixth, "-", sixth}, {sixth, sixth, "-"}};
  for (const auto& [digs, count] : PlayRaids(INT32_MAX, 3, 20)) {
    EXPECT_TRUE(allowed.contains(digs)) << ::testing::PrintToString(digs);
  }
}

TEST(RaidDigs, TheTargetIsKeptAcrossRunsAndReplacedWhenARaidEnds) {
  engine::log::Capture capture;
  World world;
  {
    Game game(world);
    game.Start([](MapSaveData& player) { player.CurrentMap = 2; });
    const RaidTarget first = game.raid.GetCurrentTarget();
    // Map 2 is past the end of the two rewards: the last one.
    EXPECT_EQ(first.MaxReward, 6000);
    EXPECT_TRUE(first.Name == "Captain Biscuit" || first.Name == "Granny Thistle" || first.Name == "Baron Puddlefoot");
    EXPECT_EQ(game.dump.Snapshot()["RaidManager"]["Target"]["Name"], first.Name);
  }
  Game game(world);
  game.Start();
  const RaidTarget kept = game.raid.GetCurrentTarget();
  EXPECT_EQ(kept.MaxReward, 6000) << "the saved target stays";

  // The player is on map 0 now (the run above left a target made on map 2).
  game.save.GetSaveData<MapSaveData>()->CurrentMap = 0;
  std::set<std::string> names;
  for (int raid = 0; raid < 30; ++raid) {
    game.raid.InitRaid();
    EXPECT_EQ(game.raid.GetTryCount(), 0);
    for (int d = 1; d <= 3; ++d) {
      Dig(game);
      EXPECT_EQ(game.raid.GetTryCount(), d);
    }
    names.insert(game.raid.GetCurrentTarget().Name);
    EXPECT_EQ(game.raid.GetCurrentTarget().MaxReward, 1000) << "made at the end, on the player's map";
  }
  EXPECT_EQ(names.size(), 3u);
  Game after(world);
  after.Start();
  EXPECT_EQ(after.raid.GetCurrentTarget(), game.raid.GetCurrentTarget()) << "the new target is saved";

  // Once the raid has ended a further dig does nothing.
  game.journal.entries.clear();
  EXPECT_EQ(Dig(game), "-");
  EXPECT_TRUE(game.journal.entries.empty());
  EXPECT_EQ(capture.Count(engine::log::Level::Error, "RaidManager: a dig with no digs left is ignored"), 1u);
}

TEST(RaidDigs, SoundsAndEventsComeInOrderAndTheEndFollowsTheLastDig) {
  // Find one raid with a coin dig first and one ending on the empty dig.
  for (uint64_t seed = 0; seed < 200; ++seed) {
    World world;
    Game game(world);
    game.Start();
    engine::Random::Seed(seed);
    game.save.GetSaveData<RaidSaveData>()->CurrentTarget = RaidTarget{"Nana Blueberry", 600};
    game.raid.InitRaid();
    std::vector<std::string> digs;
    for (int d = 0; d < 3; ++d) digs.push_back(Dig(game));
    if (digs == std::vector<std::string>{"100", "100", "-"}) {
      EXPECT_EQ(game.journal.entries,
                (std::vector<std::string>{"StartRaid", "RaidReward 100", "Sound Rage1", "RaidReward 100", "Sound Rage2",
                                          "RaidReward none", "EndRaid"}));
      return;
    }
    if (digs == std::vector<std::string>{"100", "100", "400"}) {
      EXPECT_EQ(game.journal.entries,
                (std::vector<std::string>{"StartRaid", "RaidReward 100", "Sound Rage1", "RaidReward 100", "Sound Rage2",
                                          "RaidReward 400", "Sound Rage3", "EndRaid"}));
    }
  }
  ADD_FAILURE() << "no raid ended on its empty dig";
}

TEST(RaidSettingsCheck, BadRaidAndAttackSettingsStopStartUpNamingTheField) {
  const struct {
    const char* text;
    const char* error;
  } cases[] = {
      {R"({"RaidSettings": {"RewardSoft": [], "FakeNames": ["A"]}})", "RaidSettings.RewardSoft: empty"},
      {R"({"RaidSettings": {"RewardSoft": [10, -1], "FakeNames": ["A"]}})",
       "RaidSettings.RewardSoft[1]: -1 is outside"},
      {R"({"RaidSettings": {"RewardSoft": [10], "FakeNames": []}})", "RaidSettings.FakeNames: empty"},
      {R"({"RaidSettings": {"RewardSoft": [10], "FakeNames": ["A", ""]}})", "RaidSettings.FakeNames[1]: empty name"},
      {R"({"RaidSettings": {"RewardSoft": [10], "FakeNames": ["A"], "TryCount": 0}})", "RaidSettings.TryCount: 0"},
      {R"({"AttackSettings": {"RewardSoft": [], "BlockedRewardSoft": [1]}})", "AttackSettings.RewardSoft: empty"},
      {R"({"AttackSettings": {"RewardSoft": [5], "BlockedRewardSoft": []}})",
       "AttackSettings.BlockedRewardSoft: empty"},
      {R"({"AttackSettings": {"RewardSoft": [5, -5], "BlockedRewardSoft": [1]}})",
       "AttackSettings.RewardSoft[1]: -5 is negative"},
  };
  for (const auto& c : cases) {
    std::string error;
    try {
      Tavrix::GameSettingsInstaller::LoadText(c.text, "settings.json");
    } catch (const Tavrix::SettingsException& e) {
      error = e.what();
    }
    EXPECT_EQ(error.rfind(std::string("Settings file settings.json: ") + c.error, 0), 0u) << error;
  }
}

}  // namespace
}  // namespace map_test
