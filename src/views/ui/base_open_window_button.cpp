/*
 * Asks for a window to be opened when the node's Button is clicked. Each button type supplies only
 * the window's key through Window(), while the base class hooks up the click, sends the request
 * and plays the sound. Inject must run before the first click.
 */
#include "views/ui/base_open_window_button.h"

#include "core/container.h"
#include "core/event_manager.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "events/screen_events.h"
#include "sound/sound_view_keys.h"
#include "views/ui/menu_panel.h"
#include "sound/play_sound.h"
#include "kit/click_action.h"

namespace Tavrix::UI {

void BaseOpenWindowButton::Inject(Container& container) { _eventManager = &container.Resolve<EventManager>(); }

void BaseOpenWindowButton::Awake() {
  Scene::Kit::SetClickAction(GetComponent<engine::Button>(), [this] { OnClick(); });
}

void BaseOpenWindowButton::OnClick() {
  _eventManager->Send(Events::TryOpenWindowEvent{Window()});
  PlaySound(*_eventManager, "ClickButton");
}

TypeKey OpenMainPanelButton::Window() const { return TypeKey::Of<MenuPanel>(); }
// The key comes from a function, so the SettingWindow class itself is not needed here.
TypeKey OpenSettingWindowButton::Window() const { return Sound::SettingWindowKey(); }
TypeKey HeaderMenuButton::Window() const { return TypeKey::Of<MenuPanel>(); }

// Sends the same request as the base version but plays no "ClickButton".
void HeaderMenuButton::OnClick() { _eventManager->Send(Events::TryOpenWindowEvent{Window()}); }

}  // namespace Tavrix::UI
