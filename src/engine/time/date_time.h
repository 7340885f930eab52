#pragma once
// A calendar date-time value: 100 ns ticks counted from 0001-01-01T00:00:00 in
// the proleptic Gregorian calendar, with a kind that says how to read them.
//
// - Utc: the ticks are a UTC instant.
// - Local: the ticks are a wall-clock time at the UTC offset carried in the
//   value (`OffsetMinutes()`); the UTC instant is ticks - offset.
// - Unspecified: wall-clock ticks with no zone; treated as UTC wherever an
//   instant is needed (comparisons, differences).
//
// Comparisons and differences work on the UTC instant (`InstantTicks()`), so a
// local 12:00+02:00 equals 10:00Z. Equality therefore ignores the kind.
//
// Text form (`ToIsoString`), compatible with .NET round-trip parsing:
//   yyyy-MM-ddTHH:mm:ss[.fffffff]K
// The fraction appears only when it is not zero and is the 7-digit tick
// fraction with trailing zeros trimmed ("10:15:30.123Z", not ".1230000Z");
// K is "Z" for Utc, "+hh:mm"/"-hh:mm" for Local and nothing for Unspecified.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

enum class DateTimeKind { Unspecified, Utc, Local };

// The fields of a date-time as a calendar shows them.
struct CivilTime {
  int year = 1, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  int64_t sub_second_ticks = 0;  // 0 .. TicksPerSecond - 1
};

class DateTime {
 public:
  static constexpr int64_t TicksPerMillisecond = 10'000;
  static constexpr int64_t TicksPerSecond = 10'000'000;
  static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
  static constexpr int64_t TicksPerDay = 86'400 * TicksPerSecond;
  // 9999-12-31T23:59:59.9999999
  static constexpr int64_t MaxTicks = 3'652'059 * TicksPerDay - 1;
  // 1970-01-01T00:00:00, for converting from Unix time.
  static constexpr int64_t UnixEpochTicks = 719'162 * TicksPerDay;
  // Largest UTC offset accepted in values and in parsed text (18:00).
  static constexpr int MaxOffsetMinutes = 18 * 60;

  DateTime() = default;  // == MinValue()
  static DateTime MinValue() { return DateTime(); }
  static DateTime MaxValue() { return DateTime(MaxTicks, DateTimeKind::Unspecified, 0); }

  // Ticks outside 0..MaxTicks are clamped to that range. The offset is kept
  // only for kind Local (clamped to +-MaxOffsetMinutes).
  static DateTime FromTicks(int64_t ticks, DateTimeKind kind, int offset_minutes = 0);
  // Nothing when any field is out of range (month 1..12, day within the month,
  // hour 0..23, minute and second 0..59, millisecond 0..999, year 1..9999).
  static std::optional<DateTime> TryFromCivil(int year, int month, int day, int hour, int minute, int second,
                                              int millisecond, DateTimeKind kind, int offset_minutes = 0);
  // As TryFromCivil; invalid fields log an error and give MinValue().
  static DateTime FromCivil(int year, int month, int day, int hour, int minute, int second, int millisecond,
                            DateTimeKind kind, int offset_minutes = 0);
  // Nanoseconds since 1970-01-01T00:00:00Z, as a Utc value (clamped to the range).
  static DateTime FromUnixNanoseconds(int64_t nanoseconds);

  int64_t Ticks() const { return _ticks; }
  DateTimeKind Kind() const { return _kind; }
  // UTC offset of a Local value; 0 for the other kinds.
  int OffsetMinutes() const { return _offsetMinutes; }
  // The UTC instant in ticks (may fall outside 0..MaxTicks for Local values
  // near the ends of the range).
  int64_t InstantTicks() const { return _ticks - _offsetMinutes * TicksPerMinute; }
  CivilTime Civil() const;

  // Adds `seconds` rounded to the nearest millisecond (halves away from zero),
  // as .NET's AddSeconds does. A result outside the range is clamped to
  // MinValue/MaxValue ticks; NaN adds nothing.
  DateTime AddSeconds(double seconds) const;
  // Adds exact ticks, clamped to the range.
  DateTime AddTicks(int64_t ticks) const;
  // (*this - earlier) in seconds, between UTC instants.
  double SecondsSince(const DateTime& earlier) const;
  // Midnight of the same calendar day, same kind and offset.
  DateTime Date() const;

  // Local values become Utc by their offset; Unspecified values are relabelled
  // Utc unchanged.
  DateTime ToUtc() const;
  // The same instant as a Local value at `offset_minutes`.
  DateTime ToLocal(int offset_minutes) const;

  std::string ToIsoString() const;

  // ISO 8601 text: yyyy-MM-dd, "T" (or "t" or a space), HH:mm with optional
  // :ss and a fraction of any length ("." or ","), then "Z", a numeric offset
  // ("+hh:mm", "+hhmm", "+hh", or "-"), or nothing (device local time at
  // `local_offset_minutes`). A date alone means midnight. Surrounding spaces
  // are ignored. The result is a Utc value; nothing when the text is
  // malformed, a field is out of range, or the instant falls outside the range.
  static std::optional<DateTime> ParseIso(std::string_view text, int local_offset_minutes);
  // The inverse of ToIsoString, keeping the kind the text shows: "Z" gives Utc,
  // an offset gives Local at that offset, nothing gives Unspecified.
  static std::optional<DateTime> ParseRoundTrip(std::string_view text);

  std::strong_ordering operator<=>(const DateTime& other) const { return InstantTicks() <=> other.InstantTicks(); }
  bool operator==(const DateTime& other) const { return InstantTicks() == other.InstantTicks(); }
  // Same ticks, kind and offset (what the text form distinguishes).
  bool IsIdenticalTo(const DateTime& other) const {
    return _ticks == other._ticks && _kind == other._kind && _offsetMinutes == other._offsetMinutes;
  }

 private:
  DateTime(int64_t ticks, DateTimeKind kind, int offset_minutes)
      : _ticks(ticks), _kind(kind), _offsetMinutes(offset_minutes) {}

  int64_t _ticks = 0;
  DateTimeKind _kind = DateTimeKind::Unspecified;
  int _offsetMinutes = 0;
};

}  // namespace engine
