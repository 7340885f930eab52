// The result popup on the real managers: the texts it shows, the lock it
// holds until the close, its slide in and out, and the coins, which are
// kept from the end of the mini-game and announced 1.45 s after the close.

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "core/event_manager.h"
#include "core/lock_manager.h"
#include "core/queue_manager.h"
#include "economy/economy_manager.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "events/economy_events.h"
#include "events/raid_events.h"
#include "map/map_manager.h"
#include "raid/attack_manager.h"
#include "views/raid/raid_finish_popup.h"
#include "scene/raid_minigame.h"
#include "support/view_rig.h"

namespace Tavrix::Raid {
namespace {

// Counts the announcements that the balance changed. It keeps no amount, because the tests read
// the balance from the manager.
struct MoneyHeard {
  void OnUpdate() { ++count; }
  int count = 0;
};

class RaidFinishPopupTest : public ::testing::Test {
 protected:
  RaidFinishPopupTest() {
    screen.SetStretch();
    popup = &Scene::BuildRaidFinishPopup(screen);
    rig.StartAfterTutorial();
    // Subscribed after the start, so a money announcement made while the game starts up is not
    // counted.
    rig.Resolve<EventManager>().Subscribe<Events::SoftMoneyUpdateEvent>(&heard, &MoneyHeard::OnUpdate);
  }
  ~RaidFinishPopupTest() override {
    rig.Resolve<EventManager>().Unsubscribe<Events::SoftMoneyUpdateEvent>(&heard, &MoneyHeard::OnUpdate);
  }

  // Draws random players until one fits. When a shield is wanted and missing, one is added, so the
  // first player will do. When none is wanted, shielded players are passed over and another is
  // drawn.
  int32_t Rival(bool shielded) {
    auto& map = rig.Resolve<MapManager>();
    for (;;) {
      const int32_t id = map.AddRandomPlayer();
      if (shielded && map.GetCountShields(id) == 0) {
        int over = 0;
        map.AddShields(1, over, id);
      }
      if ((map.GetCountShields(id) != 0) == shielded) return id;
    }
  }
  // Starts the attack and hits building 0 of a suitable rival. The returned reward lets a test
  // compare the popup with what the manager paid.
  AttackReward Attack(bool shielded) {
    auto& attack = rig.Resolve<AttackManager>();
    const int32_t rival = Rival(shielded);
    attack.InitAttack();
    return attack.ApplyAttackReward(rival, 0);
  }
  template <typename Record>
  void Send(const Record& record) {
    rig.Resolve<EventManager>().Send(record);
  }
  // Without a value the event's Reward stays empty, which stands for a dig that found nothing.
  void Dig(std::optional<int32_t> coins) {
    Events::RaidRewardAppliedEvent applied;
    if (coins) applied.Reward = RaidReward{*coins};
    Send(applied);
  }

  std::string Text() { return popup->finishLable->Text(); }
  bool Locked() { return rig.Resolve<LockManager>().IsLocked<RaidFinishPopup>(); }
  int Coins() { return rig.Resolve<EconomyManager>().SoftMoney(); }
  engine::Node& Node() { return popup->GetNode(); }

