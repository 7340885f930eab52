/*
 * Checks how frame durations add up to scaled and unscaled time, and how a fixed-step driver
 * produces such frames. The driver holds no time of its own in these tests: it advances the
 * FrameTime it was given, then calls the frame callback if there is one. The tests therefore read
 * results from that shared object.
 */
#include "engine/time/frame_time.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <stdexcept>

#include "engine/base/log.h"
#include "engine/time/fixed_step_driver.h"

namespace engine {
namespace {

TEST(FrameTime, AccumulatesScaledAndUnscaledTime) {
  FrameTime time;
  EXPECT_EQ(time.FrameCount(), 0u);
  EXPECT_EQ(time.TimeScale(), 1.0);

  time.BeginFrame(0.5);
  time.SetTimeScale(2.0);  // applies from the next frame
  EXPECT_DOUBLE_EQ(time.DeltaTime(), 0.5);
  // Scale 2 is now in force, so 0.25 s of real time counts as 0.5 s.
  time.BeginFrame(0.25);
  EXPECT_DOUBLE_EQ(time.DeltaTime(), 0.5);
  EXPECT_DOUBLE_EQ(time.UnscaledDeltaTime(), 0.25);
  // Scale 0 pauses scaled time while unscaled time runs on.
  time.SetTimeScale(0.0);
  time.BeginFrame(1.0);
  EXPECT_DOUBLE_EQ(time.DeltaTime(), 0.0);
  EXPECT_DOUBLE_EQ(time.UnscaledDeltaTime(), 1.0);

  EXPECT_EQ(time.FrameCount(), 3u);
  // Scaled: 0.5 + 0.5 + 0. Unscaled: 0.5 + 0.25 + 1.0.
  EXPECT_DOUBLE_EQ(time.Time(), 1.0);
  EXPECT_DOUBLE_EQ(time.UnscaledTime(), 1.75);
}

TEST(FrameTime, BadInputIsLoggedAndNeverMovesTimeBack) {
  log::Capture capture;
  FrameTime time;
  // A scale other than the default shows that a refused value keeps the old scale and does not
  // reset it to 1.
  time.SetTimeScale(1.5);
  for (double bad : {-1.0, std::nan(""), std::numeric_limits<double>::infinity()}) {
    time.SetTimeScale(bad);
    EXPECT_EQ(time.TimeScale(), 1.5) << bad;
  }
  EXPECT_EQ(capture.Count(log::Level::Error, "time scale"), 3u);

  time.BeginFrame(1.0);
  for (double bad : {-0.5, std::nan(""), std::numeric_limits<double>::infinity()}) {
    time.BeginFrame(bad);
    EXPECT_EQ(time.DeltaTime(), 0.0) << bad;
    EXPECT_EQ(time.UnscaledDeltaTime(), 0.0) << bad;
  }
  // Bad frames are counted but last zero seconds, so one good and three bad make 4.
  EXPECT_EQ(time.FrameCount(), 4u);
  EXPECT_DOUBLE_EQ(time.Time(), 1.5);
  EXPECT_DOUBLE_EQ(time.UnscaledTime(), 1.0);
  EXPECT_EQ(capture.Count(log::Level::Warning, "bad frame duration"), 3u);
}

TEST(FixedStepDriver, RunsFramesAtItsStep) {
  FrameTime time;
  int frames = 0;
  double seen_dt = 0;
  FixedStepDriver driver(time, 0.02, [&] {
    ++frames;
    // The callback runs after the frame has begun, so it sees its own frame's duration.
    seen_dt = time.UnscaledDeltaTime();
  });
  driver.RunFrames(50);
  driver.RunFrames(0);
  driver.RunFrames(-3);
  EXPECT_EQ(frames, 50);
  EXPECT_EQ(driver.FramesRun(), 50u);
  EXPECT_EQ(time.FrameCount(), 50u);
  EXPECT_DOUBLE_EQ(seen_dt, 0.02);
  EXPECT_NEAR(time.UnscaledTime(), 1.0, 1e-12);

  time.SetTimeScale(0.5);
  driver.RunFrames(10);
  // Ten frames of 0.02 s at half scale add 0.1 s to the scaled second and 0.2 s to the unscaled
  // one.
  EXPECT_NEAR(time.Time(), 1.1, 1e-12);
  EXPECT_NEAR(time.UnscaledTime(), 1.2, 1e-12);
}

TEST(FixedStepDriver, RunSecondsRunsTheFewestFramesCoveringTheTime) {
  struct Case {
    double dt, seconds;
    uint64_t frames;
  };
  // 0.25 s needs three steps of 0.1 s. Whole multiples must not gain a frame through rounding: ten
  // additions of 0.1 stay just below 1.0, so a simple running sum would ask for an eleventh.
  const Case cases[] = {
      {0.1, 0.25, 3}, {0.1, 0.3, 3}, {0.1, 1.0, 10}, {1.0 / 60, 1.0, 60}, {0.1, 0.0, 0}, {0.1, -2.0, 0}, {0.5, 0.01, 1},
  };
  for (const Case& c : cases) {
    FrameTime time;
    FixedStepDriver driver(time, c.dt, nullptr);
    driver.RunSeconds(c.seconds);
    EXPECT_EQ(time.FrameCount(), c.frames) << c.dt << " " << c.seconds;
  }

  log::Capture capture;
  FrameTime time;
  FixedStepDriver driver(time, 0.1, nullptr);
  driver.RunSeconds(std::numeric_limits<double>::infinity());
  EXPECT_EQ(time.FrameCount(), 0u);
  EXPECT_TRUE(capture.Contains(log::Level::Error, "cannot run"));
}

TEST(FixedStepDriver, RunUntilStopsWhenTheConditionHolds) {
  FrameTime time;
  int frames = 0;
  FixedStepDriver driver(time, 0.1, [&] { ++frames; });
  EXPECT_TRUE(driver.RunUntil([&] { return frames == 7; }, 100));
  EXPECT_EQ(frames, 7);
  // The frame limit applies to each call, so five more frames bring the total to 12.
  EXPECT_FALSE(driver.RunUntil([] { return false; }, 5));
  EXPECT_EQ(frames, 12);
}

TEST(FixedStepDriver, RejectsANonPositiveStep) {
  FrameTime time;
  // NaN fails every ordered comparison, so a plain test for dt <= 0 would let it through.
  for (double dt : {0.0, -0.1, std::nan("")}) {
    EXPECT_THROW(FixedStepDriver(time, dt, nullptr), std::invalid_argument) << dt;
  }
}

}  // namespace
}  // namespace engine
