#include "views/map/building_helper.h"

#include "core/container.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "engine/ui/image.h"
#include "engine/ui/particle_emitter.h"
#include "map/map_manager_settings.h"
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
      if (_spawned_obj != nullptr) _spawned_life = _spawned_obj->Lifetime();
      if (image != nullptr) image->GetNode().SetActive(false);
    } else if (image != nullptr) {
      image->SetPicture(upgrade->Sprite);
      image->GetNode().SetActive(true);
    }
    SetEffect(isBreak);
    return;
  }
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
  if (image == nullptr || !image->GetNode().ActiveSelf() || !GetNode().ActiveSelf()) return none;
  return image->Picture();
}

bool BuildingHelper::IsBrokenShown() const { return particleSystem != nullptr && particleSystem->IsEmitting(); }

void BuildingHelper::DestroySpawned() {
  if (!_spawned_life.expired()) _spawned_obj->Destroy();
  _spawned_obj = nullptr;
  _spawned_life.reset();
}

void BuildingHelper::SetEffect(bool broken) {
  if (particleSystem == nullptr) return;
  if (broken) {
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
