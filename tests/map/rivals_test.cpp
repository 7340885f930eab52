// The simulated rival attack at start-up (shields first, then hits on built
// buildings, the 18-hour pause) and the throw-away rival villages.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <set>

#include "engine/base/random.h"
#include "map/map_rig.h"
#include "raid/raid_save_data.h"

namespace map_test {
namespace {

constexpr double kHour = 3600.0;

struct Outcome {
  int32_t shields = 0;
  int32_t hits = 0;  // levels taken off
  std::vector<int32_t> levels;
  std::vector<bool> broken;
  int32_t stars = 0;
  bool attackTimeSet = false;
  int32_t storedShields = 0;
  size_t attackedEvents = 0;
  std::optional<MapManager::AttackNews> news;
};

// A village left by an earlier run: the mill at level 2, the bakery at 1,
// `shields` shields, 10 stars, the last rival hit `hoursAgo` hours ago
// (never when negative); then a start with the generator seeded by `seed`.
Outcome StartAfterPause(uint64_t seed, int32_t shields, double hoursAgo, std::vector<bool> broken = {}) {
  World world;
  Game game(world);
  const engine::DateTime lastAttack =
      hoursAgo < 0 ? engine::DateTime::MinValue() : world.clock.UtcNow().AddSeconds(-hoursAgo * kHour);
  game.Start([&](MapSaveData& player) {
    player.BuildingsProgress = std::vector<int32_t>{2, 1, 0, 0, 0};
    player.BuildingsBroken = broken.empty() ? std::vector<bool>(5, false) : broken;
    player.CountShield = shields;
    player.DateTimeLastAttack = lastAttack;
    // A raid target from the earlier run, so that nothing else saves at start-up.
    game.save.GetSaveData<Tavrix::Raid::RaidSaveData>()->CurrentTarget = Tavrix::Raid::RaidTarget{"Old Juniper", 1};
    game.economy.AddStars(10);  // also saves the village as it stands
    engine::Random::Seed(seed);
  });
  Outcome out;
  const MapSaveData& player = game.Player();
  out.shields = player.CountShield;
  out.levels = *player.BuildingsProgress;
  out.broken = *player.BuildingsBroken;
  out.hits = (2 - out.levels[0]) + (1 - out.levels[1]);
  out.stars = game.economy.Stars();
  out.attackTimeSet = player.DateTimeLastAttack == world.clock.UtcNow();
  out.storedShields = game.Stored().CountShield;
  out.attackedEvents = game.journal.Only("BuildAattacked").size();
  out.news = game.map.LastAttackNews();
  return out;
}

TEST(RivalAttack, ShieldsAbsorbFirstAndHitsBreakOnlyBuiltBuildings) {
  std::set<int32_t> attackCounts;
  for (uint64_t seed = 0; seed < 300; ++seed) {
    const Outcome out = StartAfterPause(seed, 2, 20.0);
    SCOPED_TRACE(seed);
    // With 2 shields, a = 0..4 attacks: the first two take shields, the rest hit.
    const int32_t attacks = out.shields > 0 ? 2 - out.shields : 2 + out.hits;
    attackCounts.insert(attacks);
    if (out.shields > 0 || out.hits == 0) {
      EXPECT_EQ(out.hits, 0);
      EXPECT_FALSE(out.attackTimeSet) << "no hit keeps the last attack time";
      EXPECT_EQ(out.storedShields, 2) << "the lowered shields wait for the next save";
    } else {
      EXPECT_TRUE(out.attackTimeSet);
      EXPECT_EQ(out.storedShields, 0);
    }
    EXPECT_EQ(out.stars, 10 - out.hits);
    EXPECT_EQ(out.attackedEvents, static_cast<size_t>(out.hits));
    // The news the player gets tells the same story.
    if (attacks == 0) {
      EXPECT_FALSE(out.news.has_value());
    } else {
      ASSERT_TRUE(out.news.has_value());
      EXPECT_EQ(out.news->Attacks, attacks);
      EXPECT_EQ(out.news->Blocked, std::min(attacks, 2));
      EXPECT_EQ(out.news->Hit.size(), static_cast<size_t>(out.hits));
      for (const int slot : out.news->Hit) EXPECT_TRUE(slot == 0 || slot == 1) << slot;
    }
    for (size_t i = 0; i < 2; ++i) EXPECT_EQ(out.broken[i], out.levels[i] < (i == 0 ? 2 : 1)) << i;
    for (size_t i = 2; i < 5; ++i) {
      EXPECT_FALSE(out.broken[i]) << "slot " << i << " stands at level 0 and is never hit";
      EXPECT_EQ(out.levels[i], 0);
    }
    EXPECT_GE(out.levels[0], 0);
    EXPECT_GE(out.levels[1], 0);
  }
  EXPECT_EQ(attackCounts, (std::set<int32_t>{0, 1, 2, 3, 4}));
}

TEST(RivalAttack, RivalsWaitEighteenHoursAfterTheirLastHit) {
  bool anyHit = false;
  for (uint64_t seed = 0; seed < 20; ++seed) {
    SCOPED_TRACE(seed);
    const Outcome early = StartAfterPause(seed, 0, 17.9);
    EXPECT_EQ(early.hits, 0);
    EXPECT_EQ(early.stars, 10);
    EXPECT_FALSE(early.news.has_value()) << "no rival came, no news";
    // At 18 hours the pause is over: the same draws as after a long absence.
    const Outcome due = StartAfterPause(seed, 0, 18.0);
    const Outcome later = StartAfterPause(seed, 0, 400.0);
    EXPECT_EQ(due.levels, later.levels);
    EXPECT_EQ(due.hits, later.hits);
    anyHit = anyHit || due.hits > 0;
  }
  EXPECT_TRUE(anyHit);
}

TEST(RivalAttack, NoAttackOnAnEmptyOrWhollyBrokenVillage) {
  for (uint64_t seed = 0; seed < 20; ++seed) {
    const Outcome out = StartAfterPause(seed, 0, -1, {true, true, false, false, false});
    EXPECT_EQ(out.levels, (std::vector<int32_t>{2, 1, 0, 0, 0})) << seed;
    EXPECT_EQ(out.shields, 0);
  }
  World world;
  Game game(world);
  game.Start();  // first start: empty
  EXPECT_TRUE(game.journal.Only("BuildAattacked").empty());
  EXPECT_EQ(game.economy.Stars(), 0);
}

TEST(RivalVillages, RivalsAreNumberedInOrderAndDrawnFromTheRules) {
  World world;
  Game game(world);
  game.Start();
  const auto storedBefore = world.store.GetString("SaveDatas");
  engine::Random::Seed(7);
  int broken = 0;
  int shielded = 0;
  std::set<int32_t> maps;
  constexpr int kRivals = 2000;
  for (int n = 1; n <= kRivals; ++n) {
    ASSERT_EQ(game.map.AddRandomPlayer(), n);
    maps.insert(game.map.GetLevelMap(n));
    for (int b = 0; b < 5; ++b) {
      const int32_t level = game.map.GetBuildingLevel(b, n);
      ASSERT_TRUE(level == 2 || level == 3) << level;
      broken += game.map.IsBuildingNumBroken(b, n) ? 1 : 0;
    }
    const int32_t shields = game.map.GetCountShields(n);
    ASSERT_TRUE(shields == 0 || shields == 1);
    shielded += shields;
  }
  EXPECT_EQ(maps, (std::set<int32_t>{0, 1, 2}));
  EXPECT_NEAR(broken / (5.0 * kRivals), 0.31, 0.03);
  EXPECT_NEAR(shielded / static_cast<double>(kRivals), 0.40, 0.04);
  EXPECT_EQ(world.store.GetString("SaveDatas"), storedBefore) << "rivals are never saved";
  EXPECT_EQ(game.map.CurPlayerMapIndex(), 0);

  // During the tutorial the rival stands on the second map.
  game.tutor.active = true;
  for (int n = 0; n < 20; ++n) EXPECT_EQ(game.map.GetLevelMap(game.map.AddRandomPlayer()), 1);
  EXPECT_EQ(game.dump.Snapshot()["MapManager"]["Rivals"], kRivals + 20);
}

TEST(RivalVillages, HitsBreakARivalsBuildingAndAnnounceTheStandingLevel) {
  World world;
  Game game(world);
  game.Start();
  const int32_t rival = game.map.AddRandomPlayer();
  const int32_t level = game.map.GetBuildingLevel(0, rival);
  game.map.AttackBuilding(0, rival);
  EXPECT_EQ(game.map.GetBuildingLevel(0, rival), level - 1);
  EXPECT_TRUE(game.map.IsBuildingNumBroken(0, rival));
  const auto* standing = game.map.GetCurrentUpgrade(game.map.GetCurrentMap(rival), 0, rival);
  const std::string shown = standing != nullptr ? std::to_string(standing->Level) : "none";
  EXPECT_EQ(game.journal.Only("BuildAattacked"),
            (std::vector<std::string>{"BuildAattacked " + std::to_string(rival) + " 0 " + shown}));
  EXPECT_EQ(game.map.GetBuildingLevel(0), 0) << "the player's village is untouched";
}

}  // namespace
}  // namespace map_test
