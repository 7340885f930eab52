#pragma once
// Creates the visual body of the slot machine (SlotMachineVisual::Factory):
// instantiates the template under `parent` through the container, every
// component of the copy (its Slot components included) injected.

namespace engine {
class Node;
}  // namespace engine

namespace Tavrix::Slot {

class SlotMachineVisual;

class ISlotMachineVisualFactory {
 public:
  virtual ~ISlotMachineVisualFactory() = default;
  virtual SlotMachineVisual* Create(const SlotMachineVisual& source, engine::Node& parent) = 0;
};

}  // namespace Tavrix::Slot
