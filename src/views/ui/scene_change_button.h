#pragma once
// A button that asks for a screen: sends ChangeScreenEvent(NewScreen), then
// TryOpenWindowEvent with its own type (no window answers to it, so every
// window closes), then plays "ClickButton".

#include "core/injectable.h"
#include "engine/scene/component.h"
#include "ui/scroll_area_types.h"

namespace Tavrix {
class EventManager;
}  // namespace Tavrix

namespace Tavrix::UI {

class SceneChangeButton final : public engine::Component, public IInjectable {
 public:
  explicit SceneChangeButton(ScrollAreaScreen newScreen = ScrollAreaScreen::Slot) : NewScreen(newScreen) {}
  ScrollAreaScreen NewScreen;

  void Inject(Container& container) override;
  void OnClick();

 protected:
  void Awake() override;

 private:
  EventManager* _eventManager = nullptr;
};

}  // namespace Tavrix::UI
