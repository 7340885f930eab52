/*
 * Drives the fake clock by hand and compares its readings as exact text, then reads the system
 * clock and compares it with the C library's time within a tolerance. The fake keeps wall time,
 * zone offset and time since boot as separate state, so the tests move one and check what the
 * others do. The system clock test pins the TZ variable first, because the expected local offset
 * depends on it.
 */
#include "engine/time/clock.h"

#include <gtest/gtest.h>

#include <stdlib.h>
#include <time.h>

#include <cmath>
#include <ctime>
#include <optional>
#include <string>

namespace engine {
namespace {

const DateTime kStart = *DateTime::ParseIso("2026-12-23T10:15:30Z", 0);

TEST(FakeClock, AdvanceMovesAllReadingsTogether) {
  // Offset 120 minutes, 600 s since boot. Adding 90.25 s gives 10:17:00.25 UTC, 12:17:00.25 local
  // and 690.25 s.
  FakeClock clock(kStart, 120, 600.0);
  clock.Advance(90.25);
  EXPECT_EQ(clock.UtcNow().ToIsoString(), "2026-12-23T10:17:00.25Z");
  EXPECT_EQ(clock.LocalNow().ToIsoString(), "2026-12-23T12:17:00.25+02:00");
  // Equality compares instants, so the two hours between the printed times do not matter.
  EXPECT_EQ(clock.LocalNow(), clock.UtcNow());
  EXPECT_DOUBLE_EQ(clock.SecondsSinceBoot(), 690.25);
  // Sub-millisecond steps are not rounded away, unlike AddSeconds.
  clock.Advance(0.0001);
  EXPECT_EQ(clock.UtcNow().ToIsoString(), "2026-12-23T10:17:00.2501Z");
}

TEST(FakeClock, ModelsAMovedDeviceClockAZoneChangeAndAReboot) {
  FakeClock clock(kStart, 0, 600.0);
  // Moves wall time by one day and leaves the boot counter at 600.
  clock.AdvanceDeviceClock(86400);
  EXPECT_EQ(clock.UtcNow().ToIsoString(), "2026-12-24T10:15:30Z");
  EXPECT_DOUBLE_EQ(clock.SecondsSinceBoot(), 600.0);

  clock.SetLocalOffsetMinutes(-300);
  EXPECT_EQ(clock.LocalOffsetMinutes(), -300);
  EXPECT_EQ(clock.LocalNow().ToIsoString(), "2026-12-24T05:15:30-05:00");

  clock.SetSecondsSinceBoot(5.0);  // rebooted
  clock.Advance(1.0);
  EXPECT_DOUBLE_EQ(clock.SecondsSinceBoot(), 6.0);

  clock.SetSecondsSinceBoot(-1);  // counter unknown on this platform
  // Adding 10 to -1 would give 9, which looks like a real reading; an unknown counter must stay
  // unknown.
  clock.Advance(10.0);
  EXPECT_LE(clock.SecondsSinceBoot(), 0.0);

  clock.SetUtcNow(*DateTime::ParseRoundTrip("2026-12-23T12:00:00+02:00"));
  EXPECT_EQ(clock.UtcNow().ToIsoString(), "2026-12-23T10:00:00Z");
}

TEST(FakeClock, IsUsableThroughTheInterface) {
  FakeClock fake;
  const IClock& clock = fake;
  EXPECT_EQ(clock.UtcNow().ToIsoString(), "2026-01-01T00:00:00Z");
  EXPECT_EQ(clock.LocalNow().Kind(), DateTimeKind::Local);
  EXPECT_GT(clock.SecondsSinceBoot(), 0.0);
}

// Sets TZ for the lifetime of the object.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* tz) {
    // Copied into a string because the later setenv may invalidate the pointer from getenv.
    if (const char* old = getenv("TZ")) _old = old;
    setenv("TZ", tz, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    // An unset TZ differs from an empty one, so it is removed again instead of being set to "".
    if (_old) {
      setenv("TZ", _old->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> _old;
};

TEST(SystemClock, ReadsTheDeviceClocks) {
  const ScopedTimeZone zone("XYZ-05:30");  // POSIX form: 5 h 30 east of UTC, no tzdata needed
  SystemClock clock;
  const DateTime utc = clock.UtcNow();
  EXPECT_EQ(utc.Kind(), DateTimeKind::Utc);
  const double unix_now = static_cast<double>(std::time(nullptr));
  // The two readings are taken at different moments and time() gives whole seconds, hence the
  // margin.
  EXPECT_NEAR(static_cast<double>(utc.Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond, unix_now, 5.0);

  EXPECT_EQ(clock.LocalOffsetMinutes(), 330);
  const DateTime local = clock.LocalNow();
  EXPECT_EQ(local.Kind(), DateTimeKind::Local);
  EXPECT_EQ(local.OffsetMinutes(), 330);
  EXPECT_NEAR(local.SecondsSince(utc), 0.0, 5.0);

  const double boot = clock.SecondsSinceBoot();
  EXPECT_GT(boot, 0.0);
  EXPECT_GE(clock.SecondsSinceBoot(), boot);
}

}  // namespace
}  // namespace engine
