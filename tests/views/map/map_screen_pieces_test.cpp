// The small map-screen pieces: the build button's hammer, the build badge
// and the build button.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/button.h"
#include "engine/ui/text_label.h"
#include "events/map_events.h"
#include "views/map/anim_build.h"
#include "views/map/icon_build_show.h"
#include "views/map/open_upgrade_popup_btn.h"
#include "map/village_rig.h"

namespace map_test {
namespace {

TEST(Hammer, KnocksTwiceThenRestsInItsPoseShownAllTheTime) {
  using Tavrix::AnimBuild;
  Village v;
  engine::Node& button = v.scene.CreateNode("build_button");
  // The button is off while the component is added, so that Hammer is set before the component
  // first becomes active.
  button.SetActive(false);
  engine::Node& hammer = button.AddChild("hammer");
  button.AddComponent<AnimBuild>().Hammer = &hammer;
  button.SetActive(true);
  // Frames of 10 ms, counted whole, so the phases stay in step.
  const auto frames = [&v](double seconds) {
    // Rounded, not truncated: 0.29 * 100 is slightly under 29 in a double, and a cast alone would
    // run 28 frames and let the phases drift.
    for (int n = static_cast<int>(std::lround(seconds * 100)); n > 0; --n) v.Frame(0.01);
  };
  // The second round shows that the cycle repeats in step, with no drift carried over from the
  // first.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    for (int k = 0; k < AnimBuild::KNOCKS; ++k) {
      frames(AnimBuild::LIFT_TIME);
      EXPECT_NEAR(hammer.LocalRotation(), AnimBuild::LIFT_ANGLE, 2) << "lifted";
      frames(AnimBuild::STRIKE_TIME);
      EXPECT_NEAR(hammer.LocalRotation(), AnimBuild::STRIKE_ANGLE, 2) << "struck";
      frames(AnimBuild::SETTLE_TIME);
    }
    // Looks in the middle of the rest, well away from the knocks on either side.
    frames(AnimBuild::REST_TIME / 2);
    EXPECT_FLOAT_EQ(hammer.LocalRotation(), 0) << "resting in its pose";
    EXPECT_TRUE(hammer.ActiveSelf());
    frames(AnimBuild::REST_TIME / 2);
  }
  frames(0.1);
  EXPECT_NE(hammer.LocalRotation(), 0) << "knocking again";
  button.SetActive(false);
  button.SetActive(true);
  // No frame has run since the button was switched back on, so the pose is restored by the
  // switching itself.
  EXPECT_FLOAT_EQ(hammer.LocalRotation(), 0) << "starts again from its pose";
}

TEST(BuildBadge, ShowsWhileSomethingIsAffordable) {
  Village v;
  // The rig's starting coins are spent first, so that nothing is affordable.
  v.game.economy.TrySpendSoftMoney(v.game.economy.SoftMoney());
  engine::Node& node = v.scene.CreateNode("badge");
  node.AddComponent<Tavrix::IconBuildShow>();
  v.Frame();
  EXPECT_FALSE(node.ActiveSelf());
  v.game.economy.AddSoftMoney(50);  // the bakery's first level
  // The badge's node is inactive when the money arrives, so it must keep listening while hidden.
  EXPECT_TRUE(node.ActiveSelf());
  // The purchase uses up the 50 coins, so nothing is affordable again.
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
  // Counted before the click, so that only a sound made by the click itself would fail the test.
  const size_t sounds = v.game.journal.Only("Sound").size();
  button.Click();
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(v.game.journal.Only("Sound").size(), sounds);
}

}  // namespace
}  // namespace map_test
