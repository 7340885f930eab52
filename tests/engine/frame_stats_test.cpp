// The "Frames" figures: counts of drawn (and partly drawn) and skipped frames, and each
// phase's median, 99th percentile and worst since the last take.
#include <gtest/gtest.h>

#include "engine/time/frame_stats.h"

namespace engine {
namespace {

TEST(FrameStatsTest, FiguresCoverThePeriodSinceTheLastTake) {
  FrameStats stats;
  // 100 frames: 98 quick ones, one slow update, one slow draw; every other
  // frame drawn.
  for (int i = 0; i < 100; ++i) {
    const double update = i == 40 ? 0.030 : 0.001;
    const double draw = i == 70 ? 0.045 : 0.004;
    stats.Add(update, draw, 0.002, i % 2 == 0);
    if (i % 2 == 0) stats.CountPartial(i % 4 == 0);
  }
  const auto j = stats.Take();
  EXPECT_EQ(j["Drawn"], 50);
  EXPECT_EQ(j["Skipped"], 50);
  EXPECT_EQ(j["Partial"], 25);
  EXPECT_NEAR(j["UpdateMs"]["Median"].get<double>(), 1.0, 0.05);
  EXPECT_NEAR(j["UpdateMs"]["Worst"].get<double>(), 30.0, 1e-6);
  EXPECT_NEAR(j["DrawMs"]["Median"].get<double>(), 4.0, 0.05);
  EXPECT_NEAR(j["DrawMs"]["P99"].get<double>(), 4.0, 0.05);  // one slow frame in 100 is past the 99th
  EXPECT_NEAR(j["DrawMs"]["Worst"].get<double>(), 45.0, 1e-6);
  EXPECT_NEAR(j["PresentMs"]["Median"].get<double>(), 2.0, 0.05);
  // The whole frame, present included where drawn (frames 40 and 70 were).
  EXPECT_NEAR(j["FrameMs"]["Worst"].get<double>(), 1.0 + 45.0 + 2.0, 1e-6);
  EXPECT_NEAR(j["FrameMs"]["P99"].get<double>(), 30.0 + 4.0 + 2.0, 0.05);
  EXPECT_NEAR(j["FrameMs"]["Median"].get<double>(), 5.0, 0.1);  // half the frames skipped: 1 + 4

  const auto empty = stats.Take();
  EXPECT_EQ(empty["Drawn"], 0);
  EXPECT_EQ(empty["Skipped"], 0);
  EXPECT_EQ(empty["Partial"], 0);
  EXPECT_EQ(empty["FrameMs"]["Worst"].get<double>(), 0.0);
  stats.Add(2.5, 0, 0, true);  // past the histogram: still the worst
  EXPECT_NEAR(stats.Take()["UpdateMs"]["Worst"].get<double>(), 2500.0, 1e-6);
}

}  // namespace
}  // namespace engine
