#pragma once
// Who holds the player's energy, as the ad manager needs it: the slot
// engine implements it and is bound in the container under this interface.

namespace Tavrix::Ad {

class IEnergyReceiver {
 public:
  virtual ~IEnergyReceiver() = default;
  // Adds `count` energy beyond the refill cap, saves and announces it.
  virtual void AddEnergy(int count) = 0;
};

}  // namespace Tavrix::Ad
