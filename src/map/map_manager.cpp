/*
 * Runs map progression on village records reached through Record, with the map settings giving
 * buildings, level counts and prices. Initialize repairs the stored record, plays the rival attack
 * and only then subscribes to events. A purchase pays, changes the level and the broken flag and
 * adds a star, which triggers a completion check that can replace the level lists in the middle of
 * the call. A completion held back by the BuildingUpgrade lock is tried again on the unlock event.
 * Inject has to come before Initialize, and Initialize before any call that names the player's
 * village.
 */
#include "map/map_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/argument_exception.h"
#include "core/container.h"
#include "core/event_manager.h"
#include "core/lock_events.h"
#include "core/lock_manager.h"
#include "core/rand_utils.h"
#include "core/saturating.h"
#include "core/save_manager.h"
#include "core/stored_range.h"
#include "economy/economy_manager.h"
#include "engine/base/log.h"
#include "engine/data/state_dump.h"
#include "engine/time/clock.h"
#include "events/config_events.h"
#include "events/economy_events.h"
#include "events/map_events.h"
#include "map/building_positions.h"
#include "map/map_collaborators.h"
#include "map/map_save_data.h"

namespace Tavrix {
namespace {

// Stands in for the current map when the settings hold none (a wiring
// fault): a map without buildings, which nothing can be bought on.
const Map& NoMap() {
  static const Map empty;
  return empty;
}

// Searches by the Level field, not by position, so a level the settings do not list gives null.
// The pointer leads into the settings' own list and stays valid only while that list is not
// resized.
const Map::Building::Upgrade* FindLevel(const Map::Building& building, int32_t level) {
  for (const auto& upgrade : building.Upgrades) {
    if (upgrade.Level == level) return &upgrade;
  }
  return nullptr;
}

// Whole seconds from `from` to `to`, the fraction cut off, within the int range.
int32_t WholeSecondsBetween(const engine::DateTime& from, const engine::DateTime& to) {
  const double seconds = std::trunc(to.SecondsSince(from));
  constexpr double kMax = std::numeric_limits<int32_t>::max();
  constexpr double kMin = std::numeric_limits<int32_t>::min();
  // Casting a double outside the int range is undefined behaviour, hence the clamp first. 61.9
  // seconds become 61, and a clock set back gives a negative count.
  return static_cast<int32_t>(std::clamp(seconds, kMin, kMax));
}

bool InSlots(int buildNum) { return buildNum >= 0 && buildNum < MapManager::BUILDING_SLOTS; }

// Signed, so that it compares with stored levels without a sign conversion.
int32_t UpgradeCount(const Map::Building& building) { return static_cast<int32_t>(building.Upgrades.size()); }

}  // namespace

MapManager::MapManager() = default;
// Defined here and not in the header, where MapSaveData is only declared: destroying the owned
// rival records needs the complete type.
MapManager::~MapManager() = default;

void MapManager::Inject(Container& container) {
  Inject(Services{container.Resolve<EventManager>(), container.Resolve<SaveManager>(), container.Resolve<Settings>(),
                  container.Resolve<EconomyManager>(), container.Resolve<LockManager>(),
                  container.Resolve<engine::IClock>(), &container.Resolve<ISpinCounts>(),
                  &container.Resolve<ITutorState>(), &container.Resolve<ILevelAnalytics>(),
                  &container.Resolve<IBuildingPositions>()});
  RegisterStateDump(container.Resolve<engine::StateDump>());
}

// Services holds references and so cannot be assigned; emplace builds it in place, also when
// Inject is called again.
void MapManager::Inject(const Services& services) { _services.emplace(services); }

void MapManager::RegisterStateDump(engine::StateDump& dump) {
  // The callback captures `this`, so the manager has to outlive any dump taken through it.
  dump.Register("MapManager", [this] { return DumpState(); });
}

void MapManager::Initialize() {
  if (_initialized) return;
  _initialized = true;
  if (_services->settings.Maps.empty()) engine::log::Warning("MapManager: the map settings hold no maps");

  MapSaveData* record = &_services->saveManager.Record<MapSaveData>();
  // A record without a progress list marks a first start: the level list is made, the start of map
  // 0 is reported and both local timers begin now, so later reports measure from here.
  if (!record->BuildingsProgress) {
    record->BuildingsProgress = std::vector<int32_t>(BUILDING_SLOTS, 0);
    if (_services->analytics != nullptr) _services->analytics->LevelStart(0);
    record->DateTimeLastStartMap = _services->clock.LocalNow();
    record->DateTimeLastUpgradeBuilding = _services->clock.LocalNow();
  }
  // Registered before the checks below, because GetCurrentMap and SimulationAttack look the player
  // up through Record.
  _map_save_datas[PLAYER_ID] = record;
  if (!record->BuildingsBroken) record->BuildingsBroken = std::vector<bool>(BUILDING_SLOTS, false);
  // SimulationAttack relies on a shield count of 0 or more, both for its random range and for its
  // news.
  ClampStored("MapManager", "CountShield", record->CountShield, 0, MAX_SHIELDS);
  // Device clock: a last attack ahead of now (the clock was set ahead, or a
  // damaged save) would hold the rivals off until that date.
  const engine::DateTime utcNow = _services->clock.UtcNow();
  if (record->DateTimeLastAttack.InstantTicks() > utcNow.InstantTicks()) {
    engine::log::Error("MapManager: the stored DateTimeLastAttack {} lies ahead of now {}; now is used",
                       record->DateTimeLastAttack.ToIsoString(), utcNow.ToIsoString());
    record->DateTimeLastAttack = utcNow;
  }

  // A stored record from another version of the game may not fit the maps
  // in play: keep what fits rather than read past the lists.
  if (record->BuildingsProgress->size() != BUILDING_SLOTS || record->BuildingsBroken->size() != BUILDING_SLOTS) {
    engine::log::Error("MapManager: the stored village has {} levels and {} broken flags; {} of each are kept",
                       record->BuildingsProgress->size(), record->BuildingsBroken->size(), BUILDING_SLOTS);
    record->BuildingsProgress->resize(BUILDING_SLOTS, 0);
    record->BuildingsBroken->resize(BUILDING_SLOTS, false);
  }
  ClampStoredEach("MapManager", "BuildingsProgress", *record->BuildingsProgress, 0);
  // With no maps this is 0, not -1, which keeps the clamp range below valid; GetCurrentMap then
  // falls back to the empty map.
  const int32_t lastMap = std::max(0, static_cast<int32_t>(_services->settings.Maps.size()) - 1);
  if (record->CurrentMap < 0 || record->CurrentMap > lastMap) {
    engine::log::Error("MapManager: the stored map index {} is outside the maps; map {} is used", record->CurrentMap,
                       std::clamp(record->CurrentMap, 0, lastMap));
    record->CurrentMap = std::clamp(record->CurrentMap, 0, lastMap);
  }
  // Read only after the map index is within range, since the level limits come from that map. A
  // stored level 5 on a building with 3 upgrades becomes 3; left at 5, it would match no upgrade
  // and push the progress above 1.
  const Map& map = GetCurrentMap(PLAYER_ID);
  for (size_t slot = 0; slot < map.Buildings.size() && slot < BUILDING_SLOTS; ++slot) {
    int32_t& level = (*record->BuildingsProgress)[slot];
    const int32_t last = UpgradeCount(map.Buildings[slot]);
    if (level > last) {
      engine::log::Error("MapManager: the stored level {} of building {} is above its last level {}; {} is used", level,
                         slot, last, last);
      level = last;
    }
  }

  // Runs on the repaired record and before the subscriptions, so nothing the attack sends can
  // start a completion check through this manager's handlers.
  SimulationAttack();

  _services->eventManager.Subscribe<Events::StarsUpdateEvent>(this, &MapManager::OnStarsUpdate);
  _services->eventManager.Subscribe<Events::Unlocked>(this, &MapManager::OnUnlocked);
  _services->eventManager.Subscribe<Events::ConfigsLoadedEvent>(this, &MapManager::OnConfigsLoaded);
}

// Const, yet it hands out a record that can be changed: the table holds pointers, and only the
// table itself is const here.
MapSaveData& MapManager::Record(int32_t playerId) const {
  const auto found = _map_save_datas.find(playerId);
  if (found == _map_save_datas.end()) throw ArgumentException("Save data not loaded");
  return *found->second;
}

void MapManager::Save() { _services->saveManager.ForceSave(); }

int32_t MapManager::GetLevelMap(int32_t playerId) const { return Record(playerId).CurrentMap; }

const Map& MapManager::GetCurrentMap(int32_t playerId) const {
  const int32_t index = Record(playerId).CurrentMap;
  if (index < 0 || index >= static_cast<int32_t>(_services->settings.Maps.size())) return NoMap();
  return _services->settings.Maps[static_cast<size_t>(index)].Map;
}

const std::vector<MapManager::Settings::MapSettings>& MapManager::GetAllMaps() const {
  return _services->settings.Maps;
}

// The record is looked up before the slot is checked, so an unknown village throws even for a slot
// out of range.
int32_t MapManager::GetBuildingLevel(int buildingNum, int32_t playerId) const {
  const MapSaveData& record = Record(playerId);
  if (!InSlots(buildingNum)) return 0;
  return (*record.BuildingsProgress)[static_cast<size_t>(buildingNum)];
}

bool MapManager::IsBuildingNumBroken(int buildingNum, int32_t playerId) const {
  const MapSaveData& record = Record(playerId);
  if (!InSlots(buildingNum)) return false;
  return (*record.BuildingsBroken)[static_cast<size_t>(buildingNum)];
}

// The building number is checked against `map`, the level comes from the village's record. Pass
// the map the village stands on, or the level is looked up among another map's upgrades.
const Map::Building::Upgrade* MapManager::GetCurrentUpgrade(const Map& map, int buildingNum, int32_t playerId) const {
  const int32_t level = GetBuildingLevel(buildingNum, playerId);
  if (buildingNum < 0 || buildingNum >= static_cast<int>(map.Buildings.size()) || level == 0) return nullptr;
  return FindLevel(map.Buildings[static_cast<size_t>(buildingNum)], level);
}

const Map::Building::Upgrade* MapManager::GetNextUpgrade(const Map& map, int buildingNum, int32_t playerId) const {
  const int32_t level = GetBuildingLevel(buildingNum, playerId);
  if (buildingNum < 0 || buildingNum >= static_cast<int>(map.Buildings.size())) return nullptr;
  const Map::Building& building = map.Buildings[static_cast<size_t>(buildingNum)];
  // A building of 3 upgrades at level 2 gives upgrade 3 when whole and upgrade 2 when broken. One
  // knocked down to level 0 has no standing level to repair, so it falls through and gives upgrade
  // 1.
  if (IsBuildingNumBroken(buildingNum, playerId) && level != 0) return FindLevel(building, level);
  if (level >= UpgradeCount(building)) return nullptr;
  return FindLevel(building, level + 1);
}

void MapManager::UpgradeBuilding(int buildNum, int32_t playerId) {
  MapSaveData& record = Record(playerId);
  if (!InSlots(buildNum)) return;
  // Fetched before the payment, as it holds the price and also tells whether there is anything to
  // buy.
  const Map::Building::Upgrade* next = GetNextUpgrade(GetCurrentMap(playerId), buildNum, playerId);
  if (next == nullptr) return;
  {
    // The payment, the level, the star and a map it completes reach the
    // store as one commit: a stop in between never takes the coins without
    // the building.
    SaveManager::Batch purchase(_services->saveManager);
    // Nothing has been changed yet, so a refused payment leaves the village as it was and sends no
    // event.
    if (!_services->economyManager.TrySpendSoftMoney(next->Price)) return;

    const auto slot = static_cast<size_t>(buildNum);
    // This reference must not be used after AddStars: a completed map gives the record a new list
    // and frees the one it points into.
    int32_t& level = (*record.BuildingsProgress)[slot];
    // Has to be worked out before the flag is cleared. A repair leaves the level alone: broken at
    // 2 stays 2 and becomes whole, while broken at 0 rises to 1. Level and flag are both written
    // before AddStars, because the completion check it triggers reads them.
    const bool repair = (*record.BuildingsBroken)[slot] && level != 0;
    if (!repair) ++level;
    (*record.BuildingsBroken)[slot] = false;
    // Sends StarsUpdateEvent, whose completion check may enter the next map now.
    _services->economyManager.AddStars(1);
    Save();
  }

  // The progress is 0 exactly when the map changed just above: that
  // purchase is reported as the map's finish, not as an upgrade.
  if (playerId == PLAYER_ID && GetCurrentMapProgress(playerId) > 0.0f && _services->analytics != nullptr) {
    const auto progress = static_cast<int32_t>(std::floor(GetCurrentMapProgress(playerId)));
    // The time runs from the previous purchase, which is why DateTimeLastUpgradeBuilding is
    // renewed only further down, after this report.
    _services->analytics->LevelUpgrade(
        record.CurrentMap, progress,
        WholeSecondsBetween(record.DateTimeLastUpgradeBuilding, _services->clock.LocalNow()),
        _services->spinCounts != nullptr ? _services->spinCounts->GlobalSpinsCount() : 0,
        _services->spinCounts != nullptr ? _services->spinCounts->MapSpinsCount() : 0);
  }

  Events::BuildingUpgrade upgraded;
  upgraded.PlayerId = playerId;
  upgraded.BuildingNum = buildNum;
  // Looked up afresh instead of reusing `next`, since the village may stand on another map by now.
  upgraded.Upgrade = GetCurrentUpgrade(GetCurrentMap(playerId), buildNum, playerId);
  _services->eventManager.Send(upgraded);

  // Kept in memory; the next save writes it.
  record.DateTimeLastUpgradeBuilding = _services->clock.LocalNow();
  // Checks once more after the listeners of BuildingUpgrade have run. If the star event already
  // moved the player on, the new map's levels are 0 and its buildings still have upgrades to buy,
  // so nothing happens.
  TryUpgradeMap(PLAYER_ID);
}

// Sums in 64 bits and divides levels reached by levels available: levels 3, 2 and 1 on three
// buildings of 3 upgrades give 6 / 9, about 0.67. A map without upgrades gives 0 instead of a
// division by zero. Broken flags do not count here.
float MapManager::GetCurrentMapProgress(int32_t playerId) const {
  const MapSaveData& record = Record(playerId);
  int64_t reached = 0;
  for (const int32_t level : *record.BuildingsProgress) reached += level;
  int64_t available = 0;
  for (const auto& building : GetCurrentMap(playerId).Buildings) available += UpgradeCount(building);
  if (available == 0) return 0.0f;
  return static_cast<float>(reached) / static_cast<float>(available);
}

bool MapManager::IsMapComplete(const Map& map, int32_t playerId) const {
  // While the lock is held a finished map reads as unfinished, which delays the move; OnUnlocked
  // asks again when the lock goes.
  if (_services->lockManager.IsLocked<Events::BuildingUpgrade>()) return false;
  return IsAllBuilt(map, playerId);
}

bool MapManager::IsAllBuilt(const Map& map, int32_t playerId) const {
  const MapSaveData& record = Record(playerId);
  // A map without buildings (only when the settings hold no maps) is never
  // complete: there is nothing to finish.
  if (map.Buildings.empty()) return false;
  for (size_t i = 0; i < map.Buildings.size() && i < BUILDING_SLOTS; ++i) {
    if ((*record.BuildingsProgress)[i] < UpgradeCount(map.Buildings[i]) || (*record.BuildingsBroken)[i]) return false;
  }
  return true;
}

bool MapManager::IsCompletionPending(int32_t playerId) const {
  // The signed cast matters with no maps: the right side is then -1 and the answer false, where an
  // unsigned size would wrap to a huge number.
  return Record(playerId).CurrentMap < static_cast<int32_t>(_services->settings.Maps.size()) - 1 &&
         IsAllBuilt(GetCurrentMap(playerId), playerId);
}

std::optional<engine::PointF> MapManager::GetBuildingPosition(int buildNum, std::optional<int32_t> mapIndex) const {
  const auto& maps = _services->settings.Maps;
  if (mapIndex && (*mapIndex < 0 || *mapIndex >= static_cast<int32_t>(maps.size()))) {
    engine::log::Error("MapManager: there is no map {} for a building position", *mapIndex);
    return std::nullopt;
  }
  const std::string& levelTemplate =
      mapIndex ? maps[static_cast<size_t>(*mapIndex)].Map.LevelHelper : GetCurrentMap(PLAYER_ID).LevelHelper;
  std::optional<engine::PointF> position;
  if (_services->buildingPositions != nullptr) position = _services->buildingPositions->Find(levelTemplate, buildNum);
  if (!position) {
    engine::log::Error("MapManager: level template \"{}\" has no position for building {}", levelTemplate, buildNum);
  }
  return position;
}

bool MapManager::IsCurMapEmpty(int32_t playerId) const {
  const MapSaveData& record = Record(playerId);
  for (size_t i = 0; i < BUILDING_SLOTS; ++i) {
    // The flag is tested as well as the level, because a building hit at level 1 stands at 0 but
    // broken, and such a village does not count as empty.
    if ((*record.BuildingsProgress)[i] != 0 || (*record.BuildingsBroken)[i]) return false;
  }
  return true;
}

// True for a map without buildings, which makes SimulationAttack leave such a map alone.
bool MapManager::HasAllBroken(int32_t playerId) const {
  const MapSaveData& record = Record(playerId);
  const Map& map = GetCurrentMap(playerId);
  for (size_t i = 0; i < map.Buildings.size() && i < BUILDING_SLOTS; ++i) {
    if (!(*record.BuildingsBroken)[i]) return false;
  }
  return true;
}

void MapManager::TryUpgradeMap(int32_t playerId) {
  if (IsMapComplete(GetCurrentMap(playerId), playerId)) ForceUpgradeMap(playerId);
}

void MapManager::ForceUpgradeMap(int32_t playerId) {
  MapSaveData& record = Record(playerId);
  // Also stops when there are no maps, as the limit is then -1.
  if (record.CurrentMap >= static_cast<int32_t>(_services->settings.Maps.size()) - 1) {
    engine::log::Warning("Cant upgrade map, current map is last");
    return;
  }
  if (_services->analytics != nullptr) {
    // Reported while the record still holds the finished map's index and start time; both are
    // overwritten just below.
    _services->analytics->LevelFinish(record.CurrentMap,
                                      WholeSecondsBetween(record.DateTimeLastStartMap, _services->clock.LocalNow()),
                                      _services->spinCounts != nullptr ? _services->spinCounts->GlobalSpinsCount() : 0,
                                      _services->spinCounts != nullptr ? _services->spinCounts->MapSpinsCount() : 0);
  }
  record.DateTimeLastStartMap = _services->clock.LocalNow();
  record.CurrentMap += 1;
  // Fresh lists of zeros and unbroken flags replace the old ones, so references into the old lists
  // die here. UpgradeBuilding can be in mid-call at this point.
  record.BuildingsProgress = std::vector<int32_t>(BUILDING_SLOTS, 0);
  record.BuildingsBroken = std::vector<bool>(BUILDING_SLOTS, false);
  // Saved before the event goes out, so the listeners of MapUgraded run with the new map already
  // handed to the store.
  Save();
  Events::MapUgraded upgraded;
  upgraded.Map = &GetCurrentMap(PLAYER_ID);
  _services->eventManager.Send(upgraded);
  if (_services->analytics != nullptr) _services->analytics->LevelStart(record.CurrentMap);
}

// Draws a number of attacks, lets each shield absorb one and spreads the rest over the built
// slots. With 1 shield the draw is 0 to 3; a draw of 3 uses up the shield, leaves 2 hits and
// records 3 attacks with 1 blocked.
void MapManager::SimulationAttack() {
  MapSaveData& record = Record(PLAYER_ID);
  const engine::DateTime now = _services->clock.UtcNow();
  // MinValue stands for a village with no attack so far, which has no pause to wait out.
  if (!(record.DateTimeLastAttack == engine::DateTime::MinValue()) &&
      now.SecondsSince(record.DateTimeLastAttack) < ATTACK_PAUSE_SECONDS) {
    return;
  }
  if (IsCurMapEmpty(PLAYER_ID) || HasAllBroken(PLAYER_ID)) return;

  const int32_t shields = record.CountShield;
  const int32_t attacks = RandUtils::Range(0, shields + 3);  // 0 to shields + 2
  record.CountShield = std::max(0, shields - attacks);
  if (attacks > 0) _attack_news = AttackNews{attacks, std::min(shields, attacks), {}};
  const int32_t hits = attacks - shields;
  if (hits <= 0) return;

  // Holds the slots that still have a level to lose, so each hit below takes exactly one level.
  std::vector<int> candidates;
  for (int i = 0; i < BUILDING_SLOTS; ++i) {
    if ((*record.BuildingsProgress)[static_cast<size_t>(i)] >= 1) candidates.push_back(i);
  }
  int32_t made = 0;
  // Stops early when no built slot is left, so `made` can be smaller than `hits`: with a single
  // building at level 1 and 2 hits, the first brings it to 0 and empties the list, and `made` is
  // 1.
  for (int32_t n = 0; n < hits && !candidates.empty(); ++n) {
    const auto pick = static_cast<size_t>(RandUtils::Range(0, static_cast<int>(candidates.size())));
    const int buildNum = candidates[pick];
    AttackBuilding(buildNum, PLAYER_ID);
    // The news is set whenever this line is reached: there are hits only if the attacks outnumber
    // the shields, and shields are not negative.
    _attack_news->Hit.push_back(buildNum);
    if ((*record.BuildingsProgress)[static_cast<size_t>(buildNum)] == 0) {
      candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    }
    ++made;
  }
  record.DateTimeLastAttack = now;
  // One star goes for each hit made, not for each hit drawn.
  _services->economyManager.RemoveStars(made);
  Save();
}

// Changes the record and announces it but does not save; SimulationAttack saves once after its
// last hit.
void MapManager::AttackBuilding(int buildNum, int32_t playerId) {
  MapSaveData& record = Record(playerId);
  if (!InSlots(buildNum)) {
    engine::log::Error("MapManager: building {} of village {} cannot be hit", buildNum, playerId);
    return;
  }
  const auto slot = static_cast<size_t>(buildNum);
  (*record.BuildingsBroken)[slot] = true;
  int32_t& level = (*record.BuildingsProgress)[slot];
  // The level drops as well as breaking: a building at 3 becomes a broken 2, so it takes a repair
  // of level 2 and then a purchase of level 3 to restore it. The floor of 0 covers a slot with
  // nothing built.
  level = std::max(0, level - 1);
  Events::BuildAattacked attacked;
  attacked.PlayerId = playerId;
  attacked.BuildingNum = buildNum;
  // Read after the drop, so listeners get the upgrade now standing, or null at level 0.
  attacked.Upgrade = GetCurrentUpgrade(GetCurrentMap(playerId), buildNum, playerId);
  _services->eventManager.Send(attacked);
}

void MapManager::AddShields(int count, int& countOver, int32_t playerId) {
  MapSaveData& record = Record(playerId);
  // Set before the early return, so the caller gets 0 and not a leftover value when `count` is 0
  // or negative.
  countOver = 0;
  if (count <= 0) return;
  // In 64 bits: a huge count must not wrap below the cap.
  int64_t total = static_cast<int64_t>(record.CountShield) + count;
  // With 2 shields and a count of 5 the total is 7: 3 are stored and `countOver` is 4.
  if (total > MAX_SHIELDS) {
    countOver = ClampToInt(total - MAX_SHIELDS);
    total = MAX_SHIELDS;
  }
  record.CountShield = static_cast<int32_t>(total);
  Save();
}

int32_t MapManager::GetCountShields(int32_t playerId) const { return Record(playerId).CountShield; }

// Maps before the current one count in full, whatever was built there. If they hold 15 and 20
// upgrades and the current levels are 1 and 2, the result is 38. The sum is cut to the int range
// at the end.
int32_t MapManager::GetCountBuilding(int32_t playerId) const {
  const MapSaveData& record = Record(playerId);
  // In 64 bits: stored levels may be anything up to the int limit.
  int64_t total = 0;
  const auto& maps = _services->settings.Maps;
  for (int32_t i = 0; i < record.CurrentMap && i < static_cast<int32_t>(maps.size()); ++i) {
    for (const auto& building : maps[static_cast<size_t>(i)].Map.Buildings) total += UpgradeCount(building);
  }
  for (const int32_t level : *record.BuildingsProgress) total += level;
  return ClampToInt(total);
}

// Makes up a rival and files it under the next free id. Nothing here removes a record, so ids are
// not reused while the manager lives.
int32_t MapManager::AddRandomPlayer() {
  auto rival = std::make_unique<MapSaveData>();
  const int32_t mapCount = static_cast<int32_t>(_services->settings.Maps.size());
  if (_services->tutor != nullptr && _services->tutor->IsActive()) {
    // The tutorial's rival stands on the second map.
    rival->CurrentMap = std::min(1, std::max(0, mapCount - 1));
  } else {
    // The upper bound is exclusive; raising it to at least 1 keeps the range from being empty
    // without maps and gives index 0.
    rival->CurrentMap = RandUtils::Range(0, std::max(1, mapCount));
  }
  rival->BuildingsProgress = std::vector<int32_t>(BUILDING_SLOTS, 0);
  rival->BuildingsBroken = std::vector<bool>(BUILDING_SLOTS, false);
  // Each slot gets level 2 or 3, without asking how many upgrades the map offers, and is broken
  // for 31 of the 100 possible draws, 0 to 30.
  for (size_t i = 0; i < BUILDING_SLOTS; ++i) {
    (*rival->BuildingsProgress)[i] = RandUtils::Range(2, 4);
    (*rival->BuildingsBroken)[i] = RandUtils::Range(0, 100) <= 30;
  }
  rival->CountShield = RandUtils::Range(0, 100) < 40 ? 1 : 0;
  // The table size serves as the id, which works only once the player's record is in it: with that
  // record alone the first rival gets 1. Before Initialize it would take the player's id 0.
  const auto id = static_cast<int32_t>(_map_save_datas.size());
  // The raw pointer is taken before ownership moves on. It stays valid when the owning list grows,
  // because the record itself does not move.
  _map_save_datas[id] = rival.get();
  _ownedRecords.push_back(std::move(rival));
  return id;
}

// Reached from within UpgradeBuilding by way of AddStars, so the map can change before that
// purchase has finished.
void MapManager::OnStarsUpdate(const Events::StarsUpdateEvent&) { TryUpgradeMap(PLAYER_ID); }

void MapManager::OnUnlocked(const Events::Unlocked& unlocked) {
  // Other locks do not hold back IsMapComplete, so only the release of this one calls for another
  // check.
  if (unlocked.Type == TypeKey::Of<Events::BuildingUpgrade>()) TryUpgradeMap(PLAYER_ID);
}

// Overwrites prices in place without adding or removing upgrades, so pointers handed out by
// GetNextUpgrade stay valid and show the new price.
void MapManager::OnConfigsLoaded(const Events::ConfigsLoadedEvent& loaded) {
  if (!loaded.Success) return;
  // Map sheet i + 1 prices map i. A sheet with fewer maps, buildings or
  // prices than the settings leaves the built-in price of everything it
  // does not name.
  auto& maps = _services->settings.Maps;
  for (size_t i = 0; i < maps.size() && i < loaded.MapsConfigs.size(); ++i) {
    auto& buildings = maps[i].Map.Buildings;
    const auto& rows = loaded.MapsConfigs[i].UpradesConfigData;
    for (size_t j = 0; j < buildings.size() && j < rows.size(); ++j) {
      // A row without a price list leaves the whole building as it is; the rows after it are still
      // applied.
      if (!rows[j].UpgradePrices) continue;
      auto& upgrades = buildings[j].Upgrades;
      const auto& prices = *rows[j].UpgradePrices;
      for (size_t k = 0; k < upgrades.size() && k < prices.size(); ++k) {
        if (prices[k] < 0) {
          // A negative price could never be paid: the building would stay unbuyable.
          engine::log::Error("MapManager: online price {} of map {} building {} upgrade {} is negative; {} is kept",
                             prices[k], i, j, k, upgrades[k].Price);
          continue;
        }
        upgrades[k].Price = prices[k];
      }
    }
  }
}

nlohmann::ordered_json MapManager::DumpState() const {
  nlohmann::ordered_json state = nlohmann::ordered_json::object();
  // Searches the table directly because Record would throw: a dump taken before Initialize is an
  // empty object.
  const auto found = _map_save_datas.find(PLAYER_ID);
  if (found == _map_save_datas.end()) return state;
  const MapSaveData& record = *found->second;
  const Map& map = GetCurrentMap(PLAYER_ID);
  state["Map"] = record.CurrentMap;
  state["MapName"] = map.Name;
  state["Levels"] = *record.BuildingsProgress;
  nlohmann::ordered_json broken = nlohmann::ordered_json::array();
  for (const bool flag : *record.BuildingsBroken) broken.push_back(flag);
  state["Broken"] = std::move(broken);
  state["Shields"] = record.CountShield;
  nlohmann::ordered_json prices = nlohmann::ordered_json::array();
  for (size_t i = 0; i < map.Buildings.size(); ++i) {
    const auto* next = GetNextUpgrade(map, static_cast<int>(i), PLAYER_ID);
    // A building with nothing left to buy gets a null entry, so positions in the list keep
    // matching building numbers.
    prices.push_back(next != nullptr ? nlohmann::ordered_json(next->Price) : nlohmann::ordered_json());
  }
  state["NextPrices"] = std::move(prices);
  state["Rivals"] = static_cast<int>(_map_save_datas.size()) - 1;
  // Written as null first so that the key is there even when no rival came.
  state["AttackNews"] = nullptr;
  if (_attack_news)
    state["AttackNews"] = {{"Attacks", _attack_news->Attacks}, {"Blocked", _attack_news->Blocked}, {"Hit", _attack_news->Hit}};
  return state;
}

}  // namespace Tavrix
