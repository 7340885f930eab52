#pragma once
// The slot engine's spin counters as the map's level reports read them.

#include "map/map_collaborators.h"
#include "slot/slot_manager.h"

namespace Tavrix {

class SlotSpinCounts final : public ISpinCounts {
 public:
  explicit SlotSpinCounts(const Slot::SlotManager& slot) : _slot(slot) {}
  int32_t GlobalSpinsCount() const override { return _slot.GlobalSpinsCount(); }
  int32_t MapSpinsCount() const override { return _slot.MapSpinsCount(); }

 private:
  const Slot::SlotManager& _slot;
};

}  // namespace Tavrix
