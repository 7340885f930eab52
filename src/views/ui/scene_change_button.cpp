/*
 * Turns a click into a fixed series of messages sent through the event manager. Awake only
 * installs the click action; the event manager is first used on a click, so Inject must have run
 * by then.
 */
#include "views/ui/scene_change_button.h"

#include "core/container.h"
#include "core/event_manager.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "events/screen_events.h"
#include "sound/play_sound.h"
#include "kit/click_action.h"

namespace Tavrix::UI {

void SceneChangeButton::Inject(Container& container) { _eventManager = &container.Resolve<EventManager>(); }

void SceneChangeButton::Awake() {
  Scene::Kit::SetClickAction(GetComponent<engine::Button>(), [this] { OnClick(); });
}

void SceneChangeButton::OnClick() {
  _eventManager->Send(Events::ChangeScreenEvent{NewScreen});
  _eventManager->Send(Events::TryOpenWindowEvent{TypeKey::Of<SceneChangeButton>()});
  PlaySound(*_eventManager, "ClickButton");
}

}  // namespace Tavrix::UI
