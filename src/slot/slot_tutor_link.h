#pragma once
// What the slot engine asks of the tutorial: whether it runs, and the reel
// results it scripts for the current spin. TutorManager serves it for the
// game; tests give a fake.

#include <vector>

namespace Tavrix::Slot {

class ISlotTutorLink {
 public:
  virtual ~ISlotTutorLink() = default;
  virtual bool IsActive() const = 0;
  // Three indexes into SlotConfig::Slots, first reel first; empty when the
  // current step scripts no result.
  virtual std::vector<int> GetSlotsForTutor() = 0;
};

}  // namespace Tavrix::Slot
