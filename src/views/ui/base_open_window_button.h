#pragma once
// Buttons that open one window: a click sends TryOpenWindowEvent(Window())
// and then plays "ClickButton". The header's menu button sends the menu's
// request without a sound.

#include "core/injectable.h"
#include "core/type_key.h"
#include "engine/scene/component.h"

namespace Tavrix {
class EventManager;
}  // namespace Tavrix

namespace Tavrix::UI {

class BaseOpenWindowButton : public engine::Component, public IInjectable {
 public:
  virtual TypeKey Window() const = 0;
  void Inject(Container& container) override;
  virtual void OnClick();

 protected:
  void Awake() override;
  EventManager* _eventManager = nullptr;
};

class OpenMainPanelButton final : public BaseOpenWindowButton {
 public:
  TypeKey Window() const override;
};

class OpenSettingWindowButton final : public BaseOpenWindowButton {
 public:
  TypeKey Window() const override;
};

// The scene gives it Escape (Kit::KeyButton): with nothing over the header,
// Escape opens the menu.
class HeaderMenuButton final : public BaseOpenWindowButton {
 public:
  TypeKey Window() const override;
  void OnClick() override;
};

}  // namespace Tavrix::UI
