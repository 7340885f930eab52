// The rival village's holder on the real managers with a small level of the
// test's own: the opening queued behind the prize icon, the blocker and the
// pieces of each mini-game, the tutorial's attack lock, and the removal one
// second after the result popup's close, at the end of the cut out.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/event_manager.h"
#include "core/lock_manager.h"
#include "core/queue_manager.h"
#include "economy/economy_manager.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene_dump.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "events/economy_events.h"
#include "events/raid_events.h"
#include "views/map/map_level_helper.h"
#include "map/map_manager.h"
#include "raid/attack_manager.h"
#include "views/raid/raid_attack_scene_helper.h"
#include "views/raid/raid_finish_popup.h"
#include "raid/raid_manager.h"
#include "scene/raid_minigame.h"
#include "support/view_rig.h"
#include "tutor/tutor_lock_attack.h"

namespace Tavrix::Raid {
namespace {

// Runs the holder against two small callbacks in place of real villages: one makes a bare node,
// the other starts the mini-game on the manager. Both write down what they were asked, so the
// tests can check which rival was opened and how it was armed.
class RivalHolderTest : public ::testing::Test {
 protected:
  RivalHolderTest() {
    screen.SetStretch();
    helper = &Scene::BuildRivalHolder(screen);
    popup = &Scene::BuildRaidFinishPopup(screen);
    // The first callback makes the level under the holder and the second arms it. They are handed
    // over before the game starts, so no prize can meet the holder without them.
    helper->SetRivalLevels({[this](int32_t playerId, engine::Node& parent) -> engine::Node* {
                              created.push_back(playerId);
                              // The id goes into the node's name, so a test can look for one
                              // particular rival and tell whether it is still there.
                              engine::Node& level = parent.AddChild("rival_" + std::to_string(playerId));
                              level.SetStretch();
                              return &level;
                            },
                            [this](engine::Node& level, TypePrize kind) {
                              // Records the node's name and the kind together: rival 3 opened for
                              // a raid gives "rival_3 raid".
                              armed.push_back(level.Name() + (kind == TypePrize::Raid ? " raid" : " attack"));
                              // The bare node has no targets or dig spots, so the manager is put
                              // into the mini-game directly. The tests can then apply a reward
                              // without any tap.
                              if (kind == TypePrize::Raid) rig.Resolve<RaidManager>().InitRaid();
                              if (kind == TypePrize::Attack) rig.Resolve<AttackManager>().InitAttack();
                              return true;
                            }});
    rig.StartAfterTutorial();
  }

  // Only the kind of prize is set; the other fields keep their defaults.
  void Prize(TypePrize kind) {
    Events::GetPrize prize;
    prize.Prize.TypePrize = kind;
    rig.Resolve<EventManager>().Send(prize);
  }
  engine::Node& Holder() { return helper->GetNode(); }
  // The path starts at the holder and must exist, since the result of Find is used unchecked. It
  // works for hidden pieces because they are switched off, not removed.
  bool Shown(const char* path) { return Holder().Find(path)->ActiveSelf(); }

