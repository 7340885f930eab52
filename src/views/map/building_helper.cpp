/*
 * Switches a building slot between its pictures, template object, rubble and empty state, and
 * tests taps against it. Each Build first destroys the object spawned by the previous one, then
 * sets the picture, the node's visibility and the effect to match the new state. ShownPicture and
 * IsBrokenShown read that state back from the scene nodes instead of keeping copies.
 */
#include "views/map/building_helper.h"

#include <cmath>

#include "core/container.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_emitter.h"
#include "map/map_manager_settings.h"
#include "views/map/map_picture_bounds.h"
#include "kit/prefab_registry.h"

namespace Tavrix {

void BuildingHelper::Inject(Container& container) {
  _map_settings = &container.Resolve<MapManagerSettings>();
  _container = &container;
}

void BuildingHelper::Build(const Map::Building::Upgrade* upgrade, bool isBreak) {
  DestroySpawned();
  if (upgrade != nullptr) {
    GetNode().SetActive(true);
    if (!upgrade->Template.empty()) {
      _spawned_obj = SpawnTemplate(upgrade->Template);
      // Watches the node's life, so DestroySpawned can tell whether the raw pointer is still good.
      if (_spawned_obj != nullptr) _spawned_life = _spawned_obj->Lifetime();
      if (image != nullptr) image->GetNode().SetActive(false);
    } else if (image != nullptr) {
      image->SetPicture(upgrade->Sprite);
      image->GetNode().SetActive(true);
    }
    SetEffect(isBreak);
    return;
  }
  // Without an upgrade, isBreak separates a building broken to nothing from one never built.
  if (isBreak) {
    // The rubble is shown even where a template object had hidden the picture.
    if (image != nullptr) {
      image->SetPicture(_map_settings != nullptr ? _map_settings->DestroyedSprite : "");
      image->GetNode().SetActive(true);
    }
    GetNode().SetActive(true);
    SetEffect(true);
    return;
  }
  if (image != nullptr) image->GetNode().SetActive(false);
  SetEffect(false);
  GetNode().SetActive(false);
}

const std::string& BuildingHelper::ShownPicture() const {
  static const std::string none;
  // A hidden slot shows nothing even if its image node is still switched on, so both flags count.
  if (image == nullptr || !image->GetNode().ActiveSelf() || !GetNode().ActiveSelf()) return none;
  return image->Picture();
}

bool BuildingHelper::TapHits(engine::PointF pixels) const {
  // The plot: the patch of ground around the spawn point, where the
  // building's base stands (slot space, y up).
  constexpr float PLOT_HALF_WIDTH = 160, PLOT_BELOW = 90, PLOT_ABOVE = 170;
  const engine::Node& plot = spawnObjectPoint != nullptr ? *spawnObjectPoint : GetNode();
  const engine::PointF atPlot = plot.ScreenToLocal(pixels);
  if (std::abs(atPlot.x) <= PLOT_HALF_WIDTH && atPlot.y >= -PLOT_BELOW && atPlot.y <= PLOT_ABOVE) return true;
  if (image == nullptr || !image->GetNode().ActiveInHierarchy() || image->Picture().empty()) return false;
  // The picture's drawing, as fractions of its canvas (y down).
  const engine::Node& picture = image->GetNode();
  const engine::RectF rect = picture.Rect();
  if (rect.w <= 0 || rect.h <= 0) return false;
  const engine::PointF local = picture.ScreenToLocal(pixels);
  const float fx = (local.x - rect.x) / rect.w;
  // Local y grows upwards but the bounds count down from the top: with rect.y -50, height 100 and
  // local.y 30, fy is 1 - 0.8 = 0.2.
  const float fy = 1.0f - (local.y - rect.y) / rect.h;
  constexpr float MARGIN = 0.04f;
  const Scene::PictureBounds drawn = Scene::BuildingPictureBounds(image->Picture()).value_or(Scene::PictureBounds{});
  // The margin is a fraction of the canvas: on a picture 200 wide, 0.04 adds 8 units on each side.
  return fx >= drawn.left - MARGIN && fx <= drawn.right + MARGIN && fy >= drawn.top - MARGIN &&
         fy <= drawn.bottom + MARGIN;
}

bool BuildingHelper::IsBrokenShown() const { return particleSystem != nullptr && particleSystem->IsEmitting(); }

void BuildingHelper::DestroySpawned() {
  // The object may already have gone with its parent; destroying it through the stale pointer
  // would touch freed memory.
  if (!_spawned_life.expired()) _spawned_obj->Destroy();
  _spawned_obj = nullptr;
  _spawned_life.reset();
}

void BuildingHelper::SetEffect(bool broken) {
  if (particleSystem == nullptr) return;
  if (broken) {
    // Rebuilding a slot that is still broken leaves the running effect alone instead of starting
    // it again.
    if (!particleSystem->IsEmitting()) particleSystem->Play();
  } else {
    particleSystem->Stop();
  }
}

engine::Node* BuildingHelper::SpawnTemplate(const std::string& name) {
  // At the spawn point's position and rotation, as its child.
  engine::Node& parent = spawnObjectPoint != nullptr ? *spawnObjectPoint : GetNode();
  return Scene::PrefabRegistry::Global().Create(name, parent);
}

}  // namespace Tavrix
