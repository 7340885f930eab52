/*
 * Runs the node tween builders against a plain in-memory node, so the arithmetic is checked
 * without a scene or a renderer. A builder's tween goes into a sequence made on the runner, and
 * each runner.Update call moves the time on by the given seconds and writes new values through the
 * node's setters. Times are passed by hand, so a test can stop at a chosen progress and compare
 * with a value worked out on paper. The last test frees the node in mid-tween to check that its
 * lifetime is respected.
 */
#include "engine/anim/node_tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/sequence.h"
#include "engine/anim/tween_runner.h"

namespace engine {
namespace {

// Stand-in with the members the builders use, as scene nodes have them.
class FakeNode {
 public:
  PointF LocalPosition() const { return _position; }
  void SetLocalPosition(PointF p) { _position = p; }
  float LocalRotation() const { return _rotation; }
  void SetLocalRotation(float degrees) { _rotation = degrees; }
  PointF LocalScale() const { return _scale; }
  void SetLocalScale(PointF s) { _scale = s; }
  PointF AnchoredPosition() const { return _anchored; }
  void SetAnchoredPosition(PointF p) { _anchored = p; }
  float FillAmount() const { return _fill; }
  void SetFillAmount(float f) { _fill = f; }
  // Expires when the node is destroyed, since _alive is the only owner; a tween can tell from it
  // that the node is gone.
  std::weak_ptr<const void> Lifetime() const { return _alive; }

 private:
  PointF _position, _anchored;
  PointF _scale{1, 1};
  float _rotation = 0;
  float _fill = 1;
  // The number is never read; only the ownership counts.
  std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

class NodeTweensTest : public ::testing::Test {
 protected:
  // Forces linear easing, so the expected values are plain fractions. Tests may drop the returned
  // pointer: the sequence still plays.
  SequencePtr Play(Tween tween) {
    auto seq = Sequence::Create(runner);
    seq->Append(std::move(tween).SetEase(Ease::Linear));
    return seq;
  }
  TweenRunner runner;
  FakeNode node;
};

TEST_F(NodeTweensTest, MovesScalesAndFills) {
  // Differs from the local position on purpose: a LocalMove that started from here would be at
  // (8.5, 17) after a quarter, not (1, 2).
  node.SetAnchoredPosition({10, 20});
  Play(tween::LocalMove(node, {4, 8}, 1));
  Play(tween::ScaleTo(node, 3, 1));
  Play(tween::Fill(node, 0, 1));
  runner.Update(0.25);
  EXPECT_EQ(node.LocalPosition(), (PointF{1, 2}));
  // From 1 to 3 on both axes, a quarter done: 1 + 2 * 0.25 = 1.5.
  EXPECT_EQ(node.LocalScale(), (PointF{1.5f, 1.5f}));
  EXPECT_FLOAT_EQ(node.FillAmount(), 0.75f);
  runner.Update(1);
  EXPECT_EQ(node.LocalPosition(), (PointF{4, 8}));
  EXPECT_EQ(node.LocalScale(), (PointF{3, 3}));
  EXPECT_EQ(node.FillAmount(), 0);
}

TEST_F(NodeTweensTest, AnchoredMoveOfOneAxisKeepsTheOther) {
  node.SetAnchoredPosition({10, 20});
  auto seq = Sequence::Create(runner);
  seq->Append(tween::AnchoredMoveX(node, 30, 1).SetEase(Ease::Linear));
  seq->Append(tween::AnchoredMoveY(node, -20, 1).SetEase(Ease::Linear));
  seq->Append(tween::AnchoredMove(node, {0, 0}, 1).SetEase(Ease::Linear));
  runner.Update(0.5);
  EXPECT_EQ(node.AnchoredPosition(), (PointF{20, 20}));
  // This step crosses from one tween into the next: at 1.5 s the x move has ended at 30 and the y
  // move is half way from 20 to -20, at 0.
  runner.Update(1);
  EXPECT_EQ(node.AnchoredPosition(), (PointF{30, 0}));
  runner.Update(1);
  // Half way from (30, -20) to the origin. The third tween must take its start when its turn
  // comes, not when it is built, or it would start from (10, 20).
  EXPECT_EQ(node.AnchoredPosition(), (PointF{15, -10}));
}

TEST_F(NodeTweensTest, RotateShortestWayAndAddToCurrentForTheWheel) {
  node.SetLocalRotation(100);
  // Wheel: PosAngles[i] = 30, current 100, so 30 - 100 - 4320 - 360.
  const float turn = 30.0f - 100.0f - 4320.0f - 360.0f;
  auto seq = Sequence::Create(runner);
  seq->Append(tween::LocalRotateBy(node, turn, 2).SetEase(Ease::InOutQuart));
  seq->Append(tween::LocalRotate(node, -60, 0.1));
  runner.Update(1);  // in-out quart is at one half at mid time
  EXPECT_FLOAT_EQ(node.LocalRotation(), 100 + turn / 2);
  runner.Update(1);
  EXPECT_FLOAT_EQ(node.LocalRotation(), -4650);
  // -4650 + 4680 = 30. The 13 turns make the operand positive, because fmod keeps the sign of its
  // first argument.
  EXPECT_FLOAT_EQ(std::fmod(node.LocalRotation() + 360 * 13, 360), 30);
  runner.Update(0.1);
  EXPECT_FLOAT_EQ(node.LocalRotation(), -4650 - 90);  // from 30 (mod 360) to 300: 90 back
}

TEST_F(NodeTweensTest, PunchRotationEndsWhereItStarted) {
  node.SetLocalRotation(15);
  Play(tween::PunchRotation(node, 30, 0.5, 10, 1));
  runner.Update(0.05);
  EXPECT_NEAR(node.LocalRotation(), 15 + 27, 1e-3f);
  runner.Update(0.5);
  // Exact, not near: the end must give back the starting value with no rounding left over.
  EXPECT_EQ(node.LocalRotation(), 15);
}

TEST_F(NodeTweensTest, PunchScaleEndsWhereItStarted) {
  Play(tween::PunchScale(node, {0.5f, 0.5f}, 1, 1));
  runner.Update(0.5);
  // One swing is a single bump, damped to half at mid time: 1 + 0.5 * 0.5 = 1.25.
  EXPECT_NEAR(node.LocalScale().x, 1.25f, 1e-5f);
  runner.Update(0.5);
  EXPECT_EQ(node.LocalScale(), (PointF{1, 1}));
}

TEST_F(NodeTweensTest, DestroyedNodeIsNotTouched) {
  auto owned = std::make_unique<FakeNode>();
  auto seq = Sequence::Create(runner);
  int ended = 0;
  seq->Append(tween::LocalMove(*owned, {10, 0}, 1)).AppendCallback([&] { ++ended; });
  runner.Update(0.5);
  owned.reset();  // ASan reports any access through the tween after this
  runner.Update(0.25);
  seq->Complete(true);
  // Whether the callback came in the short update or in Complete, it must have run once in total.
  EXPECT_EQ(ended, 1);
}

}  // namespace
}  // namespace engine
