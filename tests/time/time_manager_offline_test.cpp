// Starts without a reachable time service: the boot-clock anchor, the device
// clock fallback, and the running clock over virtual frames.

#include <gtest/gtest.h>

#include "support/loopback_http_server.h"
#include "time_rig.h"

namespace time_test {
namespace {

using engine::log::Level;

class TimeManagerOfflineTest : public TimeManagerFixture {
 protected:
  // Both services on loopback ports that refuse every connection.
  void GoOffline() { UseServices({_refused1.Url("/api/timezone/Etc/UTC"), _refused2.Url("/api/json/utc/now")}); }

  void ExpectAllServicesTriedThreeTimes() {
    EXPECT_EQ(log.Count(Level::Error, "TimeOnline: Error download:"), 6u);
    EXPECT_EQ(log.Count(Level::Error), 6u);
  }

 private:
  test_support::RefusingPort _refused1;
  test_support::RefusingPort _refused2;
};

TEST_F(TimeManagerOfflineTest, UsableAnchorGivesTheAnchorPlusTheBootSecondsSince) {
  const DateTime anchor_time = Utc(2026, 3, 1, 9, 0, 0);
  SaveAnchor(anchor_time, 4400.0);  // 600 boot seconds before now (5000)
  GoOffline();

  Start();
  ASSERT_TRUE(RunUntilValid());

  ExpectAllServicesTriedThreeTimes();
  EXPECT_EQ(manager->GetDateTime(), anchor_time.AddSeconds(600));
  EXPECT_FALSE(manager->IsTimeOnline());
  EXPECT_EQ(manager->IndexActive(), 2);
  EXPECT_EQ(Events(), 1);
  // The stored anchor is neither replaced nor saved.
  EXPECT_EQ(Saves(), 0);
  ASSERT_TRUE(Record().GetDateTimeDatas.has_value());
  ASSERT_EQ(Record().GetDateTimeDatas->size(), 1u);
  EXPECT_EQ(Record().GetDateTimeDatas->at("TimeSystemUnasleep").DateTime, anchor_time);
  EXPECT_EQ(Record().GetDateTimeDatas->at("TimeSystemUnasleep").Unasleep, 4400.0);
}

TEST_F(TimeManagerOfflineTest, TheDeviceClockADayAheadIsIgnoredWhileTheAnchorHolds) {
  const DateTime anchor_time = Utc(2026, 3, 10, 11, 50, 0);
  SaveAnchor(anchor_time, 4400.0);
  clock.AdvanceDeviceClock(86'400);
  GoOffline();

  Start();
  ASSERT_TRUE(RunUntilValid());

  EXPECT_EQ(manager->GetDateTime(), Utc(2026, 3, 10, 12, 0, 0));
  EXPECT_FALSE(manager->IsTimeOnline());
}

TEST_F(TimeManagerOfflineTest, AfterARebootTheDeviceClockIsUsed) {
  SaveAnchor(Utc(2026, 3, 1, 9, 0, 0), 90'000.0);  // counted before the counter restarted at boot
  GoOffline();

  Start();
  ASSERT_TRUE(RunUntilValid());

  ExpectAllServicesTriedThreeTimes();
  EXPECT_EQ(manager->GetDateTime(), clock.UtcNow());
  EXPECT_FALSE(manager->IsTimeOnline());
  EXPECT_EQ(Record().GetDateTimeDatas->at("TimeSystemUnasleep").Unasleep, 90'000.0);
  EXPECT_EQ(Saves(), 0);
}

TEST_F(TimeManagerOfflineTest, OfflineFirstStartUsesTheDeviceClockAndWritesNoAnchor) {
  GoOffline();

  Start();
  ASSERT_TRUE(RunUntilValid());

  EXPECT_EQ(manager->GetDateTime(), clock.UtcNow());
  EXPECT_FALSE(manager->IsTimeOnline());
  EXPECT_FALSE(Record().GetDateTimeDatas.has_value());
  EXPECT_EQ(Saves(), 0);
  EXPECT_EQ(Events(), 1);
}

TEST_F(TimeManagerOfflineTest, AnAnchorUnderAnotherKeyIsNotUsed) {
  Record().GetDateTimeDatas.emplace();
  (*Record().GetDateTimeDatas)["TimeOnline"] = DateTimeUnasleepData{Utc(2026, 3, 1, 9, 0, 0), 4400.0};
  UseServices({});

  Start();
  EXPECT_TRUE(manager->IsTimeValidate());
  EXPECT_EQ(manager->GetDateTime(), clock.UtcNow());
}

TEST_F(TimeManagerOfflineTest, AnOnlineStartWithoutABootCounterSavesAnEmptyAnchorSet) {
  clock.SetSecondsSinceBoot(-1);
  TimeService service;
  service.Answer(200, R"({"utc_datetime":"2026-05-01T10:20:30Z"})");
  SaveAnchor(Utc(2026, 3, 1, 9, 0, 0), 4400.0);
  UseServices({service.Url()});

  Start();
  ASSERT_TRUE(RunUntilValid());

  EXPECT_TRUE(manager->IsTimeOnline());
  EXPECT_EQ(Saves(), 1);
  ASSERT_TRUE(Record().GetDateTimeDatas.has_value());
  EXPECT_TRUE(Record().GetDateTimeDatas->empty());
}

TEST_F(TimeManagerOfflineTest, TheClockRunsOnExactUnscaledFrameTime) {
  const DateTime anchor_time = Utc(2026, 3, 10, 11, 50, 0);
  SaveAnchor(anchor_time, 4400.0);
  UseServices({});  // the boot-clock source answers inside Initialize

  Start();
  ASSERT_TRUE(manager->IsTimeValidate());
  EXPECT_EQ(Events(), 1);
  const DateTime valid_at = manager->GetDateTime();
  EXPECT_EQ(valid_at, Utc(2026, 3, 10, 12, 0, 0));

  // Game time stopped: the clock still runs on real time; 60 frames of
  // 1/60 s are one second to the tick.
  time.SetTimeScale(0);
  driver.RunFrames(60);
  EXPECT_EQ(manager->GetDateTime(), valid_at.AddTicks(DateTime::TicksPerSecond));
  EXPECT_EQ(Events(), 1);

  // Steps of 0.4 ms are not lost.
  engine::FixedStepDriver tiny(time, 0.0004, [this] { scheduler.Update(); });
  tiny.RunFrames(100);
  EXPECT_EQ(manager->GetDateTime(), valid_at.AddTicks(DateTime::TicksPerSecond + 40 * DateTime::TicksPerMillisecond));

  // The device clock moving has no effect on the running clock.
  clock.AdvanceDeviceClock(-3600);
  engine::FixedStepDriver second(time, 0.25, [this] { scheduler.Update(); });
  second.RunFrames(8);
  EXPECT_EQ(manager->GetDateTime(),
            valid_at.AddTicks(3 * DateTime::TicksPerSecond + 40 * DateTime::TicksPerMillisecond));
  EXPECT_EQ(Events(), 1);
}

TEST_F(TimeManagerOfflineTest, TheClockDoesNotMoveInTheFrameItBecameValid) {
  TimeService service;
  service.Answer(200, R"({"utc_datetime":"2026-05-01T10:20:30Z"})");
  UseServices({service.Url()});

  Start();
  ASSERT_TRUE(RunUntilValid());
  EXPECT_EQ(manager->GetDateTime(), Utc(2026, 5, 1, 10, 20, 30));
  driver.RunFrames(1);
  // 1/60 s is 166666.67 ticks: the nearest tick, the rest carried on.
  EXPECT_EQ(manager->GetDateTime(), Utc(2026, 5, 1, 10, 20, 30).AddTicks(166'667));
}

}  // namespace
}  // namespace time_test
