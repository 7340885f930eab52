#pragma once
// The root of a level template: one village drawn on one map. It draws the
// buildings of village `_player_id` at their levels when it starts, plays
// the upgrade effect and then the new level for each purchase of that
// village (queue BuildingUpgrade, priority 0, holding the BuildingUpgrade
// lock until the new level is drawn; also for the purchase that completes
// the map it draws, whose event names no upgrade), redraws a building hit in an attack at
// once, and arms the attack targets and dig spots for the mini-games.
//
// Templates are made by MapLevelHelper::Factory (IMapLevelHelperFactory),
// which sets the player id before the first frame.

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/injectable.h"
#include "core/type_prize.h"
#include "core/subscriptions.h"
#include "engine/base/affine.h"
#include "engine/scene/component.h"
#include "engine/scene/node.h"
#include "map/map.h"

namespace Tavrix {

class BuildingHelper;
class EventManager;
class IMapLevelHelperFactory;
class LockManager;
class MapManager;
class QueueManager;

namespace Events {
struct BuildAattacked;
struct BuildingUpgrade;
}  // namespace Events

namespace Raid {
class AttackManager;
class RaidManager;
class RaidRewardPoint;
}  // namespace Raid

// Arms the level rooted at `level` for an attack (InitAttack, each slot's
// target named "attack_target_<slot>" for scripted taps) or a raid
// (InitRaid); false, with an error logged, when `level` has no MapLevelHelper.
bool ArmRivalLevel(engine::Node& level, TypePrize kind);

class MapLevelHelper : public engine::Component, public IInjectable {
 public:
  using Factory = IMapLevelHelperFactory;

  static constexpr float DEFAULT_UPGRADE_ANIM_TIME = 1.5f;

  void Inject(Container& container) override;

  int32_t PlayerId() const { return _player_id; }
  // Set by the factory before the first frame.
  void SetPlayerId(int32_t playerId) { _player_id = playerId; }

  // World position (canvas units) of building slot `buildNum`; none outside
  // the slots.
  std::optional<engine::PointF> GetBuildingPosition(int buildNum) const;
  // The building slot a tap at window pixel `pixels` lands on (its building
  // or its plot; the one drawn in front where two overlap); none elsewhere.
  std::optional<int> BuildingAtTap(engine::PointF pixels) const;
  // Starts an attack and arms every slot's target with the attack manager.
  void InitAttack();
  // Starts a raid and arms every dig spot with the raid manager.
  void InitRaid();

  std::vector<BuildingHelper*> buildings;
  std::vector<Raid::RaidRewardPoint*> raidRewardPoints;
  float upgradeAnimTime = DEFAULT_UPGRADE_ANIM_TIME;
  engine::Node::Prefab upgradedAnim;

 protected:
  void Start() override;

 private:
  void LoadBuildings();
  void OnBuildingUpgrade(const Events::BuildingUpgrade& upgrade);
  void OnBuildAattacked(const Events::BuildAattacked& attacked);
  void SpawnUpgradeEffect(int buildNum);
  // The last level of building `buildNum` of the map this level draws, when
  // the village has moved on to another map since; otherwise none.
  const Map::Building::Upgrade* FinishingUpgrade(int buildNum) const;

  Subscriptions _subs;
  MapManager* _map_manager = nullptr;
  QueueManager* _queue_manager = nullptr;
  LockManager* _lock_manager = nullptr;
  Raid::RaidManager* _raid_manager = nullptr;
  Raid::AttackManager* _attack_manager = nullptr;
  int32_t _player_id = 0;
  int32_t _map_index = -1;  // the village's map when its buildings were drawn
};

}  // namespace Tavrix
