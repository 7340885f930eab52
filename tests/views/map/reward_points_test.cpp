// The attack targets and dig spots of a rival level, played with the real
// attack and raid rules.

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/ui/button.h"
#include "views/map/building_helper.h"
#include "views/map/map_level_helper.h"
#include "map/village_rig.h"
#include "views/map/attack_reward_point.h"
#include "views/map/raid_reward_point.h"
#include "views/map/map_level_layouts.h"
#include "views/map/map_level_template.h"

namespace map_test {
namespace {

using Tavrix::MapLevelHelper;
using Tavrix::Raid::AttackRewardPoint;
using Tavrix::Raid::RaidRewardPoint;

// The mini-game played on a village whose buildings all stand (the
// player's own record serves: mill at 2, bakery at 3, no shield).
struct RivalLevel : Village {
  // The level and all the map queries in these tests use this one id, so what the level changes is
  // what the checks read.
  int32_t rival = 0;
  MapLevelHelper* level = nullptr;

  RivalLevel() : Village([](MapSaveData& s) { s.BuildingsProgress = std::vector<int32_t>{2, 3, 0, 0, 0}; }) {
    const auto& layout = Tavrix::Scene::MapLevelLayouts().front();
    // The level is built inside the callback that Instantiate runs on the new node. With no parent
    // and the name "rival" it sits at the path "/rival", which the destruction test looks up
    // later.
    engine::Node& root =
        scene.Instantiate([&](engine::Node& n) { Tavrix::Scene::BuildMapLevel(n, layout); }, nullptr, "rival");
    level = root.GetComponent<MapLevelHelper>();
    // The id is set before the first frame runs, so the level never spends a frame without knowing
    // whose village it shows.
    level->SetPlayerId(rival);
    Frame();
  }
  // Nothing is checked here: n must be a valid index into the level's buildings, and that building
  // must have an attack point.
  AttackRewardPoint& Target(int n) { return *level->buildings[n]->AttackPoint; }
  // Goes through the Button on the point's own node, so a test takes the same path as a player's
  // tap instead of calling the point directly.
  void Tap(engine::Component& point) { point.GetNode().GetComponent<engine::Button>()->Click(); }
  // Reads the node's own flag only; a hidden parent does not count.
  bool Shown(const engine::Component& c) const { return c.GetNode().ActiveSelf(); }
};

TEST(AttackTargets, OneTapHitsTheBuildingPaysAndHidesEveryTarget) {
  RivalLevel v;
  v.level->InitAttack();
  // Read before the tap, because the hit lowers the level. The mill starts at 2, so the check
  // below expects max(0, 2 - 1) = 1.
  const int32_t before = v.game.map.GetBuildingLevel(0, v.rival);
  v.Tap(v.Target(0));
  EXPECT_EQ(v.game.map.GetBuildingLevel(0, v.rival), std::max(0, before - 1));
  EXPECT_TRUE(v.game.map.IsBuildingNumBroken(0, v.rival));
  EXPECT_EQ(v.game.journal.Only("AttackReward").size(), 1u);
  EXPECT_FALSE(v.Shown(v.Target(1))) << "the untapped target hides";

  // A second tap, on the same or another target, does nothing.
  v.Tap(v.Target(0));
  v.Tap(v.Target(1));
  EXPECT_EQ(v.game.journal.Only("AttackReward").size(), 1u);
  // The tapped target is still up, unlike the others, until HIDE_DELAY has run. The extra 0.1 s
  // below puts the check clearly past that delay.
  EXPECT_TRUE(v.Shown(v.Target(0)));
  v.Run(AttackRewardPoint::HIDE_DELAY + 0.1);
  EXPECT_FALSE(v.Shown(v.Target(0)));
}

TEST(AttackTargets, AShieldedRivalBlocksAndTheBubbleGrows) {
  RivalLevel v;
  int over = 0;
  // The shield has to be in place before the tap. AddShields takes its second argument by
  // reference, so a named variable is needed even though the test does not read it.
  v.game.map.AddShields(1, over, v.rival);
  v.level->InitAttack();
  v.Tap(v.Target(1));
  EXPECT_EQ(v.game.journal.Only("AttackReward").back(), "AttackReward 30 blocked");
  EXPECT_EQ(v.game.map.GetBuildingLevel(1, v.rival), 3);
  EXPECT_FALSE(v.game.map.IsBuildingNumBroken(1, v.rival));
  engine::Node* shield = v.Target(1).shieldObj;
  ASSERT_TRUE(shield->ActiveSelf());
  // No frame has run since the tap, so this still sees the starting scale. The next checks look at
  // 0.5 s, when the scale lies between 0.4 and 1, and at 1.1 s, when it has settled at 1.
  EXPECT_NEAR(shield->LocalScale().x, AttackRewardPoint::SHIELD_START_SCALE, 1e-4);
  v.Run(0.5);
  EXPECT_GT(shield->LocalScale().x, 0.4f);
  EXPECT_LT(shield->LocalScale().x, 1.0f);
  v.Run(0.6);
  EXPECT_NEAR(shield->LocalScale().x, 1.0f, 1e-4);
}

TEST(AttackTargets, ATargetShownWithoutAHandlerDoesNothingAndHides) {
  RivalLevel v;
  engine::log::Capture capture;
  // Activates the target by hand and skips InitAttack, which is how it comes to be shown with no
  // handler set.
  v.Target(0).GetNode().SetActive(true);
  v.Tap(v.Target(0));
  EXPECT_FALSE(v.Shown(v.Target(0)));
  EXPECT_TRUE(v.game.journal.Only("AttackReward").empty());
  EXPECT_EQ(capture.Count(engine::log::Level::Warning, "without a handler"), 1u);
}

TEST(DigSpots, ThreeDigsEndTheRaidAndTheOtherSpotsHide) {
  RivalLevel v;
  v.level->InitRaid();
  auto& spots = v.level->raidRewardPoints;
  // Three spots get dug, so a fourth must exist for the loop over the untouched ones to check
  // anything.
  ASSERT_GE(spots.size(), 4u);
  for (int k = 0; k < 3; ++k) v.Tap(*spots[k]);
  v.Tap(*spots[0]);  // a second dig of one spot counts nothing
  EXPECT_EQ(v.game.journal.Only("RaidReward").size(), 3u);
  EXPECT_EQ(v.game.journal.Only("EndRaid").size(), 1u);
  for (size_t k = 3; k < spots.size(); ++k) EXPECT_FALSE(v.Shown(*spots[k])) << "a fourth dig is impossible";

  // An empty dig shows the hole, then both go.
  bool sawHole = false;
  for (int k = 0; k < 3; ++k) sawHole |= spots[k]->noCoinObj->ActiveSelf();
  // The test does not fix what a dig yields, so it cannot simply expect a hole. It compares
  // instead: a hole is visible exactly when the journal recorded at least one empty dig.
  const bool hadEmpty = !v.game.journal.Only("RaidReward none").empty();
  EXPECT_EQ(sawHole, hadEmpty);
  v.Run(RaidRewardPoint::HIDE_DELAY + 0.1);
  for (int k = 0; k < 3; ++k) {
    EXPECT_FALSE(v.Shown(*spots[k]));
    EXPECT_FALSE(spots[k]->noCoinObj->ActiveSelf());
  }
}

TEST(DigSpots, ASpotWithoutAHandlerIsAnEmptyDig) {
  RivalLevel v;
  RaidRewardPoint& spot = *v.level->raidRewardPoints[0];
  // An empty handler is passed on purpose. The tap then shows the hole, and no reward reaches the
  // journal.
  spot.InitReward({});
  v.Tap(spot);
  EXPECT_TRUE(spot.noCoinObj->ActiveSelf());
  EXPECT_TRUE(v.game.journal.Only("RaidReward").empty());
}

TEST(DigSpots, ARoutineStopsWithTheRivalLevel) {
  RivalLevel v;
  v.level->InitRaid();
  v.Tap(*v.level->raidRewardPoints[0]);
  ASSERT_EQ(v.game.journal.Only("RaidReward").size(), 1u) << "the tap dug before the level went";
  // The tap came first, so the spot's delayed hiding is still pending when its node goes.
  v.level->GetNode().Destroy();
  v.Frame();
  EXPECT_EQ(v.scene.Find("/rival"), nullptr) << "the level and its spots are gone";
  // The spot's routine would now touch a freed node (ASan reports it) or dig
  // again; it does neither.
  v.Run(RaidRewardPoint::HIDE_DELAY + 0.5);
  EXPECT_EQ(v.game.journal.Only("RaidReward").size(), 1u);
}

}  // namespace
}  // namespace map_test
