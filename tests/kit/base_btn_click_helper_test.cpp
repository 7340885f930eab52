// The click base: a button or a toggle on the same node, or the wiring error.
#include "kit/base_btn_click_helper.h"

#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace Tavrix::Sound {
namespace {

// Checks that baseBtnClickHelper finds the Button or Toggle on its own node and turns its signals
// into _on_click calls. CountingClick counts those calls and shows whether a button was found. Two
// tests add the control before the helper and then work the control; the third adds no control and
// reads the captured log.
struct CountingClick : baseBtnClickHelper {
  void _on_click() override { ++clicks; }
  bool HasButton() const { return _btn != nullptr; }
  int clicks = 0;
};

class ClickHelperTest : public ::testing::Test {
 protected:
  engine::log::Capture capture;
  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  // Built from the members above it and destroyed before them, so the order of declaration
  // matters.
  engine::Scene scene{time, scheduler};
};

TEST_F(ClickHelperTest, AButtonClickCallsOnClick) {
  engine::Node& node = scene.CreateNode("opener");
  auto& button = node.AddComponent<engine::Button>();
  auto& helper = node.AddComponent<CountingClick>();
  EXPECT_TRUE(helper.HasButton());
  button.Click();
  button.Click();
  EXPECT_EQ(helper.clicks, 2);
}

TEST_F(ClickHelperTest, AToggleCallsOnClickOnlyWhenTurnedOn) {
  engine::Node& node = scene.CreateNode("switch");
  auto& toggle = node.AddComponent<engine::Toggle>(false);
  auto& helper = node.AddComponent<CountingClick>();
  EXPECT_FALSE(helper.HasButton());
  toggle.SetIsOn(true);
  EXPECT_EQ(helper.clicks, 1);
  toggle.SetIsOn(false);
  EXPECT_EQ(helper.clicks, 1);
  // Turning off in between must not end the subscription: the second turn-on counts again.
  toggle.SetIsOn(true);
  EXPECT_EQ(helper.clicks, 2);
}

TEST_F(ClickHelperTest, ANodeWithNeitherIsReportedWhenTheComponentIsCreated) {
  engine::Node& parent = scene.CreateNode("menu");
  engine::Node& node = scene.CreateNode("label", &parent);
  auto& helper = node.AddComponent<CountingClick>();
  // No frame has run yet, so the error has to come from AddComponent itself.
  EXPECT_EQ(capture.Count(engine::log::Level::ErrorWithStack, "Cant find Button or Toggle component on /menu/label"),
            1u);
  EXPECT_EQ(helper.clicks, 0);
}

}  // namespace
}  // namespace Tavrix::Sound
