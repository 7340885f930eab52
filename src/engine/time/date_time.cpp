/*
 * Converts between tick counts, calendar fields and ISO text, with arithmetic that saturates at
 * the ends of years 1 to 9999. Calendar work uses std::chrono day counts, shifted so that day 0 is
 * 0001-01-01. Both text readers share ParseParts, which gives the wall time and zone as written;
 * ParseIso then folds the offset into a UTC instant, while ParseRoundTrip keeps it in the value.
 * The private constructor checks nothing, so ticks and offset must be brought into range before it
 * is called.
 */
#include "engine/time/date_time.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/base/log.h"

namespace engine {
namespace {

constexpr int64_t kDaysToUnixEpoch = DateTime::UnixEpochTicks / DateTime::TicksPerDay;

int64_t ClampTicks(int64_t ticks) { return std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks); }

int ClampOffset(int offset_minutes) {
  return std::clamp(offset_minutes, -DateTime::MaxOffsetMinutes, DateTime::MaxOffsetMinutes);
}

// Days from 0001-01-01 to the given valid date.
int64_t DaysFromCivil(int year, int month, int day) {
  const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                        std::chrono::day{static_cast<unsigned>(day)}};
  // sys_days counts from 1970 and is negative before it: 0001-01-01 gives -719,162, which the
  // shift brings to 0.
  return std::chrono::sys_days{ymd}.time_since_epoch().count() + kDaysToUnixEpoch;
}

bool IsValidDate(int year, int month, int day) {
  // The plain ranges come first because std::chrono's month and day cannot hold every int. ok()
  // then settles month lengths and leap years: 2024-02-29 passes, 2023-02-29 does not.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31) return false;
  const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                        std::chrono::day{static_cast<unsigned>(day)}};
  return ymd.ok();
}

// A hand-rolled cursor over ISO text: fixed-width digit fields, no locale.
class Cursor {
 public:
  explicit Cursor(std::string_view text) : _text(text) {}

  bool AtEnd() const { return _pos >= _text.size(); }
  char Peek() const { return AtEnd() ? '\0' : _text[_pos]; }
  bool Accept(char c) {
    // Peek gives '\0' at the end, so the AtEnd test keeps a '\0' argument from moving the cursor
    // past the text.
    if (Peek() != c || AtEnd()) return false;
    ++_pos;
    return true;
  }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  // Exactly `width` decimal digits.
  std::optional<int> Digits(size_t width) {
    // _pos never passes the size, so the subtraction cannot wrap. A failed read leaves the cursor
    // where it was.
    if (_text.size() - _pos < width) return std::nullopt;
    int value = 0;
    for (size_t i = 0; i < width; ++i) {
      const char c = _text[_pos + i];
      if (!IsDigit(c)) return std::nullopt;
      value = value * 10 + (c - '0');
    }
    _pos += width;
    return value;
  }
  // One or more digits as a fraction of a second, rounded to whole ticks
  // (half up on the eighth digit). May give TicksPerSecond.
  std::optional<int64_t> Fraction() {
    int64_t ticks = 0;
    size_t count = 0;
    bool round_up = false;
    while (!AtEnd() && IsDigit(Peek())) {
      const int digit = _text[_pos] - '0';
      // Seven digits make whole ticks and the eighth decides the rounding; later digits are
      // consumed but change nothing, so long fractions cannot overflow.
      if (count < 7) {
        ticks = ticks * 10 + digit;
      } else if (count == 7) {
        round_up = digit >= 5;
      }
      ++count;
      ++_pos;
    }
    if (count == 0) return std::nullopt;
    // Pads a short fraction to seven digits: ".5" holds 5 after one digit and becomes 5,000,000.
    for (size_t i = count; i < 7; ++i) ticks *= 10;
    return ticks + (round_up ? 1 : 0);
  }

 private:
  std::string_view _text;
  size_t _pos = 0;
};