  // The order of these members matters. They are built from top to bottom, so the store exists
  // before the rig that uses it, and the rig before the screen node taken from its scene.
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
  EXPECT_FALSE(Shown("raid_safe/raid_hud"));
  Prize(TypePrize::Raid);
  EXPECT_FALSE(helper->IsRivalOpen()) << "queued, not opened in the prize's call";
  // The queue needs frames to run, so nothing about the rival can be checked before these.
  rig.Frames(2);
  ASSERT_TRUE(helper->IsRivalOpen());
  ASSERT_EQ(created.size(), 1u);
  EXPECT_EQ(helper->RivalPlayerId(), created[0]);
  // Id 0 is the player's own record, so a rival has to be 1 or higher.
  EXPECT_GE(created[0], 1);
  // The blocker is child 0 and the rival child 1, so the rival lies above it and the blocker does
  // not cover the rival's own buttons.
  EXPECT_EQ(helper->RivalLevel()->SiblingIndex(), 1);
  EXPECT_EQ(Holder().Child(0)->Name(), "raid_no_click");
  EXPECT_EQ(armed, (std::vector<std::string>{"rival_" + std::to_string(created[0]) + " raid"}));
  EXPECT_TRUE(Shown("raid_no_click"));
  EXPECT_TRUE(Shown("raid_safe/raid_hud"));
  EXPECT_TRUE(Shown("raid_safe/raid_banner_raid"));
  EXPECT_FALSE(Shown("raid_safe/raid_banner_attack"));
}

TEST_F(RivalHolderTest, OtherPrizesAndTutorialAttacksOpenNothing) {
  Prize(TypePrize::Coin);
  Prize(TypePrize::Protect);
  // Taken before the attack prize is sent, so this attack must be ignored like the coin and
  // protect prizes.
  rig.Resolve<LockManager>().Lock<Tutor::TutorLockAttack>();
  Prize(TypePrize::Attack);
  // One frame more than an opening takes in the other tests, so a late opening would be noticed.
  rig.Frames(3);
  EXPECT_TRUE(created.empty());
  EXPECT_FALSE(Shown("raid_no_click"));
  rig.Resolve<LockManager>().Unlock<Tutor::TutorLockAttack>();
  Prize(TypePrize::Attack);
  rig.Frames(2);
  // Just one level: the attack refused under the lock was dropped and does not open after the
  // release.
  EXPECT_EQ(created.size(), 1u);
  EXPECT_TRUE(Shown("raid_safe/raid_banner_attack"));
  EXPECT_FALSE(Shown("raid_safe/raid_hud"));
}

TEST_F(RivalHolderTest, TheRivalGoesOneSecondAfterThePopupsCloseAndANewOneReplacesIt) {
  Prize(TypePrize::Attack);
  rig.Frames(2);
  // Kept now, because the name is needed further down to check that this rival's node has gone.
  const int32_t rival = helper->RivalPlayerId();
  // Ends the attack through the manager without a tap, which is what brings up the result popup.
  rig.Resolve<AttackManager>().ApplyAttackReward(rival, 0);
  rig.Seconds(1.0 + RaidFinishPopup::SLIDE_IN_SECONDS);
  // Waiting for the close: the rival stays.
  EXPECT_TRUE(helper->IsRivalOpen());
  EXPECT_TRUE(popup->IsShown());
  popup->Close();
  // Just short of the one second that starts at the close. The 0.2 s below takes the total to 1.1
  // s, inside the cut out.
  rig.Seconds(0.9);
  EXPECT_TRUE(helper->IsRivalOpen());
  EXPECT_FALSE(helper->IsMoving());
  // Then the cut out: the holder fades, taps refused, the rival still there.
  rig.Seconds(0.2);
  EXPECT_TRUE(helper->IsMoving());
  EXPECT_TRUE(helper->IsRivalOpen());
  EXPECT_LT(Holder().Alpha(), 1);
  // The guard is up only while the holder moves, and it must be gone again after the cut or the
  // next mini-game could not be tapped.
  EXPECT_TRUE(Shown("minigame_guard"));
  // The cut began about 0.1 s ago, so waiting its full length from here is sure to reach the end.
  rig.Seconds(RaidAttackSceneHelper::EXIT_SECONDS);
  EXPECT_FALSE(helper->IsMoving());
  EXPECT_FALSE(Shown("minigame_guard"));
  EXPECT_FLOAT_EQ(Holder().Alpha(), 1) << "ready for the next one";
  EXPECT_FALSE(helper->IsRivalOpen());
  EXPECT_EQ(Holder().Find("rival_" + std::to_string(rival)), nullptr);
  EXPECT_FALSE(Shown("raid_no_click"));
  EXPECT_FALSE(Shown("raid_safe/raid_banner_attack"));

  // Two openings in a row: the second village replaces the first.
  Prize(TypePrize::Raid);
  rig.Frames(2);
  Prize(TypePrize::Raid);
  rig.Frames(2);
  // One attack and two raids. Index 1 is the raid rival that was replaced and index 2 the one now
  // standing.
  ASSERT_EQ(created.size(), 3u);
  EXPECT_EQ(Holder().Find("rival_" + std::to_string(created[1])), nullptr);
  EXPECT_NE(Holder().Find("rival_" + std::to_string(created[2])), nullptr);
}

TEST_F(RivalHolderTest, NoLevelForTheRivalSkipsTheMiniGameWithoutBlockingTheScreen) {
  engine::log::Capture log;
  // The maker gives no level, so there is nothing to arm and the second callback can stay empty.
  helper->SetRivalLevels({[](int32_t, engine::Node&) -> engine::Node* { return nullptr; }, {}});
  Prize(TypePrize::Raid);
  rig.Frames(2);
  EXPECT_FALSE(helper->IsRivalOpen());
  // The blocker must stay hidden here. With no rival to play and no result to close, nothing would
  // take it away again.
  EXPECT_FALSE(Shown("raid_no_click"));
  EXPECT_TRUE(log.Contains(engine::log::Level::Error, "no playable level for rival"));
}

}  // namespace
}  // namespace Tavrix::Raid

