// The header's coin counter: the balance on the machine and the wheel,
// counting to each new balance, hidden on the village (which has its own).
#include <gtest/gtest.h>

#include <string>

#include "economy/economy_manager.h"
#include "engine/ui/text_label.h"
#include "kit/builders.h"
#include "shell_rig.h"
#include "views/ui/header_coins.h"

namespace Tavrix::UI::test {
namespace {

struct HeaderCoinsRig : ShellRig {
  HeaderCoins& coins() { return *scene().FindComponent<HeaderCoins>(); }
  engine::Node& pill() { return Node("/header/counters/coins"); }
  Scene::Kit::CountingLabel& label() {
    return *scene().Find("/header/counters/coins/count")->GetComponent<Scene::Kit::CountingLabel>();
  }
  EconomyManager& economy() { return game.Resolve<EconomyManager>(); }
};

TEST(HeaderCoins, CountsToEachNewBalanceOverOneSecond) {
  HeaderCoinsRig rig;
  const int start = rig.economy().SoftMoney();
  ASSERT_GT(start, 0);
  EXPECT_TRUE(rig.pill().ActiveInHierarchy()) << "the game starts on the machine";
  EXPECT_EQ(rig.label().Text(), std::to_string(start));

  rig.economy().AddSoftMoney(1000);
  rig.game.Seconds(0.5);
  EXPECT_GT(rig.label().Shown(), start);
  EXPECT_LT(rig.label().Shown(), start + 1000) << "still counting";
  rig.game.Seconds(0.6);
  EXPECT_EQ(rig.label().Text(), std::to_string(start + 1000));

  // A spend counts down the same way.
  ASSERT_TRUE(rig.economy().TrySpendSoftMoney(400));
  rig.game.Seconds(1.1);
  EXPECT_EQ(rig.label().Text(), std::to_string(start + 600));
  EXPECT_EQ(rig.coins().DumpState()["Coins"], start + 600);
}

TEST(HeaderCoins, HiddenOnTheVillageShownOnTheMachineAndTheWheel) {
  HeaderCoinsRig rig;
  rig.game.Send(Events::ChangeScreenEvent{ScrollAreaScreen::Game});
  rig.game.Frames(1);
  EXPECT_FALSE(rig.coins().IsShown()) << "hidden as soon as the column heads for the village";
  rig.game.Seconds(0.3);
  EXPECT_FALSE(rig.pill().ActiveSelf()) << "faded out, then hidden";

  // While hidden a new balance is not counted: it is there at once.
  const int balance = rig.economy().SoftMoney() + 250;
  rig.economy().AddSoftMoney(250);
  EXPECT_EQ(rig.label().Text(), std::to_string(balance));

  rig.game.Send(Events::ChangeScreenEvent{ScrollAreaScreen::Slot});
  rig.game.Frames(1);
  EXPECT_TRUE(rig.pill().ActiveSelf());
  rig.game.Seconds(0.3);
  EXPECT_FLOAT_EQ(rig.pill().Alpha(), 1);

  rig.game.Seconds(0.6);
  rig.game.Send(Events::ChangeScreenEvent{ScrollAreaScreen::Fortune});
  rig.game.Seconds(0.8);
  EXPECT_EQ(rig.area().CurrentScreen(), ScrollAreaScreen::Fortune);
  EXPECT_TRUE(rig.pill().ActiveSelf());
  EXPECT_EQ(rig.coins().DumpState()["Shown"], true);
}

}  // namespace
}  // namespace Tavrix::UI::test
