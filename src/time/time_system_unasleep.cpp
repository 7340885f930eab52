/*
 * Works out the time without a network by adding the difference of two boot counter readings to a
 * stored anchor. GetTimeUnasleep turns every kind of reader failure into -1, so its callers need
 * only test for a positive number. The anchor has to be handed over before TryUpdateDateTime,
 * which otherwise reports failure.
 */
#include "time/time_system_unasleep.h"

#include <atomic>
#include <cmath>
#include <stdexcept>
#include <utility>

#include "engine/time/clock.h"

namespace Tavrix::TimeUtils {

TimeSystemUnasleep::TimeSystemUnasleep(std::unique_ptr<ITimeSystemUnasleep> timeUnasleep)
    : _timeUnasleep(std::move(timeUnasleep)) {}

double TimeSystemUnasleep::GetTimeUnasleep() {
  if (!_timeUnasleep) return -1;
  try {
    const double seconds = _timeUnasleep->GetTimeUnasleep();
    // An infinite reading would pass the later tests for a positive number, and NaN would slip
    // past the manager's `<= 0` test into a saved anchor.
    return std::isfinite(seconds) ? seconds : -1;
  } catch (...) {
    // A failed platform call (no Java bridge, no such class) means "unknown".
    return -1;
  }
}

void TimeSystemUnasleep::SetDateTimeUnasleepData(const DateTimeUnasleepData& data) { _dateTimeUnasleep = data; }

void TimeSystemUnasleep::TryUpdateDateTime() {
  const double now = GetTimeUnasleep();
  // has_value comes before the dereferences that depend on it. With an anchor at 500 seconds, a
  // counter of 800 adds 300 seconds to the anchor's time, while a counter of 120 gives -380 and is
  // refused.
  const bool usable = now > 0 && _dateTimeUnasleep.has_value() &&
                      _dateTimeUnasleep->DateTime != engine::DateTime::MinValue() && _dateTimeUnasleep->Unasleep >= 0 &&
                      now - _dateTimeUnasleep->Unasleep >= 0;
  if (!usable) {
    OnFailTimeUpdate.Invoke();
    return;
  }
  SetDateTime(_dateTimeUnasleep->DateTime.ToUtc().AddSeconds(now - _dateTimeUnasleep->Unasleep));
  OnSuccessTimeUpdate.Invoke();
}

double TimeSystemUnasleepLinux::GetTimeUnasleep() { return _clock.SecondsSinceBoot(); }

namespace {
std::atomic<TimeSystemUnasleepAndroid::ElapsedRealtime> g_elapsedRealtime{nullptr};
}  // namespace

void TimeSystemUnasleepAndroid::SetJavaBridge(ElapsedRealtime elapsedRealtime) {
  g_elapsedRealtime.store(elapsedRealtime);
}

bool TimeSystemUnasleepAndroid::HasJavaBridge() { return g_elapsedRealtime.load() != nullptr; }

double TimeSystemUnasleepAndroid::GetTimeUnasleep() {
  // Loaded once, so the null test and the call use the same pointer even if the bridge is replaced
  // in between.
  const ElapsedRealtime call = g_elapsedRealtime.load();
  if (call == nullptr) throw std::runtime_error("no Java bridge for android.os.SystemClock.elapsedRealtime");
  // Dividing by a floating-point number keeps the milliseconds: 1500 gives 1.5 seconds.
  return static_cast<double>(call()) / 1000.0;
}

std::unique_ptr<TimeSystemUnasleep::ITimeSystemUnasleep> MakePlatformTimeSystemUnasleep(const engine::IClock& clock) {
#ifdef __ANDROID__
  (void)clock;
  return std::make_unique<TimeSystemUnasleepAndroid>();
#else
  return std::make_unique<TimeSystemUnasleepLinux>(clock);
#endif
}

}  // namespace Tavrix::TimeUtils
