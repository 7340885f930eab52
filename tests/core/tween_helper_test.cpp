/*
 * Drives the process-wide TweenRunner by hand to check how TweenHelper creates, resets and
 * replaces sequences. The fixture animates one float and logs callback names, so a test can tell
 * apart a sequence that was snapped to its end, stopped in place or left running. Tests build a
 * sequence, step it with Frame, act on it, then step well past its 2 s length to show that nothing
 * of the old one is still alive.
 */
#include "core/tween_helper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/anim/property_tween.h"
#include "engine/anim/tween_runner.h"
#include "engine/base/log.h"

namespace Tavrix {
namespace {

using engine::Ease;
using engine::SequencePtr;
using engine::TweenRunner;

class TweenHelperTest : public ::testing::Test {
 protected:
  // The runner outlives each test, and the callbacks capture this fixture, so a sequence left in
  // it would call into a destroyed object.
  void TearDown() override { TweenRunner::Main().KillAll(); }
  void Frame(double dt) { TweenRunner::Main().Update(dt); }

  // A view's animation: move `x` to 10 over 1 s, a mid step, move on to 20.
  void Build(const SequencePtr& seq) {
    seq->Append(engine::tween::To(Prop(), 10, 1).SetEase(Ease::Linear))
        .AppendCallback([this] { calls.push_back("mid"); })
        .Append(engine::tween::To(Prop(), 20, 1).SetEase(Ease::Linear))
        .OnComplete([this] { calls.push_back("complete"); });
  }
  engine::Property<float> Prop() {
    // Neither the raw pointer nor the weak_ptr owns the float; the weak_ptr gives the property a
    // way to tell that its target is gone.
    float* v = x.get();
    return engine::MakeProperty<float>([v] { return *v; }, [v](float f) { *v = f; }, std::weak_ptr<const void>(x));
  }

  std::shared_ptr<float> x = std::make_shared<float>(0.0f);
  std::vector<std::string> calls;
};

TEST_F(TweenHelperTest, ResetOfNoneDoesNothing) {
  engine::log::Capture capture;
  TweenHelper::ResetSequence(nullptr);
  TweenHelper::ResetSequence(nullptr, false, true);
  EXPECT_TRUE(capture.Entries().empty());
}

TEST_F(TweenHelperTest, ResetHalfwayEndsInFinalStateWithoutCallbacks) {
  SequencePtr seq = TweenHelper::CreateSequence();
  Build(seq);
  Frame(0.5);
  // The default arguments complete the sequence silently: x jumps from 5 to 20 and neither
  // callback runs.
  TweenHelper::ResetSequence(seq);
  EXPECT_EQ(*x, 20);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(seq->IsKilled());
  Frame(5);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(*x, 20);
}

TEST_F(TweenHelperTest, ResetWithCallbacksRunsThemOnce) {
  SequencePtr seq = TweenHelper::CreateSequence();
  Build(seq);
  Frame(1.5);  // "mid" has run
  TweenHelper::ResetSequence(seq, true, true);
  EXPECT_EQ(calls, (std::vector<std::string>{"mid", "complete"}));
  // The sequence is already killed, so resetting it again with callbacks must not repeat them.
  TweenHelper::ResetSequence(seq, true, true);
  Frame(5);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TweenHelperTest, ResetWithoutCompletingLeavesTargetsWhereTheyAre) {
  SequencePtr seq = TweenHelper::CreateSequence();
  Build(seq);
  Frame(0.5);
  TweenHelper::ResetSequence(seq, false);
  // Half of a linear 1 s move from 0 to 10.
  EXPECT_EQ(*x, 5);
  Frame(5);
  EXPECT_EQ(*x, 5);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(seq->IsKilled());
}

TEST_F(TweenHelperTest, ResetAfterNaturalCompletionDoesNotRunAgain) {
  SequencePtr seq = TweenHelper::CreateSequence();
  Build(seq);
  Frame(5);
  EXPECT_EQ(calls, (std::vector<std::string>{"mid", "complete"}));
  TweenHelper::ResetSequence(seq, true, true);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(TweenHelperTest, ReplaceSnapsTheOldAnimationAndGivesAnEmptyPlayingOne) {
  SequencePtr seq = TweenHelper::CreateSequence();
  Build(seq);
  Frame(0.5);
  // Keeps the old sequence reachable after seq is overwritten.
  const SequencePtr old = seq;
  seq = TweenHelper::ReplaceSequence(seq);
  EXPECT_NE(seq, old);
  EXPECT_TRUE(old->IsKilled());
  EXPECT_EQ(*x, 20);
  EXPECT_TRUE(seq->IsPlaying());
  EXPECT_EQ(seq->Duration(), 0);
  Build(seq);  // the new animation starts from the snapped end
  // One second moves x from 20 to 10 and reaches the mid step. The single "mid" comes from the new
  // sequence, as replacing the old one ran no callbacks.
  Frame(1);
  EXPECT_EQ(*x, 10);
  EXPECT_EQ(calls, (std::vector<std::string>{"mid"}));
}

TEST_F(TweenHelperTest, ReplaceEndlessLoopFromItsOwnStep) {
  // A looping animation whose step restarts the view's animation.
  SequencePtr field = TweenHelper::CreateSequence();
  int restarts = 0;
  field->Append(engine::tween::To(Prop(), 10, 1).SetEase(Ease::Linear))
      .AppendCallback([&] {
        ++restarts;
        // This kills the sequence whose callback is running and overwrites the variable that held
        // it, so the runner has to cope with both in the middle of an update.
        field = TweenHelper::ReplaceSequence(field);
        field->Append(engine::tween::To(Prop(), 0, 1).SetEase(Ease::Linear));
      })
      .SetLoops(-1);
  Frame(1);
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(*x, 10);
  Frame(0.5);
  EXPECT_EQ(*x, 5);
  // This is past the end of the new 1 s move; a surviving endless loop would have raised restarts
  // again.
  Frame(1);
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(*x, 0);
}

}  // namespace
}  // namespace Tavrix
