/*
 * Drives animation timelines frame by frame through a runner, then checks where the tweened floats
 * stand and which callbacks ran, in what order. A test builds a timeline with Make, moves time on
 * with Run, and reads the float targets and the names gathered in calls. Time moves only inside
 * Run, while Complete, Kill and Rewind act at once. Apart from the default ease test the tweens
 * are linear, so an expected value is start + (end - start) * elapsed / duration.
 */
#include "engine/anim/sequence.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/anim/property_tween.h"
#include "engine/anim/tween_runner.h"
#include "engine/base/log.h"
#include "tween_rig.h"

namespace engine {
namespace {

using test::FloatTarget;

class SequenceTest : public ::testing::Test {
 protected:
  SequencePtr Make() { return Sequence::Create(runner); }
  // Drives `frames` frames of `dt` seconds.
  void Run(double dt, int frames = 1) {
    // Each frame is an Update of its own, so Run(0.5, 2) and Run(1) cover the same time but can
    // differ in how many steps are seen.
    for (int i = 0; i < frames; ++i) runner.Update(dt);
  }
  // Replaces the default out-quad ease, so that halfway in time is halfway in value.
  Tween Linear(FloatTarget& t, float to, double d) { return tween::To(t.Prop(), to, d).SetEase(Ease::Linear); }

