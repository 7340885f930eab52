#pragma once
// One building slot of a level template: draws the building at one level
// (its picture, or the level's template object at `spawnObjectPoint`), the
// rubble of a building broken down to level 0, or nothing for a building not
// built yet; the broken-state effect runs while the building is broken.
// Carries the slot's attack target.

#include <memory>
#include <string>

#include "core/injectable.h"
#include "engine/base/geometry.h"
#include "engine/scene/component.h"
#include "map/map.h"

namespace engine {
class Image;
class Node;
class ParticleEmitter;
}  // namespace engine

namespace Tavrix {

struct MapManagerSettings;

namespace Raid {
class AttackRewardPoint;
}

class BuildingHelper : public engine::Component, public IInjectable {
 public:
  void Inject(Container& container) override;

  // Shows one building state; see the header comment.
  void Build(const Map::Building::Upgrade* upgrade, bool isBreak = false);

  // The picture shown (empty when none) and whether the broken effect runs.
  const std::string& ShownPicture() const;
  bool IsBrokenShown() const;
  bool HasSpawnedObject() const { return !_spawned_life.expired(); }

  // Whether a tap at window pixel `pixels` lands on this slot: on the drawn
  // part of the building's picture (grown by a finger's margin) or on its
  // plot, which counts whether or not anything stands there.
  bool TapHits(engine::PointF pixels) const;

  Raid::AttackRewardPoint* AttackPoint = nullptr;
  engine::Image* image = nullptr;
  engine::Node* spawnObjectPoint = nullptr;
  engine::ParticleEmitter* particleSystem = nullptr;

 private:
  void DestroySpawned();
  // The level's template object, made at spawnObjectPoint; null when it
  // cannot be made (logged).
  engine::Node* SpawnTemplate(const std::string& name);
  void SetEffect(bool broken);

  const MapManagerSettings* _map_settings = nullptr;
  Container* _container = nullptr;
  engine::Node* _spawned_obj = nullptr;
  std::weak_ptr<const void> _spawned_life;
};

}  // namespace Tavrix
