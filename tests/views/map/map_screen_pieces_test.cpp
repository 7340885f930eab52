// The small map-screen pieces: the hammers, the coin counter, the build
// badge and the build button.

#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "events/map_events.h"
#include "views/map/anim_build.h"
#include "views/map/coin_panel.h"
#include "views/map/icon_build_show.h"
#include "views/map/open_upgrade_popup_btn.h"
#include "map/village_rig.h"

namespace map_test {
namespace {

TEST(Hammers, StrikeInTurnTwiceEachTheMirroredOneTheOtherWay) {
  Village v;
  engine::Node& node = v.scene.CreateNode("hammers");
  node.SetActive(false);
  auto& anim = node.AddComponent<Tavrix::AnimBuild>();
  engine::Node& left = node.AddChild("left");
  engine::Node& right = node.AddChild("right");
  right.SetLocalScale({-1, 1});
  anim.Hammers = {&left, &right};
  EXPECT_FLOAT_EQ(anim.StrikeAngle(left), 60);
  EXPECT_FLOAT_EQ(anim.StrikeAngle(right), -60);

  node.SetActive(true);
  v.Frame(0.1);
  EXPECT_TRUE(left.ActiveSelf());
  EXPECT_FALSE(right.ActiveSelf());
  EXPECT_NEAR(left.LocalRotation(), 60, 1);
  v.Run(0.45, 0.01);  // past 0.5 s: both strikes of the first hammer are done
  EXPECT_FALSE(left.ActiveSelf());
  EXPECT_TRUE(right.ActiveSelf());
  v.Run(0.04, 0.01);
  EXPECT_LT(right.LocalRotation(), -45);
  v.Run(0.46, 0.01);  // round again, for ever
  EXPECT_TRUE(left.ActiveSelf());
  node.SetActive(false);
  node.SetActive(true);
  EXPECT_FLOAT_EQ(left.LocalRotation(), 0) << "rebuilt on every enable";
}

TEST(CoinCounter, CountsToTheNewBalanceInOneSecond) {
  Village v;
  v.game.economy.TrySpendSoftMoney(v.game.economy.SoftMoney());
  engine::Node& node = v.scene.CreateNode("coin_counter");
  auto& panel = node.AddComponent<Tavrix::CoinPanel>();
  panel.CountText = &node.AddComponent<engine::TextLabel>();
  v.Frame();
  EXPECT_EQ(panel.CountText->Text(), "0");
  v.game.economy.AddSoftMoney(1000);
  v.Run(0.5);
  const int half = std::stoi(panel.CountText->Text());
  EXPECT_GT(half, 0);
  EXPECT_LT(half, 1000);
  v.Run(0.6);
  EXPECT_EQ(panel.CountText->Text(), "1000");
  node.SetActive(false);
  v.game.economy.AddSoftMoney(5);
  EXPECT_EQ(panel.CountText->Text(), "1005") << "hidden: set at once";
}

TEST(BuildBadge, ShowsWhileSomethingIsAffordable) {
  Village v;
  v.game.economy.TrySpendSoftMoney(v.game.economy.SoftMoney());
  engine::Node& node = v.scene.CreateNode("badge");
  node.AddComponent<Tavrix::IconBuildShow>();
  v.Frame();
  EXPECT_FALSE(node.ActiveSelf());
  v.game.economy.AddSoftMoney(50);  // the bakery's first level
  EXPECT_TRUE(node.ActiveSelf());
  v.game.map.UpgradeBuilding(1);
  EXPECT_FALSE(node.ActiveSelf());
}

TEST(BuildButton, AsksForThePopupOnly) {
  Village v;
  int asked = 0;
  struct Counter {
    int* n;
    void On() { ++*n; }
  } counter{&asked};
  v.game.events.Subscribe<Tavrix::Events::DoOpenUpgradePopup>(&counter, &Counter::On);
  engine::Node& node = v.scene.CreateNode("build_button");
  auto& button = node.AddComponent<engine::Button>();
  node.AddComponent<Tavrix::OpenUpgradePopupBtn>();
  const size_t sounds = v.game.journal.Only("Sound").size();
  button.Click();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(v.game.journal.Only("Sound").size(), sounds);
}

}  // namespace
}  // namespace map_test