namespace Tavrix::Raid {
namespace {

// The rival villages of the game: the real level templates from the map
// level factory, armed by their MapLevelHelper.
class RealRivalTest : public ::testing::Test {
 protected:
  // Does not call SetRivalLevels, so the holder keeps the levels that BuildRivalHolder gave it.
  RealRivalTest() {
    screen.SetStretch();
    helper = &Scene::BuildRivalHolder(screen);
    popup = &Scene::BuildRaidFinishPopup(screen);
    rig.StartAfterTutorial();
    rig.Resolve<EventManager>().Subscribe<Events::RaidRewardAppliedEvent>(this, &RealRivalTest::OnDig);
  }
  // The rig is a member and is still whole while this body runs, so the subscription can be
  // removed before the fixture it points at is gone.
  ~RealRivalTest() override {
    rig.Resolve<EventManager>().Unsubscribe<Events::RaidRewardAppliedEvent>(this, &RealRivalTest::OnDig);
  }
  // An empty dig has no Reward and adds 0, so the sum holds just the coins that were found.
  void OnDig(const Events::RaidRewardAppliedEvent& dig) { coinDigs += dig.Reward ? dig.Reward->RewardSoft : 0; }

  // Sends the prize and runs the two frames that the queued opening needs.
  void Open(TypePrize kind) {
    Events::GetPrize prize;
    prize.Prize.TypePrize = kind;
    rig.Resolve<EventManager>().Send(prize);
    rig.Frames(2);
  }
  // Null when the node is missing, when it or one of its parents is hidden, or when it has no
  // button. A result that is not null therefore means a player could see the button and tap it.
  engine::Button* Tappable(const std::string& name) {
    engine::Node* node = engine::FindNodeBySuffix(*rig.scene, name);
    return node != nullptr && node->ActiveInHierarchy() ? node->GetComponent<engine::Button>() : nullptr;
  }

