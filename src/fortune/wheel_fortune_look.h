#pragma once
// Lock key held while the wheel turns and shows its prize; the screen
// switcher refuses to leave the wheel screen while it is held.

namespace Tavrix::WheelFortune {

struct WheelFortuneLook {};

}  // namespace Tavrix::WheelFortune
