#include "views/ui/base_open_window_button.h"

#include "core/container.h"
#include "core/event_manager.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "events/screen_events.h"
#include "views/sound/setting_window.h"
#include "views/ui/menu_panel.h"
#include "kit/play_sound.h"

namespace Tavrix::UI {

void BaseOpenWindowButton::Inject(Container& container) { _eventManager = &container.Resolve<EventManager>(); }

void BaseOpenWindowButton::Awake() {
  if (auto* button = GetComponent<engine::Button>()) {
    button->RemoveAllListeners();
    button->AddListener([this] { OnClick(); });
  }
}

void BaseOpenWindowButton::OnClick() {
  _eventManager->Send(Events::TryOpenWindowEvent{Window()});
  PlaySound(*_eventManager, "ClickButton");
}

TypeKey OpenMainPanelButton::Window() const { return TypeKey::Of<MenuPanel>(); }
TypeKey OpenSettingWindowButton::Window() const { return TypeKey::Of<Sound::SettingWindow>(); }
TypeKey HeaderMenuButton::Window() const { return TypeKey::Of<MenuPanel>(); }

void HeaderMenuButton::OnClick() { _eventManager->Send(Events::TryOpenWindowEvent{Window()}); }

}  // namespace Tavrix::UI
