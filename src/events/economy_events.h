#pragma once
// Records of the economy, the energy and the slot machine.

#include <cstdint>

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

// The slot machine asks for the energy offer.
struct OpenEnergyOffer {};

}  // namespace Tavrix::Events