  TweenRunner runner;
  std::vector<std::string> calls;
  std::function<void()> Note(std::string name) {
    // The name is captured by value because the callback runs long after the argument is gone.
    return [this, name] { calls.push_back(name); };
  }
};

TEST_F(SequenceTest, DefaultEaseIsOutQuadAndTheEndIsExact) {
  FloatTarget a;
  a.Set(0.1f);
  auto seq = Make();
  seq->Append(tween::To(a.Prop(), 0.7f, 1.0));
  Run(0.5);
  // Out-quad at half time gives 1 - 0.5 * 0.5 = 0.75 of the way, so 0.1 + 0.6 * 0.75 = 0.55.
  EXPECT_NEAR(a.Get(), 0.1f + 0.6f * 0.75f, 1e-6f);
  Run(0.5);
  // Compared exactly: start plus difference may round to a neighbour of 0.7f, so the last step has
  // to land on the end value itself.
  EXPECT_EQ(a.Get(), 0.7f);
  // Auto-kill is on unless switched off, so finishing also takes the sequence out of the runner.
  EXPECT_TRUE(seq->IsKilled());
  EXPECT_EQ(runner.PlayingCount(), 0u);
}

TEST_F(SequenceTest, StartValueIsReadWhenTheTimelineReachesTheTween) {
  FloatTarget a;
  auto seq = Make();
  seq->AppendCallback([&] { a.Set(4); });
  seq->AppendInterval(1);
  seq->Append(Linear(a, 8, 1));
  Run(0.5);
  a.Set(6);  // moved by someone else before the tween starts
  Run(1.0);  // 0.5 s into the tween
  // Halfway from 6 to 8. A start read at build time (0) would give 4, and one read at the callback
  // (4) would give 6.
  EXPECT_FLOAT_EQ(a.Get(), 7);
}

TEST_F(SequenceTest, AppendJoinInsertPlaceSteps) {
  FloatTarget a, b, c, d;
  auto seq = Make();
  seq->Append(Linear(a, 10, 1));       // 0..1
  seq->Join(Linear(b, 10, 2));         // 0..2, with a
  seq->Append(Linear(c, 10, 1));       // 2..3, after the longest
  seq->Insert(0.5, Linear(d, 10, 1));  // 0.5..1.5
  // The end of c, which starts at 2 behind b. The inserted d ends at 1.5 and does not lengthen the
  // timeline.
  EXPECT_DOUBLE_EQ(seq->Duration(), 3);
  Run(0.75);
  EXPECT_FLOAT_EQ(a.Get(), 7.5f);
  EXPECT_FLOAT_EQ(b.Get(), 3.75f);
  EXPECT_FLOAT_EQ(c.Get(), 0);
  EXPECT_FLOAT_EQ(d.Get(), 2.5f);
  Run(1.75);  // 2.5
  EXPECT_FLOAT_EQ(a.Get(), 10);
  EXPECT_FLOAT_EQ(b.Get(), 10);
  EXPECT_FLOAT_EQ(c.Get(), 5);
  EXPECT_FLOAT_EQ(d.Get(), 10);
}

TEST_F(SequenceTest, JoinAfterIntervalAndCallbacksRunsWithThem) {
  FloatTarget a;
  auto seq = Make();
  seq->AppendInterval(1);
  seq->Join(Linear(a, 10, 0.5));  // with the interval: 0..0.5
  seq->AppendCallback(Note("end"));
  // Joins the start of the last appended step, which is the "end" callback at 1 s. Equal times
  // keep the order of adding.
  seq->JoinCallback(Note("joined"));
  Run(0.25);
  EXPECT_FLOAT_EQ(a.Get(), 5);
  EXPECT_TRUE(calls.empty());
  // Lands exactly on 1 s, and a callback whose time is just reached already runs.
  Run(0.75);
  EXPECT_EQ(calls, (std::vector<std::string>{"end", "joined"}));
}

TEST_F(SequenceTest, CallbacksAndTweensRunInTimelineOrderEvenInOneLongFrame) {
  FloatTarget a;
  auto seq = Make();
  seq->AppendCallback(Note("start"));
  seq->Append(Linear(a, 10, 1));
  seq->AppendCallback([&] { calls.push_back("after move " + std::to_string(int(a.Get()))); });
  seq->InsertCallback(0.5, Note("half"));
  seq->InsertCallback(0.5, Note("half again"));  // same time: order of adding
  seq->AppendInterval(1);
  seq->AppendCallback(Note("last"));
  seq->OnComplete(Note("complete"));
  // One frame passes the whole 2 s timeline. The tween must still be at its end when the callback
  // at 1 s reads it, and the two inserted callbacks come before that one although they were added
  // later.
  Run(10);
  EXPECT_EQ(calls, (std::vector<std::string>{"start", "half", "half again", "after move 10", "last", "complete"}));
}

TEST_F(SequenceTest, CallbackAtTimeZeroRunsOnFirstUpdateAndEmptySequenceCompletes) {
  auto seq = Make();
  seq->AppendCallback(Note("zero"));
  seq->OnComplete(Note("complete"));
  EXPECT_TRUE(calls.empty());  // nothing before the first update
  // A frame of no length is enough: the timeline is 0 s long, so its step and its completion fall
  // in the same update.
  Run(0);
  EXPECT_EQ(calls, (std::vector<std::string>{"zero", "complete"}));
  EXPECT_TRUE(seq->IsKilled());
}

TEST_F(SequenceTest, LoopsRestartFromStartValuesAndCount) {
  FloatTarget a;
  a.Set(2);
  int passes = 0;
  int completes = 0;
  auto seq = Make();
  seq->Append(Linear(a, 10, 1)).AppendCallback([&] { ++passes; }).SetLoops(3);
  seq->OnComplete([&] { ++completes; });
  Run(1.25);  // second pass, 0.25 in, from the first start value
  EXPECT_EQ(passes, 1);
  EXPECT_EQ(seq->CompletedLoops(), 1);
  // 2 + 8 * 0.25 = 4. Reading the start afresh in the second pass would find 10 and leave the
  // value there.
  EXPECT_FLOAT_EQ(a.Get(), 4);
  Run(1.0);
  EXPECT_EQ(passes, 2);
  EXPECT_FLOAT_EQ(a.Get(), 4);
  // Only 0.75 s of the third pass is left at 2.25 s, and the rest of the frame is dropped.
  Run(5.0);  // one long frame finishes the last pass only
  EXPECT_EQ(passes, 3);
  EXPECT_EQ(completes, 1);
  EXPECT_FLOAT_EQ(a.Get(), 10);
  EXPECT_TRUE(seq->IsKilled());
}

TEST_F(SequenceTest, NewPassPutsLaterTweensBackAtTheirStart) {
  FloatTarget a;
  a.Set(1);
  auto seq = Make();
  seq->AppendInterval(0.5).Append(Linear(a, 3, 0.5)).SetLoops(2);
  Run(1.25);  // in the second pass's interval
  // The first pass left the value at 3. It must be back at 1 although the tween is not due for
  // another 0.25 s.
  EXPECT_FLOAT_EQ(a.Get(), 1);
  Run(0.5);
  // 0.75 s into the second pass is 0.25 s into the 0.5 s tween: 1 + 2 * 0.5.
  EXPECT_FLOAT_EQ(a.Get(), 2);
}

TEST_F(SequenceTest, InfiniteLoopsNeverComplete) {
  FloatTarget a;
  int passes = 0;
  auto seq = Make();
  seq->AppendCallback([&] { ++passes; }).Append(Linear(a, 4, 0.5)).SetLoops(-1);
  seq->OnComplete(Note("complete"));
  // The 40th frame lands on the end of the tenth pass and also opens the next one, which runs its
  // callback at time zero and puts the value back to 0.
  Run(0.125, 40);  // 5 s: ten passes, the eleventh just begun
  EXPECT_EQ(passes, 11);
  EXPECT_FLOAT_EQ(a.Get(), 0);
  EXPECT_TRUE(seq->IsPlaying());
  EXPECT_TRUE(calls.empty());
}

TEST_F(SequenceTest, EmptyEndlessLoopMakesOnePassPerFrame) {
  int passes = 0;
  auto seq = Make();
  seq->AppendCallback([&] { ++passes; }).SetLoops(-1);
  // A pass of no length uses up no time, so without a limit per frame an endless loop would never
  // leave the update.
  Run(1, 3);
  EXPECT_EQ(passes, 3);
}

TEST_F(SequenceTest, CompleteWithoutCallbacksSnapsTargetsOnly) {
  FloatTarget a, b;
  auto seq = Make();
  seq->Append(Linear(a, 10, 1)).AppendCallback(Note("mid")).Append(Linear(b, 20, 1));
  seq->OnComplete(Note("complete"));
  Run(0.5);
  // Holds back both the pending "mid" and the completion callback.
  seq->Complete(false);
  EXPECT_FLOAT_EQ(a.Get(), 10);
  EXPECT_FLOAT_EQ(b.Get(), 20);  // never started: read and set at once
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(seq->IsKilled());  // auto-kill
  Run(1);
  EXPECT_TRUE(calls.empty());
}

TEST_F(SequenceTest, CompleteWithCallbacksRunsPendingOnesOnce) {
  FloatTarget a;
  auto seq = Make();
  seq->AppendCallback(Note("first"))
      .Append(Linear(a, 10, 1))
      .AppendCallback(Note("mid"))
      .SetLoops(-1)
      .SetAutoKill(false);
  seq->OnComplete(Note("complete"));
  Run(0.5);
  // "first" already ran in the frame before and is not repeated. Endless loops do not prevent
  // this: the current pass becomes the last.
  seq->Complete(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "mid", "complete"}));
  EXPECT_TRUE(seq->IsComplete());
  EXPECT_FLOAT_EQ(a.Get(), 10);
  seq->Complete(true);  // already complete: nothing again
  Run(1);
  EXPECT_EQ(calls.size(), 3u);
}

