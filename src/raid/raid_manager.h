#pragma once
// The raid rules: a raid digs TryCount spots of the current raid target (a
// named fake rival with a maximum reward kept in the save). Each dig finds
// coins or, at most once per raid and one time in four, nothing; the coins
// are shares of the target's maximum times the bet multiplier. The end of a
// raid replaces the target and saves it.

#include <nlohmann/json.hpp>

#include <cstdint>
#include <memory>
#include <optional>

#include "raid/raid_manager_settings.h"
#include "raid/raid_reward.h"
#include "raid/raid_target.h"

namespace engine {
class StateDump;
}  // namespace engine

namespace Tavrix {
class Container;
class EconomyManager;
class EventManager;
class MapManager;
class SaveManager;
}  // namespace Tavrix

namespace Tavrix::Raid {

class RaidSaveData;

class RaidManager {
 public:
  using Settings = RaidManagerSettings;
  using Reward = RaidReward;

  // Chance in 100 that a dig of a raid without an empty dig yet is empty.
  static constexpr int EMPTY_DIG_CHANCE = 25;
  // The longest target name kept from the save; the settings' names are far shorter.
  static constexpr size_t MAX_NAME_BYTES = 64;

  struct Services {
    Settings& settings;
    EconomyManager& economyManager;
    EventManager& eventManager;
    SaveManager& saveManager;
    MapManager& mapManager;
  };

  RaidManager();
  ~RaidManager();
  RaidManager(const RaidManager&) = delete;
  RaidManager& operator=(const RaidManager&) = delete;

  // Takes its collaborators from the container and registers "RaidManager"
  // with the state dump when one is bound.
  void Inject(Container& container);
  void Inject(const Services& services);
  void RegisterStateDump(engine::StateDump& dump);

  // Start-up hook: takes RaidSaveData; makes and saves a target when there is none.
  void Initialize();

  // Starts a raid: all digs left, no empty dig yet; sends StartRaidEvent.
  void InitRaid();
  // One dig: the coins found, or none for the empty dig. The last dig ends
  // the raid (new target, save, EndRaidEvent).
  std::optional<Reward> ApplyRaidReward();
  // Digs used in the current raid.
  int32_t GetTryCount() const;
  // The saved target (a nameless one worth 0 when none could be made).
  const RaidTarget& GetCurrentTarget() const;

  // {"Target": {"Name", "MaxReward"}, "DigsLeft", "CoinDigs", "EmptyFound"}.
  nlohmann::ordered_json DumpState() const;

 private:
  std::optional<RaidTarget> CreateNewRaidTarget() const;
  void EndRaid();

  // The collaborators; set by Inject.
  std::optional<Services> _services;

  int32_t _reward_num = 0;
  bool _empty_finded = false;
  int32_t _try_count = 3;
  RaidSaveData* _raid_save_data = nullptr;
  // Used only when the save store has no RaidSaveData (a wiring fault).
};

}  // namespace Tavrix::Raid
