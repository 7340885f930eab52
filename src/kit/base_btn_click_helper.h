#pragma once
// Base of the small click components some buttons of the game carry (the
// building upgrade opener derives from it). When created it hooks _on_click
// to the button on its node, or else to a toggle there (called when the
// toggle turns on; turning it off does nothing). A node with neither is a
// wiring fault: the creation hook raises "Cant find Button or Toggle
// component on {0}" (the scene logs it) and the component does nothing.

#include "core/injectable.h"
#include "engine/base/signal.h"
#include "engine/scene/component.h"

namespace engine {
class Button;
}  // namespace engine

namespace Tavrix {

class EventManager;

namespace Sound {

class baseBtnClickHelper : public engine::Component, public IInjectable {
 public:
  // Takes the event bus.
  void Inject(Container& container) override;

 protected:
  // The creation step; derived components may extend it (calling this one).
  void Awake() override;
  // What a click does.
  virtual void _on_click() = 0;

  EventManager* _event_manager = nullptr;
  engine::Button* _btn = nullptr;
};

}  // namespace Sound
}  // namespace Tavrix
