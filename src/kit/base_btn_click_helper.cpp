/*
 * Binds a derived component's click action to the control on its own node at creation; the event
 * bus arrives separately through Inject.
 */
#include "kit/base_btn_click_helper.h"

#include <fmt/format.h>

#include "core/argument_exception.h"
#include "core/container.h"
#include "core/event_manager.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "engine/ui/toggle.h"

namespace Tavrix::Sound {

void baseBtnClickHelper::Inject(Container& container) { _event_manager = &container.Resolve<EventManager>(); }

void baseBtnClickHelper::Awake() {
  _btn = GetNode().GetComponent<engine::Button>();
  // A Button wins over a Toggle on the same node. With a toggle _btn stays null, so derived code
  // must check it.
  if (_btn != nullptr) {
    _btn->AddListener([this] { _on_click(); });
    return;
  }
  if (auto* toggle = GetNode().GetComponent<engine::Toggle>()) {
    toggle->OnValueChanged.Add([this](bool on) {
      if (on) _on_click();
    });
    return;
  }
  throw ArgumentException(fmt::format("Cant find Button or Toggle component on {0}", GetNode().Path()));
}

}  // namespace Tavrix::Sound
