#pragma once
// The owner of map progression: the player's village (its map, building
// levels and broken flags, shields), the simulated rival attack at start-up,
// and the throw-away rival villages of attacks and raids.
//
// Village ids: PLAYER_ID (0) is the player, whose record is the one the save
// store persists; AddRandomPlayer makes rivals 1, 2, 3, ... kept in memory
// only. Every operation that takes a village id throws ArgumentException
// "Save data not loaded" for an id without a record.
//
// Purchases re-enter the manager: AddStars sends StarsUpdateEvent, whose
// completion check may move the player to the next map before the purchase
// announces BuildingUpgrade (which then carries no upgrade).

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "map/building_count_source.h"
#include "map/map.h"
#include "map/map_manager_settings.h"
#include "slot/slot_map_link.h"

namespace engine {
class IClock;
class StateDump;
}  // namespace engine

namespace Tavrix {

namespace Events {
struct ConfigsLoadedEvent;
struct StarsUpdateEvent;
struct Unlocked;
}  // namespace Events

class Container;
class EconomyManager;
class EventManager;
class IBuildingPositions;
class ILevelAnalytics;
class ISpinCounts;
class ITutorState;
class LockManager;
class MapSaveData;
class SaveManager;

// Serves the slot engine's map link: the map index and the shields it pays.
class MapManager final : public Slot::ISlotMapLink, public IBuildingCountSource {
 public:
  using Settings = MapManagerSettings;

  static constexpr int32_t PLAYER_ID = 0;
  // Building slots of every village record.
  static constexpr int BUILDING_SLOTS = 5;
  static constexpr int32_t MAX_SHIELDS = 3;
  // Simulated rivals strike again only after this pause since their last hit.
  static constexpr double ATTACK_PAUSE_SECONDS = 18.0 * 3600.0;

  struct Services {
    EventManager& eventManager;
    SaveManager& saveManager;
    Settings& settings;
    EconomyManager& economyManager;
    LockManager& lockManager;
    const engine::IClock& clock;  // the device clock
    const ISpinCounts* spinCounts = nullptr;
    const ITutorState* tutor = nullptr;
    ILevelAnalytics* analytics = nullptr;
    const IBuildingPositions* buildingPositions = nullptr;
  };

  MapManager();
  ~MapManager() override;
  MapManager(const MapManager&) = delete;
  MapManager& operator=(const MapManager&) = delete;

  // Takes its collaborators from the container (the device clock bound as
  // engine::IClock, else the system clock; the spin counters of ISpinCounts,
  // else of the SlotManager; the tutorial's ITutorState; the reports
  // of ILevelAnalytics, else of the AnalyticsWrapper; the level templates'
  // IBuildingPositions; each when bound) and
  // registers "MapManager" with the state dump when one is bound.
  void Inject(Container& container);
  void Inject(const Services& services);
  void RegisterStateDump(engine::StateDump& dump);

  // Start-up hook: takes the player's record, fills it on a first start,
  // runs the simulated rival attack and subscribes to the completion checks
  // and the online prices.
  void Initialize();

  int CurPlayerMapIndex() const override { return GetLevelMap(PLAYER_ID); }
  int32_t GetLevelMap(int32_t playerId = PLAYER_ID) const;
  const Map& GetCurrentMap(int32_t playerId = PLAYER_ID) const;
  const std::vector<Settings::MapSettings>& GetAllMaps() const;

  // The standing upgrade of a building; none at level 0, for a level without
  // an upgrade, or for a building number outside the map.
  const Map::Building::Upgrade* GetCurrentUpgrade(const Map& map, int buildingNum, int32_t playerId = PLAYER_ID) const;
  // What the next purchase of a building buys: the standing level when it is
  // broken (a repair), else the level above; none at the last level or for a
  // building number outside the map.
  const Map::Building::Upgrade* GetNextUpgrade(const Map& map, int buildingNum, int32_t playerId = PLAYER_ID) const;
  bool IsBuildingNumBroken(int buildingNum, int32_t playerId = PLAYER_ID) const;
  // The saved level of a building slot (0 = not built); 0 outside the slots.
  int32_t GetBuildingLevel(int buildingNum, int32_t playerId = PLAYER_ID) const;

