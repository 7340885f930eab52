#pragma once
// Records of the economy, the energy and the slot machine.

#include <cstdint>
#include <optional>

#include "engine/base/geometry.h"
#include "slot/prize.h"

namespace Tavrix::Events {

// The coin balance changed.
struct SoftMoneyUpdateEvent {};

struct StarsUpdateEvent {
  int32_t Stars = 0;  // the new star total
};

// The bet multiplier changed.
struct MultiUpdateEvent {};

struct EnergyCountUdateEvent {};

struct EnergyTimeUdateEvent {
  float Time = 0;  // seconds until the next refill; negative in a refill's frame
};

struct EnergyTimeCountUdateEvent {};

struct GetPrize {
  Tavrix::Prize Prize;  // the prize just resolved
};

// A reward to be seen arriving: icons fly from `From` (a world point of the
// canvas; its centre, where the reward popups stand, when none) to the
// counter of its kind in sight, which counts up by `Count` as they land.
// Sent when an ad's reward is paid and when the slot machine shows a spin's
// coins; the balance has changed already.
struct RewardFlightEvent {
  TypePrize Prize = TypePrize::None;  // Coin or Energy
  int32_t Count = 0;
  std::optional<engine::PointF> From;
};

// The slot machine asks for the energy offer.
struct OpenEnergyOffer {};

}  // namespace Tavrix::Events
