// The coin and energy popups and the coin-offer button on the game's real
// managers: when they open, what they hold, and what their buttons start.
#include <gtest/gtest.h>

#include <string>

#include "ad/ad_manager.h"
#include "core/lock_manager.h"
#include "economy/economy_manager.h"
#include "engine/scene/node.h"
#include "engine/store/memory_key_value_store.h"
#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "events/ad_events.h"
#include "events/economy_events.h"
#include "events/map_events.h"
#include "map/map_manager.h"
#include "slot/slot_manager.h"
#include "support/view_rig.h"
#include "tutor/tutor_manager.h"
#include "views/ui/coin_reward_pop_up.h"
#include "views/ui/energy_offer_pop_up.h"
#include "views/ui/open_coin_offer_button.h"

namespace popups_test {
namespace {

using Tavrix::UI::CoinRewardPopUp;
using Tavrix::UI::EnergyOfferPopUp;
using Tavrix::UI::OpenCoinOfferButton;
namespace Events = Tavrix::Events;

// Builds the two popups and the offer button as bare nodes, hands the popups their buttons and
// labels directly, and drives them with events and clicks. A fixture test first starts the game,
// either past the tutorial or at its beginning, because the starting point decides whether
// anything may open. It then sets the balance or sends an event, and reads the result from the
// popups, the managers and the lock keyed by OpenEnergyOffer. Prices and rewards are read from the
// managers, so a change of game balance does not break the expectations.
engine::Button& AddButton(engine::Node& parent, const char* name) {
  return parent.AddChild(name).AddComponent<engine::Button>();
}

// Fixture shared by the tests with and without ads. The raw pointers are filled in by the
// constructor and point into the scene held by game, so they must not be used after it is gone.
class RewardPopupsTest : public ::testing::Test {
 protected:
  // The default argument lets GoogleTest construct the fixture without parameters, while a derived
  // fixture can pass false to start without ads.
  explicit RewardPopupsTest(bool adsReady = true) : game(store, adsReady) {
    game.scene->Build([&] {
      engine::Node& coinNode = game.scene->CreateNode("coin_popup");
      // The node is switched off before the popup component is added, so the popup starts closed
      // and is not active while its button and label pointers are still being assigned.
      coinNode.SetActive(false);
      coin = &coinNode.AddComponent<CoinRewardPopUp>();
      coin->ShowButton = &AddButton(coinNode, "show");
      coin->CloseButton = &AddButton(coinNode, "close");
      coin->CountLable = &coinNode.AddChild("count").AddComponent<engine::TextLabel>();

      engine::Node& energyNode = game.scene->CreateNode("energy_popup");
      energyNode.SetActive(false);
      energy = &energyNode.AddComponent<EnergyOfferPopUp>();
      energy->CloseBtn = &AddButton(energyNode, "close");
      energy->AdBtn = &AddButton(energyNode, "ad");
      energy->CountAdLabel = &energyNode.AddChild("count").AddComponent<engine::TextLabel>();
      energy->TimeText = &energyNode.AddChild("time").AddComponent<engine::TextLabel>();
      energy->NoAdLabel = &energyNode.AddChild("no_ad");

      engine::Node& offerNode = game.scene->CreateNode("coin_offer");
      // The button sits on the same node as OpenCoinOfferButton and is not handed to it through a
      // field, unlike the popups' buttons. This node also stays active, since the offer is shown
      // and hidden through IsShown rather than opened.
      offerButton = &offerNode.AddComponent<engine::Button>();
      offer = &offerNode.AddComponent<OpenCoinOfferButton>();
    });
  }

  Tavrix::EconomyManager& Economy() { return game.Resolve<Tavrix::EconomyManager>(); }
  Tavrix::LockManager& Locks() { return game.Resolve<Tavrix::LockManager>(); }
  // The event type itself serves as the key of the lock, so this asks whether an energy offer
  // currently holds it.
  bool EnergyLocked() { return Locks().IsLocked(Tavrix::TypeKey::Of<Events::OpenEnergyOffer>()); }
  // The cheapest next upgrade of the current map.
  int CheapestPrice() {
    auto& map = game.Resolve<Tavrix::MapManager>();
    // -1 means that no price has been found yet, and it is also the result when no building has a
    // next upgrade. With next prices 300, 200 and 250 the value goes 300, 200, 200.
    int cheapest = -1;
    const auto& current = map.GetCurrentMap();
    for (size_t i = 0; i < current.Buildings.size(); ++i) {
      if (const auto* next = map.GetNextUpgrade(current, static_cast<int>(i))) {
        if (cheapest < 0 || next->Price < cheapest) cheapest = next->Price;
      }
    }
    return cheapest;
  }
  // Reaches an exact balance by spending all of it and adding the wanted amount: from 120 coins to
  // 50 it goes 120, 0, 50.
  void SetCoins(int coins) {
    auto& economy = Economy();
    economy.TrySpendSoftMoney(economy.SoftMoney());
    economy.AddSoftMoney(coins);
  }

