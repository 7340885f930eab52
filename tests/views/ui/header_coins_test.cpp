// The header's coin counter: the balance on every screen, counting to each
// new balance.
#include <gtest/gtest.h>

#include <string>

#include "economy/economy_manager.h"
#include "engine/ui/text_label.h"
#include "kit/builders.h"
#include "shell_rig.h"
#include "views/ui/header_coins.h"

namespace Tavrix::UI::test {
namespace {

// Checks the coin label in the header against the real economy: a test changes the balance through
// EconomyManager, lets virtual seconds pass and compares the label's number with the expected sum.
// The accessors look the nodes up by path at each call and dereference the result, so the paths
// must match the header's tree.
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
  // Half a second into a one-second count the number must lie strictly between the old and new
  // balance. The 0.6 s that follow bring the total to 1.1 s, just past the end.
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

TEST(HeaderCoins, ShownAndCountingOnEveryScreen) {
  HeaderCoinsRig rig;
  for (const ScrollAreaScreen screen : {ScrollAreaScreen::Game, ScrollAreaScreen::Slot, ScrollAreaScreen::Fortune}) {
    rig.game.Send(Events::ChangeScreenEvent{screen});
    // Gives the change of screen time to finish before CurrentScreen() is read.
    rig.game.Seconds(0.8);
    ASSERT_EQ(rig.area().CurrentScreen(), screen);
    EXPECT_TRUE(rig.pill().ActiveInHierarchy());
    EXPECT_FLOAT_EQ(rig.pill().Alpha(), 1);
    EXPECT_EQ(rig.coins().DumpState()["Shown"], true);
    // A new balance counts up where the player sees it.
    const int before = rig.economy().SoftMoney();
    rig.economy().AddSoftMoney(1000);
    rig.game.Seconds(0.5);
    EXPECT_GT(rig.label().Shown(), before);
    EXPECT_LT(rig.label().Shown(), before + 1000) << "still counting";
    rig.game.Seconds(0.6);
    EXPECT_EQ(rig.label().Text(), std::to_string(before + 1000));
  }
}

}  // namespace
}  // namespace Tavrix::UI::test
