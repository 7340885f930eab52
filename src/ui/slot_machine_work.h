#pragma once
// What the screen switcher asks of the slot machine view. The slot machine
// (views/slot/slot_machine.h) implements it; ScrollArea finds it under the
// slot screen's host, and the main scene's start-up check stops the game
// when none is there (a switcher without it would let every spin be left).

namespace Tavrix::UI {

class ISlotMachineWork {
 public:
  virtual ~ISlotMachineWork() = default;
  // A spin runs, or automatic spinning is on: the slot screen can't be left.
  virtual bool HoldsSlotScreen() const = 0;
  // Switches automatic spinning off; a running spin goes on to its end.
  virtual void StopAutoSpin() = 0;
};

}  // namespace Tavrix::UI