TEST_F(SequenceTest, KillStopsWhereItIsAndKillCompleteFinishesFirst) {
  FloatTarget a, b;
  auto plain = Make();
  plain->Append(Linear(a, 10, 1)).OnComplete(Note("plain complete"));
  auto completing = Make();
  completing->Append(Linear(b, 10, 1)).OnComplete(Note("completing complete"));
  Run(0.5);
  plain->Kill();
  // Jumps from 5 to 10 and runs the completion callback before the kill, while the plain kill
  // leaves its target at 5.
  completing->Kill(true);
  Run(1);
  EXPECT_FLOAT_EQ(a.Get(), 5);
  EXPECT_FLOAT_EQ(b.Get(), 10);
  EXPECT_EQ(calls, (std::vector<std::string>{"completing complete"}));
  EXPECT_TRUE(plain->IsKilled());
  EXPECT_TRUE(completing->IsKilled());
  // A killed sequence takes no more steps.
  log::Capture capture;
  plain->Append(Linear(a, 0, 1));
  EXPECT_EQ(capture.Count(log::Level::Warning, "killed"), 1u);
  // Has no effect on a killed sequence, so the target still reads 5 a second later.
  plain->Restart();
  Run(1);
  EXPECT_FLOAT_EQ(a.Get(), 5);
}