  // Must be declared before game: members are constructed in declaration order, and game receives
  // the store in its constructor.
  engine::MemoryKeyValueStore store;
  test_support::ViewGame game;
  CoinRewardPopUp* coin = nullptr;
  EnergyOfferPopUp* energy = nullptr;
  OpenCoinOfferButton* offer = nullptr;
  engine::Button* offerButton = nullptr;
};

TEST_F(RewardPopupsTest, OpeningTheUpgradePopupOffersCoinsOnlyWhenNothingIsAffordable) {
  game.StartAfterTutorial();
  const int price = CheapestPrice();
  // Rules out the -1 of CheapestPrice and keeps price - 1 from going negative below.
  ASSERT_GT(price, 0);

  SetCoins(price);
  game.Send(Events::OpenUpgradePopupEvent{});
  EXPECT_FALSE(coin->IsOpen()) << "one upgrade is affordable";

  // One coin short is the tightest case: a balance equal to the price still counts as affordable.
  SetCoins(price - 1);
  game.Send(Events::OpenUpgradePopupEvent{});
  EXPECT_TRUE(coin->IsOpen());
  const int reward = game.Resolve<Tavrix::Ad::AdManager>().CountCoinAdReward();
  EXPECT_EQ(coin->CountLable->Text(), "+" + std::to_string(reward));
}

TEST_F(RewardPopupsTest, WatchingTheCoinVideoPaysThroughTheAdManagerAndClosesBothPopups) {
  game.StartAfterTutorial();
  // Starting from zero lets the final balance be compared with the reward alone.
  SetCoins(0);
  game.Send(Events::OpenCoinRewardedAdPopUpEvent{});
  game.Send(Events::OpenEnergyOffer{});
  ASSERT_TRUE(coin->IsOpen());
  ASSERT_TRUE(energy->IsOpen());
  EXPECT_TRUE(EnergyLocked());

  coin->ShowButton->Click();
  game.Frames(2);
  EXPECT_EQ(Economy().SoftMoney(), game.Resolve<Tavrix::Ad::AdManager>().CountCoinAdReward());
  EXPECT_FALSE(coin->IsOpen());
  EXPECT_FALSE(energy->IsOpen()) << "any rewarded video closes the energy offer too";
  EXPECT_FALSE(EnergyLocked());
}

TEST_F(RewardPopupsTest, TheSpinVideoAddsEnergyAndFreesTheLock) {
  game.StartAfterTutorial();
  auto& slots = game.Resolve<Tavrix::Slot::SlotManager>();
  // The starting energy is not set by the test, so the reward is checked as a difference from this
  // value.
  const int before = slots.GetEnergy();
  // Asked twice (the end of automatic spinning and a tap): one lock only.
  game.Send(Events::OpenEnergyOffer{});
  game.Send(Events::OpenEnergyOffer{});
  ASSERT_TRUE(energy->IsOpen());
  EXPECT_TRUE(energy->AdBtn->Interactable());
  EXPECT_FALSE(energy->NoAdLabel->ActiveSelf());

  energy->AdBtn->Click();
  game.Frames(2);
  EXPECT_EQ(slots.GetEnergy(), before + game.Resolve<Tavrix::Ad::AdManager>().CountSpinAdReward());
  EXPECT_FALSE(energy->IsOpen());
  // A single close follows two open requests, so a free lock here shows that the second request
  // left nothing extra to release.
  EXPECT_FALSE(EnergyLocked());
}

// (Escape taps the close button: tests/ui/keys_run_test.cpp.)
TEST_F(RewardPopupsTest, ClosingTheEnergyOfferReleasesItsLockOnceAndAClosedOneChangesNothing) {
  game.StartAfterTutorial();
  // Closes a popup that was never opened, so there is no lock to give back.
  energy->Close();
  EXPECT_FALSE(EnergyLocked());
  game.Send(Events::OpenEnergyOffer{});
  energy->CloseBtn->Click();
  EXPECT_FALSE(energy->IsOpen());
  EXPECT_FALSE(EnergyLocked());
  energy->CloseBtn->Click();  // a second close must not release again (that would throw)
  EXPECT_FALSE(EnergyLocked());
}

TEST_F(RewardPopupsTest, TheTimerFollowsTheRefillWhileOpen) {
  game.StartAfterTutorial();
  Events::EnergyTimeUdateEvent update;
  update.Time = 125.7f;
  game.Send(update);
  EXPECT_EQ(energy->TimeText->Text(), "") << "closed: no timer";

  game.Send(Events::OpenEnergyOffer{});
  game.Send(update);
  const int refill = game.Resolve<Tavrix::Slot::SlotManager>().GetCountUpdateEnergy();
  // 125.7 seconds are two minutes and 5.7 seconds; the fraction is dropped, which gives 02:05.
  EXPECT_EQ(energy->TimeText->Text(), "Wait 02:05 to get " + std::to_string(refill) + " spins\nor");
}

TEST(EnergyTimerText, MinutesAndSecondsInTwoDigits) {
  Tavrix::Texts texts;
  test_support::LoadShippedTexts(texts);
  struct Case {
    float seconds;
    int count;
    const char* text;
  };
  // Seconds are cut, not rounded: 3599.9 stays 59:59 instead of becoming 60:00. A slightly
  // negative time, as in -0.3, reads 00:00 without a minus sign.
  for (const Case& c :
       {Case{125.7f, 10, "Wait 02:05 to get 10 spins\nor"}, Case{3599.9f, 5, "Wait 59:59 to get 5 spins\nor"},
        Case{0.4f, 5, "Wait 00:00 to get 5 spins\nor"}, Case{-0.3f, 5, "Wait 00:00 to get 5 spins\nor"}}) {
    EXPECT_EQ(texts.Text(EnergyOfferPopUp::TimerText(c.seconds, c.count)), c.text) << c.seconds;
  }
}

TEST_F(RewardPopupsTest, TheCoinOfferButtonShowsExactlyWhileTheOfferMakesSense) {
  game.StartAfterTutorial();
  game.Frames(1);  // its first frame
  const int price = CheapestPrice();
  SetCoins(price);
  EXPECT_FALSE(offer->IsShown()) << "an upgrade is affordable";
  // No frame runs between the change of balance and the check, so the button has to follow the
  // balance at once.
  SetCoins(price - 1);
  EXPECT_TRUE(offer->IsShown());

  offerButton->Click();
  EXPECT_TRUE(coin->IsOpen());
  EXPECT_TRUE(offer->IsShown());
}

TEST_F(RewardPopupsTest, DuringTheTutorialNothingOpensAndTheButtonIsHidden) {
  game.Start();
  game.Send(Events::PrivacyAcceptEvent{});  // the tutorial starts
  ASSERT_TRUE(game.Resolve<Tavrix::Tutor::TutorManager>().IsActive());
  game.Frames(1);
  // With no coins the offer would otherwise make sense, which leaves the tutorial as the reason
  // for the refusals below.
  SetCoins(0);
  game.Send(Events::OpenCoinRewardedAdPopUpEvent{});
  game.Send(Events::OpenUpgradePopupEvent{});
  game.Send(Events::OpenEnergyOffer{});
  EXPECT_FALSE(coin->IsOpen());
  EXPECT_FALSE(energy->IsOpen());
  // A refused request must not take the lock either, since no popup is open that could release it.
  EXPECT_FALSE(EnergyLocked());
  EXPECT_FALSE(offer->IsShown());
}

TEST_F(RewardPopupsTest, BeforeTheTutorialBeganNeitherPopupOpens) {
  game.Start();  // consent not given yet: the tutorial has not begun
  SetCoins(0);
  game.Send(Events::OpenCoinRewardedAdPopUpEvent{});
  game.Send(Events::OpenEnergyOffer{});
  EXPECT_FALSE(coin->IsOpen());
  EXPECT_FALSE(energy->IsOpen());
}

// Runs the same scene with no ad ready, to separate what depends on a video from what does not.
class RewardPopupsWithoutAdsTest : public RewardPopupsTest {
 protected:
  RewardPopupsWithoutAdsTest() : RewardPopupsTest(false) {}
};

TEST_F(RewardPopupsWithoutAdsTest, WithoutAVideoTheCoinOfferStaysShutAndTheSpinButtonSaysSo) {
  game.StartAfterTutorial();
  game.Frames(1);
  SetCoins(0);
  game.Send(Events::OpenCoinRewardedAdPopUpEvent{});
  EXPECT_FALSE(coin->IsOpen());
  EXPECT_FALSE(offer->IsShown());

  game.Send(Events::OpenEnergyOffer{});
  ASSERT_TRUE(energy->IsOpen()) << "the energy offer still shows the refill timer";
  EXPECT_FALSE(energy->AdBtn->Interactable());
  EXPECT_TRUE(energy->NoAdLabel->ActiveSelf());
}

}  // namespace
}  // namespace popups_test
