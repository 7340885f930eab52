// The boot-clock source and its platform readers.

#include "time/time_system_unasleep.h"

#include <gtest/gtest.h>

#include <ostream>

#include <cmath>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>

#include "engine/time/clock.h"

namespace Tavrix::TimeUtils {
namespace {

using engine::DateTime;
using engine::DateTimeKind;

// Gives the source under test a chosen boot counter, or a platform call that throws, without
// touching the real system.
class FixedReader final : public TimeSystemUnasleep::ITimeSystemUnasleep {
 public:
  explicit FixedReader(double seconds, bool throws = false) : _seconds(seconds), _throws(throws) {}
  double GetTimeUnasleep() override {
    if (_throws) throw std::runtime_error("no bridge");
    return _seconds;
  }

 private:
  double _seconds;
  bool _throws;
};

// Counts instead of flags, so a source that answers twice or not at all can be told from one that
// answers once.
struct Outcome {
  int successes = 0;
  int failures = 0;
};

// Only answers given inside TryUpdateDateTime are counted, since the result is returned as soon as
// that call ends.
Outcome Ask(TimeSystemUnasleep& source) {
  Outcome outcome;
  source.OnSuccessTimeUpdate.Add([&outcome] { ++outcome.successes; });
  source.OnFailTimeUpdate.Add([&outcome] { ++outcome.failures; });
  source.TryUpdateDateTime();
  return outcome;
}

const DateTime kAnchorTime = DateTime::FromCivil(2026, 3, 1, 9, 0, 0, 0, DateTimeKind::Utc);

struct BootCase {
  const char* name;
  double boot_now;
  // Without a value SetDateTimeUnasleepData is not called at all, which differs from passing a
  // default-made anchor, as the AnchorNeverSet row does.
  std::optional<DateTimeUnasleepData> anchor;
  bool succeeds;
  // Read only when the case succeeds; the failing rows put 0.
  double expected_seconds_after_anchor;
};

void PrintTo(const BootCase& c, std::ostream* os) { *os << c.name; }

class TimeSystemUnasleepCaseTest : public ::testing::TestWithParam<BootCase> {};

TEST_P(TimeSystemUnasleepCaseTest, AnswersOnceInsideTheCall) {
  const BootCase& c = GetParam();
  TimeSystemUnasleep source(std::make_unique<FixedReader>(c.boot_now));
  if (c.anchor) source.SetDateTimeUnasleepData(*c.anchor);

  const Outcome outcome = Ask(source);

  // Exactly one of the two events must come, whatever the input.
  EXPECT_EQ(outcome.successes + outcome.failures, 1);
  EXPECT_EQ(outcome.successes == 1, c.succeeds);
  if (c.succeeds) {
    EXPECT_EQ(source.DateTime(), kAnchorTime.AddSeconds(c.expected_seconds_after_anchor));
  }
  // A time reckoned from the boot counter is not marked as authentic, even when it succeeds.
  EXPECT_FALSE(source.IsAuthentically());
}

// An answer needs a finite boot counter above zero, an anchor that was set with a count not below
// zero, and a counter not behind the anchor's. So 5000 against 4400 gives 600 s and an equal count
// gives 0 s, but 100 against 4400 means the counter restarted. A counter of 0 fails even with an
// anchor at 0, though their difference would be valid.
INSTANTIATE_TEST_SUITE_P(
    Anchors, TimeSystemUnasleepCaseTest,
    ::testing::Values(BootCase{"Extrapolates", 5000, DateTimeUnasleepData{kAnchorTime, 4400}, true, 600},
                      BootCase{"SameBootSecond", 4400, DateTimeUnasleepData{kAnchorTime, 4400}, true, 0},
                      BootCase{"FractionalSeconds", 4400.25, DateTimeUnasleepData{kAnchorTime, 4400}, true, 0.25},
                      BootCase{"BootCounterUnknown", -1, DateTimeUnasleepData{kAnchorTime, 4400}, false, 0},
                      BootCase{"BootCounterZero", 0, DateTimeUnasleepData{kAnchorTime, 0}, false, 0},
                      BootCase{"BootCounterNaN", std::nan(""), DateTimeUnasleepData{kAnchorTime, 4400}, false, 0},
                      BootCase{"BootCounterInfinite", std::numeric_limits<double>::infinity(),
                               DateTimeUnasleepData{kAnchorTime, 4400}, false, 0},
                      BootCase{"NoAnchor", 5000, std::nullopt, false, 0},
                      BootCase{"AnchorNeverSet", 5000, DateTimeUnasleepData{}, false, 0},
                      BootCase{"NegativeUnasleep", 5000, DateTimeUnasleepData{kAnchorTime, -1}, false, 0},
                      BootCase{"Rebooted", 100, DateTimeUnasleepData{kAnchorTime, 4400}, false, 0}),
    [](const ::testing::TestParamInfo<BootCase>& p) { return std::string(p.param.name); });

// The anchor is 09:00 UTC written as 12:00 at +3 hours. With 60 boot seconds passed the answer
// must be 09:01 UTC; reading the local digits as UTC would give 12:01.
TEST(TimeSystemUnasleepTest, AnAnchorWithAnOffsetIsReadAsItsInstant) {
  TimeSystemUnasleep source(std::make_unique<FixedReader>(4460));
  source.SetDateTimeUnasleepData(DateTimeUnasleepData{kAnchorTime.ToLocal(180), 4400});
  ASSERT_EQ(Ask(source).successes, 1);
  EXPECT_EQ(source.DateTime(), kAnchorTime.AddSeconds(60));
  EXPECT_EQ(source.DateTime().Kind(), DateTimeKind::Utc);
}

TEST(TimeSystemUnasleepTest, AFailingPlatformCallCountsAsUnknown) {
  TimeSystemUnasleep throwing(std::make_unique<FixedReader>(5000, /*throws=*/true));
  // The exception is caught inside the source and becomes -1, the same value as an unknown
  // counter.
  EXPECT_EQ(throwing.GetTimeUnasleep(), -1);
  throwing.SetDateTimeUnasleepData(DateTimeUnasleepData{kAnchorTime, 4400});
  // The anchor is usable, so the failure can come only from the throwing reader.
  EXPECT_EQ(Ask(throwing).failures, 1);

  // A source may be built without any reader and then reports the counter as unknown.
  TimeSystemUnasleep without_reader(nullptr);
  EXPECT_EQ(without_reader.GetTimeUnasleep(), -1);
}

TEST(TimeSystemUnasleepTest, PlatformReaders) {
  EXPECT_EQ(TimeSystemUnasleepFake().GetTimeUnasleep(), -1);

  engine::FakeClock clock;
  clock.SetSecondsSinceBoot(1234.5);
  EXPECT_EQ(TimeSystemUnasleepLinux(clock).GetTimeUnasleep(), 1234.5);
  // The factory's reader must give the passed clock's own value, unchanged by the source around
  // it.
  EXPECT_EQ(TimeSystemUnasleep(MakePlatformTimeSystemUnasleep(clock)).GetTimeUnasleep(), 1234.5);

  // Without the Android backend's bridge the call fails, and the source says unknown.
  ASSERT_FALSE(TimeSystemUnasleepAndroid::HasJavaBridge());
  EXPECT_THROW(TimeSystemUnasleepAndroid().GetTimeUnasleep(), std::runtime_error);
  // The reader itself throws, as checked above; the source around it turns that into -1.
  EXPECT_EQ(TimeSystemUnasleep(std::make_unique<TimeSystemUnasleepAndroid>()).GetTimeUnasleep(), -1);
  // The bridge returns whole milliseconds and the reader gives seconds: 98,765,432 ms become
  // 98,765.432 s. The plus sign turns the lambda into a plain function pointer.
  TimeSystemUnasleepAndroid::SetJavaBridge(+[]() -> long long { return 98'765'432; });
  EXPECT_DOUBLE_EQ(TimeSystemUnasleepAndroid().GetTimeUnasleep(), 98'765.432);
  // The bridge is static, so it is removed again to leave later tests in this process without one.
  TimeSystemUnasleepAndroid::SetJavaBridge(nullptr);
}

}  // namespace
}  // namespace Tavrix::TimeUtils
