/*
 * Turns the platform's clocks into DateTime values and seconds since boot, and moves a hand-set
 * clock by requested amounts. Wall time is read once as UTC, and local time is derived from that
 * reading plus the offset the C library gives for the same instant.
 */
#include "engine/time/clock.h"

#include <time.h>

#include <algorithm>
#include <chrono>
#include <cmath>

namespace engine {
namespace {

// tm_gmtoff counts seconds east of UTC, so 7200 gives 120 minutes. A failed conversion counts as
// UTC.
int OffsetMinutesAt(time_t when) {
  struct tm local {};
  if (localtime_r(&when, &local) == nullptr) return 0;
  const long offset = local.tm_gmtoff / 60;
  return static_cast<int>(std::clamp<long>(offset, -DateTime::MaxOffsetMinutes, DateTime::MaxOffsetMinutes));
}

// NaN moves nothing; 0.25 s gives 2,500,000 ticks.
int64_t SecondsToTicks(double seconds) {
  if (std::isnan(seconds)) return 0;
  const double ticks = std::round(seconds * static_cast<double>(DateTime::TicksPerSecond));
  // Beyond the whole range the value saturates anyway; keep the cast defined.
  constexpr double kLimit = static_cast<double>(DateTime::MaxTicks);
  return static_cast<int64_t>(std::clamp(ticks, -kLimit, kLimit));
}

}  // namespace

DateTime SystemClock::UtcNow() const {
  const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
  return DateTime::FromUnixNanoseconds(std::chrono::duration_cast<std::chrono::nanoseconds>(since_epoch).count());
}

DateTime SystemClock::LocalNow() const {
  const DateTime utc = UtcNow();
  // The offset is looked up for this very reading, so time and offset agree across a
  // daylight-saving change.
  const time_t seconds = static_cast<time_t>((utc.Ticks() - DateTime::UnixEpochTicks) / DateTime::TicksPerSecond);
  return utc.ToLocal(OffsetMinutesAt(seconds));
}

int SystemClock::LocalOffsetMinutes() const { return OffsetMinutesAt(time(nullptr)); }

double SystemClock::SecondsSinceBoot() const {
#ifdef CLOCK_BOOTTIME
  struct timespec now {};
  // A failed read gives -1, which callers must take as unknown, not as a time.
  if (clock_gettime(CLOCK_BOOTTIME, &now) != 0) return -1;
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
#else
  return -1;
#endif
}

FakeClock::FakeClock() : FakeClock(DateTime::FromCivil(2026, 1, 1, 0, 0, 0, 0, DateTimeKind::Utc), 0, 1000.0) {}

FakeClock::FakeClock(DateTime utc_now, int local_offset_minutes, double seconds_since_boot)
    : _utcNow(utc_now.ToUtc()), _secondsSinceBoot(seconds_since_boot) {
  // Goes through the setter so that the constructor gets the same clamp.
  SetLocalOffsetMinutes(local_offset_minutes);
}

void FakeClock::SetLocalOffsetMinutes(int offset_minutes) {
  _localOffsetMinutes = std::clamp(offset_minutes, -DateTime::MaxOffsetMinutes, DateTime::MaxOffsetMinutes);
}

void FakeClock::Advance(double seconds) {
  AdvanceDeviceClock(seconds);
  // An unknown counter stays unknown, and an infinite step must not make it infinite.
  if (_secondsSinceBoot > 0 && std::isfinite(seconds)) _secondsSinceBoot += seconds;
}

void FakeClock::AdvanceDeviceClock(double seconds) { _utcNow = _utcNow.AddTicks(SecondsToTicks(seconds)); }

}  // namespace engine