  engine::MemoryKeyValueStore store;
  test_support::ViewGame rig{store};
  engine::Node& screen = rig.scene->CreateNode("screen");
  RaidFinishPopup* popup = nullptr;
  MoneyHeard heard;
};

TEST_F(RaidFinishPopupTest, AWonAttackSlidesInOnTheNextFrameAndClosesOnce) {
  const int before = Coins();
  const auto reward = Attack(false);
  EXPECT_EQ(reward.RewardSoft, 50000);
  EXPECT_EQ(Text(), "You won 50000");
  EXPECT_TRUE(Locked());
  // Kept at once (a quit now loses nothing), not yet announced.
  EXPECT_EQ(Coins(), before + 50000);
  EXPECT_EQ(heard.count, 0);
  // The lock and the coins come at once, but the popup itself waits for a later frame. Quick taps
  // in between must change nothing.
  EXPECT_FALSE(Node().ActiveSelf());
  // The close button cannot be used before the popup shows.
  popup->closeBtn->Click();
  EXPECT_TRUE(Locked());

  rig.Frames(2);
  EXPECT_TRUE(Node().ActiveSelf());
  // Only the start of the slide: the popup is active but still far below its resting place at y =
  // 0.
  EXPECT_LT(Node().AnchoredPosition().y, -1000.0f);
  rig.Seconds(RaidFinishPopup::SLIDE_IN_SECONDS);
  EXPECT_FLOAT_EQ(Node().AnchoredPosition().y, 0.0f);

  popup->closeBtn->Click();
  EXPECT_TRUE(popup->IsClose());
  // A second click on a popup that is already closing. The single announcement checked at the end
  // shows that it started nothing new.
  popup->closeBtn->Click();
  EXPECT_FALSE(Locked());
  EXPECT_EQ(Coins(), before + 50000);
  // 1.40 s is just before the announcement at 1.45 s, and the 0.1 s below takes the total to 1.50
  // s, just after it.
  rig.Seconds(1.40);
  EXPECT_EQ(heard.count, 0);
  EXPECT_FALSE(Node().ActiveSelf()) << "slid out below the screen";
  EXPECT_FLOAT_EQ(Node().AnchoredPosition().y, -1920.0f);
  rig.Seconds(0.1);
  EXPECT_EQ(heard.count, 1);
  // The announcement only tells the others; the coins were added at the end of the attack and are
  // not added again.
  EXPECT_EQ(Coins(), before + 50000);
}

TEST_F(RaidFinishPopupTest, TextsOfBlockedAttacksRaidsAndEmptyDigs) {
  Attack(true);
  EXPECT_EQ(Text(), "A shield blocked you!\nYou still won 15000");
  EXPECT_EQ(popup->SoftReward(), 15000);

  // A new raid starts the sum from zero: the first dig must read 166, not 15166 with the attack's
  // coins still in it.
  Send(Events::StartRaidEvent{});
  Dig(166);
  EXPECT_EQ(Text(), "You won 166");
  // An empty dig leaves both the text and the sum as they were, so the next one gives 166 + 166 =
  // 332.
  Dig(std::nullopt);
  EXPECT_EQ(Text(), "You won 166");
  Dig(166);
  EXPECT_EQ(Text(), "You won 332");
  EXPECT_EQ(popup->SoftReward(), 332);
}

TEST_F(RaidFinishPopupTest, TwoAttacksInARowPayEachItsOwnCoins) {
  const int before = Coins();
  Attack(false);
  rig.Seconds(1.0 + RaidFinishPopup::SLIDE_IN_SECONDS);
  popup->Close();
  // Longer than the 1.45 s to the announcement, so the first result is finished before the second
  // attack begins.
  rig.Seconds(2.0);
  Attack(true);
  EXPECT_EQ(Text(), "A shield blocked you!\nYou still won 15000");
  // 65000 more than at the start. The last check repeats this after the second close, to show that
  // closing pays nothing further.
  EXPECT_EQ(Coins(), before + 50000 + 15000);
  rig.Seconds(1.0 + RaidFinishPopup::SLIDE_IN_SECONDS);
  popup->Close();
  rig.Seconds(2.0);
  EXPECT_EQ(Coins(), before + 50000 + 15000);
  EXPECT_FALSE(Locked());
}

TEST_F(RaidFinishPopupTest, DestroyedWhileUpReleasesItsLockAndTheQueueGoesOn) {
  Attack(false);
  rig.Frames(2);
  ASSERT_TRUE(Locked());
  // The popup goes without a close, so no click will ever release its lock or end its place in the
  // queue.
  Node().Destroy();
  rig.Frames(1);
  EXPECT_FALSE(Locked());
  rig.Seconds(1.5);
  // A queue still waiting for the destroyed popup would show a running entry here and hold up
  // whatever comes next.
  EXPECT_EQ(rig.Resolve<QueueManager>().RunningCount(), 0u);
}

TEST_F(RaidFinishPopupTest, DestroyedBeforeItEverShowedReleasesItsLock) {
  Attack(false);
  ASSERT_TRUE(Locked());
  ASSERT_FALSE(Node().ActiveSelf());
  // The node was never active, so the release cannot rely on anything that happens when a popup is
  // shown or hidden.
  Node().Destroy();
  rig.Frames(1);
  EXPECT_FALSE(Locked());
  // Later mini-games reach no destroyed popup.
  Attack(false);
  rig.Seconds(1.5);
  EXPECT_FALSE(Locked());
}

TEST(RaidFinishPopupRestart, QuittingWithThePopupUpKeepsTheCoins) {
  // Declared outside the block below, so it outlives the first game and hands its saved data to
  // the second.
  engine::MemoryKeyValueStore store;
  int coinsAtQuit = 0;
  {
    test_support::ViewGame rig(store);
    engine::Node& screen = rig.scene->CreateNode("screen");
    screen.SetStretch();
    Scene::BuildRaidFinishPopup(screen);
    rig.StartAfterTutorial();
    const int before = rig.Resolve<EconomyManager>().SoftMoney();
    auto& map = rig.Resolve<MapManager>();
    int32_t rival = map.AddRandomPlayer();
    while (map.GetCountShields(rival) != 0) rival = map.AddRandomPlayer();
    rig.Resolve<AttackManager>().InitAttack();
    rig.Resolve<AttackManager>().ApplyAttackReward(rival, 0);
    // Long enough for the popup to be up. Nobody closes it, so the first game ends with the lock
    // still held.
    rig.Seconds(2.0);
    ASSERT_TRUE(rig.Resolve<LockManager>().IsLocked<RaidFinishPopup>());
    coinsAtQuit = rig.Resolve<EconomyManager>().SoftMoney();
    EXPECT_EQ(coinsAtQuit, before + 50000);
  }
  test_support::ViewGame again(store);
  again.Start();
  // The coins come back from the store alone. The lock does not: nothing in the new game would
  // ever close that popup.
  EXPECT_EQ(again.Resolve<EconomyManager>().SoftMoney(), coinsAtQuit);
  EXPECT_FALSE(again.Resolve<LockManager>().IsLocked<RaidFinishPopup>());
}

}  // namespace
}  // namespace Tavrix::Raid
