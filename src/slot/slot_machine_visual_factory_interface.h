#pragma once
// Creates the visual body of the slot machine (SlotMachineVisual::Factory):
// instantiates the template named in the settings (SlotLevelsMap, from
// SlotManager::GetSlotMachineVisual) under `parent` through the container,
// every component of the copy (its Slot components included) injected. The
// SlotMachineVisual is the component on the returned root. nullptr (error
// logged) for an unknown name.

#include <string_view>

namespace engine {
class Node;
}  // namespace engine

namespace Tavrix::Slot {

class ISlotMachineVisualFactory {
 public:
  virtual ~ISlotMachineVisualFactory() = default;
  virtual engine::Node* Create(std::string_view templateName, engine::Node& parent) = 0;
};

}  // namespace Tavrix::Slot
