#pragma once
// What the slot engine asks of the map progression: the player's map index
// (it selects the prize amounts and the machine's look) and the shields won
// on the machine. MapManager serves it for the game; tests give a fake.

namespace Tavrix::Slot {

class ISlotMapLink {
 public:
  virtual ~ISlotMapLink() = default;
  // The player's current map index.
  virtual int CurPlayerMapIndex() const = 0;
  // Adds `count` shields to the player's village up to the cap; `countOver`
  // receives how many did not fit.
  virtual void AddShields(int count, int& countOver) = 0;
};

}  // namespace Tavrix::Slot
