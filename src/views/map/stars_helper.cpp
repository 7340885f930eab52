/*
 * Turns the player's BuildingUpgrade events into queued star flights. The handler takes the lock
 * at once, the task's first callback starts the flight, and its second writes the total. The lock
 * is given back by Flight's Release guard, or by the task itself when this component has died
 * before its turn. Inject must run before Start, which reads the economy and subscribes.
 */
#include "views/map/stars_helper.h"

#include <string>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_manager.h"
#include "core/queue_manager.h"
#include "economy/economy_manager.h"
#include "engine/scene/scene.h"
#include "engine/time/frame_time.h"
#include "engine/ui/text_label.h"
#include "events/map_events.h"
#include "map/map_manager.h"

namespace Tavrix {

void StarsHelper::Inject(Container& container) {
  _subs.Bind(container.Resolve<EventManager>());
  _queue_manager = &container.Resolve<QueueManager>();
  _economy_manager = &container.Resolve<EconomyManager>();
  _map_manager = &container.Resolve<MapManager>();
  _lock_manager = &container.Resolve<LockManager>();
}

void StarsHelper::Start() {
  if (countLable != nullptr) countLable->SetText(std::to_string(_economy_manager->Stars()));
  _subs.Subscribe<Events::BuildingUpgrade>(this, &StarsHelper::OnBuildingUpgrade);
}

void StarsHelper::OnBuildingUpgrade(const Events::BuildingUpgrade& upgrade) {
  if (upgrade.PlayerId != MapManager::PLAYER_ID) return;
  // Read now, not when the task runs: two quick purchases that bring the total to 5 and then 6
  // show 5 for the first star and 6 for the second.
  const int stars = _economy_manager->Stars();
  const int num = upgrade.BuildingNum;
  // A purchase that completed the map names no upgrade: the village still
  // on show is the finished map, one before the current one.
  std::optional<int32_t> drawnMap;
  // With current map 3 the building is looked up on map 2.
  if (upgrade.Upgrade == nullptr) drawnMap = _map_manager->GetLevelMap(MapManager::PLAYER_ID) - 1;
  _lock_manager->Lock<Events::BuildingUpgrade>();
  const auto alive = Lifetime();
  // Copied so that the task can unlock without touching this component after its death.
  LockManager* locks = _lock_manager;
  _queue_manager->AddToQueue<Events::BuildingUpgrade>(
      [this, alive, locks, num, drawnMap] {
        if (alive.expired()) {
          locks->Unlock<Events::BuildingUpgrade>();
          return;
        }
        StartRoutine(Flight(StartPoint(num, drawnMap)));
      },
      [this, alive, stars] {
        if (!alive.expired() && countLable != nullptr) countLable->SetText(std::to_string(stars));
      },
      addStarAnimTime, std::nullopt, 1);
}

engine::PointF StarsHelper::StartPoint(int buildNum, std::optional<int32_t> mapIndex) const {
  engine::Node* parent = GetNode().Parent();
  const std::optional<engine::PointF> p = _map_manager->GetBuildingPosition(buildNum, mapIndex);
  // Without a position or a space to convert it, the star starts on the counter itself.
  if (!p || villageSpace == nullptr || parent == nullptr) return GetNode().LocalPosition();
  const engine::PointF world = villageSpace->LocalToWorld().Apply(*p);
  return parent->LocalToWorld().Inverse().Apply(world);
}

engine::Routine StarsHelper::Flight(engine::PointF from) {
  // Releases the lock when the flight lands, or when the counter is
  // destroyed in flight (the routine stops with it).
  struct Release {
    LockManager* locks;
    ~Release() { locks->Unlock<Events::BuildingUpgrade>(); }
  } release{_lock_manager};

  engine::Node* parent = GetNode().Parent();
  engine::Node* star = nullptr;
  std::weak_ptr<const void> starLife;
  if (starAnimTemplate && parent != nullptr) {
    star = &GetScene().Instantiate(starAnimTemplate, parent, "flying_star");
    star->SetLocalRotation(0);
    star->SetLocalPosition(from);
    starLife = star->Lifetime();
  }
  // Keeps the division below finite: a duration of 0 becomes 0.0001, so a 0.016 s frame gives t =
  // 160 and ends the loop.
  const float duration = addStarAnimTime > 0 ? addStarAnimTime : 0.0001f;
  const engine::FrameTime& time = GetScene().Time();
  float t = 0;
  while (t < 1) {
    if (!starLife.expired()) {
      // Read again on each frame, so the star follows a counter that moves. From x 100 to x 300, t
      // = 0.25 gives 150.
      const engine::PointF to = GetNode().LocalPosition();
      star->SetLocalPosition({from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t});
    }
    co_await engine::Wait::NextFrame();
    t += static_cast<float>(time.DeltaTime()) / duration;
  }
  if (!starLife.expired()) star->Destroy();
}

}  // namespace Tavrix