TEST_F(SequenceTest, WithoutAutoKillItCanBeRewoundAndRestarted) {
  FloatTarget a;
  a.Set(1);
  auto seq = Make();
  seq->Append(Linear(a, 5, 1)).AppendCallback(Note("end")).SetAutoKill(false);
  Run(2);
  EXPECT_TRUE(seq->IsComplete());
  // Complete is not killed: the runner lets go of it, but its owner can use it again.
  EXPECT_EQ(runner.PlayingCount(), 0u);
  // Writes the start value at once and leaves the sequence paused, so the next frame moves
  // nothing.
  seq->Rewind();
  EXPECT_FLOAT_EQ(a.Get(), 1);
  EXPECT_EQ(seq->GetState(), Sequence::State::Paused);
  Run(0.5);
  EXPECT_FLOAT_EQ(a.Get(), 1);
  seq->Restart();
  Run(0.5);
  EXPECT_FLOAT_EQ(a.Get(), 3);
  Run(0.5);
  // The restarted play runs its callbacks again.
  EXPECT_EQ(calls, (std::vector<std::string>{"end", "end"}));
  EXPECT_TRUE(seq->IsComplete());
}

TEST_F(SequenceTest, PauseHoldsAndPlayResumes) {
  FloatTarget a;
  auto seq = Make();
  seq->Append(Linear(a, 10, 1));
  Run(0.25);
  seq->Pause();
  Run(1);
  EXPECT_FLOAT_EQ(a.Get(), 2.5f);
  seq->Play();
  // The paused second is not made up for: 0.25 s + 0.25 s gives 5.
  Run(0.25);
  EXPECT_FLOAT_EQ(a.Get(), 5);
}

TEST_F(SequenceTest, TargetDestroyedMidTweenIsLeftAloneAndTimelineGoesOn) {
  FloatTarget a, b;
  auto seq = Make();
  seq->Append(Linear(a, 10, 1)).Join(Linear(b, 10, 1)).AppendCallback(Note("end"));
  Run(0.5);
  a.Destroy();  // ASan reports any later write through the tween
  Run(0.25);
  EXPECT_FLOAT_EQ(b.Get(), 7.5f);
  // Going back writes start values too, so this path must also skip the destroyed target.
  seq->Rewind();
  seq->Restart();
  Run(2);
  // Once only, because the first play was rewound at 0.75 s, before its callback.
  EXPECT_EQ(calls, (std::vector<std::string>{"end"}));
  EXPECT_FLOAT_EQ(b.Get(), 10);
}

TEST_F(SequenceTest, ScaledTimeDrivesTheSequence) {
  FloatTarget a, b;
  auto normal = Make();
  normal->Append(Linear(a, 10, 1));
  auto fast = Make();
  fast->Append(Linear(b, 10, 1)).SetTimeScale(2);
  Run(0.25);
  EXPECT_FLOAT_EQ(a.Get(), 2.5f);
  // 0.25 s at double speed is 0.5 s of timeline.
  EXPECT_FLOAT_EQ(b.Get(), 5);
  // The game's time scale reaches the runner as a scaled frame time: a paused
  // game gives 0; broken values count as 0.
  Run(0);
  Run(-1);
  Run(std::numeric_limits<double>::quiet_NaN());
  Run(std::numeric_limits<double>::infinity());
  EXPECT_FLOAT_EQ(a.Get(), 2.5f);
  EXPECT_FLOAT_EQ(b.Get(), 5);
}

