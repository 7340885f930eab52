#pragma once
// Records of the trusted clock and the wheel of fortune.

namespace Tavrix::Events {

// The trusted clock has become valid.
struct DateTimeSettingEvent {};

struct WheelFortuneTimeUpdateEvent {
  float Time = 0;  // seconds until the wheel is free again
};

struct WheelFortuneUpdateEvent {};

}  // namespace Tavrix::Events
