// The star that flies from a bought building to the counter.

#include <gtest/gtest.h>

#include "engine/ui/text_label.h"
#include "views/map/stars_helper.h"
#include "map/village_rig.h"

namespace map_test {
namespace {

// A village with a star counter, laid out so that the village's space and the canvas differ by a
// known offset. A star that skipped the conversion between them would start 50 units off.
struct StarRig : Village {
  Tavrix::StarsHelper* stars = nullptr;
  engine::Node* hud = nullptr;

  StarRig() {
    // The map and the published positions meet through the name "level". The list is indexed by
    // building: 0 stands at (100, 200) and 1 at (300, 400).
    world.maps.Maps[0].Map.LevelHelper = "level";
    world.positions.Publish("level", {{100, 200}, {300, 400}});
    // The village's space sits 50 units right of the canvas origin; the
    // counter at (900, 1700) in the HUD, which is the canvas.
    engine::Node& village = scene.CreateNode("village");
    village.SetStretch();
    village.SetPivot({0, 0});
    village.SetAnchoredPosition({50, 0});
    hud = &scene.CreateNode("hud");
    hud->SetStretch();
    hud->SetPivot({0, 0});
    engine::Node& counter = hud->AddChild("star_counter");
    counter.SetAnchors({0, 0}, {0, 0});
    counter.SetAnchoredPosition({900, 1700});
    // The helper and its label share the counter's node, so destroying that node removes both at
    // once.
    stars = &counter.AddComponent<Tavrix::StarsHelper>();
    stars->countLable = &counter.AddComponent<engine::TextLabel>();
    stars->villageSpace = &village;
    stars->starAnimTemplate = [](engine::Node& n) { n.SetFixed({0.5f, 0.5f}, {64, 64}); };
    game.economy.AddSoftMoney(1000);
    Frame();
  }
  // Null when no star is in flight, which the tests use to tell that one has landed.
  engine::Node* Star() const { return hud->Find("flying_star"); }
};

TEST(StarFlight, FliesFromTheBuildingToTheCounterThenCounts) {
  StarRig v;
  EXPECT_EQ(v.stars->countLable->Text(), "0");
  v.game.map.UpgradeBuilding(1);
  // The lock is taken inside the purchase call, before any frame has run.
  EXPECT_TRUE(v.UpgradeLocked());
  v.Frame();
  ASSERT_NE(v.Star(), nullptr);
  // Template (300, 400) in the village's space is (350, 400) on the canvas.
  EXPECT_NEAR(v.Star()->LocalPosition().x, 350, 20);
  // The tolerances allow for the distance flown during the frame that made the star.
  EXPECT_NEAR(v.Star()->LocalPosition().y, 400, 30);
  v.Run(0.5);
  // Halfway through the flight x should be near 350 + 550 * 0.5 = 625. The label still reads 0, as
  // the count changes on landing and not on purchase.
  EXPECT_NEAR(v.Star()->LocalPosition().x, 350 + (900 - 350) * 0.5, 30);
  EXPECT_EQ(v.stars->countLable->Text(), "0");
  v.Run(0.6);
  EXPECT_EQ(v.Star(), nullptr);
  EXPECT_EQ(v.stars->countLable->Text(), "1");
  EXPECT_FALSE(v.UpgradeLocked());
}

TEST(StarFlight, TwoQuickPurchasesFlyTwoStarsAndFreeTheLockAfterBoth) {
  StarRig v;
  v.game.map.UpgradeBuilding(0);
  v.game.map.UpgradeBuilding(1);
  v.Run(1.2);
  EXPECT_EQ(v.stars->countLable->Text(), "1");
  // After 1.2 s one star has been counted and the other has not, so the lock must outlast the
  // first landing.
  EXPECT_TRUE(v.UpgradeLocked());
  v.Run(1.2);
  EXPECT_EQ(v.stars->countLable->Text(), "2");
  EXPECT_FALSE(v.UpgradeLocked());
}

TEST(StarFlight, ACounterGoneInFlightStillFreesTheLock) {
  StarRig v;
  v.game.map.UpgradeBuilding(0);
  v.Run(0.3);
  // Destroyed 0.3 s into the flight, so the star can no longer reach its counter. The release of
  // the lock must not depend on the landing.
  v.stars->GetNode().Destroy();
  v.Run(1.5);
  EXPECT_FALSE(v.UpgradeLocked());
}

}  // namespace
}  // namespace map_test
