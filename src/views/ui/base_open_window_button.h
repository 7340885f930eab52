#pragma once
// Buttons that open one window: a click sends TryOpenWindowEvent(Window())
// and then plays "ClickButton". The header's menu button sends the menu's
// request without a sound.

#include "core/injectable.h"
#include "core/type_key.h"
#include "engine/scene/component.h"
#include "engine/scene/pointer_event.h"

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

// Also takes Escape when nothing above it did (no window or popup with a
// close control is open): Escape then opens the menu.
class HeaderMenuButton final : public BaseOpenWindowButton, public engine::IKeyHandler {
 public:
  TypeKey Window() const override;
  void OnClick() override;
  bool OnKey(const engine::KeyEvent& key) override;
};

}  // namespace Tavrix::UI