  // Buys the next level of, or repairs, a building.
  void UpgradeBuilding(int buildNum, int32_t playerId = PLAYER_ID);
  // Moves to the next map when the current one is complete.
  void TryUpgradeMap(int32_t playerId = PLAYER_ID);
  // Moves to the next map unconditionally (not past the last one).
  void ForceUpgradeMap(int32_t playerId = PLAYER_ID);
  // False while the BuildingUpgrade lock is held; otherwise whether every
  // building of `map` stands at its last level, unbroken.
  bool IsMapComplete(const Map& map, int32_t playerId = PLAYER_ID) const;
  // Every building of the current map at its last level, a next map to go
  // to; the BuildingUpgrade lock is not asked (see IBuildingCountSource).
  bool IsCompletionPending(int32_t playerId = PLAYER_ID) const override;
  // Where building `buildNum` stands in the level template of the player's
  // current map, or of map `mapIndex` when given (template space, see
  // building_positions.h); none when the template did not publish that slot
  // or there is no such map (logged).
  std::optional<engine::PointF> GetBuildingPosition(int buildNum, std::optional<int32_t> mapIndex = {}) const;
  // No building built and none broken.
  bool IsCurMapEmpty(int32_t playerId = PLAYER_ID) const;

  // Breaks a building and takes one level off it; sends BuildAattacked.
  void AttackBuilding(int buildNum, int32_t playerId = PLAYER_ID);

  // Adds shields up to MAX_SHIELDS; `countOver` is what did not fit.
  void AddShields(int count, int& countOver, int32_t playerId);
  // The player's shields.
  void AddShields(int count, int& countOver) override { AddShields(count, countOver, PLAYER_ID); }
  int32_t GetCountShields(int32_t playerId = PLAYER_ID) const;
  // Upgrade steps reached over all maps: every level of the maps before the
  // current one plus the current levels.
  int32_t GetCountBuilding(int32_t playerId = PLAYER_ID) const override;

  // What the simulated rival attack of this start did, for the news the
  // returning player sees: every attack, those the shields absorbed, and the
  // building slots hit in order (a slot hit twice is listed twice).
  struct AttackNews {
    int32_t Attacks = 0;
    int32_t Blocked = 0;
    std::vector<int> Hit;
  };
  // None when no rival came at start-up.
  const std::optional<AttackNews>& LastAttackNews() const { return _attack_news; }

  // Creates a rival village and returns its id.
  int32_t AddRandomPlayer();

  // {"Map", "MapName", "Levels", "Broken", "Shields", "NextPrices", "Rivals",
  //  "AttackNews": {"Attacks", "Blocked", "Hit"} or null}.
  nlohmann::ordered_json DumpState() const;

 private:
  MapSaveData& Record(int32_t playerId) const;
  // The current map's progress: levels reached over levels available.
  float GetCurrentMapProgress(int32_t playerId) const;
  bool HasAllBroken(int32_t playerId) const;
  // Every building of `map` at its last level, unbroken.
  bool IsAllBuilt(const Map& map, int32_t playerId) const;
  void SimulationAttack();
  void Save();

  void OnStarsUpdate(const Events::StarsUpdateEvent& update);
  void OnUnlocked(const Events::Unlocked& unlocked);
  void OnConfigsLoaded(const Events::ConfigsLoadedEvent& loaded);

  // The collaborators; set by Inject.
  std::optional<Services> _services;
  std::optional<AttackNews> _attack_news;

  // Village id -> record. Key 0 is the save store's own record.
  std::unordered_map<int32_t, MapSaveData*> _map_save_datas;
  // Rival records.
  std::vector<std::unique_ptr<MapSaveData>> _ownedRecords;
  bool _initialized = false;
};

}  // namespace Tavrix