std::string_view TrimSpaces(std::string_view text) {
  const auto is_space = [](char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
  };
  while (!text.empty() && is_space(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_space(text.back())) text.remove_suffix(1);
  return text;
}

// None is kept apart from Utc because ParseIso reads it as device local time and ParseRoundTrip as
// Unspecified.
enum class Zone { None, Utc, Offset };

struct ParsedIso {
  int64_t wall_ticks = 0;  // the time as written, before any zone
  Zone zone = Zone::None;
  int offset_minutes = 0;
};

// Reads strictly left to right and gives nothing at the first mismatch. A zone is looked for only
// after a time, so a date followed directly by "Z" is rejected.
std::optional<ParsedIso> ParseParts(std::string_view text) {
  Cursor in(TrimSpaces(text));
  const auto year = in.Digits(4);
  if (!year || !in.Accept('-')) return std::nullopt;
  const auto month = in.Digits(2);
  if (!month || !in.Accept('-')) return std::nullopt;
  const auto day = in.Digits(2);
  if (!day || !IsValidDate(*year, *month, *day)) return std::nullopt;

  ParsedIso parsed;
  int64_t time_ticks = 0;
  if (!in.AtEnd()) {
    if (!in.Accept('T') && !in.Accept('t') && !in.Accept(' ')) return std::nullopt;
    const auto hour = in.Digits(2);
    if (!hour || !in.Accept(':')) return std::nullopt;
    const auto minute = in.Digits(2);
    if (!minute || *hour > 23 || *minute > 59) return std::nullopt;
    int second = 0;
    int64_t fraction = 0;
    // Seconds are optional, but a fraction is accepted only after them: "10:15.5" leaves ".5"
    // unread and fails the end check.
    if (in.Accept(':')) {
      const auto sec = in.Digits(2);
      if (!sec || *sec > 59) return std::nullopt;
      second = *sec;
      if (in.Accept('.') || in.Accept(',')) {
        const auto frac = in.Fraction();
        if (!frac) return std::nullopt;
        fraction = *frac;
      }
    }
    // A fraction that rounded up to a full second carries by plain addition: 10:15:59.99999999
    // becomes 10:16:00.
    time_ticks = *hour * 3600 * DateTime::TicksPerSecond + *minute * DateTime::TicksPerMinute +
                 second * DateTime::TicksPerSecond + fraction;

    if (in.Accept('Z') || in.Accept('z')) {
      parsed.zone = Zone::Utc;
    } else if (in.Peek() == '+' || in.Peek() == '-') {
      // The sign is kept aside and applied to the whole total, so "-05:30" gives -(300 + 30) =
      // -330 minutes.
      const int sign = in.Peek() == '-' ? -1 : 1;
      in.Accept(in.Peek());
      const auto off_hours = in.Digits(2);
      if (!off_hours) return std::nullopt;
      int off_minutes = 0;
      if (!in.AtEnd()) {
        // The colon is optional, but once anything follows the hours, two minute digits are
        // required: "+02" passes and "+02:" fails.
        in.Accept(':');
        const auto mins = in.Digits(2);
        if (!mins) return std::nullopt;
        off_minutes = *mins;
      }
      if (off_minutes > 59) return std::nullopt;
      const int total = *off_hours * 60 + off_minutes;
      // Offsets in text are rejected beyond 18:00, not clamped as in FromTicks, since a clamped
      // offset would name another instant.
      if (total > DateTime::MaxOffsetMinutes) return std::nullopt;
      parsed.zone = Zone::Offset;
      parsed.offset_minutes = sign * total;
    }
  }
  // Leftover characters make the whole text invalid, even after a complete date-time.
  if (!in.AtEnd()) return std::nullopt;

  parsed.wall_ticks = DaysFromCivil(*year, *month, *day) * DateTime::TicksPerDay + time_ticks;
  // A fraction rounded up at 23:59:59.99999999 of 9999-12-31 leaves the range.
  if (parsed.wall_ticks > DateTime::MaxTicks) return std::nullopt;
  return parsed;
}

}  // namespace

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind, int offset_minutes) {
  // The offset must be 0 for other kinds because InstantTicks subtracts it without looking at the
  // kind.
  return DateTime(ClampTicks(ticks), kind, kind == DateTimeKind::Local ? ClampOffset(offset_minutes) : 0);
}

std::optional<DateTime> DateTime::TryFromCivil(int year, int month, int day, int hour, int minute, int second,
                                               int millisecond, DateTimeKind kind, int offset_minutes) {
  if (!IsValidDate(year, month, day) || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
      second > 59 || millisecond < 0 || millisecond > 999) {
    return std::nullopt;
  }
  const int64_t ticks = DaysFromCivil(year, month, day) * TicksPerDay +
                        (hour * 3600LL + minute * 60LL + second) * TicksPerSecond + millisecond * TicksPerMillisecond;
  return FromTicks(ticks, kind, offset_minutes);
}

DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, int millisecond,
                             DateTimeKind kind, int offset_minutes) {
  if (auto value = TryFromCivil(year, month, day, hour, minute, second, millisecond, kind, offset_minutes)) {
    return *value;
  }
  log::Error("DateTime: invalid date {}-{}-{} {}:{}:{}.{}", year, month, day, hour, minute, second, millisecond);
  // The fallback has tick 0 but keeps the requested kind and, for Local, the clamped offset.
  return FromTicks(0, kind, offset_minutes);
}

DateTime DateTime::FromUnixNanoseconds(int64_t nanoseconds) {
  // Split first so that the tick count cannot overflow.
  const int64_t from_epoch = nanoseconds / 100;
  constexpr int64_t kMaxFromEpoch = MaxTicks - UnixEpochTicks;
  // The division above truncates toward zero, so -150 ns lands one tick before the epoch, not two.
  return FromTicks(std::clamp<int64_t>(from_epoch, -UnixEpochTicks, kMaxFromEpoch) + UnixEpochTicks, DateTimeKind::Utc);
}

CivilTime DateTime::Civil() const {
  // Ticks are never negative here, so division and remainder split cleanly into a day and a time
  // within it.
  const int64_t days = _ticks / TicksPerDay;
  const std::chrono::year_month_day ymd{std::chrono::sys_days{std::chrono::days{days - kDaysToUnixEpoch}}};
  // Each unit is divided out and the remainder passed on: 36,930 s gives 10 h, then 15 min from
  // the 930 s left, then 30 s.
  int64_t rest = _ticks % TicksPerDay;
  CivilTime civil;
  civil.year = static_cast<int>(ymd.year());
  civil.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
  civil.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
  civil.hour = static_cast<int>(rest / (3600 * TicksPerSecond));
  rest %= 3600 * TicksPerSecond;
  civil.minute = static_cast<int>(rest / TicksPerMinute);
  rest %= TicksPerMinute;
  civil.second = static_cast<int>(rest / TicksPerSecond);
  civil.sub_second_ticks = rest % TicksPerSecond;
  return civil;
}

DateTime DateTime::AddSeconds(double seconds) const {
  if (std::isnan(seconds)) return *this;
  // .NET: (long)(value * 1000 + (value >= 0 ? 0.5 : -0.5)), truncated toward zero.
  const double millis = seconds * 1000.0 + (seconds >= 0 ? 0.5 : -0.5);
  // The limit is one millisecond count past the longest possible move, so reaching it always
  // saturates. Testing as doubles before the cast matters, since casting an infinity or a value
  // too large for int64_t is undefined.
  constexpr double kMaxMillis = static_cast<double>(MaxTicks / TicksPerMillisecond) + 1.0;
  if (millis >= kMaxMillis) return DateTime(MaxTicks, _kind, _offsetMinutes);
  if (millis <= -kMaxMillis) return DateTime(0, _kind, _offsetMinutes);
  // The cast drops what is left after the added half: 0.0625 s is 62.5 ms, becomes 63.0 and moves
  // 63 ms; -0.0625 s moves -63 ms.
  return AddTicks(static_cast<int64_t>(millis) * TicksPerMillisecond);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
  // _ticks is within 0..MaxTicks, so these comparisons cannot overflow.
  if (ticks > MaxTicks - _ticks) return DateTime(MaxTicks, _kind, _offsetMinutes);
  if (ticks < -_ticks) return DateTime(0, _kind, _offsetMinutes);
  return DateTime(_ticks + ticks, _kind, _offsetMinutes);
}

double DateTime::SecondsSince(const DateTime& earlier) const {
  // Subtracts as integers first, because a double cannot hold present-day tick counts exactly.
  return static_cast<double>(InstantTicks() - earlier.InstantTicks()) / static_cast<double>(TicksPerSecond);
}

// Cuts the wall-clock ticks, so a Local value goes to its own midnight: 01:00+02:00 becomes
// 00:00+02:00, which is 22:00Z of the day before.
DateTime DateTime::Date() const { return DateTime(_ticks - _ticks % TicksPerDay, _kind, _offsetMinutes); }

