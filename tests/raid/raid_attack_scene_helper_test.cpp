// The rival village's holder on the real managers with a small level of the
// test's own: the opening queued behind the prize icon, the blocker and the
// pieces of each mini-game, the tutorial's attack lock, and the removal one
// second after the result popup's close.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/events/economy_events.h"
#include "core/lock_manager.h"
#include "core/queue_manager.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "raid/attack_manager.h"
#include "raid/raid_attack_scene_helper.h"
#include "raid/raid_finish_popup.h"
#include "raid/raid_manager.h"
#include "scene/raid_minigame.h"
#include "support/view_game.h"
#include "tutor/tutor_lock_attack.h"

namespace Tavrix::Raid {
namespace {

// Drives the rival village's holder through prize events on a running game and checks what ends up
// in the scene. The fixture supplies two callbacks: one creates a bare node per rival and notes
// its id, the other notes the mini-game's kind and starts it on the matching manager. Tests send a
// prize, step frames so the queued opening can run, then read the holder's children and the two
// records. Closing the result popup starts the removal, so time is stepped again after it.
class RivalHolderTest : public ::testing::Test {
 protected:
  // The level callbacks are set before the rig starts, so no prize can reach the holder without
  // them.
  RivalHolderTest() {
    screen.SetStretch();
    helper = &Scene::BuildRivalHolder(screen);
    popup = &Scene::BuildRaidFinishPopup(screen);
    helper->SetRivalLevels({[this](int32_t playerId, engine::Node& parent) -> engine::Node* {
                              created.push_back(playerId);
                              engine::Node& level = parent.AddChild("rival_" + std::to_string(playerId));
                              level.SetStretch();
                              return &level;
                            },
                            [this](engine::Node& level, TypePrize kind) {
                              armed.push_back(level.Name() + (kind == TypePrize::Raid ? " raid" : " attack"));
                              if (kind == TypePrize::Raid) rig.Resolve<RaidManager>().InitRaid();
                              if (kind == TypePrize::Attack) rig.Resolve<AttackManager>().InitAttack();
                            }});
    rig.StartAfterTutorial();
  }

  void Prize(TypePrize kind) {
    Events::GetPrize prize;
    prize.Prize.TypePrize = kind;
    rig.Resolve<EventManager>().Send(prize);
  }
  engine::Node& Holder() { return helper->GetNode(); }
  // Reads the node's own active flag, not its parents'. The path must exist under the holder,
  // since the result of Find is dereferenced unchecked.
  bool Shown(const char* path) { return Holder().Find(path)->ActiveSelf(); }

