#pragma once
// The device's clocks behind one interface, so that game code and tests can
// substitute them: UTC now, local now with its UTC offset, and the time since
// boot (which keeps counting while the device sleeps).

#include "engine/time/date_time.h"

namespace engine {

class IClock {
 public:
  virtual ~IClock() = default;
  virtual DateTime UtcNow() const = 0;
  // Kind Local, carrying LocalOffsetMinutes().
  virtual DateTime LocalNow() const = 0;
  virtual int LocalOffsetMinutes() const = 0;
  // Seconds since the device booted, suspend included; <= 0 when unknown.
  virtual double SecondsSinceBoot() const = 0;
};

// The real device: the system clock, the C library's time zone and, on Linux
// and Android, CLOCK_BOOTTIME.
class SystemClock final : public IClock {
 public:
  DateTime UtcNow() const override;
  DateTime LocalNow() const override;
  int LocalOffsetMinutes() const override;
  double SecondsSinceBoot() const override;
};

// A test double: every reading is set by hand. Advance moves all three
// together (time passing); the single setters model a moved device clock, a
// change of time zone or a reboot.
class FakeClock final : public IClock {
 public:
  // 2026-01-01T00:00:00Z, UTC+00:00, 1000 s after boot.
  FakeClock();
  FakeClock(DateTime utc_now, int local_offset_minutes, double seconds_since_boot);

  DateTime UtcNow() const override { return _utcNow; }
  DateTime LocalNow() const override { return _utcNow.ToLocal(_localOffsetMinutes); }
  int LocalOffsetMinutes() const override { return _localOffsetMinutes; }
  double SecondsSinceBoot() const override { return _secondsSinceBoot; }

  // Any kind is taken as the instant it denotes (Unspecified as UTC).
  void SetUtcNow(DateTime utc_now) { _utcNow = utc_now.ToUtc(); }
  void SetLocalOffsetMinutes(int offset_minutes);
  // A value <= 0 makes the boot counter unknown; a smaller value than before
  // models a reboot.
  void SetSecondsSinceBoot(double seconds) { _secondsSinceBoot = seconds; }

  // Real time passes: the device clock and the boot counter both move by
  // `seconds` (exact to the tick; the boot counter only when it is known).
  void Advance(double seconds);
  // Only the device clock moves (the player changes the date, or NTP jumps).
  void AdvanceDeviceClock(double seconds);

 private:
  DateTime _utcNow;
  int _localOffsetMinutes = 0;
  double _secondsSinceBoot = 0;
};

}  // namespace engine
