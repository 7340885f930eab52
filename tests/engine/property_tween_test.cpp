/*
 * Drives value, angle, punch and counter tweens with hand-fed time steps and checks what they
 * write or report at chosen moments. Each tween is put into a sequence created on the fixture's
 * runner, and time passes only when a test calls the runner's Update, so the expected numbers
 * follow from the steps given so far. Property tweens write into small targets that the test reads
 * back, while counters call a lambda.
 */
#include "engine/anim/property_tween.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/anim/sequence.h"
#include "engine/anim/tween_runner.h"
#include "engine/base/log.h"
#include "tween_rig.h"

namespace engine {
namespace {

using test::FloatTarget;
using test::PointTarget;

class PropertyTweenTest : public ::testing::Test {
 protected:
  // Callers may drop the returned pointer: the runner alone has to keep the sequence advancing.
  SequencePtr Play(Tween tween) {
    auto seq = Sequence::Create(runner);
    seq->Append(std::move(tween));
    return seq;
  }
  TweenRunner runner;
};

TEST_F(PropertyTweenTest, PointToAndBy) {
  PointTarget to, by;
  *to.value = {1, 2};
  *by.value = {1, 2};
  Play(tween::To(to.Prop(), PointF{5, -2}, 1).SetEase(Ease::Linear));
  Play(tween::By(by.Prop(), PointF{4, 4}, 1).SetEase(Ease::Linear));
  // A quarter of the way, To gives x = 1 + (5 - 1) * 0.25 = 2, while By adds a quarter of its
  // offset to the start: 1 + 4 * 0.25 = 2.
  runner.Update(0.25);
  EXPECT_EQ(to.Get(), (PointF{2, 1}));
  EXPECT_EQ(by.Get(), (PointF{2, 3}));
  runner.Update(1);
  EXPECT_EQ(to.Get(), (PointF{5, -2}));
  EXPECT_EQ(by.Get(), (PointF{5, 6}));
}

TEST_F(PropertyTweenTest, AngleToTurnsTheShortestWay) {
  struct Case {
    float start, target, half, end;
  };
  // Results are not wrapped into 0..360: from 720 towards 90 the shortest turn is +90, so the
  // angle passes 765 and ends at 810.
  const std::vector<Case> cases = {
      {350, 10, 360, 370},                       // forward across 360
      {10, 350, 0, -10},                         // backward across 0
      {0, 180, 90, 180},                         // a half turn goes forward
      {0, -180, 90, 180},  {720, 90, 765, 810},  // several turns away: only the remaining quarter
      {-30, 60, 15, 60},
  };
  for (const Case& c : cases) {
    FloatTarget a;
    a.Set(c.start);
    Play(tween::AngleTo(a.Prop(), c.target, 1).SetEase(Ease::Linear));
    runner.Update(0.5);
    EXPECT_FLOAT_EQ(a.Get(), c.half) << c.start << " -> " << c.target;
    runner.Update(0.5);
    EXPECT_FLOAT_EQ(a.Get(), c.end) << c.start << " -> " << c.target;
  }
}

TEST_F(PropertyTweenTest, PunchSwingsDampedAndReturnsToStart) {
  // 0.5 s at 10 swings per second: five half-oscillations.
  FloatTarget full, half;
  full.Set(5);
  half.Set(5);
  Play(tween::Punch(full.Prop(), 30, 0.5, 10, 1));
  Play(tween::Punch(half.Prop(), 30, 0.5, 10, 0.5f));
  runner.Update(0.05);  // progress 0.1: crest of the first swing, amplitude 0.9
  EXPECT_NEAR(full.Get(), 5 + 27, 1e-3f);
  EXPECT_NEAR(half.Get(), 5 + 27, 1e-3f);
  runner.Update(0.1);  // progress 0.3: trough of the second swing, amplitude 0.7
  EXPECT_NEAR(full.Get(), 5 - 21, 1e-3f);
  // Elasticity scales only the swings below the start: 30 * 0.7 * 0.5 = 10.5 here, whereas the
  // first crest was 27 for both.
  EXPECT_NEAR(half.Get(), 5 - 10.5f, 1e-3f);
  float largest = 0;
  // These 35 steps bring the total to 0.05 + 0.1 + 0.35 = 0.5 s, the whole punch, so the start
  // value must be back exactly after the loop.
  for (int i = 0; i < 35; ++i) {
    runner.Update(0.01);
    largest = std::max(largest, std::abs(full.Get() - 5));
  }
  EXPECT_LT(largest, 30 * 0.7f + 1e-3f);  // it only dies down after that
  EXPECT_EQ(full.Get(), 5);
  EXPECT_EQ(half.Get(), 5);
}

TEST_F(PropertyTweenTest, PunchShape) {
  EXPECT_FLOAT_EQ(tween::PunchShape(0, 5, 1), 0);
  EXPECT_NEAR(tween::PunchShape(0.5f, 1, 1), 0.5f, 1e-6f);  // one swing: a single bump
  EXPECT_NEAR(tween::PunchShape(0.3f, 5, 0), 0, 1e-6f);     // no elasticity: no back swing
  EXPECT_FLOAT_EQ(tween::PunchShape(1, 5, 1), 0);
}

TEST_F(PropertyTweenTest, PointPunchScalesEachAxis) {
  PointTarget p;
  *p.value = {1, 1};
  Play(tween::Punch(p.Prop(), PointF{0.2f, 0.4f}, 1, 1));  // one swing: a bump
  // Halfway the bump is damped to 0.5, giving 1 + 0.2 * 0.5 = 1.1 and 1 + 0.4 * 0.5 = 1.2.
  runner.Update(0.5);
  EXPECT_NEAR(p.Get().x, 1.1f, 1e-5f);
  EXPECT_NEAR(p.Get().y, 1.2f, 1e-5f);
  runner.Update(0.5);
  EXPECT_EQ(p.Get(), (PointF{1, 1}));
}

TEST_F(PropertyTweenTest, IntCounterCutsTheFractionAndReportsChangesOnly) {
  std::vector<int> up, down;
  Play(tween::Counter(0, 100, 1, [&](int v) { up.push_back(v); }).SetEase(Ease::Linear));
  Play(tween::Counter(0, -10, 1, [&](int v) { down.push_back(v); }).SetEase(Ease::Linear));
  runner.Update(0.25);
  runner.Update(0);  // same value: not reported again
  // At 0.375 the raw values are 37.5 and -3.75, reported as 37 and -3.
  runner.Update(0.125);
  runner.Update(1);
  EXPECT_EQ(up, (std::vector<int>{25, 37, 100}));
  EXPECT_EQ(down, (std::vector<int>{-2, -3, -10}));  // towards zero, not down
}

TEST_F(PropertyTweenTest, IntCounterOvershootStaysInRange) {
  int last = 0;
  const int big = std::numeric_limits<int>::max();
  // The eased value is larger than an int can hold, and converting such a value is undefined, so
  // the counter has to clamp it first.
  Play(tween::Counter(0, big, 1, [&](int v) { last = v; }).SetEase(Ease::OutBack));
  runner.Update(0.5);  // out-back is past 1 here
  EXPECT_EQ(last, big);
}

TEST_F(PropertyTweenTest, FloatCounterReportsEveryStep) {
  std::vector<float> seen;
  // No ease is set: 17.5 at half time means that the default has reached 0.75 there, as out-quad
  // does. Unlike the int counter, a zero step reports the same value again.
  Play(tween::Counter(10.0f, 20.0f, 1, [&](float v) { seen.push_back(v); }));
  runner.Update(0.5);
  runner.Update(0);
  runner.Update(0.5);
  EXPECT_EQ(seen, (std::vector<float>{17.5f, 17.5f, 20}));
}

TEST_F(PropertyTweenTest, CounterWithLifetimeStopsWhenItsOwnerIsGone) {
  auto owner = std::make_shared<int>(0);
  int calls = 0;
  // The counter must not keep the owner alive itself, or the reset below would not release it and
  // calls would reach 2.
  Play(tween::Counter(
      0, 10, 1, [&](int) { ++calls; }, owner));
  runner.Update(0.5);
  owner.reset();
  runner.Update(0.5);
  EXPECT_EQ(calls, 1);
}

TEST_F(PropertyTweenTest, BadDurationIsLoggedAndTakenAsZero) {
  log::Capture capture;
  FloatTarget a;
  auto seq = Play(tween::To(a.Prop(), 3, -1));
  EXPECT_EQ(capture.Count(log::Level::Warning, "bad duration"), 1u);
  EXPECT_EQ(seq->Duration(), 0);
  // With a length of zero, even a step of 0 must land on the end value.
  runner.Update(0);
  EXPECT_EQ(a.Get(), 3);
}

}  // namespace
}  // namespace engine
