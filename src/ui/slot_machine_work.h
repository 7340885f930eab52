#pragma once
// What the screen switcher asks of the slot machine view: whether a spin is
// in progress (SlotMachine.IsWork). The slot machine component implements it;
// ScrollArea finds it under the slot screen's host.

namespace Tavrix::UI {

class ISlotMachineWork {
 public:
  virtual ~ISlotMachineWork() = default;
  virtual bool IsWork() const = 0;
};

}  // namespace Tavrix::UI