  // Declaration order matters: the rig holds on to the store passed here and the screen is created
  // from the rig's scene, so both must be built in this sequence.
  engine::MemoryKeyValueStore store;
  test_support::ViewGame rig{store};
  engine::Node& screen = rig.scene->CreateNode("screen");
  RaidAttackSceneHelper* helper = nullptr;
  RaidFinishPopup* popup = nullptr;
  std::vector<int32_t> created;
  std::vector<std::string> armed;
};

TEST_F(RivalHolderTest, ARaidPrizeOpensAnArmedRivalAboveTheBlockerWithTheRaidPieces) {
  EXPECT_FALSE(Shown("raid_no_click"));
  EXPECT_FALSE(Shown("raid_hud"));
  Prize(TypePrize::Raid);
  EXPECT_FALSE(helper->IsRivalOpen()) << "queued, not opened in the prize's call";
  rig.Frames(2);
  ASSERT_TRUE(helper->IsRivalOpen());
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(helper->RivalPlayerId(), created[0]);
  EXPECT_GE(created[0], 1);
  // Index 1 puts the village directly after the blocker at index 0, so it is drawn over the
  // blocker and its own targets stay reachable.
  EXPECT_EQ(helper->RivalLevel()->SiblingIndex(), 1);
  EXPECT_EQ(Holder().Child(0)->Name(), "raid_no_click");
  EXPECT_EQ(armed, (std::vector<std::string>{"rival_" + std::to_string(created[0]) + " raid"}));
  EXPECT_TRUE(Shown("raid_no_click"));
  EXPECT_TRUE(Shown("raid_hud"));
  EXPECT_TRUE(Shown("raid_banner_raid"));
  EXPECT_FALSE(Shown("raid_banner_attack"));
}

TEST_F(RivalHolderTest, OtherPrizesAndTutorialAttacksOpenNothing) {
  Prize(TypePrize::Coin);
  Prize(TypePrize::Protect);
  rig.Resolve<LockManager>().Lock<Tutor::TutorLockAttack>();
  Prize(TypePrize::Attack);
  rig.Frames(3);
  EXPECT_TRUE(created.empty());
  EXPECT_FALSE(Shown("raid_no_click"));
  // The attack sent under the lock was dropped, not postponed: after unlocking, one new prize
  // gives exactly one created rival.
  rig.Resolve<LockManager>().Unlock<Tutor::TutorLockAttack>();
  Prize(TypePrize::Attack);
  rig.Frames(2);
  EXPECT_EQ(created.size(), 1u);
  EXPECT_TRUE(Shown("raid_banner_attack"));
  EXPECT_FALSE(Shown("raid_hud"));
}

TEST_F(RivalHolderTest, TheRivalGoesOneSecondAfterThePopupsCloseAndANewOneReplacesIt) {
  Prize(TypePrize::Attack);
  rig.Frames(2);
  const int32_t rival = helper->RivalPlayerId();
  rig.Resolve<AttackManager>().ApplyAttackReward(rival, 0);
  // Runs past one second with the popup still up, which shows that the removal delay counts from
  // the close and not from the reward.
  rig.Seconds(1.0 + RaidFinishPopup::SLIDE_IN_SECONDS);
  // Waiting for the close: the rival stays.
  EXPECT_TRUE(helper->IsRivalOpen());
  EXPECT_TRUE(popup->IsShown());
  popup->Close();
  // 0.9 s and then 0.2 s more bracket the one second mark: still open at 0.9, gone by 1.1.
  rig.Seconds(0.9);
  EXPECT_TRUE(helper->IsRivalOpen());
  rig.Seconds(0.2);
  EXPECT_FALSE(helper->IsRivalOpen());
  EXPECT_EQ(Holder().Find("rival_" + std::to_string(rival)), nullptr);
  EXPECT_FALSE(Shown("raid_no_click"));
  EXPECT_FALSE(Shown("raid_banner_attack"));

  // Two openings in a row: the second village replaces the first.
  Prize(TypePrize::Raid);
  rig.Frames(2);
  Prize(TypePrize::Raid);
  rig.Frames(2);
  // Entry 0 is the attack's rival, 1 and 2 are the raids'. Nodes are named by player id, so the
  // next two checks need the two raids to pick different ids.
  ASSERT_EQ(created.size(), 3u);
  EXPECT_EQ(Holder().Find("rival_" + std::to_string(created[1])), nullptr);
  EXPECT_NE(Holder().Find("rival_" + std::to_string(created[2])), nullptr);
}

TEST_F(RivalHolderTest, NoLevelForTheRivalSkipsTheMiniGameWithoutBlockingTheScreen) {
  engine::log::Capture log;
  // Replaces the fixture's callbacks; with no level returned there is nothing to arm, so the
  // second one is left empty.
  helper->SetRivalLevels({[](int32_t, engine::Node&) -> engine::Node* { return nullptr; }, {}});
  Prize(TypePrize::Raid);
  rig.Frames(2);
  EXPECT_FALSE(helper->IsRivalOpen());
  EXPECT_FALSE(Shown("raid_no_click"));
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "no level for rival"));
}

}  // namespace
}  // namespace Tavrix::Raid
