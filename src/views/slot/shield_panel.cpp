/*
 * Shows as many shield images as the player holds, read from MapManager at the start and whenever
 * UpdateShields is called; nothing here listens for changes.
 */
#include "views/slot/shield_panel.h"

#include "core/container.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "map/map_manager.h"

namespace Tavrix::Slot {

void ShieldPanel::Inject(Container& container) { _mapManager = &container.Resolve<MapManager>(); }

void ShieldPanel::Start() { UpdateShields(); }

void ShieldPanel::UpdateShields() {
  // Before injection the count is 0, which hides the images.
  const int count = _mapManager ? _mapManager->GetCountShields(MapManager::PLAYER_ID) : 0;
  for (size_t i = 0; i < Images.size(); ++i)
    if (Images[i] != nullptr) Images[i]->GetNode().SetActive(static_cast<int>(i) < count);
}

// Counts visible images, not shields held: 5 shields on 3 images give at most 3.
int ShieldPanel::ShownCount() const {
  int shown = 0;
  for (const auto* image : Images)
    if (image != nullptr && image->GetNode().IsActive()) ++shown;
  return shown;
}

}  // namespace Tavrix::Slot