// The clamp is needed for Local values near the ends: 0001-01-01T00:00+02:00 has an instant below
// 0 and becomes tick 0.
DateTime DateTime::ToUtc() const { return DateTime(ClampTicks(InstantTicks()), DateTimeKind::Utc, 0); }

DateTime DateTime::ToLocal(int offset_minutes) const {
  const int offset = ClampOffset(offset_minutes);
  // Goes through the UTC instant, so a Local value can change offset: 12:00+02:00 at -300 minutes
  // becomes 05:00-05:00. Where the clamp applies, the instant is not preserved.
  return DateTime(ClampTicks(InstantTicks() + offset * TicksPerMinute), DateTimeKind::Local, offset);
}

std::string DateTime::ToIsoString() const {
  // Written digit by digit: saves format several date-times each time.
  const auto digits = [](std::string& out, int64_t value, int width) {
    char buffer[20];
    int n = 0;
    // Collects digits lowest first, with zeros up to the width, and writes them out in reverse: 7
    // at width 2 gives "07". The value must not be negative.
    for (; n < width || value > 0; ++n, value /= 10) buffer[n] = static_cast<char>('0' + value % 10);
    while (n > 0) out += buffer[--n];
  };
  const CivilTime c = Civil();
  std::string text;
  // Covers the longest text, 33 characters: 19 for date and time, 8 for the fraction, 6 for the
  // offset.
  text.reserve(34);
  digits(text, c.year, 4);
  text += '-';
  digits(text, c.month, 2);
  text += '-';
  digits(text, c.day, 2);
  text += 'T';
  digits(text, c.hour, 2);
  text += ':';
  digits(text, c.minute, 2);
  text += ':';
  digits(text, c.second, 2);
  if (c.sub_second_ticks != 0) {
    text += '.';
    digits(text, c.sub_second_ticks, 7);
    // The fraction is not zero here, so the search stops at a digit and no bare dot is left.
    text.erase(text.find_last_not_of('0') + 1);
  }
  switch (_kind) {
    case DateTimeKind::Utc:
      text += 'Z';
      break;
    case DateTimeKind::Local: {
      // Splitting the magnitude keeps both parts non-negative for digits: -90 is written "-01:30".
      const int magnitude = std::abs(_offsetMinutes);
      text += _offsetMinutes < 0 ? '-' : '+';
      digits(text, magnitude / 60, 2);
      text += ':';
      digits(text, magnitude % 60, 2);
      break;
    }
    case DateTimeKind::Unspecified:
      break;
  }
  return text;
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text, int local_offset_minutes) {
  const auto parsed = ParseParts(text);
  if (!parsed) return std::nullopt;
  int offset = 0;
  switch (parsed->zone) {
    case Zone::Utc:
      break;
    case Zone::Offset:
      offset = parsed->offset_minutes;
      break;
    case Zone::None:
      // An offset from the caller is held to the same limit as one in the text, but it matters
      // only when the text has no zone.
      if (std::abs(local_offset_minutes) > MaxOffsetMinutes) return std::nullopt;
      offset = local_offset_minutes;
      break;
  }
  // Wall time minus offset is UTC: 12:00+02:00 gives 10:00Z. Unlike ToUtc, a result outside the
  // range gives nothing.
  const int64_t instant = parsed->wall_ticks - offset * TicksPerMinute;
  if (instant < 0 || instant > MaxTicks) return std::nullopt;
  return DateTime(instant, DateTimeKind::Utc, 0);
}

std::optional<DateTime> DateTime::ParseRoundTrip(std::string_view text) {
  const auto parsed = ParseParts(text);
  if (!parsed) return std::nullopt;
  switch (parsed->zone) {
    case Zone::Utc:
      return DateTime(parsed->wall_ticks, DateTimeKind::Utc, 0);
    case Zone::Offset:
      // Wall ticks and offset are stored apart, so the instant may lie outside the range:
      // 0001-01-01T00:00+02:00 is read here but refused by ParseIso.
      return DateTime(parsed->wall_ticks, DateTimeKind::Local, parsed->offset_minutes);
    case Zone::None:
      break;
  }
  return DateTime(parsed->wall_ticks, DateTimeKind::Unspecified, 0);
}

}  // namespace engine