TEST_F(SequenceTest, RunnerKeepsPlayingSequencesAliveOnly) {
  FloatTarget a;
  std::weak_ptr<Sequence> fire_and_forget;
  std::weak_ptr<Sequence> kept_complete;
  {
    // The block drops the test's own references, so only the runner can keep these sequences
    // alive.
    auto seq = Make();
    seq->Append(Linear(a, 10, 1));
    fire_and_forget = seq;
    auto other = Make();
    other->SetAutoKill(false);
    kept_complete = other;
  }
  Run(0.5);
  EXPECT_FALSE(fire_and_forget.expired());
  EXPECT_TRUE(kept_complete.expired());  // completed, not playing, nobody holds it
  Run(0.5);
  EXPECT_FLOAT_EQ(a.Get(), 10);
  EXPECT_TRUE(fire_and_forget.expired());
}

TEST_F(SequenceTest, CallbackMayReplaceItsOwnSequenceAndStartOthers) {
  FloatTarget a, b;
  SequencePtr field = Make();
  field->Append(Linear(a, 10, 1))
      .AppendCallback([&] {
        // A view restarting its animation from the animation's own step.
        field->Kill();
        // The callback belongs to the sequence being replaced and goes on using its captures here,
        // so that sequence must outlive the assignment.
        field = Make();
        field->Append(Linear(b, 10, 1));
      })
      .Append(Linear(a, 0, 1));
  Run(1);
  EXPECT_FLOAT_EQ(a.Get(), 10);
  EXPECT_FLOAT_EQ(b.Get(), 0);  // the new one begins with the next frame
  Run(0.5);
  // The killed sequence never reaches its last step, which would have moved this back towards 0.
  EXPECT_FLOAT_EQ(a.Get(), 10);
  EXPECT_FLOAT_EQ(b.Get(), 5);
}

TEST_F(SequenceTest, BuildingFromOwnStepIsRefused) {
  log::Capture capture;
  auto seq = Make();
  // Captured by reference: a copy of the pointer would make the sequence own itself through its
  // step.
  seq->AppendCallback([&] { seq->AppendCallback(Note("late")); });
  Run(1);
  EXPECT_EQ(capture.Count(log::Level::Error, "from inside its own step"), 1u);
  EXPECT_TRUE(calls.empty());
}

TEST_F(SequenceTest, FailingCallbackIsLoggedAndTheRestRuns) {
  log::Capture capture;
  auto seq = Make();
  seq->AppendCallback([] { throw std::runtime_error("broken view"); });
  seq->AppendCallback(Note("next"));
  // Both steps are due at time zero. The exception stops only its own callback, and the next one
  // runs in the same frame.
  Run(1);
  EXPECT_EQ(capture.Count(log::Level::ErrorWithStack, "broken view"), 1u);
  EXPECT_EQ(calls, (std::vector<std::string>{"next"}));
}

TEST_F(SequenceTest, OnUpdateRunsOnEveryStep) {
  FloatTarget a;
  std::vector<float> seen;
  auto seq = Make();
  seq->Append(Linear(a, 10, 1)).OnUpdate([&] { seen.push_back(a.Get()); });
  Run(0.5, 3);
  // Runs after the tweens have moved, so it sees 5 and 10. The third frame adds nothing because
  // the sequence was killed at its end.
  EXPECT_EQ(seen, (std::vector<float>{5, 10}));
}

TEST_F(SequenceTest, KillAllStopsEverything) {
  FloatTarget a;
  auto one = Make();
  one->Append(Linear(a, 10, 1)).OnComplete(Note("one"));
  auto two = Make();
  two->AppendInterval(1).OnComplete(Note("two"));
  Run(0.5);
  // With true each sequence is completed first: the tween jumps from 5 to 10, and the one with
  // only an interval still reports its completion.
  runner.KillAll(true);
  EXPECT_EQ(calls, (std::vector<std::string>{"one", "two"}));
  EXPECT_EQ(runner.PlayingCount(), 0u);
  EXPECT_FLOAT_EQ(a.Get(), 10);
}

}  // namespace
}  // namespace engine
