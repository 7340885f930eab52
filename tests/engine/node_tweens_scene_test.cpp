// The tween builders on real scene nodes, driven frame by frame by the
// fixed-step driver with the game's time scale.

#include <gtest/gtest.h>

#include "engine/anim/node_tweens.h"
#include "engine/anim/sequence.h"
#include "engine/anim/tween_runner.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "engine/time/fixed_step_driver.h"
#include "engine/time/frame_time.h"
#include "engine/time/routine.h"
#include "engine/ui/image.h"

namespace engine {
namespace {

class SceneTweensTest : public ::testing::Test {
 protected:
  // Members are built in this order and destroyed in reverse: time comes first because the
  // scheduler, scene and driver are all constructed from it, and the driver goes last because its
  // callback uses the runner and the scene.
  FrameTime time;
  Scheduler scheduler{time};
  Scene scene{time, scheduler};
  TweenRunner runner;
  // One frame is 0.125 s, a step binary floating point holds exactly, so the tests can count
  // frames and compare points with EXPECT_EQ. The tweens advance before the scene ends its frame.
  FixedStepDriver driver{time, 0.125, [this] {
                           runner.Update(time.DeltaTime());
                           scene.EndFrame();
                         }};
};

TEST_F(SceneTweensTest, NodePropertiesFollowScaledFrameTime) {
  Node& node = scene.CreateNode("wheel");
  node.SetLocalRotation(100);
  node.SetAnchoredPosition({0, -300});
  auto seq = Sequence::Create(runner);
  seq->Append(tween::LocalRotateBy(node, -4750, 1).SetEase(Ease::Linear))
      .Join(tween::AnchoredMoveY(node, 0, 1).SetEase(Ease::Linear))
      .Join(tween::ScaleTo(node, 2, 1).SetEase(Ease::Linear));
  driver.RunFrames(4);  // 0.5 s
  EXPECT_FLOAT_EQ(node.LocalRotation(), 100 - 2375);
  EXPECT_EQ(node.AnchoredPosition(), (PointF{0, -150}));
  // At half scale each frame gives 0.0625 s, so four of them take the tween from 0.5 to 0.75, and
  // y is -300 * 0.25 = -75.
  time.SetTimeScale(0.5);
  driver.RunFrames(4);  // 0.25 s of game time
  EXPECT_EQ(node.AnchoredPosition(), (PointF{0, -75}));
  time.SetTimeScale(1);
  // The last 0.25 s at full speed: 100 - 4750 = -4650 degrees, not wrapped into one turn.
  driver.RunFrames(2);
  EXPECT_FLOAT_EQ(node.LocalRotation(), -4650);
  EXPECT_EQ(node.AnchoredPosition(), (PointF{0, 0}));
  EXPECT_EQ(node.LocalScale(), (PointF{2, 2}));
}

TEST_F(SceneTweensTest, LocalMoveMovesThePivot) {
  Node& node = scene.CreateNode("button");
  const PointF start = node.LocalPosition();  // where the layout puts the pivot
  auto seq = Sequence::Create(runner);
  seq->Append(tween::LocalMove(node, {40, 80}, 0.5).SetEase(Ease::Linear));
  driver.RunFrames(2);
  // The layout's start point need not be zero, so half way is the mean of start and target.
  EXPECT_EQ(node.LocalPosition(), (PointF{(start.x + 40) / 2, (start.y + 80) / 2}));
  driver.RunFrames(2);
  EXPECT_EQ(node.LocalPosition(), (PointF{40, 80}));
}

TEST_F(SceneTweensTest, ImageFillAndNodeFade) {
  Node& node = scene.CreateNode("energy bar");
  Image& bar = node.AddComponent<Image>();
  bar.SetFillAmount(0.25f);
  auto seq = Sequence::Create(runner);
  seq->Append(tween::Fill(bar, 0.75f, 0.5).SetEase(Ease::Linear)).Join(tween::Fade(node, 0, 0.5).SetEase(Ease::Linear));
  // Two frames are 0.25 s, half of the tween: the fill is 0.25 + 0.5 * 0.5 = 0.5.
  driver.RunFrames(2);
  EXPECT_FLOAT_EQ(bar.FillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(node.Alpha(), 0.5f);
  driver.RunFrames(2);
  EXPECT_FLOAT_EQ(bar.FillAmount(), 0.75f);
  EXPECT_FLOAT_EQ(node.Alpha(), 0);
}

TEST_F(SceneTweensTest, DestroyedImageIsLeftAlone) {
  Node& node = scene.CreateNode("bar");
  Image& bar = node.AddComponent<Image>();
  auto seq = Sequence::Create(runner);
  seq->Append(tween::Fill(bar, 0, 1));
  driver.RunFrames(2);
  // Only 0.25 s of the 1 s fill has run, so the tween is still active when its target goes.
  bar.Destroy();
  driver.RunFrames(10);
  EXPECT_TRUE(seq->IsKilled());
}

TEST_F(SceneTweensTest, DestroyedNodeIsLeftAlone) {
  Node& node = scene.CreateNode("star");
  int ended = 0;
  auto seq = Sequence::Create(runner);
  seq->Append(tween::LocalMove(node, {100, 0}, 1)).AppendCallback([&] { ++ended; });
  driver.RunFrames(2);
  node.Destroy();  // gone at the end of this frame; ASan catches later access
  driver.RunFrames(10);
  // Losing the target does not stall the sequence: the callback behind the move still runs, and
  // only once.
  EXPECT_EQ(ended, 1);
  EXPECT_TRUE(seq->IsKilled());
}

}  // namespace
}  // namespace engine