  engine::MemoryKeyValueStore store;
  test_support::ViewGame rig{store};
  engine::Node& screen = rig.scene->CreateNode("screen");
  RaidAttackSceneHelper* helper = nullptr;
  RaidFinishPopup* popup = nullptr;
  int32_t coinDigs = 0;
};

TEST_F(RealRivalTest, AnAttackOnARealVillageHitsOneNamedTargetAndPays) {
  Open(TypePrize::Attack);
  ASSERT_TRUE(helper->IsRivalOpen());
  EXPECT_NE(helper->RivalLevel()->GetComponent<MapLevelHelper>(), nullptr);
  // Read before the tap, so the expected result rests on the state that the attack meets. The
  // rival is not chosen by the test, so both outcomes have to be covered.
  const bool shielded = rig.Resolve<MapManager>().GetCountShields(helper->RivalPlayerId()) != 0;
  // Every built slot shows its target under the tutorial's anchor name.
  int targets = 0;
  std::string first;
  for (int i = 0; i < 5; ++i) {
    // Slots without a building show no target, so gaps in the numbers are normal. The first one
    // found is the one tapped below.
    if (Tappable("attack_target_" + std::to_string(i)) == nullptr) continue;
    ++targets;
    if (first.empty()) first = "attack_target_" + std::to_string(i);
  }
  ASSERT_GT(targets, 0);
  const int before = rig.Resolve<EconomyManager>().SoftMoney();
  Tappable(first)->Click();
  // No frame has run since the tap: the text and the coins are both settled inside the click
  // itself.
  EXPECT_EQ(popup->finishLable->Text(), shielded ? "A shield blocked you!\nYou still won 15000" : "You won 50000");
  EXPECT_EQ(rig.Resolve<EconomyManager>().SoftMoney(), before + (shielded ? 15000 : 50000));
  rig.Frames(1);
  int still = 0;
  // Counts again after one frame. The tapped target may still be up during its hide delay, so one
  // is allowed.
  for (int i = 0; i < 5; ++i) still += Tappable("attack_target_" + std::to_string(i)) != nullptr ? 1 : 0;
  EXPECT_LE(still, 1) << "the other targets hide when the attack ends";

  rig.Seconds(1.0 + RaidFinishPopup::SLIDE_IN_SECONDS);
  ASSERT_TRUE(popup->IsShown());
  ASSERT_NE(Tappable("raid_finish_close"), nullptr);
  EXPECT_FALSE(popup->IsClose());
  Tappable("raid_finish_close")->Click();
  EXPECT_TRUE(popup->IsClose());
  // One second until the cut starts, the cut itself, and 0.1 s to spare.
  rig.Seconds(1.1 + RaidAttackSceneHelper::EXIT_SECONDS);
  EXPECT_FALSE(helper->IsRivalOpen());
  EXPECT_FALSE(rig.Resolve<LockManager>().IsLocked<RaidFinishPopup>());
}

TEST_F(RealRivalTest, ARaidDigsThreeSpotsAndTheResultIsTheCoinDigsSum) {
  Open(TypePrize::Raid);
  ASSERT_TRUE(helper->IsRivalOpen());
  const int before = rig.Resolve<EconomyManager>().SoftMoney();
  int dug = 0;
  // Tries up to ten spot names and stops after the third dig. Each name is looked up just before
  // its tap, so missing or hidden spots are passed over without being counted.
  for (int k = 0; k < 10 && dug < 3; ++k) {
    if (auto* spot = Tappable("dig_spot_" + std::to_string(k))) {
      spot->Click();
      ++dug;
    }
  }
  ASSERT_EQ(dug, 3);
  // The expected sum comes from the dig events, so it holds whichever spots gave coins and
  // whichever were empty.
  EXPECT_EQ(popup->finishLable->Text(), "You won " + std::to_string(coinDigs));
  EXPECT_EQ(rig.Resolve<EconomyManager>().SoftMoney(), before + coinDigs);
  rig.Seconds(1.05);
  EXPECT_EQ(engine::FindNodeBySuffix(*rig.scene, "raid_stole_text")->GetComponent<engine::TextLabel>()->Text(),
            std::to_string(coinDigs))
      << "the haul stays on screen beside the result";
  // One mark for each of the three digs, still shown while the result is up.
  for (int i = 0; i < 3; ++i)
    EXPECT_TRUE(engine::FindNodeBySuffix(*rig.scene, "raid_try_" + std::to_string(i))->ActiveSelf()) << i;
}

}  // namespace
}  // namespace Tavrix::Raid
