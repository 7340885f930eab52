/*
 * Shows the map-complete popup and ties its lock to _held: Open sets the flag, while Close and
 * OnDisable both clear it through Release.
 */
#include "views/map/finish_map_popup.h"

#include "core/container.h"
#include "core/lock_manager.h"
#include "engine/scene/node.h"
#include "engine/ui/button.h"
#include "kit/popup_motion.h"
#include "map/map_view_keys.h"
#include "kit/click_action.h"

namespace Tavrix {

void FinishMapPopup::Inject(Container& container) { _lock_manager = &container.Resolve<LockManager>(); }

void FinishMapPopup::Open(std::function<void()> onClose) {
  // Opening again while held takes no second lock, so a single Release is enough.
  if (!_held) {
    _lock_manager->Lock<FinishMapPopup>();
    _held = true;
  }
  Scene::Kit::ShowPopup(GetNode());
  if (closeBtn == nullptr) return;
  Scene::Kit::SetClickAction(closeBtn, std::move(onClose));
  closeBtn->AddListener([this] { Close(); });
}

void FinishMapPopup::Close() {
  Release();
  Scene::Kit::HidePopup(GetNode());
}

void FinishMapPopup::OnDisable() { Release(); }

void FinishMapPopup::Release() {
  if (!_held) return;
  // The flag falls before Unlock, so IsOpen is already false during that call.
  _held = false;
  _lock_manager->Unlock<FinishMapPopup>();
}

TypeKey FinishMapPopupKey() { return TypeKey::Of<FinishMapPopup>(); }

}  // namespace Tavrix
