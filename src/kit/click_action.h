#pragma once
// Wires a button to one action: what every view does with its buttons. The
// button's earlier listeners go, so wiring again (a view enabled twice, a
// template reused) never makes a click act twice. A null button or an empty
// action leaves the button without listeners.
//
//   Kit::SetClickAction(CloseButton, [this] { Close(); });

#include <functional>

#include "engine/ui/button.h"

namespace Tavrix::Scene::Kit {

inline void SetClickAction(engine::Button* button, std::function<void()> action) {
  if (button == nullptr) return;
  button->RemoveAllListeners();
  if (action) button->AddListener(std::move(action));
}

}  // namespace Tavrix::Scene::Kit
