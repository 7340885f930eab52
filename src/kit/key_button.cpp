/*
 * Turns a key press into a button click and claims the matching release, passing on other events.
 */
#include "kit/key_button.h"

#include "engine/scene/node.h"
#include "engine/scene/tap_aim.h"
#include "engine/ui/button.h"

namespace Tavrix::Scene::Kit {

bool KeyButton::OnKey(const engine::KeyEvent& key) {
  if (key.name != _key) return false;
  if (!key.down) {
    // Cleared on release, so a second release is not claimed.
    const bool ours = _pressed;
    _pressed = false;
    return ours;
  }
  engine::Button* button = GetComponent<engine::Button>();
  if (button == nullptr || !button->Interactable() || !engine::TapReaches(GetNode())) return false;
  _pressed = true;
  button->Click();
  return true;
}

}  // namespace Tavrix::Scene::Kit
