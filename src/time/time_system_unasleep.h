#pragma once
// The boot-clock source, last in the chain: the stored anchor (the last
// online time and the boot counter then) plus the boot seconds elapsed
// since. It answers at once, inside TryUpdateDateTime. It fails when the
// boot counter is unknown, when there is no usable anchor, and after a
// reboot (the counter restarted below the anchor's value).

#include <memory>
#include <optional>
#include <string_view>

#include "time/base_get_date_time.h"
#include "time/date_time_unasleep_data.h"
#include "time/i_unasleep.h"

namespace engine {
class IClock;
}

namespace Tavrix::TimeUtils {

class TimeSystemUnasleep final : public BaseGetDateTime, public IUnasleep {
 public:
  // Reads the platform's boot counter.
  class ITimeSystemUnasleep {
   public:
    virtual ~ITimeSystemUnasleep() = default;
    // Seconds since boot, suspend included; <= 0 when unknown. May throw
    // when the platform call fails.
    virtual double GetTimeUnasleep() = 0;
  };

  // A null reader counts as an unknown boot counter.
  explicit TimeSystemUnasleep(std::unique_ptr<ITimeSystemUnasleep> timeUnasleep);

  void TryUpdateDateTime() override;
  std::string_view TypeName() const override { return "TimeSystemUnasleep"; }

  // The reader's value; -1 when it throws or gives no finite number.
  double GetTimeUnasleep() override;
  void SetDateTimeUnasleepData(const DateTimeUnasleepData& data) override;

  const std::optional<DateTimeUnasleepData>& DateTimeUnasleep() const { return _dateTimeUnasleep; }

 private:
  std::unique_ptr<ITimeSystemUnasleep> _timeUnasleep;
  std::optional<DateTimeUnasleepData> _dateTimeUnasleep;
};

// Desktop Linux (and any POSIX system with CLOCK_BOOTTIME): the engine
// clock's seconds since boot. The clock must outlive the reader.
class TimeSystemUnasleepLinux final : public TimeSystemUnasleep::ITimeSystemUnasleep {
 public:
  explicit TimeSystemUnasleepLinux(const engine::IClock& clock) : _clock(clock) {}
  double GetTimeUnasleep() override;

 private:
  const engine::IClock& _clock;
};

// Android: android.os.SystemClock.elapsedRealtime() (milliseconds since boot,
// deep sleep included) / 1000.0. The Java bridge belongs to the Android
// backend, which installs the call with SetJavaBridge at start-up (through
// JNI: the static method "elapsedRealtime", signature "()J"). Without it the
// platform call fails: GetTimeUnasleep throws, and the boot-clock source
// treats the counter as unknown.
class TimeSystemUnasleepAndroid final : public TimeSystemUnasleep::ITimeSystemUnasleep {
 public:
  using ElapsedRealtime = long long (*)();
  static void SetJavaBridge(ElapsedRealtime elapsedRealtime);
  static bool HasJavaBridge();

  double GetTimeUnasleep() override;
};

// No boot counter: always -1, so the boot-clock source always fails and no
// anchor is ever written.
class TimeSystemUnasleepFake final : public TimeSystemUnasleep::ITimeSystemUnasleep {
 public:
  double GetTimeUnasleep() override { return -1; }
};

// The reader of this platform: Android's on Android, else the engine clock's.
std::unique_ptr<TimeSystemUnasleep::ITimeSystemUnasleep> MakePlatformTimeSystemUnasleep(const engine::IClock& clock);

}  // namespace Tavrix::TimeUtils
