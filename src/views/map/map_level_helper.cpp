/*
 * Draws one village's buildings into the slots of a level and keeps them in step with upgrade and
 * attack events. Start subscribes and draws the current levels; later events for the same player
 * redraw a single slot. An attack redraws at once, while an upgrade takes a lock and goes through
 * the queue, which shows the effect first and the new level after it. The queued work can outlive
 * the component, so it checks a lifetime token before touching it. Tap lookup and mini-game arming
 * use the same slot list.
 */
#include "views/map/map_level_helper.h"

#include <algorithm>
#include <string>

#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_manager.h"
#include "core/queue_manager.h"
#include "core/tween_helper.h"
#include "engine/anim/node_tweens.h"
#include "engine/base/log.h"
#include "engine/scene/scene.h"
#include "events/map_events.h"
#include "views/map/building_helper.h"
#include "map/map_manager.h"
#include "raid/attack_manager.h"
#include "views/map/attack_reward_point.h"
#include "raid/raid_manager.h"
#include "views/map/raid_reward_point.h"

namespace Tavrix {

void MapLevelHelper::Inject(Container& container) {
  _subs.Bind(container.Resolve<EventManager>());
  _map_manager = &container.Resolve<MapManager>();
  _queue_manager = &container.Resolve<QueueManager>();
  _lock_manager = &container.Resolve<LockManager>();
  _raid_manager = &container.Resolve<Raid::RaidManager>();
  _attack_manager = &container.Resolve<Raid::AttackManager>();
}

void MapLevelHelper::Start() {
  _subs.Subscribe<Events::BuildingUpgrade>(this, &MapLevelHelper::OnBuildingUpgrade);
  _subs.Subscribe<Events::BuildAattacked>(this, &MapLevelHelper::OnBuildAattacked);
  LoadBuildings();
}

void MapLevelHelper::LoadBuildings() {
  // Saved with the drawing, so FinishingUpgrade can later tell that the village has moved to
  // another map.
  _map_index = _map_manager->GetLevelMap(_player_id);
  const Map& map = _map_manager->GetCurrentMap(_player_id);
  const size_t count = map.Buildings.size();
  // Too few slots is logged, not fatal: with 4 slots and 5 buildings the first 4 are drawn and the
  // fifth is left out.
  if (buildings.size() < count) {
    engine::log::Error("Buildings count < data.Buildings count ({} < {} on {})", buildings.size(), count,
                       GetNode().Path());
  }
  for (size_t i = 0; i < buildings.size(); ++i) {
    BuildingHelper* slot = buildings[i];
    if (slot == nullptr) continue;
    const int num = static_cast<int>(i);
    if (i < count) {
      slot->Build(_map_manager->GetCurrentUpgrade(map, num, _player_id),
                  _map_manager->IsBuildingNumBroken(num, _player_id));
    } else {
      slot->Build(nullptr, false);  // a slot the map does not use stays empty
    }
  }
}

std::optional<engine::PointF> MapLevelHelper::GetBuildingPosition(int buildNum) const {
  if (buildNum < 0 || buildNum >= static_cast<int>(buildings.size()) || buildings[buildNum] == nullptr) {
    return std::nullopt;
  }
  return buildings[static_cast<size_t>(buildNum)]->GetNode().WorldPosition();
}

const Map::Building::Upgrade* MapLevelHelper::FinishingUpgrade(int buildNum) const {
  // The village moved on to its next map inside the purchase: this level
  // still draws the finished map, whose buildings all stand at their last
  // level.
  if (_map_manager->GetLevelMap(_player_id) == _map_index) return nullptr;
  const auto& maps = _map_manager->GetAllMaps();
  if (_map_index < 0 || _map_index >= static_cast<int32_t>(maps.size())) return nullptr;
  const auto& drawn = maps[static_cast<size_t>(_map_index)].Map.Buildings;
  if (buildNum < 0 || buildNum >= static_cast<int>(drawn.size())) return nullptr;
  const auto& levels = drawn[static_cast<size_t>(buildNum)].Upgrades;
  // OnBuildingUpgrade hands this pointer to a queued task, so the upgrade data must stay in place
  // until that task ends.
  return levels.empty() ? nullptr : &levels.back();
}

void MapLevelHelper::OnBuildingUpgrade(const Events::BuildingUpgrade& upgrade) {
  if (upgrade.PlayerId != _player_id) return;
  const int num = upgrade.BuildingNum;
  // A purchase that completes the map reports no upgrade (the next map has
  // none yet); the level drawn here still shows that last level being built.
  const bool finishing = upgrade.Upgrade == nullptr;
  const Map::Building::Upgrade* level = finishing ? FinishingUpgrade(num) : upgrade.Upgrade;
  // Leaves before the lock is taken; past this point the queued task has to release it.
  if (level == nullptr) return;
  _lock_manager->Lock<Events::BuildingUpgrade>();
  // The level may be gone before the task ends (a map change, the end of a
  // mini-game): then only the lock is released.
  const auto alive = Lifetime();
  // Copied out of the component because the finishing step must unlock even when `this` is gone.
  LockManager* locks = _lock_manager;
  _queue_manager->AddToQueue<Events::BuildingUpgrade>(
      [this, alive, num] {
        if (!alive.expired()) SpawnUpgradeEffect(num);
      },
      [this, alive, locks, num, level, finishing] {
        if (!alive.expired() && num >= 0 && num < static_cast<int>(buildings.size()) && buildings[num] != nullptr) {
          // The broken state is looked up by number and player, not by map, so it is not asked for
          // a finished map, whose building is drawn whole.
          buildings[num]->Build(level, !finishing && _map_manager->IsBuildingNumBroken(num, _player_id));
        }
        locks->Unlock<Events::BuildingUpgrade>();
      },
      upgradeAnimTime, std::nullopt, 0);
}

void MapLevelHelper::SpawnUpgradeEffect(int buildNum) {
  const std::optional<engine::PointF> at = GetBuildingPosition(buildNum);
  if (!upgradedAnim || !at) return;
  engine::Node& effect = GetScene().Instantiate(upgradedAnim, &GetNode(), "upgrade_effect");
  effect.SetWorldPosition(*at);
  effect.SetLocalRotation(0);
  // A pop out of the building, then a fade over the rest of its time.
  effect.SetLocalScale({0.3f, 0.3f});
  // At the default 1.5 s the pop is min(0.45, 0.6) = 0.45 s and the fade 1.05 s; at 1 s they are
  // 0.4 s and 0.6 s.
  const float pop = std::min(0.45f, upgradeAnimTime * 0.4f);
  engine::SequencePtr seq = TweenHelper::CreateSequence();
  seq->Append(engine::tween::ScaleTo(effect, 1.0f, pop).SetEase(engine::Ease::OutBack));
  seq->Append(engine::tween::Fade(effect, 0.0f, std::max(0.05f, upgradeAnimTime - pop)));
  const auto life = effect.Lifetime();
  engine::Node* node = &effect;
  // The lambda takes parameters instead of captures: parameters are copied into the coroutine,
  // while captures would die with the temporary lambda as the routine still waits.
  StartRoutine([](engine::Node* fx, std::weak_ptr<const void> fxLife, float seconds) -> engine::Routine {
    co_await engine::Wait::Seconds(seconds);
    // The effect may already have been destroyed by then; the raw pointer is used only while its
    // token lives.
    if (!fxLife.expired()) fx->Destroy();
  }(node, life, upgradeAnimTime));
}

std::optional<int> MapLevelHelper::BuildingAtTap(engine::PointF pixels) const {
  // Slots past the map's building count are drawn empty and must not take taps: 5 slots on a
  // 4-building map test 0 to 3.
  const size_t used = std::min(buildings.size(), _map_manager->GetCurrentMap(_player_id).Buildings.size());
  std::optional<int> hit;
  int front = -1;
  for (size_t i = 0; i < used; ++i) {
    const BuildingHelper* slot = buildings[i];
    if (slot == nullptr || !slot->TapHits(pixels)) continue;
    // Slots share one parent, drawn back to front.
    const int order = slot->GetNode().SiblingIndex();
    // Starting from -1 lets sibling 0 win; if slots at sibling 1 and 3 are both hit, the one at 3
    // is returned, whatever their slot numbers.
    if (order > front) {
      front = order;
      hit = static_cast<int>(i);
    }
  }
  return hit;
}

void MapLevelHelper::OnBuildAattacked(const Events::BuildAattacked& attacked) {
  if (attacked.PlayerId != _player_id) return;
  const int num = attacked.BuildingNum;
  if (num < 0 || num >= static_cast<int>(buildings.size()) || buildings[num] == nullptr) return;
  buildings[num]->Build(attacked.Upgrade, _map_manager->IsBuildingNumBroken(num, _player_id));
}

void MapLevelHelper::InitAttack() {
  // The attack is set up in the manager before the targets are given a callback that asks it for
  // rewards.
  _attack_manager->InitAttack();
  Raid::AttackManager* attack = _attack_manager;
  for (size_t i = 0; i < buildings.size(); ++i) {
    if (buildings[i] == nullptr || buildings[i]->AttackPoint == nullptr) continue;
    // The callback holds only the manager pointer, so it does not depend on this component.
    buildings[i]->AttackPoint->InitReward(
        [attack](int32_t playerId, int buildNum) { return attack->ApplyAttackReward(playerId, buildNum); }, _player_id,
        static_cast<int>(i));
  }
}

void MapLevelHelper::InitRaid() {
  _raid_manager->InitRaid();
  Raid::RaidManager* raid = _raid_manager;
  for (Raid::RaidRewardPoint* point : raidRewardPoints) {
    if (point != nullptr) point->InitReward([raid] { return raid->ApplyRaidReward(); });
  }
}

bool ArmRivalLevel(engine::Node& level, TypePrize kind) {
  auto* helper = level.GetComponent<MapLevelHelper>();
  if (helper == nullptr) {
    engine::log::Error("RaidAttackSceneHelper: {0} has no MapLevelHelper", level.Path());
    return false;
  }
  if (kind == TypePrize::Raid) {
    helper->InitRaid();
    return true;
  }
  // Any kind other than Raid ends up here.
  helper->InitAttack();
  for (size_t i = 0; i < helper->buildings.size(); ++i) {
    BuildingHelper* building = helper->buildings[i];
    if (building != nullptr && building->AttackPoint != nullptr)
      building->AttackPoint->GetNode().SetName("attack_target_" + std::to_string(i));
  }
  return true;
}

}  // namespace Tavrix
