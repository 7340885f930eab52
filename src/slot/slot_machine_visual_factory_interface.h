#pragma once
// Creates the visual body of the slot machine (SlotMachineVisual::Factory):
// instantiates the template registered under `templateName` as the last
// child of `parent`, every component of the copy injected. Nothing (logged)
// when no such template exists.

#include <string>

namespace engine {
class Node;
}  // namespace engine

namespace Tavrix::Slot {

class SlotMachineVisual;

class ISlotMachineVisualFactory {
 public:
  virtual ~ISlotMachineVisualFactory() = default;
  virtual SlotMachineVisual* Create(const std::string& templateName, engine::Node& parent) = 0;
};

}  // namespace Tavrix::Slot
