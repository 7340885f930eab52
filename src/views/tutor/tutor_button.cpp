/*
 * Turns a press of the node's Button into an event that carries this component's step number.
 * Inject has to run before the first press, because OnClick uses the event manager without a
 * check.
 */
#include "views/tutor/tutor_button.h"

#include "core/container.h"
#include "core/event_manager.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "events/screen_events.h"
#include "kit/click_action.h"

namespace Tavrix::Tutor {

void TutorButton::Inject(Container& container) { _eventManager = &container.Resolve<EventManager>(); }

void TutorButton::Awake() {
  _button = GetComponent<engine::Button>();
  // Without a Button no click action is installed, so this component never sends its event.
  if (_button == nullptr) {
    engine::log::Error("TutorButton on {} has no Button", GetNode().Path());
    return;
  }
  Scene::Kit::SetClickAction(_button, [this] { OnClick(); });
}

void TutorButton::OnClick() {
  Events::TuturButtonClickEvent click;
  click.Step = Step;
  _eventManager->Send(click);
}

}  // namespace Tavrix::Tutor
