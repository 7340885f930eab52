// The running clock over ten minutes of frames at common display rates: the
// clock must read the frames' true total, whatever the frame rate, since its
// readings are saved (energy refill start, wheel spin day, rate-us date).

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "time_rig.h"

namespace time_test {
namespace {

class TimeManagerDriftTest : public TimeManagerFixture, public ::testing::WithParamInterface<int> {};

TEST_P(TimeManagerDriftTest, TenMinutesOfFramesReadTenMinutes) {
  const int fps = GetParam();
  UseServices({});  // the device clock answers inside Initialize
  Start();
  ASSERT_TRUE(manager->IsTimeValidate());
  const DateTime start = manager->GetDateTime();

  constexpr int kSeconds = 600;
  engine::FixedStepDriver frames(time, 1.0 / fps, [this] { scheduler.Update(); });
  frames.RunFrames(kSeconds * fps);

  const int64_t drift_ticks =
      manager->GetDateTime().InstantTicks() - start.AddTicks(kSeconds * DateTime::TicksPerSecond).InstantTicks();
  std::printf("clock drift at %d fps over %d s: %+.4f ms\n", fps, kSeconds,
              static_cast<double>(drift_ticks) / static_cast<double>(DateTime::TicksPerMillisecond));
  EXPECT_LT(std::llabs(drift_ticks), DateTime::TicksPerMillisecond) << fps << " fps";
}

INSTANTIATE_TEST_SUITE_P(FrameRates, TimeManagerDriftTest, ::testing::Values(30, 60, 90, 120, 144),
                         [](const ::testing::TestParamInfo<int>& rate) { return std::to_string(rate.param) + "fps"; });

}  // namespace
}  // namespace time_test
