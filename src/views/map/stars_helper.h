#pragma once
// The star counter of the map screen. For every purchase of the player it
// flies a star from the bought building to the counter (queue
// BuildingUpgrade, priority 1, holding the BuildingUpgrade lock until the
// star lands) and then shows the new total. Other changes of the stars (the
// rivals' hits at start-up) happen before it first shows the total.
//
// Scene wiring: `countLable`, `starAnimTemplate`, and `villageSpace`, a node
// whose local space is the space of the level templates (stretched over the
// village holder, pivot at the bottom-left), to place the building positions
// that MapManager gives.

#include <cstdint>
#include <optional>

#include "core/injectable.h"
#include "core/subscriptions.h"
#include "engine/base/affine.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"

namespace engine {
class TextLabel;
}

namespace Tavrix {

class EconomyManager;
class EventManager;
class LockManager;
class MapManager;
class QueueManager;

namespace Events {
struct BuildingUpgrade;
}

class StarsHelper : public engine::Component, public IInjectable {
 public:
  static constexpr float DEFAULT_ADD_STAR_ANIM_TIME = 1.0f;

  void Inject(Container& container) override;

  engine::TextLabel* countLable = nullptr;
  float addStarAnimTime = DEFAULT_ADD_STAR_ANIM_TIME;
  engine::Node::Prefab starAnimTemplate;
  engine::Node* villageSpace = nullptr;

 protected:
  void Start() override;

 private:
  void OnBuildingUpgrade(const Events::BuildingUpgrade& upgrade);
  // Where the star starts, in the space of the counter's parent: building
  // `buildNum` of map `mapIndex` (the current map when none).
  engine::PointF StartPoint(int buildNum, std::optional<int32_t> mapIndex) const;
  engine::Routine Flight(engine::PointF from);

  Subscriptions _subs;
  QueueManager* _queue_manager = nullptr;
  EconomyManager* _economy_manager = nullptr;
  MapManager* _map_manager = nullptr;
  LockManager* _lock_manager = nullptr;
};

}  // namespace Tavrix
