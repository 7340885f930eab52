// A tutorial step's highlight and finger find the control they point at by
// its fixed name and follow it while the screens slide.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/anim/tween_runner.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "views/tutor/tutor_anchor_follow.h"
#include "views/tutor/tutor_finger_anim.h"

namespace tutor_test {
namespace {

using Tavrix::Scene::TutorAnchorFollow;
using Tavrix::Tutor::TutorFingerAnim;

// Checks that a tutorial step's follower lays its highlight and finger on a control found by name,
// and keeps them there when the control's parent moves or the control is hidden. Control and
// highlight hang under different parents, so they are compared in world space: WorldCentre maps
// the middle of a node's rect through its local-to-world transform. The fixture leaves the step
// inactive; a test activates it, then begins a frame and updates the scene for each later change.
engine::PointF WorldCentre(const engine::Node& node) {
  const engine::RectF r = node.Rect();
  return node.LocalToWorld().Apply({r.x + r.w / 2, r.y + r.h / 2});
}

class TutorAnchorFollowTest : public ::testing::Test {
 protected:
  TutorAnchorFollowTest() {
    scene.Build([&] {
      // A screen column moved up by 300, holding the control.
      column = &scene.CreateNode("screens");
      column->SetStretch();
      column->SetAnchoredPosition({0, 300});
      engine::Node& slot = column->AddChild("slot");
      slot.SetStretch();
      button = &slot.AddChild("spin_button");
      button->SetFixed({0.5f, 0}, {300, 200}, {100, 250});

      engine::Node& overlay = scene.CreateNode("tutorial");
      overlay.SetStretch();
      step = &overlay.AddChild("step_4");
      step->SetStretch();
      // Activating the step is what places the highlight and finger: the first test checks them
      // without running a frame.
      step->SetActive(false);
      follow = &step->AddComponent<TutorAnchorFollow>();
      // The first name matches no node here, so the follower has to go on to the second.
      follow->AnchorNames = {"missing_button", "spin_button"};
      follow->Highlight = &step->AddChild("highlight");
      // Deliberately unlike the control's 300 by 200, so the size check proves that the follower
      // resized it.
      follow->Highlight->SetFixed({0, 0}, {10, 10});
      engine::Node& fingerNode = step->AddChild("finger");
      fingerNode.SetFixed({0, 0}, {120, 150});
      finger = &fingerNode.AddComponent<TutorFingerAnim>();
      follow->Finger = finger;
    });
  }
  // The main tween runner is shared beyond this fixture, so the finger's loop is killed before the
  // scene and its nodes are destroyed.
  ~TutorAnchorFollowTest() override { engine::TweenRunner::Main().KillAll(); }

  engine::FrameTime time;
  engine::Scheduler scheduler{time};
  engine::Scene scene{time, scheduler};
  engine::Node* column = nullptr;
  engine::Node* button = nullptr;
  engine::Node* step = nullptr;
  TutorAnchorFollow* follow = nullptr;
  TutorFingerAnim* finger = nullptr;
};

TEST_F(TutorAnchorFollowTest, TheHighlightSitsOnTheControlAndTheFingerStartsBesideIt) {
  step->SetActive(true);
  const engine::PointF target = WorldCentre(*button);
  const engine::PointF lit = WorldCentre(*follow->Highlight);
  EXPECT_NEAR(lit.x, target.x, 0.01);
  EXPECT_NEAR(lit.y, target.y, 0.01);
  // The margin is added once to each dimension, as a total for both sides and not per side.
  EXPECT_FLOAT_EQ(follow->Highlight->RectWidth(), 300 + follow->HighlightMargin);
  EXPECT_FLOAT_EQ(follow->Highlight->RectHeight(), 200 + follow->HighlightMargin);

  // The finger's loop runs between the control's centre plus the offsets.
  finger->GetNode().SetAnchoredPosition(finger->EndPos);
  const engine::PointF tip = finger->GetNode().LocalToWorld().Apply({0, 0});
  EXPECT_NEAR(tip.x, target.x + follow->FingerEndOffset.x, 0.01);
  EXPECT_NEAR(tip.y, target.y + follow->FingerEndOffset.y, 0.01);
}

TEST_F(TutorAnchorFollowTest, ItFollowsTheControlAndHidesWithoutIt) {
  step->SetActive(true);
  const engine::PointF startBefore = finger->StartPos;
  column->SetAnchoredPosition({0, 0});  // the column slides
  time.BeginFrame(0.05);
  scene.Update();
  const engine::PointF target = WorldCentre(*button);
  EXPECT_NEAR(WorldCentre(*follow->Highlight).y, target.y, 0.01);
  EXPECT_NEAR(finger->StartPos.y, startBefore.y - 300, 0.01) << "the finger's loop moved with it";

  button->SetActive(false);
  time.BeginFrame(0.05);
  scene.Update();
  // ActiveSelf() reads the node's own flag, so the follower must switch these two off itself. The
  // step stays active, which lets a later update bring them back.
  EXPECT_FALSE(follow->Highlight->ActiveSelf());
  EXPECT_FALSE(finger->GetNode().ActiveSelf());
  button->SetActive(true);
  time.BeginFrame(0.05);
  scene.Update();
  EXPECT_TRUE(follow->Highlight->ActiveSelf());
  EXPECT_TRUE(finger->GetNode().ActiveSelf());
}

}  // namespace
}  // namespace tutor_test
