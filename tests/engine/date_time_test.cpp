/*
 * Pins down how date-times are parsed, printed, built from fields, shifted and compared, mostly
 * through tables of cases fed to parameterized tests. Expected values are raw tick counts, so a
 * mistake shared by the parser and the printer cannot hide itself. Two kinds of equality run
 * through the tests: the == operator compares instants, while IsIdenticalTo also tells apart
 * values that differ in kind or offset. Out-of-range input is treated by entry point: parsing
 * rejects it, whereas tick construction and addition clamp to the supported range.
 */
#include "engine/time/date_time.h"

#include <gtest/gtest.h>

#include <limits>
#include <optional>
#include <ostream>
#include <string>

#include "engine/base/log.h"

namespace engine {
namespace {

// A tick is 100 ns, so a second has 10,000,000 of them.
constexpr int64_t kSecond = DateTime::TicksPerSecond;
// Tick counts computed independently (Python's datetime, days since 0001-01-01).
constexpr int64_t k20261223T101530 = 639336177300000000;
// The same minute without its 30 seconds, which makes it 300,000,000 ticks smaller.
constexpr int64_t k20261223T1015 = 639336177000000000;
constexpr int64_t k20000229 = 630873792000000000;
constexpr int64_t k19700101 = 621355968000000000;
// The last tick of year 9999; one more would leave the supported range.
constexpr int64_t kMaxTicks = 3155378975999999999;

struct ParseCase {
  const char* text;
  // Minutes east of UTC, used when the text names no zone: 12:15:30 at 120 becomes 10:15:30 UTC,
  // while 10:15:30Z at 600 stays 10:15:30.
  int local_offset_minutes;
  std::optional<int64_t> utc_ticks;  // nothing: the text must be rejected
  // Lets the test framework name the failing case by its text and offset.
  friend std::ostream& operator<<(std::ostream& out, const ParseCase& c) {
    return out << '"' << c.text << "\" at " << c.local_offset_minutes;
  }
};

class ParseIsoTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseIsoTest, GivesUtcTicksOrNothing) {
  const ParseCase& c = GetParam();
  const auto parsed = DateTime::ParseIso(c.text, c.local_offset_minutes);
  if (!c.utc_ticks) {
    // The streamed message is evaluated only when the expectation fails, that is when parsed holds
    // a value, so the dereference is valid there.
    EXPECT_FALSE(parsed.has_value()) << "accepted as " << parsed->ToIsoString();
    return;
  }
  // Stops the test here on failure, since the lines below dereference the result.
  ASSERT_TRUE(parsed.has_value());
  // The zone in the text is consumed by the conversion; the result is UTC whichever form was
  // given.
  EXPECT_EQ(parsed->Kind(), DateTimeKind::Utc);
  EXPECT_EQ(parsed->Ticks(), *c.utc_ticks);
}

// Fractions are rounded at the seventh digit: .12345678 is 1234567.8 ticks and becomes 1234568,
// while .99999999 carries into the next second. An offset may reach 18:00, so 04:15:30+18:00 on
// the 24th is 10:15:30 UTC on the 23rd. A date alone means midnight. Year 1 at -60 minutes lands
// one hour after tick 0, because local time west of UTC is behind it.
INSTANTIATE_TEST_SUITE_P(
    Accepted, ParseIsoTest,
    ::testing::Values(
        // What the two time services send.
        ParseCase{"2026-12-23T10:15:30.123456+00:00", 0, k20261223T101530 + 1234560},
        ParseCase{"2026-12-23T10:15Z", 0, k20261223T1015}, ParseCase{"2026-12-23T10:15:30Z", 600, k20261223T101530},
        ParseCase{"2026-12-23t10:15:30z", 0, k20261223T101530}, ParseCase{"2026-12-23 10:15:30Z", 0, k20261223T101530},
        ParseCase{"  2026-12-23T10:15:30Z\n", 0, k20261223T101530},
        // Numeric offsets in all three shapes, both signs.
        ParseCase{"2026-12-23T12:15:30+02:00", 0, k20261223T101530},
        ParseCase{"2026-12-23T12:15:30+0200", 0, k20261223T101530},
        ParseCase{"2026-12-23T12:15:30+02", 0, k20261223T101530},
        ParseCase{"2026-12-23T04:45:30-05:30", 0, k20261223T101530},
        ParseCase{"2026-12-23T04:45:30-0530", 0, k20261223T101530},
        ParseCase{"2026-12-24T04:15:30+18:00", 0, k20261223T101530},
        // No zone: device local time at the offset given.
        ParseCase{"2026-12-23T12:15:30", 120, k20261223T101530},
        ParseCase{"2026-12-23T05:15:30", -300, k20261223T101530}, ParseCase{"2026-12-23T10:15:30", 0, k20261223T101530},
        // Fractions of any length, rounded to whole ticks.
        ParseCase{"2026-12-23T10:15:30.1Z", 0, k20261223T101530 + 1000000},
        ParseCase{"2026-12-23T10:15:30,5Z", 0, k20261223T101530 + 5000000},
        ParseCase{"2026-12-23T10:15:30.0000001Z", 0, k20261223T101530 + 1},
        ParseCase{"2026-12-23T10:15:30.12345678Z", 0, k20261223T101530 + 1234568},
        ParseCase{"2026-12-23T10:15:30.12345674999Z", 0, k20261223T101530 + 1234567},
        ParseCase{"2026-12-23T10:15:30.99999999Z", 0, k20261223T101530 + kSecond},
        ParseCase{"2026-12-23T10:15:30.000Z", 0, k20261223T101530},
        // Calendar edges.
        ParseCase{"2000-02-29T00:00:00Z", 0, k20000229}, ParseCase{"2000-02-29", 0, k20000229},
        ParseCase{"1970-01-01T00:00:00Z", 0, k19700101}, ParseCase{"0001-01-01T00:00:00Z", 0, 0},
        ParseCase{"0001-01-01T01:00:00+01:00", 0, 0}, ParseCase{"0001-01-01T00:00:00", -60, 60 * 60 * kSecond},
        ParseCase{"9999-12-31T23:59:59.9999999Z", 0, kMaxTicks}));

// Fields are checked, not carried over: hour 24, second 60 and 29 February 1900 are refused, the
// last because a century year needs to be divisible by 400 to be a leap year. Offsets stop at
// 18:00, so 18:01 fails. The final rows are well formed but leave the range after conversion:
// 23:30-01:00 on the last day of 9999 is 00:30 UTC in year 10000, and .99999999 rounds up past the
// last tick.
INSTANTIATE_TEST_SUITE_P(
    Rejected, ParseIsoTest,
    ::testing::Values(
        ParseCase{"", 0, std::nullopt}, ParseCase{"   ", 0, std::nullopt}, ParseCase{"not a date", 0, std::nullopt},
        ParseCase{"2026-13-01T00:00:00Z", 0, std::nullopt}, ParseCase{"2026-00-10T00:00:00Z", 0, std::nullopt},
        ParseCase{"2026-04-31T00:00:00Z", 0, std::nullopt}, ParseCase{"2026-02-29T00:00:00Z", 0, std::nullopt},
        ParseCase{"1900-02-29T00:00:00Z", 0, std::nullopt}, ParseCase{"2026-12-00T00:00:00Z", 0, std::nullopt},
        ParseCase{"0000-12-31T00:00:00Z", 0, std::nullopt}, ParseCase{"10000-01-01T00:00:00Z", 0, std::nullopt},
        ParseCase{"-2026-01-01T00:00:00Z", 0, std::nullopt}, ParseCase{"2026-1-01T00:00:00Z", 0, std::nullopt},
        ParseCase{"2026-12-23T24:00:00Z", 0, std::nullopt}, ParseCase{"2026-12-23T10:60:00Z", 0, std::nullopt},
        ParseCase{"2026-12-23T10:15:60Z", 0, std::nullopt}, ParseCase{"2026-12-23T10Z", 0, std::nullopt},
        ParseCase{"2026-12-23T1:15:30Z", 0, std::nullopt}, ParseCase{"2026-12-23T10:15:30.Z", 0, std::nullopt},
        ParseCase{"2026-12-23T10:15:30ZZ", 0, std::nullopt}, ParseCase{"2026-12-23T10:15:30Z junk", 0, std::nullopt},
        ParseCase{"2026-12-23T10:15:30+", 0, std::nullopt}, ParseCase{"2026-12-23T10:15:30+2", 0, std::nullopt},
        ParseCase{"2026-12-23T10:15:30+02:", 0, std::nullopt}, ParseCase{"2026-12-23T10:15:30+02:60", 0, std::nullopt},
        ParseCase{"2026-12-23T10:15:30+18:01", 0, std::nullopt}, ParseCase{"2026-12-23T10:15:30+99", 0, std::nullopt},
        ParseCase{"2026-12-23T", 0, std::nullopt}, ParseCase{"2026-12-23Z", 0, std::nullopt},
        // A zone-less text with an impossible device offset.
        ParseCase{"2026-12-23T10:15:30", 100000, std::nullopt},
        // Instants before year 1 or after year 9999 once converted to UTC.
        ParseCase{"0001-01-01T00:00:00+01:00", 0, std::nullopt}, ParseCase{"0001-01-01T00:00:00", 60, std::nullopt},
        ParseCase{"9999-12-31T23:30:00-01:00", 0, std::nullopt},
        ParseCase{"9999-12-31T23:59:59.99999999Z", 0, std::nullopt}));

TEST(DateTime, ParseStopsAtEmbeddedNul) {
  using namespace std::string_literals;
  // The s suffix keeps the NUL inside the string's length. As a plain C string the text would end
  // before it and be an ordinary valid time.
  const std::string text = "2026-12-23T10:15:30Z\0"s;
  EXPECT_FALSE(DateTime::ParseIso(text, 0).has_value());
}

// Pairs a value with its one canonical text, which is checked in both directions.
struct TextCase {
  DateTime value;
  const char* text;
  friend std::ostream& operator<<(std::ostream& out, const TextCase& c) { return out << c.text; }
};

class IsoTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(IsoTextTest, WritesRoundTripTextAndReadsItBack) {
  const TextCase& c = GetParam();
  EXPECT_EQ(c.value.ToIsoString(), c.text);
  const auto back = DateTime::ParseRoundTrip(c.text);
  ASSERT_TRUE(back.has_value());
  // The == operator would accept a value that came back with another kind or offset, so the
  // stricter comparison is needed.
  EXPECT_TRUE(back->IsIdenticalTo(c.value)) << back->ToIsoString();
}

// For a Local value the ticks are the wall time itself, so offset 120 prints 10:15:30+02:00 and
// shifts nothing. Trailing zeros of the fraction are dropped: 1230000 ticks print as .123 and a
// single tick as .0000001. The suffix carries the kind: Z for UTC, nothing for Unspecified, and a
// numeric offset for Local. A Local value at offset 0 therefore prints +00:00, since Z would read
// back as UTC.
INSTANTIATE_TEST_SUITE_P(
    Values, IsoTextTest,
    ::testing::Values(
        TextCase{DateTime::MinValue(), "0001-01-01T00:00:00"},
        TextCase{DateTime::MaxValue(), "9999-12-31T23:59:59.9999999"},
        TextCase{DateTime::FromTicks(k20261223T101530, DateTimeKind::Utc), "2026-12-23T10:15:30Z"},
        TextCase{DateTime::FromTicks(k20261223T101530 + 1230000, DateTimeKind::Utc), "2026-12-23T10:15:30.123Z"},
        TextCase{DateTime::FromTicks(k20261223T101530 + 1, DateTimeKind::Utc), "2026-12-23T10:15:30.0000001Z"},
        TextCase{DateTime::FromTicks(k20261223T101530 + 1234567, DateTimeKind::Unspecified),
                 "2026-12-23T10:15:30.1234567"},
        TextCase{DateTime::FromTicks(k20261223T101530, DateTimeKind::Local, 120), "2026-12-23T10:15:30+02:00"},
        TextCase{DateTime::FromTicks(k20261223T101530, DateTimeKind::Local, -330), "2026-12-23T10:15:30-05:30"},
        TextCase{DateTime::FromTicks(k20261223T101530 + 5000000, DateTimeKind::Local, 0),
                 "2026-12-23T10:15:30.5+00:00"},
        TextCase{DateTime::FromCivil(2000, 2, 29, 23, 59, 59, 999, DateTimeKind::Utc), "2000-02-29T23:59:59.999Z"}));

TEST(DateTime, DefaultIsMinValueAndCivilMatchesTicks) {
  EXPECT_TRUE(DateTime().IsIdenticalTo(DateTime::MinValue()));
  EXPECT_EQ(DateTime::MinValue().Ticks(), 0);
  EXPECT_EQ(DateTime::MinValue().Kind(), DateTimeKind::Unspecified);
  EXPECT_EQ(DateTime::FromCivil(2026, 12, 23, 10, 15, 30, 0, DateTimeKind::Utc).Ticks(), k20261223T101530);
  // Splitting the ticks again must return the whole remainder below a second, which is finer than
  // the milliseconds FromCivil takes.
  const CivilTime c = DateTime::FromTicks(k20261223T101530 + 1234567, DateTimeKind::Utc).Civil();
  EXPECT_EQ((std::tuple{c.year, c.month, c.day, c.hour, c.minute, c.second, c.sub_second_ticks}),
            (std::tuple{2026, 12, 23, 10, 15, 30, int64_t{1234567}}));
}

TEST(DateTime, InvalidCivilFieldsGiveMinValueAndLogAnError) {
  EXPECT_FALSE(DateTime::TryFromCivil(2026, 2, 29, 0, 0, 0, 0, DateTimeKind::Utc).has_value());
  // Milliseconds run from 0 to 999; 1000 is refused and does not roll into the next second.
  EXPECT_FALSE(DateTime::TryFromCivil(2026, 1, 1, 0, 0, 0, 1000, DateTimeKind::Utc).has_value());
  EXPECT_FALSE(DateTime::TryFromCivil(2026, 1, 1, -1, 0, 0, 0, DateTimeKind::Utc).has_value());
  // Capturing starts after the TryFromCivil calls, so the count covers FromCivil alone.
  log::Capture capture;
  const DateTime value = DateTime::FromCivil(2026, 13, 1, 0, 0, 0, 0, DateTimeKind::Utc);
  EXPECT_EQ(value.Ticks(), 0);
  EXPECT_EQ(capture.Count(log::Level::Error, "DateTime: invalid date"), 1u);
}

TEST(DateTime, FromTicksClampsToTheRange) {
  EXPECT_EQ(DateTime::FromTicks(-5, DateTimeKind::Utc).Ticks(), 0);
  EXPECT_EQ(DateTime::FromTicks(std::numeric_limits<int64_t>::max(), DateTimeKind::Utc).Ticks(), kMaxTicks);
  // An offset that is too large is clamped here, whereas ParseIso rejects the same 100000.
  EXPECT_EQ(DateTime::FromTicks(0, DateTimeKind::Local, 100000).OffsetMinutes(), DateTime::MaxOffsetMinutes);
  // An offset has meaning only for Local values, so it is dropped for UTC.
  EXPECT_EQ(DateTime::FromTicks(0, DateTimeKind::Utc, 120).OffsetMinutes(), 0);
  // 1.5 billion nanoseconds are 1.5 s, or 15,000,000 ticks after the Unix epoch.
  EXPECT_EQ(DateTime::FromUnixNanoseconds(1'500'000'000).Ticks(), k19700101 + 15'000'000);
}

struct AddCase {
  double seconds;
  int64_t added_ticks;
  friend std::ostream& operator<<(std::ostream& out, const AddCase& c) { return out << c.seconds << " s"; }
};

class AddSecondsTest : public ::testing::TestWithParam<AddCase> {};

TEST_P(AddSecondsTest, RoundsToTheNearestMillisecond) {
  const DateTime start = DateTime::FromTicks(k20261223T101530, DateTimeKind::Utc);
  const DateTime end = start.AddSeconds(GetParam().seconds);
  // Subtracting raw ticks keeps the check exact, with no floating-point tolerance.
  EXPECT_EQ(end.Ticks() - start.Ticks(), GetParam().added_ticks);
  EXPECT_EQ(end.Kind(), DateTimeKind::Utc);
}

// Halves round away from zero: 0.0005 s gives 1 ms, -0.0005 s gives -1 ms, and 1.2345 s gives 1235
// ms. A frame of 1/60 s is 16.67 ms and becomes 17 ms, or 170,000 ticks.
INSTANTIATE_TEST_SUITE_P(Values, AddSecondsTest,
                         ::testing::Values(AddCase{0.0, 0}, AddCase{1.0, kSecond}, AddCase{0.0004, 0},
                                           AddCase{0.0005, 10'000}, AddCase{-0.0005, -10'000}, AddCase{-0.0004, 0},
                                           AddCase{1.0 / 60.0, 170'000}, AddCase{0.1234567, 1'230'000},
                                           AddCase{1.2345, 12'350'000}, AddCase{-86400.0, -86400 * kSecond}));

TEST(DateTime, FrameByFrameAdditionDriftsLikeMillisecondRounding) {
  // 60 frames of 1/60 s each add 17 ms: the running clock gains 20 ms a second.
  DateTime clock = DateTime::FromTicks(k20261223T101530, DateTimeKind::Utc);
  // Each result feeds the next addition, so the rounding errors pile up; adding 1.0 in a single
  // call would give exactly one second.
  for (int frame = 0; frame < 60; ++frame) clock = clock.AddSeconds(1.0 / 60.0);
  EXPECT_DOUBLE_EQ(clock.SecondsSince(DateTime::FromTicks(k20261223T101530, DateTimeKind::Utc)), 1.02);
}

TEST(DateTime, AddSecondsSaturatesAtTheEndsAndIgnoresNan) {
  EXPECT_EQ(DateTime::MaxValue().AddSeconds(1).Ticks(), kMaxTicks);
  EXPECT_EQ(DateTime::MinValue().AddSeconds(-1).Ticks(), 0);
  // No int64_t can hold this many ticks, and converting such a double is undefined in C++, so the
  // limit has to be applied before the conversion.
  EXPECT_EQ(DateTime::MinValue().AddSeconds(1e300).Ticks(), kMaxTicks);
  EXPECT_EQ(DateTime::MaxValue().AddSeconds(-std::numeric_limits<double>::infinity()).Ticks(), 0);
  const DateTime start = DateTime::FromTicks(k20261223T101530, DateTimeKind::Utc);
  EXPECT_EQ(start.AddSeconds(std::numeric_limits<double>::quiet_NaN()).Ticks(), start.Ticks());
  EXPECT_EQ(start.AddTicks(std::numeric_limits<int64_t>::min()).Ticks(), 0);
  // A plain sum would overflow int64_t here, so the range has to be checked without forming it.
  EXPECT_EQ(start.AddTicks(std::numeric_limits<int64_t>::max()).Ticks(), kMaxTicks);
}

TEST(DateTime, ComparesAndSubtractsUtcInstants) {
  const DateTime utc = DateTime::FromTicks(k20261223T101530, DateTimeKind::Utc);
  // 12:15:30 at +02:00 is the same instant as 10:15:30 UTC, under another kind and offset.
  const DateTime local = *DateTime::ParseRoundTrip("2026-12-23T12:15:30+02:00");
  EXPECT_EQ(local, utc);
  EXPECT_FALSE(local.IsIdenticalTo(utc));
  EXPECT_EQ(local.ToUtc().Ticks(), utc.Ticks());
  EXPECT_TRUE(utc.ToLocal(120).IsIdenticalTo(local));
  const DateTime later = utc.AddSeconds(90.5);
  EXPECT_LT(utc, later);
  EXPECT_GT(later, local);
  EXPECT_DOUBLE_EQ(later.SecondsSince(local), 90.5);
  EXPECT_DOUBLE_EQ(local.SecondsSince(later), -90.5);
  // Both hold tick 0, so they are equal although one is UTC and the other Unspecified.
  EXPECT_EQ(DateTime::FromTicks(0, DateTimeKind::Utc), DateTime::MinValue());
}

TEST(DateTime, DateIsMidnightOfTheSameDayAndKind) {
  const DateTime utc = DateTime::FromTicks(k20261223T101530 + 1234, DateTimeKind::Utc);
  EXPECT_EQ(utc.Date().ToIsoString(), "2026-12-23T00:00:00Z");
  // In UTC this is 22:30 on the 22nd. The day has to be cut in the value's own local time, or the
  // result would be the wrong date.
  const DateTime local = *DateTime::ParseRoundTrip("2026-12-23T01:30:00+03:00");
  EXPECT_EQ(local.Date().ToIsoString(), "2026-12-23T00:00:00+03:00");
  EXPECT_EQ(DateTime::MinValue().Date().Ticks(), 0);
  EXPECT_EQ(DateTime::MaxValue().Date().ToIsoString(), "9999-12-31T00:00:00");
}

}  // namespace
}  // namespace engine
